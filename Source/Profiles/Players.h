// Players.h -- the player profiles: each profile's options, campaign progress, unfinished
// missions and pending messages, the list of profiles with its current one, and the save file
// Players.sav that keeps them.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Options.h"
#include "Progress.h"
#include "Utils.h"

class TMission;
struct TMissionSettings;

// One player profile. Owns its missions (freeing a slot frees the mission in it); the campaign
// progress and its queries come from TCampaignProgress, which the profile's missions read
// through their owner.
class TPlayer : public TCampaignProgress {
 public:
  // A profile named Name with the options now in effect (OptionsInEffect), but difficulty Normal
  // and deadlines on. The name "ZUX" (exactly) opens the whole campaign.
  explicit TPlayer(const std::string& Name = "");
  ~TPlayer();
  TPlayer(const TPlayer&) = delete;
  TPlayer& operator=(const TPlayer&) = delete;

  // -- Stored in Players.sav ---------------------------------------------------------------------
  std::string Name;               // as typed (8-bit characters); compared case-sensitively
  TOptions Options;               // as stored; ApplyOptions clamps what takes effect
  bool SandboxConfirmed = false;  // answered Yes once to the question before the sandbox
  bool SandboxHelpShown = false;  // the sandbox screen has once opened its help by itself
  std::unique_ptr<TMission> CampaignMission;  // the campaign mission in progress, or none
  std::unique_ptr<TMission> SandboxMission;   // the sandbox mission in progress, or none

  // -- Not stored --------------------------------------------------------------------------------
  // The generator the profile's missions draw from, apart from the one of the pictures and
  // sounds. Seed 0 until seeded: the profile list seeds it with the game's seed.
  TRandom MissionRandom;
  std::int32_t CampaignScenario = 0;       // chosen on the campaign screen (1..24); 0 at first
  std::unique_ptr<TMission> SpareMission;  // a sandbox being set up, or a just-finished mission
  TMission* ActiveMission = nullptr;  // what the mission screen shows: one of the three, or none
  std::string AwardMessage;           // pending congratulation for a star or trophy just won
  std::string CollectionMessage;      // pending text for all stars or all trophies won
  std::string CampaignMessage;        // pending text for the finished campaign

  bool HasCampaignMission() const { return CampaignMission != nullptr; }
  bool HasSandboxMission() const { return SandboxMission != nullptr; }

  // CampaignScenario := N for 1..24; otherwise the first of 1..23 not completed, or 24.
  void SelectScenario(int N);
  // A new campaign mission of CampaignScenario, replacing the one in the slot; made active.
  void NewCampaignMission();
  // Makes the stored campaign (sandbox) mission the active one (none when the slot is empty).
  void ContinueCampaign();
  void ContinueSandbox();
  // A new, not yet set-up mission in the spare slot, made active (the sandbox screen's).
  void NewSandboxSetup();
  // Sets the spare mission up on sandbox map N (25..48); nothing without a spare mission.
  void SetSandboxMap(int N);
  // Moves the spare mission into the sandbox slot (it stays active), with no pane selected.
  void StartSandbox();
  // Moves the campaign (sandbox) mission into the spare slot: still alive for the end dialog,
  // no longer stored.
  void RetireCampaignMission();
  void RetireSandboxMission();

  // -- A won campaign scenario --------------------------------------------------------------------
  // The end dialog asks AwardCampaignWin when it shows a won campaign mission and calls
  // RecordCampaignWin when the player confirms it.

  // The won campaign mission not yet recorded: the active mission when it is the stored campaign
  // mission and has reached its goals; nullptr otherwise (none, a sandbox, a retired mission).
  TMission* WonCampaignMission() const;
  // What winning campaign scenario N (1..24) earns when the mission reports StarWon (finished in
  // its star time) and TrophyWon: the progress entry to store, Completed not yet set. A star or
  // trophy already held stays in the entry and is not announced again. Sets the pending messages:
  // CampaignMessage when scenario 24 is won for the first time; AwardMessage for the star and the
  // trophy won, CollectionMessage when that makes all 24 stars or trophies (each two lines joined
  // by the character 13 when both apply), both emptied when nothing new is won. Nothing changes
  // for another N (the stored entry is returned).
  TScenarioProgress AwardCampaignWin(int N, bool StarWon, bool TrophyWon);
  // Stores a won scenario N: Completed set and the flags of Result added to the stored entry, so
  // that a star or trophy once won is never taken back.
  void StoreCampaignWin(int N, const TScenarioProgress& Result);
  // When the active mission is still the stored campaign mission and of scenario N:
  // StoreCampaignWin(N, Result) and RetireCampaignMission, and true. Otherwise (the mission was
  // recorded and retired already, or replaced) nothing changes and false. The goals are not asked
  // again: a held mission's updates may recount them after the win.
  bool RecordCampaignWin(int N, const TScenarioProgress& Result);

