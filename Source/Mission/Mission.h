// Mission.h -- one town scenario in play: the 5 x 5 map of panes, the town's stock, goals and
// times, licences, tutorial stages, and the constant rule tables they follow.
//
// Units used throughout: money, wood and stone in whole units of the town's stock; Time and the
// star and deadline times in seconds of unpaused play; jobs, deliveries, training, payments and
// damage in game time units, two per second of unpaused play (MissionRules::UnitsPerSecond).
//
// Who changes what: "set-up" is Setup and LoadFromStream; "the update" is Update, once per frame;
// "the screens" are the mission screen and its dialogs, which write only the fields said to be
// theirs and otherwise read and call the operations below. The screens check CanStartAction,
// CanOrderWood, LicenseState and the like before they call the matching operation: the operations
// do not repeat the checks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MissionScenarios.h"

class TCampaignProgress;
class TMission;
class TRandom;
class TStreamReader;
class TStreamWriter;

// ---- Constant rule tables ----------------------------------------------------------------------

// Pane kinds (one byte; stored in saves).
enum TPaneKind : std::uint8_t {
  pkNone = 0,
  pkBuildingPlot = 1,
  pkHouse1 = 2,
  pkHouse2,
  pkHouse3,
  pkHouse4,
  pkHouse5,  // 2..6
  pkHouseOld1 = 7,
  pkHouseOld2 = 8,
  pkService1 = 9,
  pkService2,
  pkService3,
  pkService4,  // 9..12
  pkService5,
  pkService6,
  pkService7,
  pkService8,  // 13..16
  pkAppeal1 = 17,
  pkDebris1 = 18,
  pkDebris2 = 19,
  pkForest1 = 20,       // 20..31: Forest1..Forest12, can be cleared
  pkFixedForest1 = 32,  // 32..43: FixedForest1..FixedForest12, scenery
  pkStones = 44,
  pkFixedStones = 45,
  pkGrass = 46,
  pkLake = 47,
  pkRiver = 48,
  pkAqueduct = 49,
  pkFort = 50,
  pkGranary = 51,
  pkWorkshop = 52,
};
constexpr int PaneKindCount = 53;

// Pane actions (one byte; stored in saves).
enum TActionKind : std::uint8_t {
  akNone = 0,
  akAssignWorker = 1,
  akConstructHouse1 = 2,    // 2..6: ConstructHouse1..5
  akConstructService1 = 7,  // 7..14: ConstructService1..8
  akConstructAppeal1 = 15,
  akDemolishToDebris1 = 16,
  akDemolishToDebris2 = 17,
  akClearDebris1 = 18,
  akClearDebris2 = 19,
  akClearForest = 20,
  akClearStones = 21,
  akRepair = 22,
  akUpgradeHouse1 = 23,    // 23..27: UpgradeHouse1..5
  akUpgradeService1 = 28,  // 28..35: UpgradeService1..8
};
constexpr int ActionKindCount = 36;

// What finishing (or starting) an action does.
enum TActionEffect : std::uint8_t {
  aeNone = 0,
  aeAddWorker = 1,  // one more worker on the running job, at once; no work of its own
  aeRepair = 2,     // the damage ends
  aeDemolish = 3,   // the pane becomes the action's NewKind (debris)
  aeConstruct = 4,  // the pane becomes the action's NewKind (the new building)
  aeUpgrade = 5,    // the building gets the action's Upgrade
  aeClear = 6,      // the pane becomes the action's NewKind (a building plot)
};

// Licences (blueprints), 0..18, held as bits of a 32-bit set.
enum TLicense : std::uint8_t {
  lcNone = 0,  // the requirement of every action that needs no licence
  lcHouse2 = 1,
  lcHouse3,
  lcHouse4,
  lcHouse5,        // 1..4: ConstructHouse2..5
  lcService1 = 5,  // 5..12: Service1..8, ConstructService1..8
  lcExtra1 = 13,
  lcExtra2,
  lcExtra3,
  lcExtra4,      // 13..16: UpgradeHouse2..5 and UpgradeService5..8
  lcSpec1 = 17,  // training a worker costs 600 less
  lcSpec2 = 18,  // no pane is damaged any more
};
constexpr int LicenseCount = 19;
constexpr int UpgradeCount = 13;  // upgrades 1..13

