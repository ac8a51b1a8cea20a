// MissionActions.cpp -- what the player does to the town: jobs on panes, orders of wood and
// stone, training workers and buying licences. The checks (CanStartAction, CanOrderWood, ...) are
// the callers' duty; the operations themselves do not repeat them.
#include "Mission.h"
#include "MissionRules.h"
#include "Utils.h"

namespace MissionRules {

// Each cost is the pane kind's base value times the action's factor; the money cost is the
// action's own price alone. The worker ceiling is half again the starting crew, so 4 workers allow
// up to 6.
TActionCost ActionCost(std::uint8_t PaneKind, std::uint8_t Action) {
  const TPaneInfo& Pane = PaneInfo[PaneKind];
  const TActionInfo& Info = ActionInfo[Action];
  TActionCost Cost;
  Cost.Workers = Pane.BaseWorkers * Info.WorkersFactor;
  Cost.MaxWorkers = Cost.Workers * 3 / 2;
  Cost.Work = Pane.BaseWork * Info.WorkFactor;
  Cost.Wood = Pane.BaseWood * Info.WoodFactor;
  Cost.Stone = Pane.BaseStone * Info.StoneFactor;
  Cost.Money = Info.Price;
  return Cost;
}

// The delay is centred on 480 and spread 180 wide. If the draw lies in 0..1, the result lies in
// 390..570; a draw of 0.5 gives exactly 480.
float NewDamageDelay(TRandom& Random) {
  return (Random.DrawFloat() - 0.5f) * 180.0f + 480.0f;
}

}  // namespace MissionRules

namespace {

// Every slot index is checked here before it indexes Slots.
bool IsValidSlot(int Slot) {
  return Slot >= 0 && Slot < SlotCount;
}

const TActionInfo& SlotAction(const TPane& Pane, int Slot) {
  return ActionInfo[Pane.Slots[static_cast<std::size_t>(Slot)]];
}

}  // namespace

// ---- Pane actions ----

bool TPane::IsActionHidden(int Slot) const {
  // An out-of-range slot or an empty slot is never shown.
  if (!IsValidSlot(Slot) || Slots[static_cast<std::size_t>(Slot)] == akNone) return true;
  const bool Busy = Action != akNone;
  // Busy means a job is running. Add-worker shows only during a job. Repair shows only when idle
  // and damaged. Construct, upgrade and clear show only when idle and undamaged. Any other effect
  // stays hidden.
  switch (SlotAction(*this, Slot).Effect) {
    case aeAddWorker:
      return !Busy;
    case aeRepair:
      return Busy || !Damaged;
    case aeDemolish:
      return Busy;  // a damaged building can still be demolished
    case aeConstruct:
    case aeUpgrade:
    case aeClear:
      return Busy || Damaged;
    default:
      return true;
  }
}

bool TPane::CanStartAction(int Slot) const {
  if (!IsValidSlot(Slot)) return false;
  const std::uint8_t A = Slots[static_cast<std::size_t>(Slot)];
  const TActionInfo& Info = ActionInfo[A];
  // Adding a worker needs no wood, stone, money or licence. It needs one free worker and room
  // below WorkersMax, which StartAction set from the running job's cost.
  if (Info.Effect == aeAddWorker) return Mission->FreeWorkers >= 1 && Workers < WorkersMax;
  const MissionRules::TActionCost Cost = MissionRules::ActionCost(Kind, A);
  // Licence 0 is the requirement of every action that needs none, whatever the set holds.
  const bool Licensed = Info.License == lcNone || Mission->OwnsLicense(Info.License);
  // All five conditions must hold together.
  return Mission->FreeWorkers >= Cost.Workers && Mission->Wood >= Cost.Wood &&
         Mission->Stone >= Cost.Stone && Licensed && Mission->Money >= Cost.Money;
}

