// DataPlayersTests.cpp -- calvora-data players on the profiles files of Fixtures/Players (each
// listed in <name>.out) and on files the game's own writer writes here: the listing, the file
// written again with --write, the files the game cannot read and the bad command lines.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "TestSupport.h"

namespace {

const std::string kFixtures = std::string(CALVORA_FIXTURES) + "/Players/";

// The sanitizers reserve terabytes of address space, so only a plain build can run the tool in a
// small one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string Fixture(const std::string& Name) {
  return kFixtures + Name + ".sav";
}

std::string Bytes(const std::string& Path) {
  std::optional<std::string> Text = ReadTextFile(Path);
  EXPECT_TRUE(Text) << Path;
  return Text.value_or("");
}

// Runs calvora-data players with Arguments; its standard error goes to a file in Scratch.
TToolRun RunPlayers(const TScratchFolder& Scratch, const std::string& Arguments) {
  return RunProgram(Quoted(CALVORA_DATA_TOOL) + " players " + Arguments,
                    Scratch.Path() + "/stderr.txt");
}

// Runs it in 512 MiB of address space (where the build allows it), so that reading a file never
// reserves room for what the file only claims to hold.
TToolRun RunPlayersSmall(const TScratchFolder& Scratch, const std::string& Arguments) {
  return RunProgram(std::string(kSanitized ? "" : "ulimit -v 524288 && ") +
                        Quoted(CALVORA_DATA_TOOL) + " players " + Arguments,
                    Scratch.Path() + "/stderr.txt");
}

struct TFixture {
  const char* Name;
  int Status;
};

const TFixture kListed[] = {
    {"missions", 0},         {"deadline_off", 0},  {"names", 0},       {"current_high", 0},
    {"current_negative", 0}, {"empty_names", 0},   {"loose_flags", 0}, {"cut_second_profile", 1},
    {"cut_mission", 1},      {"bad_pane_kind", 1}, {"no_profiles", 1}, {"huge_count", 1},
    {"name_past_end", 1},
};

// A name holding every byte 0..255 once, in order...
std::string EveryByte() {
  std::string Name;
  for (int Byte = 0; Byte < 256; ++Byte)
    Name += static_cast<char>(Byte);
  return Name;
}

// ...as the listing shows it: printable ASCII stays, but for the backslash and the double quote.
std::string EveryByteListed() {
  const char* const Digits = "0123456789abcdef";
  std::string Text;
  for (int Byte = 0; Byte < 256; ++Byte) {
    if (Byte >= 32 && Byte <= 126 && Byte != '\\' && Byte != '"')
      Text += static_cast<char>(Byte);
    else
      Text += std::string("\\x") + Digits[Byte / 16] + Digits[Byte % 16];
  }
  return Text;
}

// Profiles as the game holds them while it runs: options, progress, flags and missions.
std::vector<std::unique_ptr<TPlayer>> SomeProfiles() {
  std::vector<std::unique_ptr<TPlayer>> Items;
  for (const std::string& Name : {std::string("Mira"), EveryByte(), std::string()})
    Items.push_back(std::make_unique<TPlayer>(Name));

  TPlayer& Mira = *Items[0];
  Mira.Options.Difficulty = dfHard;
  Mira.Options.Deadline = false;
  Mira.Options.FullScreen = true;
  Mira.Options.SfxVolume = 4;
  Mira.Options.MusicVolume = 9;
  Mira.SandboxHelpShown = true;
  for (int N = 1; N <= 6; ++N)
    Mira.SetProgress(N,
                     {1, static_cast<std::uint8_t>(N % 2), static_cast<std::uint8_t>(N % 3 == 0)});
  Mira.SelectScenario(7);
  Mira.NewCampaignMission();
  Mira.CampaignMission->SelectPane(1, 2);

  TPlayer& Other = *Items[1];
  Other.Options.Difficulty = dfEasy;
  Other.SandboxConfirmed = true;
  Other.NewSandboxSetup();
  Other.SetSandboxMap(41);
  Other.StartSandbox();
  Other.SelectScenario(3);
  Other.NewCampaignMission();
  return Items;
}

}  // namespace

// Every fixture prints its listing (or its one unreadable line) and exits with its status; a run
// that succeeds writes OUT, one that fails does not.
TEST(DataPlayers, FixturesGiveTheirListings) {
  std::set<std::string> Names;
  for (const TFixture& F : kListed) {
    SCOPED_TRACE(F.Name);
    Names.insert(F.Name);
    TScratchFolder Scratch;
    const std::string Out = Scratch.Path() + "/Players.sav";
    const TToolRun Run = RunPlayers(Scratch, Quoted(Fixture(F.Name)));
    EXPECT_EQ(Run.Status, F.Status);
    EXPECT_EQ(Run.Output, Bytes(kFixtures + F.Name + ".out"));
    EXPECT_EQ(Run.Errors, "");

    const TToolRun Written =
        RunPlayers(Scratch, Quoted(Fixture(F.Name)) + " --write " + Quoted(Out));
    EXPECT_EQ(Written.Status, F.Status);
    EXPECT_EQ(Written.Output, Run.Output);
    EXPECT_EQ(std::filesystem::exists(Out), F.Status == 0);
  }
  // No fixture is left out of the table.
  for (const auto& Entry : std::filesystem::directory_iterator(kFixtures)) {
    if (Entry.path().extension() == ".sav") {
      EXPECT_TRUE(Names.count(Entry.path().stem().string())) << Entry.path();
    }
  }
}