// Goal kinds (one byte; stored in saves).
enum TGoalKind : std::uint8_t {
  gkNone = 0,
  gkBalance,
  gkWood,
  gkStone,
  gkWorkers,
  gkIncome,
  gkHappiness,
  gkResidents,
  gkReligion,
  gkCommerce,
  gkHealthcare,
  gkCulture,  // 1..11
  gkBuildings = 12,
  gkHouses1 = 13,  // 13..17: Houses1..5
  gkHouses = 18,
  gkHousesUpg1 = 19,   // 19..23: HousesUpg1..5
  gkHasService1 = 24,  // 24..31: HasService1..8
  gkHasAppeal1 = 32,
};
constexpr int GoalKindCount = 33;

// What a goal kind measures.
enum TGoalMeasure : std::uint8_t {
  gmNothing = 0,
  gmMoney,
  gmWood,
  gmStone,
  gmWorkers,  // all workers, busy or free
  gmIncome,   // the last payment, TMission::LastIncome
  gmHappiness,
  gmResidents,
  gmReligion,
  gmCommerce,
  gmHealthcare,
  gmCulture,
  gmPanes = 12,          // panes whose kind is in Kinds
  gmUpgradedPanes = 13,  // ... and whose upgrades contain UpgradeMask
};

// The map's rows and columns, numbered 0..MapSize - 1 each.
constexpr std::int32_t MapSize = 5;

// Action slots per pane, 0..14; slot 0 of every kind that has actions is AssignWorker.
constexpr int SlotCount = 15;

// One pane kind's rules; PaneInfo[kind]. Text ids are TStringId values, 0 = no text.
struct TPaneInfo {
  std::uint8_t Kind;  // the record's own kind (its index)
  int NameText;       // the kind's name
  int HintText;       // the kind's description in the info panel
  // The texture of the pane picture; "" = nothing drawn (the map picture shows the ground).
  const char* Texture;
  std::int32_t Looks;      // alternative pictures; a new pane picks one at random when 2 or more
  std::int32_t WorkSound;  // TWorkSound while idle: wsNone for every kind
  std::array<std::uint8_t, SlotCount> Slots;  // TActionKind per slot; akNone = an empty slot
  bool Damageable;                            // the pane can be damaged
  // Multiplied by an action's factors to give the action's cost on this kind (workers, work
  // units, wood, stone).
  std::int32_t BaseWorkers, BaseWork, BaseWood, BaseStone;
  std::int32_t Residents;      // residents living here (houses)
  bool TakesAppeal;            // the pane's happiness is computed (houses)
  std::int32_t BaseHappiness;  // happiness of a new pane: 0 for every kind
  std::int32_t Appeal;         // happiness given to each house among its eight neighbours
  std::int32_t Service;        // 1..HighestService, 0 = not a service
  std::int32_t Needs;          // a house needs services 1..Needs (0 = none)
  std::int32_t Income;         // money per payment period, before bonus, happiness and difficulty
  // Need points the building adds to the town's totals.
  std::int32_t Religion, Commerce, Healthcare, Culture;
};

// One pane action's rules; ActionInfo[action]. Text ids are TStringId values, 0 = no text; names
// of sounds and particle effects are "" for none.
struct TActionInfo {
  std::uint8_t Kind;  // the record's own action (its index)
  // Name; description line in the info panel; title of the job while it runs.
  int NameText, HintText, ProgressText;
  std::int32_t Icon;         // segment of the "ActionIcons" texture
  std::uint32_t Color;       // RGB tint of the icon: 0xFFFFFF for every action
  const char* WorkEffect;    // particle effect on the pane while the job runs
  std::int32_t WorkSound;    // TWorkSound while the job runs
  const char* FinishSound;   // sound played when the job is done
  const char* FinishEffect;  // particle effect started on the pane when the job is done
  std::uint8_t License;      // TLicense the town must own to start it; lcNone = none needed
  // Multiplied by the pane kind's BaseWorkers, BaseWork, BaseWood and BaseStone.
  std::int32_t WorkersFactor, WorkFactor, WoodFactor, StoneFactor;
  std::int32_t RecoveredWood, RecoveredStone;  // added to the stock when the job is done
  std::int32_t Price;                          // money paid when the job starts
  std::uint8_t Effect;                         // TActionEffect
  std::uint8_t NewKind;  // the pane's kind after aeDemolish, aeConstruct, aeClear; else pkNone
  std::uint8_t Upgrade;  // 1..UpgradeCount for aeUpgrade, else 0
  bool ConsumeSlot;      // the slot empties when the job starts (each upgrade once per building)
  std::uint8_t ReplaceSlot;  // TActionKind the slot gets when the job starts: akNone for every one
};

