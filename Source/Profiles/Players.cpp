// Players.cpp -- the player profiles, the profile list and the save file.
#include "Players.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "Languages.h"
#include "Mission.h"
#include "Platform.h"
#include "Register.h"
#include "Streams.h"

// Null until the profiles are loaded; ShownMission and ChooseOptions check for that.
std::unique_ptr<TPlayers> Players;

TMission* ShownMission() {
  // Null without profiles or when the current player has no active mission.
  return Players ? Players->Current().ActiveMission : nullptr;
}

TMissionSettings CurrentMissionSettings() {
  // Missions take their settings from the settings record, which ApplyOptions fills from the
  // current profile's options.
  return {Register.Difficulty, Register.Deadline};
}

namespace {

// Joins the lines of a message.
constexpr char kLineBreak = '\r';

// The profile that opens the whole campaign.
const char* const kOpenCampaignName = "ZUX";

// Stored difficulties above this mean deadlines off, the difficulty being the value - 10.
constexpr std::int32_t kDeadlineOffLimit = 8;
// Deadlines off add this offset: Hard -1 stores 9, Normal 0 stores 10 and Easy 1 stores 11, all
// above kDeadlineOffLimit.
constexpr std::int32_t kDeadlineOffOffset = 10;

// The fewest bytes a profile record takes: name length, difficulty, full screen, two volumes,
// the progress, two empty mission slots and two flags.
constexpr std::size_t kMinProfileBytes =
    4 + 4 + 1 + 4 + 4 + 3 * CampaignScenarioCount + 1 + 1 + 1 + 1;

void WriteBool(TStreamWriter& Stream, bool Value) {
  Stream.Write<std::uint8_t>(Value ? 1 : 0);
}

bool ReadBool(TStreamReader& Stream) {
  // Any nonzero byte reads as true.
  return Stream.Read<std::uint8_t>() != 0;
}

void WriteMission(TStreamWriter& Stream, const std::unique_ptr<TMission>& Mission) {
  // A one-byte flag precedes each mission, so an empty slot costs one byte.
  WriteBool(Stream, Mission != nullptr);
  if (Mission) Mission->SaveToStream(Stream);
}

std::unique_ptr<TMission> ReadMission(TStreamReader& Stream, TPlayer& Owner) {
  if (!ReadBool(Stream)) return nullptr;
  // Loaded missions share the owner's MissionRandom and start with the settings in effect now;
  // ContinueCampaign and ContinueSandbox refresh Settings again.
  auto Mission = std::make_unique<TMission>(&Owner, Owner.MissionRandom, CurrentMissionSettings());
  Mission->LoadFromStream(Stream);
  return Mission;
}

void ReadProfile(TStreamReader& Stream, TPlayer& Player) {
  // A zero or negative length leaves the name empty; a length beyond the bytes left fails before
  // the resize, so a damaged length cannot cause a huge allocation.
  const auto NameLength = Stream.Read<std::int32_t>();
  if (NameLength > 0) {
    if (static_cast<std::size_t>(NameLength) > Stream.Remaining())
      throw EPlayersFileError("a profile name runs past the end of the file");
    Player.Name.resize(static_cast<std::size_t>(NameLength));
    Stream.ReadBytes(Player.Name.data(), Player.Name.size());
  }
  TOptions& Options = Player.Options;
  const auto Stored = Stream.Read<std::int32_t>();
  // Splits the field WriteProfile combines: 10 reads as Normal with deadlines off, and 5 as
  // difficulty 5 with deadlines on.
  Options.Deadline = Stored <= kDeadlineOffLimit;
  Options.Difficulty = Options.Deadline ? Stored : Stored - kDeadlineOffOffset;
  Options.FullScreen = ReadBool(Stream);
  // The volumes are kept as read; ApplyOptions clamps its own copy and leaves the profile's values
  // as they are.
  Options.SfxVolume = Stream.Read<std::int32_t>();
  Options.MusicVolume = Stream.Read<std::int32_t>();
  // Three bytes per scenario from 1 to CampaignScenarioCount: completed, star, trophy.
  for (int N = 1; N <= CampaignScenarioCount; ++N) {
    TScenarioProgress Entry;
    Entry.Completed = Stream.Read<std::uint8_t>();
    Entry.Star = Stream.Read<std::uint8_t>();
    Entry.Trophy = Stream.Read<std::uint8_t>();
    Player.SetProgress(N, Entry);
  }
  Player.CampaignMission = ReadMission(Stream, Player);
  Player.SandboxMission = ReadMission(Stream, Player);
  Player.SandboxConfirmed = ReadBool(Stream);
  Player.SandboxHelpShown = ReadBool(Stream);
}

void WriteProfile(TStreamWriter& Stream, const TPlayer& Player) {
  // The field order must match ReadProfile exactly; the int32 length comes before the raw name
  // bytes.
  Stream.Write<std::int32_t>(static_cast<std::int32_t>(Player.Name.size()));
  Stream.WriteBytes(Player.Name.data(), Player.Name.size());
  const TOptions& Options = Player.Options;
  // Easy with deadlines off stores 11; ReadProfile turns it back into 1 and deadlines off.
  Stream.Write<std::int32_t>(Options.Deadline ? Options.Difficulty
                                              : Options.Difficulty + kDeadlineOffOffset);
  WriteBool(Stream, Options.FullScreen);
  Stream.Write<std::int32_t>(Options.SfxVolume);
  Stream.Write<std::int32_t>(Options.MusicVolume);
  for (int N = 1; N <= CampaignScenarioCount; ++N) {
    const TScenarioProgress Entry = Player.GetProgress(N);
    Stream.Write<std::uint8_t>(Entry.Completed);
    Stream.Write<std::uint8_t>(Entry.Star);
    Stream.Write<std::uint8_t>(Entry.Trophy);
  }
  WriteMission(Stream, Player.CampaignMission);
  WriteMission(Stream, Player.SandboxMission);
  WriteBool(Stream, Player.SandboxConfirmed);
  WriteBool(Stream, Player.SandboxHelpShown);
}

// Says a failed save on the error log and on standard error, so the player's console shows it
// even when the log cannot be written either.
void ReportSaveFailure(const std::string& Line) {
  ErrorLog.Add(Line);
  std::cerr << "calvora: " << Line << "\n";
}

}  // namespace

