// ProfilesTests.cpp -- the profile list, its operations and the save file: loading, the fallback
// profile, the byte layout, and saves that survive failures and crashes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "Mission.h"
#include "Platform.h"
#include "Players.h"
#include "Register.h"
#include "RegisterReset.h"
#include "Streams.h"
#include "TestSupport.h"
#include "Utils.h"

namespace {

// A scratch saves folder, a settings record as at start-up with some options in effect, and a
// live error log.
class ProfilesTest : public ::testing::Test {
 protected:
  TRegisterReset Settings;
  TScratchFolder Folder;
  std::string Path = Folder.Path() + "/Players.sav";

  void SetUp() override {
    Register.Difficulty = dfEasy;
    Register.Deadline = false;
    Register.FullScreen = true;
    Register.SfxVolume = 7;
    Register.MusicVolume = 3;
    ErrorLog.Free();
    ErrorLog.Create();
    Randomize(5);
  }
  void TearDown() override { ErrorLog.Free(); }

  std::string FileBytes(const std::string& Name) const {
    return ReadTextFile(Name).value_or("<missing>");
  }
};

// Profile records by hand, for files the game did not write.
struct TProfileBytes {
  std::string Name;
  std::int32_t StoredDifficulty = 0;
  std::string Bytes() const {
    std::string Out;
    TStreamWriter Stream(Out);
    Stream.Write<std::int32_t>(static_cast<std::int32_t>(Name.size()));
    Stream.WriteBytes(Name.data(), Name.size());
    Stream.Write<std::int32_t>(StoredDifficulty);
    Stream.Write<std::uint8_t>(0);  // windowed
    Stream.Write<std::int32_t>(5);  // effects volume
    Stream.Write<std::int32_t>(6);  // music volume
    Out.append(3 * CampaignScenarioCount, '\0');
    Stream.Write<std::uint8_t>(0);  // no campaign mission
    Stream.Write<std::uint8_t>(0);  // no sandbox mission
    Stream.Write<std::uint8_t>(1);  // sandbox confirmed
    Stream.Write<std::uint8_t>(0);  // sandbox help not shown
    return Out;
  }
};

std::string FileOf(const std::vector<TProfileBytes>& Profiles, std::int32_t Current) {
  std::string Out;
  TStreamWriter Stream(Out);
  Stream.Write<std::int32_t>(static_cast<std::int32_t>(Profiles.size()));
  for (const TProfileBytes& Profile : Profiles)
    Out += Profile.Bytes();
  Stream.Write<std::int32_t>(Current);
  return Out;
}

std::vector<std::string> Names(const TPlayers& List) {
  std::vector<std::string> Result;
  for (const auto& Player : List.Items())
    Result.push_back(Player->Name);
  return Result;
}

// ---- Loading and the fallback profile ----

TEST_F(ProfilesTest, NoFileGivesOneProfileAfterTheUserWithTheOptionsInEffect) {
  {
    TPlayers List(Path, "marta");
    ASSERT_EQ(List.Items().size(), 1u);
    const TPlayer& Player = List.Current();
    EXPECT_EQ(Player.Name, "marta");
    EXPECT_EQ(Player.Options.Difficulty, dfNormal);
    EXPECT_TRUE(Player.Options.Deadline);
    EXPECT_TRUE(Player.Options.FullScreen);
    EXPECT_EQ(Player.Options.SfxVolume, 7);
    EXPECT_EQ(Player.Options.MusicVolume, 3);
    EXPECT_EQ(Player.HighestCompleted(), 0);
    EXPECT_EQ(Player.ActiveMission, nullptr);
    // Its options are now the game's.
    EXPECT_EQ(Register.Difficulty, dfNormal);
    EXPECT_TRUE(Register.Deadline);
    EXPECT_TRUE(ErrorLog.Lines().empty());
  }
  // Written at once and again at the end: one profile, current index 0.
  const std::string Bytes = FileBytes(Path);
  TStreamReader Stream(Bytes);
  EXPECT_EQ(Stream.Read<std::int32_t>(), 1);
  EXPECT_EQ(Bytes.substr(Bytes.size() - 4), std::string(4, '\0'));
  EXPECT_FALSE(Platform::FileExists(Path + ".bad"));
}

TEST_F(ProfilesTest, AFileCutInTheSecondProfileIsKeptAsBadAndReplacedByTheFallback) {
  // Cut in the progress of the second profile, after enough bytes for two profiles' minimum.
  const std::string Second(40, 's');
  const std::string Whole = FileOf({{"first", 0}, {Second, 1}}, 1);
  const std::string Cut = Whole.substr(0, 4 + TProfileBytes{"first", 0}.Bytes().size() + 100);
  WriteTextFile(Path, Cut);
  TPlayers List(Path, "marta");
  EXPECT_EQ(Names(List), std::vector<std::string>{"marta"});
  EXPECT_EQ(FileBytes(Path + ".bad"), Cut);
  EXPECT_EQ(ErrorLog.Lines(), std::vector<std::string>{"Failed to load profiles (Unexpected end "
                                                       "of record); kept as Players.sav.bad"});
  // The new file holds the fallback profile only.
  EXPECT_EQ(ReadPlayersFile(FileBytes(Path)).Items.size(), 1u);
}

TEST_F(ProfilesTest, ABadFileReplacesAnOlderBadOne) {
  WriteTextFile(Path + ".bad", "older");
  WriteTextFile(Path, "xy");
  TPlayers List(Path, "marta");
  EXPECT_EQ(FileBytes(Path + ".bad"), "xy");
}

TEST_F(ProfilesTest, UnreadableFilesFailWithAReasonAndWithoutHugeAllocations) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    const char* Reason;
  };
  std::string HugeCount, HugeName;
  TStreamWriter(HugeCount).Write<std::int32_t>(0x7FFFFFFF);
  HugeCount += "abcdef";
  HugeName = FileOf({{"x", 0}}, 0);
  HugeName.replace(4, 4, std::string("\xff\xff\xff\x7f", 4));  // a name of 2 GiB
  const TCase Cases[] = {
      {"empty", "", "Unexpected end of record"},
      {"no profile", FileOf({}, 0), "no profile"},
      {"huge count", HugeCount, "more profiles than the file can hold"},
      {"huge name", HugeName, "a profile name runs past the end of the file"},
      {"no current index",
       FileOf({{"x", 0}}, 0).substr(0, 4 + TProfileBytes{"x", 0}.Bytes().size()),
       "Unexpected end of record"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    try {
      ReadPlayersFile(Case.Bytes);
      ADD_FAILURE() << "read";
    } catch (const EPlayersFileError& Error) {
      EXPECT_STREQ(Error.what(), Case.Reason);
    }
  }
}