// One licence's rules; LicenseInfo[licence].
struct TLicenseInfo {
  std::uint16_t Id;  // the record's own licence (its index)
  int NameText;
  std::int32_t Unused1, Unused2;  // two columns of the table that no rule reads; 0 for every one
  std::int32_t Price;             // money paid by BuyLicense
};

// One upgrade's gains; UpgradeInfo[upgrade]. Amounts of 0 or less add nothing.
struct TUpgradeInfo {
  std::int32_t Id;           // the record's own upgrade (its index)
  std::int32_t IncomeBonus;  // percent, added to the building's IncomeBonus
  std::int32_t Religion, Commerce, Healthcare, Culture;  // added to the building's need points
};

// One goal kind's rules; GoalInfo[goal kind].
struct TGoalInfo {
  std::uint8_t Id;  // the record's own goal kind (its index)
  int NameText;
  std::uint16_t Icon;             // the pictogram's character code
  std::uint8_t Measure;           // TGoalMeasure
  std::uint64_t Kinds;            // set of pane kinds (bit n = kind n) that pane measures count
  std::uint16_t UpgradeMask;      // upgrades a counted pane must all have (gmUpgradedPanes)
  bool ShowValue;                 // the texts show the target and, for pane measures, the count
  std::int32_t Minimum, Maximum;  // the targets the sandbox goal dialog offers
};

// The tables, constant for the whole game.
extern const std::array<TPaneInfo, PaneKindCount> PaneInfo;
extern const std::array<TActionInfo, ActionKindCount> ActionInfo;
extern const std::array<TLicenseInfo, LicenseCount> LicenseInfo;
extern const std::array<TUpgradeInfo, UpgradeCount + 1> UpgradeInfo;  // [0] unused
extern const std::array<TGoalInfo, GoalKindCount> GoalInfo;

// ---- Codes the mission returns and stores ------------------------------------------------------

// What LicenseState says of a licence; the licences dialog shows and sells by it.
enum TLicenseState : std::int32_t {
  lsTooDear = -1,  // on sale, but it costs more than the town's money
  lsForSale = 0,   // on sale and affordable: the one state in which it may be bought
  lsLocked = 1,    // not on sale (so is every id outside the licence table)
  lsOwned = 2,
};

// The looping work sounds of the jobs (TActionInfo::WorkSound, TPane::GetWorkSound). The mission
// screen fades one loop per kind in and out by CountWorkSounds.
enum TWorkSound : std::int32_t {
  wsNone = 0,
  wsBuilding = 1,  // constructions, upgrades and repairs
  wsDemolition = 2,
  wsClearDebris = 3,
  wsClearForest = 4,
  wsClearStones = 5,
};
constexpr int WorkSoundCount = 6;  // kinds 0..5

// The debug commands (TMission::DebugCommand) with which the debug key chords force an end.
enum TDebugCommand : std::int32_t {
  dcFillStocks = 1,     // 5000 money, 500 wood, 500 stone and 5 workers more
  dcWinAfterStar = 2,   // a win after the star time, without the trophy
  dcWinWithinStar = 3,  // a win within the star time, without the trophy
  dcWinWithTrophy = 4,  // a win after the star time, with the trophy
  dcLose = 5,           // a loss: the deadline has passed
};

// The mission's four goal slots (TMission::Goals).
enum TGoalSlot : std::uint8_t {
  gsTrophy = 0,  // the trophy goal of a campaign scenario; it does not decide the win
  gsGoal1 = 1,   // 1..3: the goals that win the mission when all used ones are reached
  gsGoal2 = 2,
  gsGoal3 = 3,
};
constexpr int GoalSlotCount = 4;

// What the player can point at and use besides a pane: numbers 0..SlotCount - 1 are the selected
// pane's action slots, these follow them. TMission::HoverAction holds one of the numbers.
enum TTownCommand : std::int32_t {
  tcIncome = 15,  // the income, which is only shown
  tcOrderWood = 16,
  tcOrderStone = 17,
  tcTrainWorker = 18,
  tcLicenses = 19,  // the licences on sale
  tcPause = 20,
  tcRestart = 21,
  tcHelp = 22,
  tcOptions = 23,
  tcExit = 24,
};
constexpr int CommandCount = 25;  // action slots and town commands, 0..24
// TMission::HoverAction and HoverLicense while the pointer is over no icon.
constexpr std::int32_t HoverNone = -1;

// The resources ResourceLabel names (each with its pictogram and an enough / not-enough mark).
enum TResourceKind : std::uint8_t {
  rkMoney = 0,
  rkWood = 1,
  rkStone = 2,
  rkWorkers = 3,
  rkLicense = 4,  // the licence pictogram alone, without a word
};