// ---- TPlayer ----------------------------------------------------------------------------------

TPlayer::TPlayer(const std::string& PlayerName) : Name(PlayerName), Options(OptionsInEffect()) {
  // A new profile takes the display mode and volumes in effect but always starts at Normal with
  // deadlines on.
  Options.Difficulty = dfNormal;
  Options.Deadline = true;
  // A profile with exactly this name gets every campaign scenario marked completed, without stars
  // or trophies.
  if (Name == kOpenCampaignName) {
    for (int N = 1; N <= CampaignScenarioCount; ++N)
      SetProgress(N, {1, 0, 0});
  }
}

TPlayer::~TPlayer() = default;

void TPlayer::Free(std::unique_ptr<TMission>& Slot) {
  // ActiveMission is cleared when it points into the slot being freed, so it never points at a
  // destroyed mission.
  if (Slot && ActiveMission == Slot.get()) ActiveMission = nullptr;
  Slot.reset();
}

void TPlayer::SelectScenario(int N) {
  if (IsCampaignScenario(N)) {
    CampaignScenario = N;
    return;
  }
  // An N outside the campaign picks the first uncompleted scenario before the last, else the last:
  // with 1 and 2 completed it picks 3.
  CampaignScenario = CampaignScenarioCount;
  for (int Scenario = 1; Scenario < CampaignScenarioCount; ++Scenario) {
    if (!GetProgress(Scenario).Completed) {
      CampaignScenario = Scenario;
      return;
    }
  }
}

void TPlayer::NewCampaignMission() {
  // Freed first so ActiveMission cannot keep pointing at the old mission.
  Free(CampaignMission);
  CampaignMission = std::make_unique<TMission>(this, MissionRandom, CurrentMissionSettings());
  CampaignMission->Setup(CampaignScenario);
  ActiveMission = CampaignMission.get();
}