TEST_F(ProfilesTest, ARefusedMissionRecordMakesTheFileUnreadable) {
  TPlayer Player("p");
  Player.CampaignMission = std::make_unique<TMission>(&Player, Player.MissionRandom);
  Player.CampaignMission->Setup(3);
  std::vector<std::unique_ptr<TPlayer>> Items;
  Items.push_back(std::make_unique<TPlayer>("p"));
  Items[0]->CampaignMission = std::move(Player.CampaignMission);
  std::string Bytes = WritePlayersFile(Items, 0);
  // The first pane's kind byte sits right after the presence byte of the campaign mission.
  const std::size_t Record = 4 + 4 + 1 + 4 + 1 + 4 + 4 + 3 * CampaignScenarioCount + 1;
  std::string Damaged = Bytes;
  Damaged[Record + 4] = static_cast<char>(200);  // Look (4 bytes), then Kind
  EXPECT_THROW(ReadPlayersFile(Damaged), EPlayersFileError);
  EXPECT_NO_THROW(ReadPlayersFile(Bytes));
}

TEST_F(ProfilesTest, StoredCurrentIndexIsClamped) {
  for (auto [Stored, Expected] : {std::pair{7, 2}, {-3, 0}, {1, 1}}) {
    WriteTextFile(Path, FileOf({{"a", 0}, {"b", 0}, {"c", 0}}, Stored));
    TPlayers List(Path, "marta");
    EXPECT_EQ(List.CurrentIndex(), Expected) << Stored;
    EXPECT_EQ(ClampProfileIndex(Stored, 3), Expected);
  }
}

TEST_F(ProfilesTest, AStaleTemporaryFileIsRemovedAtStart) {
  WriteTextFile(Path, FileOf({{"a", 0}}, 0));
  WriteTextFile(Platform::AtomicTemporaryPath(Path), "half a sa");
  TPlayers List(Path, "marta");
  EXPECT_EQ(Names(List), std::vector<std::string>{"a"});
  EXPECT_FALSE(Platform::FileExists(Platform::AtomicTemporaryPath(Path)));
}