void TPane::StartAction(int Slot) {
  if (!IsValidSlot(Slot)) return;
  std::uint8_t& SlotRef = Slots[static_cast<std::size_t>(Slot)];
  const std::uint8_t A = SlotRef;
  const TActionInfo& Info = ActionInfo[A];
  // An added worker joins the running job without resetting its cost or progress.
  if (Info.Effect == aeAddWorker) {
    Workers += 1;
    Mission->FreeWorkers -= 1;
    return;
  }
  const MissionRules::TActionCost Cost = MissionRules::ActionCost(Kind, A);
  // The starting crew leaves the free pool here and returns to it when UpdateWork finishes the
  // job.
  Action = A;
  WorkersStart = Cost.Workers;
  WorkersMax = Cost.MaxWorkers;
  Workers = WorkersStart;
  Mission->FreeWorkers -= WorkersStart;
  WorkNeeded = static_cast<float>(Cost.Work);
  WorkDone = 0.0f;
  WoodSpent = Cost.Wood;
  Mission->Wood -= WoodSpent;
  StoneSpent = Cost.Stone;
  Mission->Stone -= StoneSpent;
  // Money is taken only for a positive price, so a zero or negative price leaves it unchanged.
  if (Cost.Money > 0) Mission->Money -= Cost.Money;
  // ReplaceSlot is applied after ConsumeSlot, so a replacement wins when an action sets both.
  if (Info.ConsumeSlot) SlotRef = akNone;
  if (Info.ReplaceSlot != akNone) SlotRef = Info.ReplaceSlot;
}

std::int32_t TPane::GetActionIcon(int Slot) const {
  return IsValidSlot(Slot) ? SlotAction(*this, Slot).Icon : 0;
}

std::uint32_t TPane::GetActionColor(int Slot) const {
  return IsValidSlot(Slot) ? SlotAction(*this, Slot).Color : 0;
}

void TPane::UpdateWork(float Units) {
  // Progress scales with the current crew, including added workers. For example, 3 workers over 2
  // units add 6 work.
  WorkDone = static_cast<float>(Workers) * Units + WorkDone;
  if (WorkDone < WorkNeeded) return;

  // The action info is read before ClearJob and before Action is reset, because the finishing
  // effects below come from it.
  const TActionInfo& Info = ActionInfo[Action];
  // Workers is read before ClearJob runs, so the whole crew, added workers included, goes back to
  // the pool.
  Mission->FreeWorkers = MissionRules::SaturatingAdd(Mission->FreeWorkers, Workers);
  ClearJob();
  if (Info.RecoveredWood > 0)
    Mission->Wood = MissionRules::SaturatingAdd(Mission->Wood, Info.RecoveredWood);
  if (Info.RecoveredStone > 0)
    Mission->Stone = MissionRules::SaturatingAdd(Mission->Stone, Info.RecoveredStone);
  switch (Info.Effect) {
    case aeRepair:
      Damaged = false;
      // A repair clears the damage and starts a fresh random delay.
      DamageDelay = MissionRules::NewDamageDelay(*Mission->Random);
      break;
    case aeDemolish:
    case aeConstruct:
    case aeClear:
      SetKind(Info.NewKind);
      break;
    case aeUpgrade:
      ApplyUpgrade(Info.Upgrade);
      break;
    default:
      break;
  }
  SoundEvent = MissionRules::TableText(Info.FinishSound);
  EffectEvent = MissionRules::TableText(Info.FinishEffect);
  // Once Action is cleared, GetWorkSound falls back to the pane kind's sound and GetWorkEffect
  // returns empty.
  Action = akNone;
}

void TPane::ApplyUpgrade(int Upgrade) {
  if (Upgrade < 1 || Upgrade > UpgradeCount) return;
  // The bit index is the upgrade number itself, so upgrade 3 sets 0x8 and bit 0 is never used.
  // Applying an upgrade a second time does nothing.
  const auto Bit = static_cast<std::uint16_t>(1u << Upgrade);
  if ((Upgrades & Bit) != 0) return;
  Upgrades = static_cast<std::uint16_t>(Upgrades | Bit);
  const TUpgradeInfo& Info = UpgradeInfo[static_cast<std::size_t>(Upgrade)];
  // Saturating: a loaded record may already hold any value here.
  using MissionRules::SaturatingAdd;
  if (Info.IncomeBonus > 0) IncomeBonus = SaturatingAdd(IncomeBonus, Info.IncomeBonus);
  if (Info.Religion > 0) Religion = SaturatingAdd(Religion, Info.Religion);
  if (Info.Commerce > 0) Commerce = SaturatingAdd(Commerce, Info.Commerce);
  if (Info.Healthcare > 0) Healthcare = SaturatingAdd(Healthcare, Info.Healthcare);
  if (Info.Culture > 0) Culture = SaturatingAdd(Culture, Info.Culture);
}