// Services are numbered 1..8 (TPaneInfo::Service, TMission::ServiceCount); Service1..Service8 are
// the pane kinds pkService1..pkService8.
constexpr int HighestService = 8;

// TMission::Stage when no tutorial is running; Stages[0] is always an empty wait stage.
constexpr std::int32_t NoStage = 0;

// ---- The options a mission plays under ---------------------------------------------------------

// The difficulty, one of the player's options; it scales the town's income.
enum TDifficulty : std::int32_t {
  dfHard = -1,
  dfNormal = 0,
  dfEasy = 1,
};

// What of the player's options the mission follows. The defaults are the game's before any
// option is read.
struct TMissionSettings {
  std::int32_t Difficulty = dfNormal;  // TDifficulty; any other value plays as Normal
  bool Deadline = false;               // scenario deadlines apply: passing one loses the mission
};

// ---- Mission parts -----------------------------------------------------------------------------

// One of the mission's four goal slots (TGoalSlot). Set-up and the sandbox screens fill it through
// AddGoal; the update measures it.
struct TGoal {
  std::uint8_t Kind = 0;    // TGoalKind; gkNone = an empty slot
  bool Reached = false;     // Value >= Target at the last update (a debug win sets the trophy's)
  std::int32_t Target = 0;  // in the units of the kind's measure
  std::int32_t Value = 0;   // the measure at the last update
};

// What a tutorial stage does when it becomes the current one.
enum TStageKind : std::uint8_t {
  skWait = 0,     // shows its message and waits; a saved mission resumes here
  skWaitKey = 1,  // waits like skWait; a saved mission resumes at the (wait) stage after it
  // The instant stages act and pass on at once:
  skDeselect = 2,        // no pane stays selected
  skDamageOn = 3,        // damage starts to run (TMission::DamageOn)
  skSetDamageDelay = 4,  // pane (X, Y) gets the damage delay ArrowX, when it can be damaged
  skDamageNow = 5,       // pane (X, Y) is damaged at once, when it can be damaged
};

// What the player must use for a waiting stage to move on.
enum TStageTargetKind : std::uint8_t {
  tkNone = 0,           // nothing in the town: the message is confirmed
  tkPane = 1,           // pane Index = Row * MapSize + Column (TMission::Panes)
  tkCommand = 2,        // action slot or town command Index (0..CommandCount - 1)
  tkLicense = 3,        // licence Index in the licences on sale
  tkLicensesClose = 4,  // leaving the licences on sale
};

// A stage's target, in the mission's own terms; the screens know where it lies.
struct TStageTarget {
  std::uint8_t Kind = tkNone;  // TStageTargetKind
  std::int32_t Index = 0;      // as the kind says; 0 for tkNone and tkLicensesClose
  bool operator==(const TStageTarget&) const = default;
};

// One tutorial stage; constant once SetupStages has built the list. Where its message stands on
// screen is the screens' business: they look it up by scenario and stage number.
struct TStage {
  std::uint8_t Kind = skWait;  // TStageKind
  int Text = 0;                // the message's text id; 0 = no message
  TStageTarget Target;         // what moves on; tkNone: confirming the message
  // The pane of skSetDamageDelay and skDamageNow.
  std::int32_t Row = 0, Column = 0;
  float DamageDelay = 0.0f;    // skSetDamageDelay: the pane's new damage delay, in game units
  bool OpensLicenses = false;  // the licences on sale are shown while it is current
};

using TStats = std::array<std::string, 7>;  // the statistics panel's lines
using TInfo = std::array<std::string, 7>;   // the info panel's lines

// One square of the map. Built by its mission and living as long as it; changed in place by
// set-up, the update and the actions, never replaced.
class TPane {
 public:
  // Called by the mission's constructor only.
  TPane(TMission& Mission, std::int32_t Row, std::int32_t Column);

  // ---- Place (fixed at construction) ----
  TMission* Mission;         // the owner
  std::int32_t Row, Column;  // 0..4 each
  // Panes (R-1, C-1), (R, C-1), (R+1, C-1), (R-1, C), (R+1, C), (R-1, C+1), (R, C+1),
  // (R+1, C+1) in this order; none outside the map.
  std::array<TPane*, 8> Neighbours{};