// ---- The byte layout ----

TEST_F(ProfilesTest, DeadlineOffIsStoredAsDifficultyPlusTen) {
  struct TCase {
    std::int32_t Difficulty;
    bool Deadline;
    std::int32_t Stored;
  };
  for (const TCase& Case :
       {TCase{dfHard, false, 9}, TCase{dfNormal, false, 10}, TCase{dfEasy, false, 11},
        TCase{dfEasy, true, 1}, TCase{dfHard, true, -1}, TCase{dfNormal, true, 0}}) {
    std::vector<std::unique_ptr<TPlayer>> Items;
    Items.push_back(std::make_unique<TPlayer>("ab"));
    Items[0]->Options.Difficulty = Case.Difficulty;
    Items[0]->Options.Deadline = Case.Deadline;
    const std::string Bytes = WritePlayersFile(Items, 0);
    EXPECT_EQ(TStreamReader(Bytes, 4 + 4 + 2).Read<std::int32_t>(), Case.Stored);
    const TPlayersFile Read = ReadPlayersFile(Bytes);
    EXPECT_EQ(Read.Items[0]->Options.Difficulty, Case.Difficulty) << Case.Stored;
    EXPECT_EQ(Read.Items[0]->Options.Deadline, Case.Deadline) << Case.Stored;
  }
}

TEST_F(ProfilesTest, AnEmptyCampaignSlotAndAFullSandboxSlotWriteZeroOneRecordFlags) {
  std::vector<std::unique_ptr<TPlayer>> Items;
  Items.push_back(std::make_unique<TPlayer>("s"));
  TPlayer& Player = *Items[0];
  Player.NewSandboxSetup();
  Player.SetSandboxMap(30);
  Player.StartSandbox();
  Player.SandboxConfirmed = true;
  std::string Record;
  TStreamWriter RecordStream(Record);
  Player.SandboxMission->SaveToStream(RecordStream);

  const std::string Bytes = WritePlayersFile(Items, 0);
  const std::size_t Slots = 4 + 4 + 1 + 4 + 1 + 4 + 4 + 3 * CampaignScenarioCount;
  EXPECT_EQ(Bytes.substr(Slots, 2), std::string("\0\1", 2));
  EXPECT_EQ(Bytes.substr(Slots + 2, Record.size()), Record);
  EXPECT_EQ(Bytes.substr(Slots + 2 + Record.size()), std::string("\1\0\0\0\0\0", 6));
}

TEST_F(ProfilesTest, SaveLoadSaveIsByteIdenticalWithMissionsInBothSlots) {
  {
    TPlayers List(Path, "first");
    List.SelectOrCreate("Ünïcode \"q\" \\");
    TPlayer& Player = List.Current();
    Player.SetProgress(1, {1, 1, 0});
    Player.SetProgress(2, {1, 0, 1});
    Player.SelectScenario(3);
    Player.NewCampaignMission();
    Player.CampaignMission->Update(37.5f);
    Player.NewSandboxSetup();
    Player.SetSandboxMap(41);
    Player.StartSandbox();
    Player.SandboxMission->Update(12.0f);
    Player.SandboxHelpShown = true;
    Player.Options.Difficulty = dfHard;
    Player.Options.Deadline = false;
  }
  const std::string First = FileBytes(Path);
  std::string Second;
  {
    TPlayers List(Path, "unused");
    EXPECT_EQ(List.CurrentIndex(), 1);
    EXPECT_TRUE(List.Current().HasCampaignMission());
    EXPECT_TRUE(List.Current().HasSandboxMission());
    EXPECT_EQ(List.Current().CampaignMission->Owner, &List.Current());
    Second = WritePlayersFile(List.Items(), List.CurrentIndex());
  }
  EXPECT_EQ(Second, First);
  EXPECT_EQ(FileBytes(Path), First);
}

// ---- The profile operations ----

TEST_F(ProfilesTest, SelectOrCreateFindsTheLastOfEqualNamesOrAppends) {
  WriteTextFile(Path, FileOf({{"ann", 0}, {"bo", 0}, {"ann", 1}}, 1));
  TPlayers List(Path, "marta");
  List.SelectOrCreate("ann");
  EXPECT_EQ(List.CurrentIndex(), 2);
  EXPECT_EQ(Register.Difficulty, dfEasy);  // the options of the profile selected
  List.SelectOrCreate("Ann");
  EXPECT_EQ(Names(List), (std::vector<std::string>{"ann", "bo", "ann", "Ann"}));
  EXPECT_EQ(List.CurrentIndex(), 3);
  EXPECT_TRUE(List.Exists("bo"));
  EXPECT_FALSE(List.Exists("b"));
  // Creating and selecting wrote the file.
  const TPlayersFile Saved = ReadPlayersFile(FileBytes(Path));
  EXPECT_EQ(Saved.Items.size(), 4u);
  EXPECT_EQ(Saved.CurrentIndex, 3);
}

