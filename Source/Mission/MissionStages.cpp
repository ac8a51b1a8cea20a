// MissionStages.cpp -- the tutorial of the first campaign scenarios: the stage tables, moving
// from stage to stage, and the map picture and start and end messages chosen with them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "Languages.h"
#include "Mission.h"
#include "Progress.h"
#include "Utils.h"

namespace {

// One row of a stage table. The builders below make a row read like the stage it describes.
struct TStageEntry {
  TStage Stage;

  // The licences on sale are shown while this stage is current.
  constexpr TStageEntry WithLicenses() const {
    TStageEntry Copy = *this;
    Copy.Stage.OpensLicenses = true;
    return Copy;
  }
};

// The targets a stage can wait for.
constexpr TStageTarget Pane(std::int32_t Row, std::int32_t Column) {
  return {tkPane, Row * MapSize + Column};
}
constexpr TStageTarget Action(std::int32_t Command) {
  return {tkCommand, Command};
}
constexpr TStageTarget License(std::int32_t Id) {
  return {tkLicense, Id};
}
constexpr TStageTarget LicensesClose() {
  return {tkLicensesClose, 0};
}

// A message; it waits for Target, or for the message to be confirmed when there is none.
constexpr TStageEntry Wait(int Text, TStageTarget Target = {}) {
  TStageEntry Entry;
  Entry.Stage.Text = Text;
  Entry.Stage.Target = Target;
  return Entry;
}

// No message of its own: the previous one stays meaningful while the player uses Target.
constexpr TStageEntry Then(TStageTarget Target) {
  return Wait(sidNone, Target);
}

// Waits for Target; a mission saved here resumes at the following stage.
constexpr TStageEntry WaitKey(TStageTarget Target) {
  TStageEntry Entry = Then(Target);
  Entry.Stage.Kind = skWaitKey;
  return Entry;
}

constexpr TStageEntry Deselect() {
  TStageEntry Entry;
  Entry.Stage.Kind = skDeselect;
  return Entry;
}

constexpr TStageEntry DamageOn() {
  TStageEntry Entry;
  Entry.Stage.Kind = skDamageOn;
  return Entry;
}

constexpr TStageEntry SetDamageDelay(std::int32_t Row, std::int32_t Column, float Units) {
  TStageEntry Entry;
  Entry.Stage.Kind = skSetDamageDelay;
  Entry.Stage.Row = Row;
  Entry.Stage.Column = Column;
  Entry.Stage.DamageDelay = Units;
  return Entry;
}

constexpr TStageEntry DamageNow(std::int32_t Row, std::int32_t Column) {
  TStageEntry Entry;
  Entry.Stage.Kind = skDamageNow;
  Entry.Stage.Row = Row;
  Entry.Stage.Column = Column;
  return Entry;
}

// Stages 1 onward of each tutorial; stage 0 (no tutorial) is added by SetupStages. The screens
// keep where each stage's message stands in tables of their own, in the same order.

constexpr TStageEntry Scenario1Stages[] = {
    Wait(sidStageTutorial1_1),
    Wait(sidStageTutorial1_2, Pane(1, 3)),
    Wait(sidStageTutorial1_3, Action(1)),
    Wait(sidStageTutorial1_4),
    Deselect(),
    Wait(sidStageTutorial1_5),
    Wait(sidStageTutorial1_6, Pane(2, 3)),
    Wait(sidStageTutorial1_7, Action(1)),
    Wait(sidStageTutorial1_8),
    DamageNow(1, 3),
    Deselect(),
    Wait(sidStageTutorial1_9, Pane(1, 3)),
    Wait(sidStageTutorial1_10, Action(8)),
    Wait(sidStageTutorial1_11),
    Deselect(),
    Wait(sidStageTutorial1_12, Action(tcOrderWood)),
    Wait(sidStageTutorial1_13, Action(tcOrderStone)),
    Wait(sidStageTutorial1_14, Pane(1, 2)),
    Wait(sidStageTutorial1_15, Action(1)),
};

constexpr TStageEntry Scenario2Stages[] = {
    Wait(sidStageTutorial2_1),
    Wait(sidStageTutorial2_2, Pane(2, 3)),
    Then(Action(1)),
    Wait(sidStageTutorial2_3),
    Deselect(),
    Wait(sidStageTutorial2_4, Action(tcLicenses)),
    Then(License(1)).WithLicenses(),
    WaitKey(LicensesClose()),
    Wait(sidStageTutorial2_5),
    Wait(sidStageTutorial2_6, Action(tcTrainWorker)),
    Wait(sidStageTutorial2_7, Action(tcOrderWood)),
    Then(Action(tcOrderStone)),
    Wait(sidStageTutorial2_8, Pane(2, 2)),
    Then(Action(2)),
    Deselect(),
    Wait(sidStageTutorial2_9, Pane(2, 3)),
    Wait(sidStageTutorial2_10, Action(1)),
    Wait(sidStageTutorial2_11),
    Wait(sidStageTutorial2_12),
    Deselect(),
    Wait(sidStageTutorial2_13, Pane(2, 2)),
    Then(Action(1)),
    Wait(sidStageTutorial2_14),
    Deselect(),
    DamageOn(),
    SetDamageDelay(3, 3, 50),
};

constexpr TStageEntry Scenario3Stages[] = {
    Wait(sidStageTutorial3_1),
    Wait(sidStageTutorial3_2),
    Wait(sidStageTutorial3_3, Pane(2, 3)),
    Wait(sidStageTutorial3_4),
    Deselect(),
    Wait(sidStageTutorial3_5, Action(tcLicenses)),
    Then(License(5)).WithLicenses(),
    Then(License(6)).WithLicenses(),
    WaitKey(LicensesClose()),
    Wait(sidStageTutorial3_6, Pane(1, 3)),
    Then(Action(6)),
    Deselect(),
    Wait(sidStageTutorial3_7, Action(tcTrainWorker)),
    Then(Action(tcTrainWorker)),
    Wait(sidStageTutorial3_8, Action(tcOrderWood)),
    Then(Action(tcOrderWood)),
    Then(Action(tcOrderStone)),
    Wait(sidStageTutorial3_9, Pane(0, 3)),
    Then(Action(7)),
    Wait(sidStageTutorial3_10, Pane(2, 3)),
    Wait(sidStageTutorial3_11),
    Wait(sidStageTutorial3_12),
    Deselect(),
    Wait(sidStageTutorial3_13),
    Wait(sidStageTutorial3_14, Pane(2, 2)),
    Then(Action(14)),
    Wait(sidStageTutorial3_15, Pane(3, 3)),
    Then(Action(1)),
    Deselect(),
    Wait(sidStageTutorial3_16),
    Wait(sidStageTutorial3_17),
    Wait(sidStageTutorial3_18),
    DamageOn(),
    SetDamageDelay(2, 3, 30),
    SetDamageDelay(1, 3, 60),
};

constexpr TStageEntry Scenario4Stages[] = {
    Wait(sidStageTutorial4_1),
    Wait(sidStageTutorial4_2),
    Wait(sidStageTutorial4_3, Pane(3, 3)),
    Then(Action(2)),
    Wait(sidStageTutorial4_4),
    Wait(sidStageTutorial4_5, Pane(3, 2)),
    Then(Action(14)),
    Deselect(),
    Wait(sidStageTutorial4_6, Pane(2, 3)),
    Wait(sidStageTutorial4_7, Action(14)),
    Wait(sidStageTutorial4_8),
    Wait(sidStageTutorial4_9, Action(2)),
    Wait(sidStageTutorial4_10),
    Deselect(),
    Wait(sidStageTutorial4_11, Pane(3, 1)),
    Then(Action(2)),
    Wait(sidStageTutorial4_12, Action(tcOrderStone)),
    Then(Pane(2, 3)),
    Then(Action(2)),
    Then(Pane(3, 1)),
    Then(Action(2)),
    Deselect(),
    Wait(sidStageTutorial4_13, Action(tcLicenses)),
    Then(License(13)).WithLicenses(),
    WaitKey(LicensesClose()),
    Wait(sidStageTutorial4_14),
    Wait(sidStageTutorial4_15, Pane(2, 3)),
    Then(Action(2)),
    Then(Pane(3, 3)),
    Then(Action(2)),
    Then(Pane(3, 1)),
    Then(Action(2)),
    Deselect(),
    Wait(sidStageTutorial4_16),
    Wait(sidStageTutorial4_17),
    DamageOn(),
    SetDamageDelay(3, 3, 90),
    SetDamageDelay(2, 3, 180),
};

constexpr TStageEntry Scenario5Stages[] = {
    Wait(sidStageTutorial5_1),
    Wait(sidStageTutorial5_2),
    Wait(sidStageTutorial5_3),
    Wait(sidStageTutorial5_4),
};

constexpr TStageEntry Scenario6Stages[] = {
    Wait(sidStageTutorial6_1),
    Wait(sidStageTutorial6_2),
};

// The tutorial that is dropped once its scenario's trophy is won.
constexpr int TrophyTutorialScenario = 5;
// The tutorial that explains deadlines.
constexpr int DeadlineTutorialScenario = 6;

std::span<const TStageEntry> TutorialOf(std::int32_t Scenario) {
  switch (Scenario) {
    case 1:
      return Scenario1Stages;
    case 2:
      return Scenario2Stages;
    case 3:
      return Scenario3Stages;
    case 4:
      return Scenario4Stages;
    case 5:
      return Scenario5Stages;
    case 6:
      return Scenario6Stages;
    default:
      return {};
  }
}

// The number of the map picture: campaign scenarios have their own, a sandbox map uses the
// picture of the campaign scenario it was made from; 0 for anything else.
std::int32_t MapNumberOf(std::int32_t Scenario) {
  if (IsCampaignScenario(Scenario)) return Scenario;
  if (IsSandboxMap(Scenario)) return Scenario - CampaignScenarioCount;
  return 0;
}

}  // namespace