void TPlayer::ContinueCampaign() {
  ActiveMission = CampaignMission.get();
  // Made while other options may have been in force (read from the save file).
  if (ActiveMission) ActiveMission->Settings = CurrentMissionSettings();
}

void TPlayer::ContinueSandbox() {
  ActiveMission = SandboxMission.get();
  if (ActiveMission) ActiveMission->Settings = CurrentMissionSettings();
}

void TPlayer::NewSandboxSetup() {
  Free(SpareMission);
  // A sandbox is built in the spare slot and shown while the player chooses a map; SetSandboxMap
  // acts only on this spare.
  SpareMission = std::make_unique<TMission>(this, MissionRandom, CurrentMissionSettings());
  ActiveMission = SpareMission.get();
}

void TPlayer::SetSandboxMap(int N) {
  if (SpareMission) SpareMission->Setup(N);
}

void TPlayer::StartSandbox() {
  if (!SpareMission) return;
  // Any earlier sandbox mission is replaced and SpareMission is left empty; ActiveMission still
  // points at the moved mission, since moving the unique_ptr keeps the object.
  Free(SandboxMission);
  SandboxMission = std::move(SpareMission);
  SandboxMission->SelectPane(-1, -1);
}

void TPlayer::RetireCampaignMission() {
  // A retired mission stays alive in the spare slot, so ActiveMission still points at a live
  // object until SpareMission is next freed.
  Free(SpareMission);
  SpareMission = std::move(CampaignMission);
}

void TPlayer::RetireSandboxMission() {
  Free(SpareMission);
  SpareMission = std::move(SandboxMission);
}

// ---- A won campaign scenario ------------------------------------------------------------------

TMission* TPlayer::WonCampaignMission() const {
  TMission* Mission = CampaignMission.get();
  // Only a campaign mission that is on screen and has reached its goals counts.
  return Mission && ActiveMission == Mission && Mission->GoalsReached ? Mission : nullptr;
}

TScenarioProgress TPlayer::AwardCampaignWin(int N, bool StarWon, bool TrophyWon) {
  TScenarioProgress Result = GetProgress(N);
  // For an N outside the campaign the stored progress comes back unchanged and no message is
  // touched.
  if (!IsCampaignScenario(N)) return Result;
  // The campaign message is set only the first time the last scenario is won.
  if (N == CampaignScenarioCount && !Result.Completed)
    CampaignMessage = StringTable[sidComletedCampaign];
  // Only what is not held yet counts as won: a replay can add, never announce twice.
  const bool NewStar = StarWon && !Result.Star;
  const bool NewTrophy = TrophyWon && !Result.Trophy;
  std::string Award;
  std::string Collection;
  // The counts are of the stored progress, before this win: 23 means this one makes all 24.
  if (NewStar) {
    Award = StringTable[sidAwardStar];
    Result.Star = 1;
    if (CountStars() >= CampaignScenarioCount - 1) Collection = StringTable[sidCompletedStars];
  }
  if (NewTrophy) {
    // A trophy alone uses sidAwardTrophy1; with a new star too, the star line, a line break and
    // sidAwardTrophy2.
    Award = Award.empty() ? StringTable[sidAwardTrophy1]
                          : Award + kLineBreak + StringTable[sidAwardTrophy2];
    Result.Trophy = 1;
    if (CountTrophies() >= CampaignScenarioCount - 1)
      Collection = Collection.empty() ? StringTable[sidCompletedTrophies]
                                      : Collection + kLineBreak + StringTable[sidCompletedTrophies];
  }
  // Both messages are replaced on each call and end up empty when nothing new was won;
  // CampaignMessage stays as it was.
  AwardMessage = std::move(Award);
  CollectionMessage = std::move(Collection);
  return Result;
}

// Merged with what is stored, so a star or trophy once held is never lost by a later, weaker win.
void TPlayer::StoreCampaignWin(int N, const TScenarioProgress& Result) {
  TScenarioProgress Stored = GetProgress(N);
  Stored.Completed = 1;
  Stored.Star = Stored.Star || Result.Star ? 1 : 0;
  Stored.Trophy = Stored.Trophy || Result.Trophy ? 1 : 0;
  SetProgress(N, Stored);
}