TEST_F(ProfilesTest, DeleteCurrentSelectsTheFirstAndKeepsTheLastProfile) {
  WriteTextFile(Path, FileOf({{"a", 0}, {"b", 0}}, 1));
  TPlayers List(Path, "marta");
  List.DeleteCurrent();
  EXPECT_EQ(Names(List), std::vector<std::string>{"a"});
  EXPECT_EQ(List.CurrentIndex(), 0);
  List.DeleteCurrent();  // the last profile stays
  EXPECT_EQ(Names(List), std::vector<std::string>{"a"});
  EXPECT_EQ(ReadPlayersFile(FileBytes(Path)).Items.size(), 1u);
}

// Every profile's missions draw from a generator of the profile's own, started from the seed the
// list is given: a profile read from the file and one made later alike, and the pictures' draws in
// between change nothing.
TEST_F(ProfilesTest, MissionsDrawFromTheProfilesGeneratorSeededByTheList) {
  { TPlayers List(Path, "read"); }
  TPlayers List(Path, "unused", 4242);
  ASSERT_EQ(List.Current().Name, "read");
  EXPECT_EQ(List.Current().MissionRandom.CurrentSeed(), 4242u);
  List.SelectOrCreate("made");
  EXPECT_EQ(List.Current().MissionRandom.CurrentSeed(), 4242u);

  // The same scenario set up in both profiles, program-wide draws before the second.
  std::vector<std::string> Records;
  for (const char* Name : {"read", "made"}) {
    List.SelectOrCreate(Name);
    Random(1000);
    TPlayer& Player = List.Current();
    Player.SelectScenario(9);
    Player.NewCampaignMission();
    std::string Bytes;
    TStreamWriter Writer(Bytes);
    Player.CampaignMission->SaveToStream(Writer);
    Records.push_back(Bytes);
    EXPECT_NE(Player.MissionRandom.CurrentSeed(), 4242u) << "the set-up drew from it";
  }
  EXPECT_EQ(Records[0], Records[1]);
}

TEST_F(ProfilesTest, OnlyTheExactNameZuxOpensTheCampaign) {
  const TPlayer Zux("ZUX"), Lower("zux");
  for (int N = 1; N <= CampaignScenarioCount; ++N) {
    EXPECT_TRUE(Zux.IsScenarioOpen(N)) << N;
    EXPECT_EQ(Zux.GetProgress(N).Completed, 1) << N;
  }
  EXPECT_EQ(Zux.CountStars(), 0);
  EXPECT_EQ(Zux.CountTrophies(), 0);
  EXPECT_EQ(Lower.HighestCompleted(), 0);
  EXPECT_FALSE(Lower.IsScenarioOpen(2));
}

TEST_F(ProfilesTest, SelectScenarioPicksTheFirstUncompleted) {
  struct TCase {
    int Completed;  // scenarios 1..Completed are completed
    int Asked;
    int Chosen;
  };
  for (const TCase& Case : {TCase{5, 0, 6}, TCase{23, 0, 24}, TCase{24, 0, 24}, TCase{0, 0, 1},
                            TCase{5, 25, 6}, TCase{5, 9, 9}, TCase{0, 24, 24}}) {
    TPlayer Player;
    for (int N = 1; N <= Case.Completed; ++N)
      Player.SetProgress(N, {1, 0, 0});
    Player.SelectScenario(Case.Asked);
    EXPECT_EQ(Player.CampaignScenario, Case.Chosen) << Case.Completed << " " << Case.Asked;
  }
}