void TMission::SetupStages(std::int32_t ForScenario) {
  Paused = false;
  MapName.clear();
  HoverAction = HoverNone;
  HoverLicense = HoverNone;

  if (IsCampaignScenario(ForScenario)) {
    // Two draws, the start message's first.
    StartText = sidScenarioStart1 + Random->Draw(3);
    EndText = sidScenarioEnd1 + Random->Draw(3);
  } else {
    StartText = sidNone;
    EndText = sidNone;
  }

  Stages.clear();
  Stages.emplace_back();  // stage 0: no tutorial running

  if (const std::int32_t Map = MapNumberOf(ForScenario); Map != 0) {
    MapName = "Map" + std::to_string(Map);
  }

  // Scenario 5's tutorial is dropped once its trophy is won; scenario 6's explains the deadline,
  // so it comes only with deadlines on, or when a loaded mission was already inside it.
  bool WithTutorial = true;
  if (ForScenario == TrophyTutorialScenario) {
    WithTutorial = Owner == nullptr || Owner->GetProgress(TrophyTutorialScenario).Trophy == 0;
  } else if (ForScenario == DeadlineTutorialScenario) {
    WithTutorial = Settings.Deadline || Stage > NoStage;
  }
  if (!WithTutorial) return;
  for (const TStageEntry& Entry : TutorialOf(ForScenario))
    AddStage(Entry.Stage);
}

