// MissionGoals.cpp -- the goal slots, the star time and deadline, the trophy, and the debug
// commands that force the end of a mission.
#include <limits>

#include "Mission.h"
#include "MissionRules.h"
#include "Progress.h"
#include "Utils.h"

namespace {

constexpr std::int32_t DebugClockShift = 2;  // seconds past (or before) the time a debug end uses

// Counts panes whose kind has its bit set in Kinds and whose upgrade bits include every bit of
// UpgradeMask. A mask of 0 matches any upgrades. Kinds of 64 or more are never counted, because
// the shift would run past the 64-bit set. Example: with bits 3 and 5 set in Kinds and a mask of
// 0b10, a kind-3 pane with upgrades 0b110 counts and one with 0b100 does not.
std::int32_t CountPanes(const TMission& Mission, std::uint64_t Kinds, std::uint16_t UpgradeMask) {
  std::int32_t Count = 0;
  for (const std::unique_ptr<TPane>& Pane : Mission.Panes) {
    const bool KindMatches = Pane->Kind < 64 && (Kinds >> Pane->Kind & 1u) != 0;
    if (KindMatches && (Pane->Upgrades & UpgradeMask) == UpgradeMask) Count += 1;
  }
  return Count;
}

// The owner's progress of the mission's scenario; nothing is won for a sandbox map or without an
// owner.
TScenarioProgress OwnerProgress(const TMission& Mission) {
  if (!Mission.Owner || !Mission.IsCampaign()) return {};
  return Mission.Owner->GetProgress(Mission.Scenario);
}

// Moves the clock to whole second T when T lies ahead of it.
void MoveClockForwardTo(TMission& Mission, std::int64_t T) {
  // T is clamped to the int32 maximum before the cast, so a large star time or deadline plus the
  // shift cannot wrap. The clock only moves forward here, never back.
  const std::int64_t Limit = std::numeric_limits<std::int32_t>::max();
  const std::int32_t Seconds = static_cast<std::int32_t>(T < Limit ? T : Limit);
  if (Seconds > Mission.ElapsedSeconds()) Mission.Time = static_cast<float>(Seconds);
}

// A forced win; the trophy goal (when there is one) counts as reached or not as asked.
void ForceWin(TMission& Mission, bool WithTrophy) {
  TGoal& Trophy = Mission.Goals[gsTrophy];
  // When the mission has no trophy goal, its empty slot is left untouched, so TrophyWon stays
  // false whatever WithTrophy asks.
  if (Trophy.Kind != gkNone) Trophy.Reached = WithTrophy;
  Mission.GoalsReached = true;
}

}  // namespace

namespace MissionRules {

// Uses the kind's Measure from GoalInfo to choose the mission total to return. The two pane
// measures count panes of the kinds in Info.Kinds; the upgraded form also requires every bit of
// Info.UpgradeMask.
std::int32_t MeasureGoal(const TMission& Mission, std::uint8_t GoalKind) {
  if (GoalKind >= GoalKindCount) return 0;
  const TGoalInfo& Info = GoalInfo[GoalKind];
  switch (Info.Measure) {
    case gmMoney:
      return Mission.Money;
    case gmWood:
      return Mission.Wood;
    case gmStone:
      return Mission.Stone;
    case gmWorkers:
      return Mission.Workers;
    case gmIncome:
      return Mission.LastIncome;
    case gmHappiness:
      return Mission.Happiness;
    case gmResidents:
      return Mission.Residents;
    case gmReligion:
      return Mission.Religion;
    case gmCommerce:
      return Mission.Commerce;
    case gmHealthcare:
      return Mission.Healthcare;
    case gmCulture:
      return Mission.Culture;
    case gmPanes:
      return CountPanes(Mission, Info.Kinds, 0);
    case gmUpgradedPanes:
      return CountPanes(Mission, Info.Kinds, Info.UpgradeMask);
    default:
      return 0;
  }
}

void EvaluateGoals(TMission& Mission) {
  // Every used slot, the trophy included, is measured and marked, so the trophy's Reached flag
  // follows its current value rather than latching.
  for (TGoal& Goal : Mission.Goals) {
    if (Goal.Kind == gkNone) continue;
    Goal.Value = MeasureGoal(Mission, Goal.Kind);
    Goal.Reached = Goal.Value >= Goal.Target;
  }
  bool AnyUsed = false;
  bool AllReached = true;
  // Only slots 1..3 decide the win; the trophy slot is left out. A mission with no normal goal
  // never counts as reached, even though AllReached starts true.
  for (std::size_t Slot = gsGoal1; Slot <= gsGoal3; ++Slot) {
    const TGoal& Goal = Mission.Goals[Slot];
    if (Goal.Kind == gkNone) continue;
    AnyUsed = true;
    AllReached = AllReached && Goal.Reached;
  }
  Mission.GoalsReached = AnyUsed && AllReached;
}

}  // namespace MissionRules