TEST_F(ProfilesTest, MissionSlotsMoveAsTheScreensUseThem) {
  TPlayer Player;
  Player.SelectScenario(2);
  Player.NewCampaignMission();
  TMission* Campaign = Player.CampaignMission.get();
  EXPECT_EQ(Player.ActiveMission, Campaign);
  EXPECT_EQ(Campaign->Scenario, 2);

  Player.NewSandboxSetup();
  TMission* Setup = Player.SpareMission.get();
  EXPECT_EQ(Player.ActiveMission, Setup);
  Player.SetSandboxMap(33);
  EXPECT_EQ(Setup->Scenario, 33);
  Setup->SelectPane(1, 1);
  Player.StartSandbox();
  EXPECT_EQ(Player.SandboxMission.get(), Setup);
  EXPECT_EQ(Player.SpareMission, nullptr);
  EXPECT_EQ(Player.ActiveMission, Setup);
  EXPECT_EQ(Setup->Selected, nullptr);
  Player.StartSandbox();  // nothing to start
  EXPECT_EQ(Player.SandboxMission.get(), Setup);

  Player.ContinueCampaign();
  Player.RetireCampaignMission();
  EXPECT_EQ(Player.CampaignMission, nullptr);
  EXPECT_EQ(Player.SpareMission.get(), Campaign);
  EXPECT_EQ(Player.ActiveMission, Campaign);  // still alive for the end dialog
  Player.ContinueCampaign();
  EXPECT_EQ(Player.ActiveMission, nullptr);
}

TEST_F(ProfilesTest, FreeingTheActiveMissionLeavesNoDanglingReference) {
  TPlayer Player;
  Player.NewSandboxSetup();
  EXPECT_NE(Player.ActiveMission, nullptr);
  Player.RetireCampaignMission();  // frees the spare mission, which was active
  EXPECT_EQ(Player.ActiveMission, nullptr);
  Player.NewCampaignMission();
  Player.NewCampaignMission();  // the active one replaced by a new one
  EXPECT_EQ(Player.ActiveMission, Player.CampaignMission.get());
}

TEST_F(ProfilesTest, ApplyOptionsPutsThemClampedIntoTheSettingsAndBack) {
  TPlayer Player;
  Player.Options.Difficulty = dfHard;
  Player.Options.Deadline = false;
  Player.Options.FullScreen = false;
  Player.Options.SfxVolume = 12;  // as a damaged file might hold it
  Player.Options.MusicVolume = 4;
  ApplyOptions(Player.Options);
  EXPECT_EQ(Register.Difficulty, dfHard);
  EXPECT_FALSE(Register.Deadline);
  EXPECT_FALSE(Register.FullScreen);
  EXPECT_EQ(Register.SfxVolume, 10);
  EXPECT_EQ(Register.MusicVolume, 4);
  EXPECT_EQ(Player.Options.SfxVolume, 12);  // the profile keeps what it holds
  Register.MusicVolume = 9;
  const TOptions InEffect = OptionsInEffect();
  EXPECT_EQ(InEffect.MusicVolume, 9);
  EXPECT_EQ(InEffect.SfxVolume, 10);
}

TEST_F(ProfilesTest, ChangedOptionsGoClampedIntoTheCurrentProfileAndTheFile) {
  TPlayers List(Path, "marta");
  TOptions Chosen = OptionsInEffect();
  Chosen.Difficulty = dfHard;
  Chosen.SfxVolume = 12;
  Chosen.MusicVolume = -1;
  List.ChangeOptions(Chosen);
  const TOptions Want{dfHard, true, true, 10, 0};
  EXPECT_EQ(List.Current().Options, Want);
  EXPECT_EQ(OptionsInEffect(), Want);
  EXPECT_EQ(ReadPlayersFile(FileBytes(Path)).Items[0]->Options, Want);
}

TEST_F(ProfilesTest, ChosenOptionsWithoutAProfileListAreOnlyApplied) {
  Register.StoredFullScreen = true;  // a run whose display mode came from the command line
  TOptions Chosen = OptionsInEffect();
  Chosen.SfxVolume = 2;
  ChooseOptions(Chosen);
  EXPECT_EQ(Register.SfxVolume, 2);
  EXPECT_EQ(Register.StoredFullScreen, std::optional<bool>(true));  // not a display mode chosen
  Chosen.FullScreen = false;
  ChooseOptions(Chosen);
  EXPECT_FALSE(Register.FullScreen);
  EXPECT_FALSE(Register.StoredFullScreen.has_value());  // the player's mode is Game.ini's now
  EXPECT_FALSE(Platform::FileExists(Path));
}

// ---- Failures of saving ----