bool TPlayer::RecordCampaignWin(int N, const TScenarioProgress& Result) {
  const TMission* Won = CampaignMission.get();
  // Only the campaign mission on screen, playing scenario N, is recorded; otherwise nothing
  // changes and false comes back.
  if (!Won || ActiveMission != Won || Won->Scenario != N || !IsCampaignScenario(N)) return false;
  StoreCampaignWin(N, Result);
  // The won mission moves to the spare slot and CampaignMission is left empty.
  RetireCampaignMission();
  return true;
}

const std::string& TPlayer::PendingMessage() const {
  // Messages come one at a time, award, then collection, then campaign; with none pending the
  // empty CampaignMessage is returned.
  for (const std::string* Message : {&AwardMessage, &CollectionMessage, &CampaignMessage})
    if (!Message->empty()) return *Message;
  return CampaignMessage;
}

void TPlayer::DropPendingMessage() {
  // Clears the same message PendingMessage returned, so both must keep the same order.
  for (std::string* Message : {&AwardMessage, &CollectionMessage, &CampaignMessage})
    if (!Message->empty()) {
      Message->clear();
      return;
    }
}

// ---- The save file ----------------------------------------------------------------------------

TPlayersFile ReadPlayersFile(const std::string& Bytes, std::uint32_t MissionSeed) {
  TPlayersFile File;
  try {
    TStreamReader Stream(Bytes);
    // A count larger than the remaining bytes divided by the smallest profile size fails before
    // any allocation; a negative count reads no profile and then fails as empty.
    const auto Count = Stream.Read<std::int32_t>();
    if (Count > 0 && static_cast<std::size_t>(Count) > Stream.Remaining() / kMinProfileBytes)
      throw EPlayersFileError("more profiles than the file can hold");
    for (std::int32_t I = 0; I < Count; ++I) {
      File.Items.push_back(std::make_unique<TPlayer>());
      // Seeded before ReadProfile, because ReadMission builds missions on this profile's
      // MissionRandom.
      File.Items.back()->MissionRandom.Seed(MissionSeed);
      ReadProfile(Stream, *File.Items.back());
    }
    // The stored index is not checked here; MakeCurrent clamps it.
    File.CurrentIndex = Stream.Read<std::int32_t>();
  } catch (const EPlayersFileError&) {
    throw;
  } catch (const EStreamError& Error) {
    // Stream errors become EPlayersFileError, so the constructor catches a single type.
    throw EPlayersFileError(Error.what());
  }
  if (File.Items.empty()) throw EPlayersFileError("no profile");
  return File;
}

std::string WritePlayersFile(const std::vector<std::unique_ptr<TPlayer>>& Items,
                             std::int32_t Current) {
  std::string Bytes;
  TStreamWriter Stream(Bytes);
  Stream.Write<std::int32_t>(static_cast<std::int32_t>(Items.size()));
  for (const auto& Player : Items)
    WriteProfile(Stream, *Player);
  Stream.Write<std::int32_t>(Current);
  return Bytes;
}

std::int32_t ClampProfileIndex(std::int32_t Index, std::int32_t Count) {
  // Count must be at least 1: -3 clamps to 0, and 7 with 3 profiles clamps to 2.
  return std::min(std::max(Index, 0), Count - 1);
}

// ---- TPlayers ---------------------------------------------------------------------------------