  // ---- What stands here (set-up and finished jobs; saved) ----
  std::int32_t Look = 0;       // which of the four drawings of the picture, 0..3
  std::uint8_t Kind = pkNone;  // TPaneKind
  std::int32_t Variant = 0;    // which of the kind's Looks alternative pictures
  std::uint16_t Upgrades = 0;  // bit n = upgrade n (1..13); bit 0 always set once a kind is given
  std::array<std::uint8_t, SlotCount> Slots{};  // TActionKind per slot; an upgrade empties its own
  bool Damageable = false;                      // copied from the kind

  // ---- Damage (the update, repairs and tutorial stages; saved) ----
  float DamageDelay = 0.0f;  // game units left until damage; 390 up to 570 when set afresh
  bool Damaged = false;      // earns nothing and serves nothing until repaired
  float DamagePhase = 0.0f;  // 0..1, the damage picture's animation, 0.4 per game unit

  // ---- What the building gives (SetKind, upgrades and the update; saved) ----
  // Houses: minus one per needed service the town lacks, plus the neighbours' appeal; recomputed
  // by the update while HappinessOn, 0 while it is off. Each point is 10 % more or less income.
  std::int32_t Happiness = 0;
  std::int32_t IncomeBonus = 0;  // percent of the kind's income, added by upgrades
  std::int32_t Residents = 0;    // copied from the kind (the town's total reads the table)
  std::int32_t Religion = 0, Commerce = 0, Healthcare = 0, Culture = 0;  // kind's plus upgrades'

  // ---- The running job (StartAction, then the update; saved) ----
  std::uint8_t Action = akNone;  // TActionKind of the running job; akNone = idle
  std::int32_t Workers = 0;      // workers on the job, WorkersStart..WorkersMax
  float WorkNeeded = 0.0f;       // work units the job needs: one per worker per game unit
  std::int32_t WoodSpent = 0, StoneSpent = 0;  // what the job took from the stock (not given back)
  std::int32_t WorkersStart = 0;               // workers the job started with
  std::int32_t WorkersMax = 0;                 // most workers the job can have
  float WorkDone = 0.0f;                       // work units done; the job ends at WorkNeeded

  // ---- Events of this frame (the update; not saved) ----
  // Names the mission screen plays and starts for this pane in this frame; emptied at the start of
  // every update. Views of constant names.
  std::string_view SoundEvent;   // a sound to play
  std::string_view EffectEvent;  // a particle effect to start on the pane

  // ---- Model ----
  // A fresh pane of kind NewKind: random variant, no upgrades, the kind's slots, a new damage
  // delay, not damaged, the kind's happiness, residents and need points. Look, DamagePhase, the
  // job and the events stay as they are.
  void SetKind(std::uint8_t NewKind);
  // Set-up's placing of a pane: Look, SetKind, then Variant unless it is negative (-1: keep the
  // random one), and no job.
  void Setup(std::int32_t NewLook, std::uint8_t NewKind, std::int32_t NewVariant);
  // The kind's pane texture, a view of the constant table; empty when nothing is drawn.
  std::string_view GetTextureName() const;
  // Zeroes the job's workers, work and spent materials (the running action is left as it is).
  void ClearJob();

  // ---- Actions (a slot is 0..SlotCount - 1; other slots are hidden, never start, give 0) ----
  // The action bar hides the slot's icon: the slot is empty, or its action is not offered in the
  // pane's state (AddWorker only during a job, Repair only on an idle damaged building, ...).
  bool IsActionHidden(int Slot) const;
  // The town has the free workers, wood, stone, money and licence the slot's action needs now
  // (AddWorker: a free worker, and the job below its WorkersMax).
  bool CanStartAction(int Slot) const;
  // Starts the slot's action and takes what it costs; the caller has checked CanStartAction.
  void StartAction(int Slot);
  std::int32_t GetActionIcon(int Slot) const;    // TActionInfo::Icon of the slot's action
  std::uint32_t GetActionColor(int Slot) const;  // TActionInfo::Color of the slot's action
  // The update's step for a running job: Units game units of work by each worker. A finished job
  // frees its workers, adds the recovered wood and stone, takes effect and sets the events.
  void UpdateWork(float Units);
  // Adds upgrade 1..UpgradeCount and its gains once; anything else is ignored.
  void ApplyUpgrade(int Upgrade);
  float GetProgress() const;               // the job's WorkDone / WorkNeeded, 0..1; 1 when idle
  std::string_view GetWorkEffect() const;  // the job's particle effect; empty when idle
  std::int32_t GetWorkSound() const;       // TWorkSound of the job; wsNone when idle