TEST_F(ProfilesTest, AFailedSaveIsLoggedAndKeepsTheOldFile) {
  TPlayers List(Path, "marta");
  const std::string Before = FileBytes(Path);
  // A folder where the temporary file would go makes every write fail.
  ASSERT_TRUE(Platform::CreateFolder(Platform::AtomicTemporaryPath(Path)));
  WriteTextFile(Platform::AtomicTemporaryPath(Path) + "/keep", "x");
  ErrorLog.Free();
  ErrorLog.Create();
  List.SelectOrCreate("second");
  EXPECT_FALSE(List.Save());
  EXPECT_EQ(FileBytes(Path), Before);
  ASSERT_FALSE(ErrorLog.Lines().empty());
  EXPECT_EQ(ErrorLog.Lines()[0].rfind("Failed to save profiles (cannot create ", 0), 0u)
      << ErrorLog.Lines()[0];
  std::filesystem::remove_all(Platform::AtomicTemporaryPath(Path));
}

TEST_F(ProfilesTest, ASaveIntoAMissingFolderNeverThrows) {
  const std::string Nowhere = Folder.Path() + "/missing/Players.sav";
  EXPECT_NO_THROW({
    TPlayers List(Nowhere, "marta");
    EXPECT_FALSE(List.Save());
  });
  EXPECT_FALSE(ErrorLog.Lines().empty());
}

// ---- A crash in the middle of saving ----

// A child process saves two alternating versions of a list with missions in a loop and is killed
// at random moments; the file must always hold one version whole, and the next start must find
// it readable and leave no temporary file behind. The child reports its first finished save
// through a pipe and the kill comes only after it, so however slow the machine, the kills land
// inside the saving loop; the child starts with version B or A in turn, so both are on disk.
TEST_F(ProfilesTest, KillingASaveLeavesTheOldOrTheNewFileWhole) {
  std::string VersionA, VersionB;
  {
    TPlayers List(Path, "crash");
    for (int I = 0; I < 6; ++I) {
      List.SelectOrCreate("profile " + std::to_string(I));
      List.Current().SelectScenario(I + 1);
      List.Current().NewCampaignMission();
      List.Current().NewSandboxSetup();
      List.Current().SetSandboxMap(25 + I);
      List.Current().StartSandbox();
    }
    List.Current().Name = "version B";
    ASSERT_TRUE(List.Save());
    VersionB = FileBytes(Path);
    List.Current().Name = "version A";
    ASSERT_TRUE(List.Save());
    VersionA = FileBytes(Path);
  }
  ASSERT_NE(VersionA, VersionB);

  std::mt19937 Random(20261213);
  std::uniform_int_distribution<int> Delay(0, 3000);  // microseconds
  constexpr int Kills = 200;
  int SeenA = 0, SeenB = 0;
  for (int Kill = 0; Kill < Kills; ++Kill) {
    int Report[2];
    ASSERT_EQ(pipe(Report), 0);
    const bool StartWithB = Kill % 2 == 0;
    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
      ErrorLog.Free();
      close(Report[0]);
      TPlayers List(Path, "unused");
      for (bool B = StartWithB, First = true;; B = !B, First = false) {
        List.Current().Name = B ? "version B" : "version A";
        List.Save();
        if (First) {
          const char Done = 1;
          if (write(Report[1], &Done, 1) != 1) _exit(1);
          close(Report[1]);
        }
      }
    }
    close(Report[1]);
    char Done = 0;
    const ssize_t Read = read(Report[0], &Done, 1);  // blocks until the first save or the exit
    close(Report[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(Delay(Random)));
    kill(Child, SIGKILL);
    int Status = 0;
    waitpid(Child, &Status, 0);
    ASSERT_EQ(Read, 1) << "kill " << Kill << ": the child ended before its first save";

    const std::string Now = FileBytes(Path);
    ASSERT_TRUE(Now == VersionA || Now == VersionB) << "kill " << Kill << ": " << Now.size();
    (Now == VersionA ? SeenA : SeenB)++;
    {
      TPlayers Next(Path, "fallback");
      ASSERT_EQ(Next.Items().size(), 7u) << "kill " << Kill;
    }
    ASSERT_FALSE(Platform::FileExists(Platform::AtomicTemporaryPath(Path)));
    ASSERT_FALSE(Platform::FileExists(Path + ".bad"));
    ASSERT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines()[0];
  }
  // Both versions were caught on disk.
  EXPECT_GT(SeenA, 0);
  EXPECT_GT(SeenB, 0);
}

}  // namespace