// A file the game's writer wrote comes out of --write byte for byte the same, missions included.
TEST(DataPlayers, WriteGivesBackWhatTheGameWrote) {
  TScratchFolder Scratch;
  std::vector<std::pair<std::string, std::string>> Files;  // the file and its bytes
  const std::string Written = Scratch.Path() + "/written.sav";
  WriteTextFile(Written, WritePlayersFile(SomeProfiles(), 1));
  Files.emplace_back(Written, Bytes(Written));
  for (const char* Name : {"missions", "deadline_off", "names"})
    Files.emplace_back(Fixture(Name), Bytes(Fixture(Name)));

  for (const auto& [File, Original] : Files) {
    SCOPED_TRACE(File);
    const std::string Out = Scratch.Path() + "/out.sav";
    const TToolRun Run = RunPlayers(Scratch, Quoted(File) + " --write " + Quoted(Out));
    EXPECT_EQ(Run.Status, 0) << Run.Errors;
    EXPECT_EQ(Bytes(Out), Original);
  }
  // The name of every byte is listed on one line, escaped.
  const TToolRun Listed = RunPlayers(Scratch, Quoted(Written));
  EXPECT_NE(Listed.Output.find("\nprofile 1 name \"" + EveryByteListed() + "\"\n"),
            std::string::npos)
      << Listed.Output;
}

// Where the file holds what the game would not write, --write writes what the game's save would:
// the current index clamped, a negative name length as 0, a non-zero flag byte as 1. Progress
// bytes are kept as they are (the profile holds them as bytes; the listing shows them set).
TEST(DataPlayers, WriteSavesWhatTheGameHolds) {
  struct TChange {
    std::size_t Offset;
    std::string Bytes;
  };
  struct TCase {
    const char* Name;
    std::vector<TChange> Changes;
  };
  const TCase Cases[] = {
      {"current_high", {{286, std::string("\x02\0\0\0", 4)}}},
      {"current_negative", {{286, std::string(4, '\0')}}},
      {"empty_names", {{97, std::string(4, '\0')}}},
      // Full screen (2) and the two sandbox flags (255 and 7); progress 222 020 002 900 stays.
      {"loose_flags", {{17, "\x01"}, {100, "\x01\x01"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TScratchFolder Scratch;
    std::string Expected = Bytes(Fixture(C.Name));
    for (const TChange& Change : C.Changes)
      Expected.replace(Change.Offset, Change.Bytes.size(), Change.Bytes);
    ASSERT_NE(Expected, Bytes(Fixture(C.Name)));
    const std::string Out = Scratch.Path() + "/out.sav";
    const TToolRun Run = RunPlayers(Scratch, Quoted(Fixture(C.Name)) + " --write " + Quoted(Out));
    EXPECT_EQ(Run.Status, 0) << Run.Errors;
    EXPECT_EQ(Bytes(Out), Expected);
    // The file written lists the same as the one read.
    EXPECT_EQ(RunPlayers(Scratch, Quoted(Out)).Output, Bytes(kFixtures + C.Name + ".out"));
  }
}

// A file the game cannot read gives one unreadable line and status 1, in little memory, and an
// OUT that is already there keeps its bytes.
TEST(DataPlayers, UnreadableFilesWriteNothing) {
  TScratchFolder Missing;
  std::vector<std::pair<std::string, std::string>> Cases = {
      {Missing.Path() + "/no_such_file.sav", "unreadable: missing file\n"}};
  for (const TFixture& F : kListed)
    if (F.Status == 1) Cases.emplace_back(Fixture(F.Name), Bytes(kFixtures + F.Name + ".out"));

  for (const auto& [File, Expected] : Cases) {
    SCOPED_TRACE(File);
    TScratchFolder Scratch;
    const std::string Out = Scratch.Path() + "/Players.sav";
    WriteTextFile(Out, "the earlier save");
    const TToolRun Run = RunPlayersSmall(Scratch, Quoted(File) + " --write " + Quoted(Out));
    EXPECT_EQ(Run.Status, 1);
    EXPECT_EQ(Run.Output, Expected);
    EXPECT_EQ(Run.Errors, "");
    EXPECT_EQ(Bytes(Out), "the earlier save");
    for (const auto& Entry : std::filesystem::directory_iterator(Scratch.Path()))
      EXPECT_TRUE(Entry.path().filename() == "Players.sav" ||
                  Entry.path().filename() == "stderr.txt")
          << Entry.path();
  }
}

// A bad command line: the usage line on standard error, status 2, nothing read or written.
TEST(DataPlayers, BadCommandLinesAreRefused) {
  TScratchFolder Input;
  const std::string Written = Input.Path() + "/Players.sav";
  WriteTextFile(Written, WritePlayersFile(SomeProfiles(), 0));
  const std::string File = Quoted(Written);
  const char* const Cases[] = {
      "",
      "--write OUT",
      "FILE --write",
      "FILE FILE",
      "FILE --write OUT --write OUT2",
      "FILE --wav OUT",
      "FILE --write ''",
      "'' --write OUT",
      "--write",
  };
  for (const char* Case : Cases) {
    SCOPED_TRACE(Case);
    TScratchFolder Scratch;
    std::string Arguments = Case;
    for (std::size_t At; (At = Arguments.find("FILE")) != std::string::npos;)
      Arguments.replace(At, 4, File);
    const TToolRun Run = RunProgram("cd " + Quoted(Scratch.Path()) + " && " +
                                        Quoted(CALVORA_DATA_TOOL) + " players " + Arguments,
                                    Scratch.Path() + "/stderr.txt");
    EXPECT_EQ(Run.Status, 2);
    EXPECT_EQ(Run.Output, "");
    EXPECT_NE(Run.Errors.find("usage: calvora-data players FILE [--write OUT]\n"),
              std::string::npos)
        << Run.Errors;
    for (const auto& Entry : std::filesystem::directory_iterator(Scratch.Path()))
      EXPECT_EQ(Entry.path().filename().string(), "stderr.txt");
  }
}