  // ---- Simulation ----
  // Recomputes a house's Happiness from the town's services and the neighbours (the update).
  void UpdateHappiness();
  float GetDamagePhase() const { return DamagePhase; }

  // ---- Saved record: 93 bytes ----
  void SaveToStream(TStreamWriter& Stream) const;
  // Throws EStreamError when the record is short or holds a kind or action outside the tables.
  void LoadFromStream(TStreamReader& Stream);

  // ---- Texts ----
  std::string GetUpgradeMarks() const;  // UpgradeMarks(Upgrades)
};

// One town scenario in play. Owned by a player profile.
class TMission {
 public:
  // 25 panes with their neighbours, the fixed prices and no hover; nothing else. Playable once
  // Setup or LoadFromStream has run. Owner may be none (tools, tests): nothing counts as won yet.
  // Random is the generator every draw of the mission comes from; it is not owned and must
  // outlive the mission.
  TMission(TCampaignProgress* Owner, TRandom& Random, const TMissionSettings& Settings = {});
  ~TMission();
  TMission(const TMission&) = delete;
  TMission& operator=(const TMission&) = delete;

  // ---- The map ----
  TCampaignProgress* Owner;  // the owning profile's campaign progress; none in tools and tests
  // The generator of the pane variants, damage delays and start and end messages; its creator's
  // (the profile's own in the game), never shared with the pictures and sounds. Not saved.
  TRandom* Random;
  // The options in force. Its creator sets them, and whoever drives the mission hands the current
  // ones before each update (the mission screen every frame), so a changed option takes effect at
  // once. Not saved.
  TMissionSettings Settings;
  std::array<std::unique_ptr<TPane>, 25> Panes;  // index Row * 5 + Column
  TPane* Selected = nullptr;  // the pane the player selected (SelectPane); none = no selection

  // ---- The scenario and its clocks (set-up, then the update) ----
  std::int32_t Scenario = 0;  // 1..24 campaign, 25..48 sandbox
  bool Paused = false;        // time stands still; the screens toggle it (not saved)
  std::string MapName;        // the map picture, "Map1".."Map24"; empty for no scenario (not saved)
  float Time = 0.0f;          // seconds of unpaused play; the debug commands may move it
  std::int32_t StarTime = 0;  // seconds; a win before it earns the star; 0 = none
  std::int32_t DeadlineTime = 0;  // seconds; 0 = none
  bool DeadlinePassed = false;    // deadlines are on and Time is past DeadlineTime: lost
  float IncomeTimer = 0.0f;       // game units since the last payment; it pays once past 10

  // ---- Goals (AddGoal and the sandbox screens; measured by the update) ----
  bool GoalsReached = false;  // slots 1..3 hold a goal and all of them are reached: won
  std::array<TGoal, GoalSlotCount> Goals{};  // [TGoalSlot]

  // ---- Money and income (the update and the actions) ----
  std::int32_t Money = 0;          // below 0 only when an operation is called without its check
  std::int32_t LastIncome = 0;     // the last payment
  float IncomeAccumulator = 0.0f;  // money earned since the last payment, difficulty applied
  bool IncomePaid = false;         // one-update event: a payment was made (not saved)

  // ---- Town totals (recomputed by every update) ----
  // Residents, happiness and need points; each 0 while its switch below is off.
  std::int32_t Residents = 0, Happiness = 0, Religion = 0, Commerce = 0, Healthcare = 0,
               Culture = 0;
  std::array<std::int32_t, HighestService + 1> ServiceCount{};  // [1..8] undamaged; [0] unused

  // ---- Wood, stone and workers (the update and the orders) ----
  // Stocks. An order delivers 100 wood or stone 7 game units after the previous delivery.
  // WoodOrders and StoneOrders are the orders pending minus one: -1 none, 0 one under way, n one
  // under way and n waiting. WoodTimer and StoneTimer count game units towards the delivery under
  // way; WoodDelivered and StoneDelivered are one-update events (not saved). The prices are fixed
  // by the constructor: 500 each (not saved).
  std::int32_t Wood = 0, WoodPrice = 0, WoodOrders = 0;
  float WoodTimer = 0.0f;
  bool WoodDelivered = false;
  std::int32_t Stone = 0, StonePrice = 0, StoneOrders = 0;
  float StoneTimer = 0.0f;
  bool StoneDelivered = false;
  // Workers: all of the town's, a number that never falls; FreeWorkers: those on no job. A trainee
  // becomes a worker 14 game units after the previous one; Trainees and TrainTimer count like the
  // orders. TrainPrice is fixed at 1500 (not saved); the price paid is TrainingPrice().
  std::int32_t Workers = 0, FreeWorkers = 0, TrainPrice = 0, Trainees = 0;
  float TrainTimer = 0.0f;
  bool WorkerTrained = false;  // one-update event: a worker was trained (not saved)