void TMission::AddStage(const TStage& Stage) {
  Stages.push_back(Stage);
}

// A Stage outside the list (possible only on a hand-made mission) reads as "no stage".
TStage TMission::GetStage() const {
  if (Stage < 0 || static_cast<std::size_t>(Stage) >= Stages.size()) return TStage{};
  return Stages[static_cast<std::size_t>(Stage)];
}

bool TMission::StageOpensLicenses() const {
  return GetStage().OpensLicenses;
}

namespace {

// The stage after Index, wrapping to stage 0 after the last one (or from outside the list).
std::int32_t StageAfter(std::int32_t Index, std::size_t Count) {
  const bool HasNext = Index >= 0 && static_cast<std::size_t>(Index) + 1 < Count;
  return HasNext ? Index + 1 : NoStage;
}

}  // namespace

void TMission::NextStage() {
  if (Stages.empty()) return;
  // Instant stages act and pass on at once. Stage 0 always stops the walk, so a list made of
  // instant stages only cannot loop for ever.
  bool Instant = true;
  while (Instant) {
    Stage = StageAfter(Stage, Stages.size());
    const TStage& Current = Stages[static_cast<std::size_t>(Stage)];
    Instant = Current.Kind == skDeselect || Current.Kind == skDamageOn ||
              Current.Kind == skSetDamageDelay || Current.Kind == skDamageNow;
    switch (Current.Kind) {
      case skWaitKey: {
        // A key stage is not a place to resume at: a saved mission continues with the
        // message after it, which therefore must be an ordinary waiting stage.
        const std::int32_t Resume = StageAfter(Stage, Stages.size());
        if (Stages[static_cast<std::size_t>(Resume)].Kind != skWait) {
          throw std::runtime_error("Ivalid sequence of mission stage keys");
        }
        StageMark = Resume;
        break;
      }
      case skDeselect:
        Selected = nullptr;
        break;
      case skDamageOn:
        DamageOn = true;
        break;
      case skSetDamageDelay:
        if (TPane* Pane = GetPane(Current.Row, Current.Column);
            Pane != nullptr && Pane->Damageable) {
          Pane->DamageDelay = Current.DamageDelay;
        }
        break;
      case skDamageNow:
        if (TPane* Pane = GetPane(Current.Row, Current.Column);
            Pane != nullptr && Pane->Damageable) {
          Pane->DamageDelay = 0.0f;
          Pane->Damaged = true;
          Pane->DamagePhase = 0.0f;
          // AUDIO SEAM: the "Damage" sound belongs here, played at once through the audio
          // service when it exists. The pane's SoundEvent is deliberately left alone: the pane
          // control would otherwise play the sound a second time.
        }
        break;
      default:  // skWait, and any kind this game does not know, waits here
        StageMark = Stage;
        break;
    }
    if (Stage == NoStage) break;
  }
}

void TMission::SkipStages() {
  // From stage 0 there is nothing to skip: the instant stages of a finished tutorial must not
  // run a second time.
  if (Stages.empty()) {
    Stage = NoStage;
  } else {
    while (Stage != NoStage)
      NextStage();
  }
  ShowTrophyGoal = true;
}