TPlayers::TPlayers(const std::string& Path, const std::string& FallbackName,
                   std::uint32_t MissionSeed)
    : FilePath(Path), Seed(MissionSeed) {
  // A save interrupted by a crash may have left its temporary file; the file itself is whole.
  Platform::DeleteFile(Platform::AtomicTemporaryPath(FilePath));

  if (Platform::FileExists(FilePath)) {
    const std::optional<std::string> Bytes = Platform::ReadFile(FilePath);
    try {
      // An unreadable file is handled like a damaged one.
      if (!Bytes) throw EPlayersFileError("Failed to read file");
      TPlayersFile File = ReadPlayersFile(*Bytes, Seed);
      List = std::move(File.Items);
      MakeCurrent(File.CurrentIndex);
      return;
    } catch (const EPlayersFileError& Error) {
      // Keep the only copy of the player's progress before anything overwrites it.
      const std::string Bad = FilePath + ".bad";
      // Renaming is tried first; if it fails, the bytes read are written to the .bad file instead.
      // Either way the list is cleared, and SelectOrCreate then makes a fresh profile whose save
      // replaces FilePath.
      const bool Kept = Platform::RenameFile(FilePath, Bad) ||
                        (Bytes && Platform::WriteFileAtomic(Bad, *Bytes).empty());
      ErrorLog.Add(std::string("Failed to load profiles (") + Error.what() + "); " +
                   (Kept ? "kept as " : "could not keep it as ") +
                   FilePath.substr(FilePath.rfind('/') + 1) + ".bad");
      List.clear();
    }
  }
  // Reached when there is no file or it failed to load.
  SelectOrCreate(FallbackName);
}

TPlayers::~TPlayers() {
  try {
    Save();
  } catch (...) {
    // Nothing may escape a destructor; Save reports its own failures.
  }
}

bool TPlayers::Save() {
  std::string Failure;
  try {
    // WriteFileAtomic reports failure as a nonempty message; an exception while building or
    // writing is caught and reported the same way.
    Failure = Platform::WriteFileAtomic(FilePath, WritePlayersFile(List, CurrentIndex()));
  } catch (const std::exception& Error) {
    Failure = Error.what();
  }
  if (Failure.empty()) return true;
  ReportSaveFailure("Failed to save profiles (" + Failure + ")");
  return false;
}

bool TPlayers::Exists(const std::string& Name) const {
  return std::any_of(List.begin(), List.end(),
                     [&](const auto& Player) { return Player->Name == Name; });
}

void TPlayers::MakeCurrent(std::int32_t Index) {
  // List must not be empty; the chosen profile's options take effect at once.
  CurrentPlayer = List[static_cast<std::size_t>(
                           ClampProfileIndex(Index, static_cast<std::int32_t>(List.size())))]
                      .get();
  ApplyOptions(CurrentPlayer->Options);
}

void TPlayers::Select(std::int32_t Index) {
  MakeCurrent(Index);
  // Each selection is saved, with the new current index.
  Save();
}

void TPlayers::SelectOrCreate(const std::string& Name) {
  std::int32_t Found = -1;
  for (std::size_t I = 0; I < List.size(); ++I)
    if (List[I]->Name == Name) Found = static_cast<std::int32_t>(I);
  if (Found < 0) {
    List.push_back(std::make_unique<TPlayer>(Name));
    // New profiles get the same seed as loaded ones.
    List.back()->MissionRandom.Seed(Seed);
    Found = static_cast<std::int32_t>(List.size()) - 1;
  }
  Select(Found);
}

void TPlayers::DeleteCurrent() {
  // The only profile is never deleted, so List never becomes empty.
  if (List.size() < 2) return;
  List.erase(List.begin() + CurrentIndex());
  // The erase destroyed the player CurrentPlayer pointed at; it is cleared before Select(0) makes
  // the first profile current.
  CurrentPlayer = nullptr;
  Select(0);
}

void TPlayers::ChangeOptions(const TOptions& Chosen) {
  // Stored clamped, unlike options read from the file.
  CurrentPlayer->Options = Chosen.Clamped();
  ApplyOptions(CurrentPlayer->Options);
  Save();
}

std::int32_t TPlayers::CurrentIndex() const {
  for (std::size_t I = 0; I < List.size(); ++I)
    if (List[I].get() == CurrentPlayer) return static_cast<std::int32_t>(I);
  // 0 when CurrentPlayer is null or not in the list.
  return 0;
}

void ChooseOptions(const TOptions& Chosen) {
  // A changed display mode drops StoredFullScreen; without profiles the options take effect but
  // are not saved.
  if (Chosen.FullScreen != Register.FullScreen) Register.StoredFullScreen.reset();
  if (Players)
    Players->ChangeOptions(Chosen);
  else
    ApplyOptions(Chosen);
}