  // ---- Licences (set-up and BuyLicense) ----
  std::uint32_t OwnedLicenses = 0;   // bit n = licence n owned; set-up always includes lcNone
  std::uint32_t LicensesOnSale = 0;  // bit n = licence n offered by the licences dialog

  // ---- The screens' state (not saved unless said) ----
  std::int32_t HoverAction = HoverNone;   // action slot or TTownCommand under the pointer
  std::int32_t HoverLicense = HoverNone;  // licence 1..18 under the pointer (SetHoverLicense)
  bool StartShown = false;  // the player confirmed the start message; the screens set it (saved)
  int StartText = 0, EndText = 0;  // text ids of the start and end messages; 0 = none (sandbox)

  // ---- Tutorial (SetupStages, NextStage, SkipStages) ----
  std::int32_t Stage = 0;      // index into Stages of the current stage; NoStage = none (saved)
  std::int32_t StageMark = 0;  // the stage a loaded mission resumes at (saved)
  std::vector<TStage> Stages;  // built for the scenario by SetupStages; [NoStage] empty

  // ---- Switches (set-up; saved) ----
  bool ShowTrophyGoal = false;  // the time panel shows the trophy goal
  // Which parts of the simulation run: damage, happiness, residents, need points.
  bool DamageOn = false, HappinessOn = false, ResidentsOn = false, NeedsOn = false;

  // ---- Model ----
  TPane* GetPane(std::int32_t Row, std::int32_t Column) const;  // none outside 0..4
  // Selects the pane; deselects when it is already selected or outside the map ((-1, -1) always
  // deselects). The screens call it for a click on a pane.
  void SelectPane(std::int32_t Row, std::int32_t Column);
  bool IsCampaign() const { return IsCampaignScenario(Scenario); }

  // Set-up from the scenario table (1..48; anything else gives an empty-handed mission): clocks,
  // orders and tutorial reset, the scenario's map, stock, licences, goals and times (a sandbox map
  // keeps the goals and times it has), then Update(0). Draws random numbers.
  void Setup(std::int32_t NewScenario);

  // ---- Town actions (the screens check Can... first; the operations do not) ----
  bool CanOrderWood() const;           // Money >= WoodPrice
  void OrderWood();                    // pays WoodPrice and adds an order
  float WoodProgress() const;          // 0..1 of the delivery under way (WoodTimer / 7)
  bool CanOrderStone() const;          // Money >= StonePrice
  void OrderStone();                   // pays StonePrice and adds an order
  float StoneProgress() const;         // 0..1 of the delivery under way
  std::int32_t TrainingPrice() const;  // TrainPrice, 600 less while licence Spec1 is owned
  bool CanTrainWorker() const;         // Money >= TrainingPrice()
  void TrainWorker();                  // pays TrainingPrice() and adds a trainee
  float TrainingProgress() const;      // 0..1 of the training under way (TrainTimer / 14)
  float IncomeProgress() const;        // IncomeTimer / 10: normally 0..1 of the payment period
  std::int32_t LicenseState(std::int32_t Id) const;  // TLicenseState of licence Id
  // Adds licence Id (0..18, others ignored) and pays its price; the caller has seen lsForSale.
  void BuyLicense(std::int32_t Id);
  bool OwnsLicense(std::int32_t Id) const;  // false outside 0..31
  // Counts[1..5]: panes with each work sound; SelectedSound: the selected pane's (0 = none).
  void CountWorkSounds(std::array<std::int32_t, WorkSoundCount>& Counts,
                       std::int32_t& SelectedSound) const;

  // ---- Simulation ----
  // One frame of Seconds (0 or more; nothing moves while Paused or at 0, but a due payment is
  // made and the totals and goals are recounted). Allocates nothing.
  void Update(float Seconds);