float TPane::GetProgress() const {
  // A job with no work needed counts as complete, which also avoids dividing by zero.
  if (WorkNeeded <= 0.0f) return 1.0f;
  return Clamp01(WorkDone / WorkNeeded);
}

std::string_view TPane::GetWorkEffect() const {
  if (Action == akNone) return {};
  return MissionRules::TableText(ActionInfo[Action].WorkEffect);
}

std::int32_t TPane::GetWorkSound() const {
  return Action != akNone ? ActionInfo[Action].WorkSound : PaneInfo[Kind].WorkSound;
}

// ---- Town actions ----

bool TMission::CanOrderWood() const {
  return Money >= WoodPrice;
}

// No funds check is made here; callers check CanOrderWood first.
void TMission::OrderWood() {
  Money -= WoodPrice;
  WoodOrders = MissionRules::SaturatingAdd(WoodOrders, 1);
}

float TMission::WoodProgress() const {
  // The fraction of the delivery period elapsed is returned without clamping.
  return WoodTimer / MissionRules::DeliveryPeriod;
}

bool TMission::CanOrderStone() const {
  return Money >= StonePrice;
}

void TMission::OrderStone() {
  Money -= StonePrice;
  StoneOrders = MissionRules::SaturatingAdd(StoneOrders, 1);
}

float TMission::StoneProgress() const {
  return StoneTimer / MissionRules::DeliveryPeriod;
}

std::int32_t TMission::TrainingPrice() const {
  // Owning the lcSpec1 licence lowers the training price by TrainingDiscount.
  return OwnsLicense(lcSpec1) ? TrainPrice - MissionRules::TrainingDiscount : TrainPrice;
}

bool TMission::CanTrainWorker() const {
  return Money >= TrainingPrice();
}

void TMission::TrainWorker() {
  // The same TrainingPrice is used as in CanTrainWorker, so the check and the charge agree.
  Money -= TrainingPrice();
  Trainees = MissionRules::SaturatingAdd(Trainees, 1);
}

float TMission::TrainingProgress() const {
  return TrainTimer / MissionRules::TrainingPeriod;
}

float TMission::IncomeProgress() const {
  return IncomeTimer / MissionRules::IncomePeriod;
}

std::int32_t TMission::LicenseState(std::int32_t Id) const {
  // Owned takes precedence over locked, and locked over the price test.
  if (OwnsLicense(Id)) return lsOwned;
  // A licence the table does not know cannot be offered, whatever the sale set holds.
  if (!MissionRules::LicenseInSet(LicensesOnSale, Id) || Id >= LicenseCount) return lsLocked;
  return LicenseInfo[static_cast<std::size_t>(Id)].Price <= Money ? lsForSale : lsTooDear;
}

void TMission::BuyLicense(std::int32_t Id) {
  if (Id < 0 || Id >= LicenseCount) return;
  // Licences are held as a bit mask, so Id 2 sets 0x4. The price is deducted without a funds
  // check.
  OwnedLicenses |= 1u << Id;
  Money -= LicenseInfo[static_cast<std::size_t>(Id)].Price;
}

bool TMission::OwnsLicense(std::int32_t Id) const {
  return MissionRules::LicenseInSet(OwnedLicenses, Id);
}

void TMission::CountWorkSounds(std::array<std::int32_t, WorkSoundCount>& Counts,
                               std::int32_t& SelectedSound) const {
  // Counts are reset on each call, so the totals reflect only the current panes.
  Counts.fill(0);
  for (const std::unique_ptr<TPane>& Pane : Panes) {
    const std::int32_t Sound = Pane->GetWorkSound();
    // wsNone and out-of-range sounds are skipped rather than counted.
    if (Sound > wsNone && Sound < WorkSoundCount) Counts[static_cast<std::size_t>(Sound)] += 1;
  }
  // With no pane selected, the selected sound is wsNone.
  SelectedSound = Selected ? Selected->GetWorkSound() : wsNone;
}