void TMission::ClearGoals() {
  Goals.fill(TGoal{});
}

// A normal goal takes the first empty slot of 1..3, and when all three are used it overwrites slot
// 3. A trophy goal always goes to its own slot.
void TMission::AddGoal(bool Normal, std::uint8_t Kind, std::int32_t Target) {
  std::size_t Slot = gsGoal3;
  if (Normal) {
    for (std::size_t S = gsGoal1; S <= gsGoal3; ++S) {
      if (Goals[S].Kind == gkNone) {
        Slot = S;
        break;
      }
    }
  } else {
    // Only a campaign scenario whose trophy is still to be won has a trophy goal.
    if (!IsCampaign() || OwnerProgress(*this).Trophy) return;
    Slot = gsTrophy;
  }
  // The new goal starts unreached with value 0 until the next EvaluateGoals measures it.
  Goals[Slot] = TGoal{Kind, false, Target, 0};
}

// Clears the highest used slot of 1..3, which undoes AddGoal's filling order. The trophy slot is
// never touched.
void TMission::RemoveGoal() {
  for (std::size_t Slot = gsGoal3; Slot >= gsGoal1; --Slot) {
    if (Goals[Slot].Kind != gkNone) {
      Goals[Slot] = TGoal{};
      return;
    }
  }
}

std::int32_t TMission::GoalCount() const {
  std::int32_t Count = 0;
  for (std::size_t Slot = gsGoal1; Slot <= gsGoal3; ++Slot)
    if (Goals[Slot].Kind != gkNone) Count += 1;
  return Count;
}

bool TMission::HasGoal(std::uint8_t Kind) const {
  for (std::size_t Slot = gsGoal1; Slot <= gsGoal3; ++Slot)
    if (Goals[Slot].Kind == Kind) return true;
  return false;
}

void TMission::SetTimes(float StarMinutes, float DeadlineMinutes) {
  // The star time is 0, meaning none, outside a campaign or once the owner holds the star;
  // InStarTime then returns false. Example: 3.5 minutes becomes FloorToInt(210.0) = 210 seconds.
  const bool StarOffered = IsCampaign() && !OwnerProgress(*this).Star;
  StarTime = StarOffered ? FloorToInt(StarMinutes * 60.0f) : 0;
  DeadlineTime = FloorToInt(DeadlineMinutes * 60.0f);
}

std::int32_t TMission::ElapsedSeconds() const {
  return FloorToInt(Time);
}

bool TMission::InStarTime() const {
  // Whole seconds are compared, so with StarTime 210 a Time of 209.9 is still within star time and
  // a Time of 210.0 is not.
  return StarTime > 0 && ElapsedSeconds() < StarTime;
}

bool TMission::TrophyWon() const {
  return Goals[gsTrophy].Kind != gkNone && Goals[gsTrophy].Reached;
}

void TMission::DebugCommand(std::int32_t Code) {
  switch (Code) {
    case dcFillStocks:
      // The additions saturate, so repeated use holds the stocks at the 32-bit maximum instead of
      // wrapping to negative.
      Money = MissionRules::SaturatingAdd(Money, 5000);
      Wood = MissionRules::SaturatingAdd(Wood, 500);
      Stone = MissionRules::SaturatingAdd(Stone, 500);
      Workers = MissionRules::SaturatingAdd(Workers, 5);
      FreeWorkers = MissionRules::SaturatingAdd(FreeWorkers, 5);
      break;
    case dcWinAfterStar:
    case dcWinWithTrophy:
      // The clock is pushed two seconds past the star time so that the forced win misses the star.
      // With no star time the target is 0, which leaves the clock where it is. Example: StarTime
      // 300 moves a clock at 120 to 302.
      MoveClockForwardTo(*this, StarTime > 0 ? std::int64_t{StarTime} + DebugClockShift : 0);
      ForceWin(*this, Code == dcWinWithTrophy);
      break;
    case dcWinWithinStar:
      if (StarTime > 0) {
        // Moves the clock back to two seconds before the star time, but only when the clock is
        // later than that, so the forced win lands inside star time. Example: StarTime 300 with
        // the clock at 350 sets Time to 298.
        const std::int32_t T = StarTime - DebugClockShift;
        if (T < ElapsedSeconds()) Time = static_cast<float>(T);
      }
      ForceWin(*this, false);
      break;
    case dcLose:
      // With a deadline, the clock goes two seconds past it. DeadlinePassed is set in every case,
      // including missions without a deadline.
      if (DeadlineTime > 0) MoveClockForwardTo(*this, std::int64_t{DeadlineTime} + DebugClockShift);
      DeadlinePassed = true;
      break;
    default:
      break;
  }
}