  // ---- Goals, times and the end ----
  void ClearGoals();  // empties the four slots
  // Normal: the first empty slot of 1..3, slot 3 replaced when all are used. Otherwise the trophy
  // slot, only for a campaign scenario whose trophy the owner has not won. Measured by the next
  // update.
  void AddGoal(bool Normal, std::uint8_t Kind, std::int32_t Target);
  void RemoveGoal();                      // empties the last used slot of 1..3
  std::int32_t GoalCount() const;         // used slots of 1..3
  bool HasGoal(std::uint8_t Kind) const;  // Kind is in one of slots 1..3
  // StarTime and DeadlineTime in whole seconds, rounded down; no star time outside the campaign
  // or once the owner has won the scenario's star. 0 minutes = none.
  void SetTimes(float StarMinutes, float DeadlineMinutes);
  std::int32_t ElapsedSeconds() const;  // Time rounded down
  bool InStarTime() const;  // a star time runs and is not over: a win now earns the star
  bool TrophyWon() const;   // the trophy slot holds a goal and it is reached
  // TDebugCommand; other codes do nothing. The flags it sets are for the screen's end check of
  // the same frame.
  void DebugCommand(std::int32_t Code);

  // ---- Tutorial stages ----
  // Unpauses, clears the hover, sets MapName and the start and end texts (two random draws for a
  // campaign scenario) and builds Stages for the scenario. Stage and StageMark stay as they are.
  void SetupStages(std::int32_t ForScenario);
  // Appends a stage (SetupStages, from the tutorial tables).
  void AddStage(const TStage& Stage);
  TStage GetStage() const;          // the current stage; an empty one when Stage is outside
  bool StageOpensLicenses() const;  // GetStage().OpensLicenses
  // Moves on through the instant stages to the next waiting stage, or to NoStage after the last.
  // The screens call it when the stage's Control is used or its continue button pressed, and
  // when the start message is confirmed. Throws std::runtime_error when a key stage is not
  // followed by a wait stage.
  void NextStage();
  // Runs the rest of the tutorial (its instant stages act) to NoStage and shows the trophy goal.
  void SkipStages();

  // ---- Saved record: 25 pane records, then the town; 2526 bytes, 8 more with a selection ----
  void SaveToStream(TStreamWriter& Stream) const;
  // Throws EStreamError when the record is short or holds a value outside the tables. Rebuilds
  // the stages for the owner as it is now and resumes at StageMark.
  void LoadFromStream(TStreamReader& Stream);

  // ---- Texts (lines joined by the character 13) ----
  // Each panel text is also written into a string or lines the caller keeps: they are emptied
  // and filled again, keeping their capacity, so a screen rebuilding them every frame allocates
  // nothing once they have held as long a text.
  std::string GetTimeText() const;  // star time while it runs, trophy goal, deadline
  void GetTimeText(std::string& Text) const;
  std::string GetGoalsText() const;  // one line per goal of slots 1..3
  void GetGoalsText(std::string& Text) const;
  TStats GetStatsTexts() const;  // income and the totals whose switches are on, from line 0
  void GetStatsTexts(TStats& Lines) const;
  // What HoverAction points at (a town icon, or an action of the selected pane), else the
  // selected pane; all lines empty with neither.
  TInfo GetInfoText() const;
  void GetInfoText(TInfo& Lines) const;
  // The tooltip of HoverLicense: its name, then owned, locked or its price; empty for no licence.
  std::string GetLicenseText() const;
  // "Needs" and the pictograms of services 1..Count (at most 8), each marked as missing or not.
  std::string NeedsText(std::int32_t Count) const;
  void SetHoverAction(std::int32_t Slot);  // an action slot, a TTownCommand or HoverNone
  void SetHoverLicense(std::int32_t Id);   // licence 1..18 or HoverNone
};

// ---- Text helpers (pictograms are characters 1..31 of the icon font) ---------------------------

// N in decimal, the thousands separator before the last three digits from 1000 on and also
// before the last six from 1000000 on.
std::string FormatThousands(std::int32_t N);
std::string FormatMoney(std::int32_t N);  // FormatThousands(N), a space, the currency symbol
// FormatMoney(N) appended to Out; allocates nothing while Out has the room.
void AppendMoney(std::string& Out, std::int32_t N);
std::string BracketText(int TextId);  // "(" text ")"; empty when the id has no text
// The affect label and N with the happy (N >= 0, "+N") or the unhappy pictogram.
std::string AffectText(std::int32_t N);
// The TResourceKind's pictogram, the enough or not-enough mark, then its word; empty for a kind
// outside.
std::string ResourceLabel(int Kind, bool Enough);
// The goal's pictogram, the value when the kind shows one (Value 0 or less: its target range),
// then its name; empty for a kind outside the table.
std::string GoalText(std::uint8_t Kind, std::int32_t Value);
// One pictogram per upgrade 1..13 in the set, in rising order; empty with none.
std::string UpgradeMarks(std::uint16_t Upgrades);