  // The first non-empty one of AwardMessage, CollectionMessage and CampaignMessage, or an empty
  // string.
  const std::string& PendingMessage() const;
  // Empties the first non-empty one of the three messages; nothing when all are empty.
  void DropPendingMessage();
  // Some message is pending.
  bool HasPendingMessage() const { return !PendingMessage().empty(); }

 private:
  // Frees the mission in Slot; ActiveMission no longer names it.
  void Free(std::unique_ptr<TMission>& Slot);
};

// Raised when the bytes of a save file cannot be read as profiles; the message says why.
class EPlayersFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The profiles held by a save file, in file order, and the stored index of the current one (not
// yet clamped).
struct TPlayersFile {
  std::vector<std::unique_ptr<TPlayer>> Items;
  std::int32_t CurrentIndex = 0;
};

// Reads the bytes of a save file. Every profile starts as a new one (the options in effect, its
// missions' generator seeded with MissionSeed) and is then read; every length and count is checked
// against what the bytes can still hold. Throws EPlayersFileError when the bytes end early, a
// mission record is refused or there is no profile.
TPlayersFile ReadPlayersFile(const std::string& Bytes, std::uint32_t MissionSeed = 0);
// The bytes of a save file holding Items with Items[Current] as the current profile.
std::string WritePlayersFile(const std::vector<std::unique_ptr<TPlayer>>& Items,
                             std::int32_t Current);
// A stored profile index made valid: raised to 0, then lowered to Count - 1 (Count > 0).
std::int32_t ClampProfileIndex(std::int32_t Index, std::int32_t Count);

// The profile list of the installation and its current profile, kept in one save file. Saving
// goes through a temporary file and a rename, so a failed or interrupted save leaves the old
// file whole; a failure is logged and never thrown.
class TPlayers {
 public:
  // Reads the save file at Path. When it is missing or cannot be read, the list is one profile
  // named FallbackName (a file that exists but cannot be read is kept as Path + ".bad" first, and
  // a line goes to the error log). The current profile's options are applied. Every profile's
  // missions' generator, of those read and of those made later, starts from MissionSeed (the
  // game's seed).
  TPlayers(const std::string& Path, const std::string& FallbackName, std::uint32_t MissionSeed = 0);
  // Saves; never throws.
  ~TPlayers();
  TPlayers(const TPlayers&) = delete;
  TPlayers& operator=(const TPlayers&) = delete;

  // Writes the whole list to the save file; false (with an error-log line) when that failed.
  bool Save();
  // Whether some profile has exactly this name.
  bool Exists(const std::string& Name) const;
  // Makes profile Index (clamped) current, applies its options and saves.
  void Select(std::int32_t Index);
  // Selects the last profile named Name, or appends a new one of that name and selects it.
  void SelectOrCreate(const std::string& Name);
  // Removes the current profile with its missions and selects the first; needs two profiles.
  void DeleteCurrent();
  // The current profile takes the options Chosen (clamped), they are applied and the list is
  // saved.
  void ChangeOptions(const TOptions& Chosen);

  // The current profile; always one of Items.
  TPlayer& Current() const { return *CurrentPlayer; }
  // Its position in Items.
  std::int32_t CurrentIndex() const;
  // All profiles in file order; the list owns them.
  const std::vector<std::unique_ptr<TPlayer>>& Items() const { return List; }
  // Where the list is saved.
  const std::string& Path() const { return FilePath; }

 private:
  std::string FilePath;
  std::uint32_t Seed;  // the seed of every profile's missions' generator
  std::vector<std::unique_ptr<TPlayer>> List;
  TPlayer* CurrentPlayer = nullptr;

  // Makes profile Index (clamped) current and applies its options, without saving.
  void MakeCurrent(std::int32_t Index);
};

// The game's profile list, from start-up to shutdown.
extern std::unique_ptr<TPlayers> Players;

// The options the player chose (the dialog "Options", the full-screen key): the current profile
// takes them and Players.sav is saved (without a profile list they are only applied). A display
// mode unlike the one in effect is the player's choice, which Game.ini keeps whatever the command
// line chose for this run. Game.ini itself is written by the caller.
void ChooseOptions(const TOptions& Chosen);

// The mission the screens show: the current profile's ActiveMission, or nullptr (also when there
// is no profile list). Screens ask afresh every frame and never keep what it returns.
TMission* ShownMission();

// The settings record's difficulty and deadline option, as a mission plays under them. Whoever
// makes or drives a mission hands it these (the mission reads no settings of its own).
TMissionSettings CurrentMissionSettings();
