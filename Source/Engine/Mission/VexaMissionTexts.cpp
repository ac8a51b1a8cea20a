// VexaMissionTexts.cpp -- the texts a mission builds for the screen's panels: time, goals,
// statistics, info panel and licence tooltip, and the number and label formatting they share.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "EngineLanguages.h"
#include "EngineRegister.h"
#include "EngineUtils.h"
#include "VexaMission.h"
#include "VexaMissionRules.h"

namespace {

// Pictogram characters of the icon font. The texts carry them as control codes.
constexpr char kMoney = '\x01';
constexpr char kWood = '\x02';
constexpr char kStone = '\x03';
constexpr char kWorkers = '\x04';
constexpr char kMarkEnough = '\x05';
constexpr char kMarkNotEnough = '\x06';
constexpr char kMarkMissingService = '\x07';
// Set between a pictogram and its enough, not-enough or missing mark, as ResourceLabel, NeedsText
// and the time and goal lines do.
constexpr char kBeforeMark = '\x08';
constexpr char kHappy = '\x09';
constexpr char kUnhappy = '\x0A';
constexpr char kLicense = '\x0B';
// Separates lines in JoinLines and in the licence tooltip; the screen's panels break a text at
// this code.
constexpr char kLineBreak = '\x0D';
constexpr char kDeadline = '\x16';
constexpr char kStarTime = '\x18';
constexpr char kTrophyGoal = '\x19';
constexpr char kResidents = '\x1A';
constexpr char kReligion = '\x1B';
constexpr char kCommerce = '\x1C';
constexpr char kHealthcare = '\x1D';
constexpr char kCulture = '\x1E';
constexpr char kGoal = '\x1F';

// The pictogram of service n (1..8) is 13 + n; so is the mark of upgrade n (1..13).
constexpr char NumberedPictogram(int N) {
  // Service n and upgrade n share code 13 + n: service 1 gives 14 and upgrade 13 gives 26, so the
  // place where the character is put decides which it means.
  return static_cast<char>(13 + N);
}

// Ids outside the string table yield a reference to a function-local static empty string that
// outlives every caller. Callers such as BracketText test for emptiness to drop the text.
const std::string& Text(int Id) {
  static const std::string Empty;
  if (Id < 0 || Id >= kStringCount) return Empty;
  return StringTable[Id];
}

std::string Plain(std::int32_t N) {
  return std::to_string(N);
}

// "+N" with the happy pictogram, or "-N" with the unhappy one.
std::string HappinessAmount(std::int32_t N) {
  // Zero counts as happy and gives "+0". A negative N already carries its minus sign from
  // std::to_string, so -3 gives "-3" followed by the unhappy pictogram.
  if (N >= 0) return "+" + Plain(N) + kHappy;
  return Plain(N) + kUnhappy;
}

// Puts one kLineBreak between neighbouring lines and none at the end. An empty vector gives an
// empty string.
std::string JoinLines(const std::vector<std::string>& Lines) {
  std::string Joined;
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    if (I > 0) Joined += kLineBreak;
    Joined += Lines[I];
  }
  return Joined;
}

// Income per payment scaled by the difficulty and rounded down. Normal returns the amount as it
// is: through a float, amounts above 2^24 would lose their last digits.
std::int32_t ScaledByDifficulty(std::int32_t Income) {
  // The factor is compared exactly with 1.0f so that normal difficulty skips the float round trip.
  // Any other factor is applied and then floored: a factor of 1.5 would turn 7 into 10.
  const float Factor = MissionRules::DifficultyIncomeFactor(Register.Difficulty);
  if (Factor == 1.0f) return Income;
  return FloorToInt(static_cast<float>(Income) * Factor);
}

// A number as a goal shows it: money and income with the currency, stocks and residents grouped
// in thousands, everything else plain.
std::string GoalNumber(std::uint8_t Measure, std::int32_t N) {
  // The default case covers workers, happiness, the four needs and the pane-count measures.
  switch (Measure) {
    case gmMoney:
    case gmIncome:
      return FormatMoney(N);
    case gmWood:
    case gmStone:
    case gmResidents:
      return FormatThousands(N);
    default:
      return Plain(N);
  }
}

// The range of targets a goal kind offers: "[min .. max]", money and income with the currency.
std::string GoalRange(const TGoalInfo& Goal) {
  // Money and income are grouped here but get the currency symbol only once, after the bracket.
  // For example, money with minimum 1000 and maximum 20000 gives "[1?000 .. 20?000]", a space and
  // the symbol, where ? is ThousandsSeparator.
  const bool IsMoney = Goal.Measure == gmMoney || Goal.Measure == gmIncome;
  const bool Grouped =
      IsMoney || Goal.Measure == gmWood || Goal.Measure == gmStone || Goal.Measure == gmResidents;
  const auto Format = [Grouped](std::int32_t N) { return Grouped ? FormatThousands(N) : Plain(N); };
  std::string Range = "[" + Format(Goal.Minimum) + " .. " + Format(Goal.Maximum) + "]";
  if (IsMoney) Range += " " + CurrencySymbol;
  return Range;
}

// Fills the info panel from a given line on; lines past the panel's end are dropped.
class TInfoWriter {
 public:
  explicit TInfoWriter(TInfo& Lines) : Lines(Lines) {}

  // Next advances even past the panel's end. Extra lines are dropped, and StartNoEarlierThan still
  // compares against the true number of lines written.
  void Add(std::string Line) {
    if (Next < static_cast<int>(Lines.size())) Lines[Next] = std::move(Line);
    ++Next;
  }
  // Moves on to Line unless the text already reaches past it.
  void StartNoEarlierThan(int Line) {
    // Lets the gains of an action start at a fixed line below its costs. If the costs already
    // filled that line, the gains follow straight after them.
    if (Next < Line) Next = Line;
  }

 private:
  // A reference to the caller's panel, so the writer must not outlive the TInfo it was made with.
  TInfo& Lines;
  int Next = 0;
};

// The four need-point lines of a building or of what a construction would give.
void AddNeedLines(TInfoWriter& Info, std::int32_t Religion, std::int32_t Commerce,
                  std::int32_t Healthcare, std::int32_t Culture) {
  const struct {
    int Label;
    std::int32_t Points;
  } Needs[] = {{sidLabelReligion, Religion},
               {sidLabelCommerce, Commerce},
               {sidLabelHealthcare, Healthcare},
               {sidLabelCulture, Culture}};
  // Only positive points get a line, always in the order religion, commerce, healthcare, culture.
  for (const auto& Need : Needs) {
    if (Need.Points > 0) Info.Add(Text(Need.Label) + " " + Plain(Need.Points));
  }
}

std::string LabelledNumber(int Label, std::int32_t N) {
  return Text(Label) + " " + Plain(N);
}

std::string PriceLine(std::int32_t Price, std::int32_t Money) {
  // The mark is "enough" when Money >= Price: a price of 500 with 499 money shows the not-enough
  // mark.
  return ResourceLabel(rkMoney, Money >= Price) + " " + FormatMoney(Price);
}

// One line with the wood, stone and worker costs; each part after the first is set off by two
// spaces.
std::string CostLine(const TMission& Mission, const MissionRules::TActionCost& Cost) {
  std::string Line;
  const auto Append = [&Line](const std::string& Part) {
    if (!Line.empty()) Line += "  ";
    Line += Part;
  };
  // Wood and stone appear only when the action needs them. Workers are always appended, even 0.
  // Wood 20, stone 0 and workers 2 give the wood part, two spaces, then the workers part.
  if (Cost.Wood > 0)
    Append(ResourceLabel(rkWood, Mission.Wood >= Cost.Wood) + " " + FormatThousands(Cost.Wood));
  if (Cost.Stone > 0)
    Append(ResourceLabel(rkStone, Mission.Stone >= Cost.Stone) + " " + FormatThousands(Cost.Stone));
  Append(ResourceLabel(rkWorkers, Mission.FreeWorkers >= Cost.Workers) + " " + Plain(Cost.Workers));
  return Line;
}

// What a finished construction gives the town.
void AddConstructionGains(TInfoWriter& Info, const TMission& Mission, std::uint8_t NewKind) {
  // Appeal and base happiness are shown when non-zero, negative included. Income and residents are
  // shown only when positive, and income is scaled by the player's difficulty first.
  const TPaneInfo& Kind = PaneInfo[NewKind];
  if (Mission.HappinessOn && Kind.Appeal != 0) Info.Add(AffectText(Kind.Appeal));
  if (Kind.Income > 0)
    Info.Add(Text(sidLabelIncome) + " " + FormatMoney(ScaledByDifficulty(Kind.Income)));
  if (Mission.HappinessOn && Kind.BaseHappiness != 0)
    Info.Add(Text(sidLabelHappiness) + " " + HappinessAmount(Kind.BaseHappiness));
  if (Mission.ResidentsOn && Kind.Residents > 0)
    Info.Add(LabelledNumber(sidLabelResidents, Kind.Residents));
  if (Mission.NeedsOn)
    AddNeedLines(Info, Kind.Religion, Kind.Commerce, Kind.Healthcare, Kind.Culture);
}

// What a finished upgrade adds to the building.
void AddUpgradeGains(TInfoWriter& Info, const TMission& Mission, std::uint8_t Upgrade) {
  // Upgrades outside 1..UpgradeCount add no lines, because UpgradeInfo[0] is unused. The income
  // bonus is a percentage and is shown as "+N%".
  if (Upgrade < 1 || Upgrade > UpgradeCount) return;
  const TUpgradeInfo& Gain = UpgradeInfo[Upgrade];
  if (Gain.IncomeBonus > 0) Info.Add(Text(sidLabelIncome) + "  +" + Plain(Gain.IncomeBonus) + "%");
  if (!Mission.NeedsOn) return;
  const struct {
    int Label;
    std::int32_t Amount;
  } Needs[] = {{sidLabelReligion, Gain.Religion},
               {sidLabelCommerce, Gain.Commerce},
               {sidLabelHealthcare, Gain.Healthcare},
               {sidLabelCulture, Gain.Culture}};
  for (const auto& Need : Needs) {
    if (Need.Amount > 0) Info.Add(Text(Need.Label) + " +" + Plain(Need.Amount));
  }
}

// A pane with nothing hovered: what it is, its job, or what it gives the town.
void DescribePane(TInfoWriter& Info, const TMission& Mission, const TPane& Pane) {
  const TPaneInfo& Kind = PaneInfo[Pane.Kind];
  Info.Add(Text(Kind.NameText));
  // While a job runs, the panel shows only the job's progress text and its worker counts, then
  // stops.
  if (Pane.Action != akNone) {
    Info.Add(BracketText(ActionInfo[Pane.Action].ProgressText));
    Info.Add(LabelledNumber(sidLabelAssignedWorkers, Pane.Workers));
    Info.Add(LabelledNumber(sidLabelMaxWorkers, Pane.WorkersMax));
    return;
  }
  // A damaged pane shows the damaged hint instead of its kind's hint. Damage also hides its needs
  // and its income.
  Info.Add(BracketText(Pane.Damaged ? sidPaneHintDamaged : Kind.HintText));
  if (Mission.HappinessOn && Kind.Appeal != 0) Info.Add(AffectText(Kind.Appeal));
  if (Mission.HappinessOn && !Pane.Damaged && Kind.Needs > 0)
    Info.Add(Mission.NeedsText(Kind.Needs));
  if (!Pane.Damaged && Kind.Income > 0) {
    // Income comes from MissionRules::PaneIncome for this pane, then is scaled by difficulty, so
    // it can differ from the kind's base Income.
    const std::int32_t Income = ScaledByDifficulty(MissionRules::PaneIncome(Pane));
    Info.Add(Text(sidLabelIncome) + " " + FormatMoney(Income));
  }
  if (Mission.ResidentsOn && Pane.Residents > 0)
    Info.Add(LabelledNumber(sidLabelResidents, Pane.Residents));
  if (Mission.NeedsOn)
    AddNeedLines(Info, Pane.Religion, Pane.Commerce, Pane.Healthcare, Pane.Culture);
}

// One of the pane's action slots under the pointer: what the action costs and gives.
void DescribeAction(TInfoWriter& Info, const TMission& Mission, const TPane& Pane, int Slot) {
  // The slot holds an action kind, which indexes ActionInfo.
  const TActionInfo& Action = ActionInfo[Pane.Slots[Slot]];
  Info.Add(Text(Action.NameText));
  Info.Add(BracketText(Action.HintText));
  // Assigning a worker shows counts instead of costs. A full pane is reported in preference to a
  // lack of free workers.
  if (Action.Effect == aeAddWorker) {
    Info.Add(LabelledNumber(sidLabelAssignedWorkers, Pane.Workers));
    Info.Add(LabelledNumber(sidLabelMaxWorkers, Pane.WorkersMax));
    if (Pane.Workers == Pane.WorkersMax)
      Info.Add(Text(sidLabelMaxWorkersAssigned));
    else if (Mission.FreeWorkers < 1)
      Info.Add(Text(sidLabelNoWorkers));
    return;
  }
  // The cost comes from MissionRules::ActionCost for this pane's kind and action, not from the
  // action's factors directly.
  Info.Add(CostLine(Mission, MissionRules::ActionCost(Pane.Kind, Pane.Slots[Slot])));
  if (Action.License != lcNone) {
    // The licence mark is "enough" only when the licence is owned; a licence still for sale shows
    // not-enough.
    const bool Owned = Mission.LicenseState(Action.License) == lsOwned;
    Info.Add(ResourceLabel(rkLicense, Owned) + Text(LicenseInfo[Action.License].NameText));
  }
  if (Action.Price >= 1) Info.Add(PriceLine(Action.Price, Mission.Money));
  if (Action.RecoveredWood > 0)
    Info.Add(Text(sidLabelRecoveredWood) + " " + FormatThousands(Action.RecoveredWood));
  if (Action.RecoveredStone > 0)
    Info.Add(Text(sidLabelRecoveredStone) + " " + FormatThousands(Action.RecoveredStone));
  if (Action.Effect == aeConstruct) {
    Info.StartNoEarlierThan(4);
    AddConstructionGains(Info, Mission, Action.NewKind);
  } else if (Action.Effect == aeUpgrade) {
    Info.StartNoEarlierThan(4);
    AddUpgradeGains(Info, Mission, Action.Upgrade);
  }
}

// The town icons of the action bar (abIncome..abExit): name, hint and, for the orders, the price.
void DescribeTownIcon(TInfoWriter& Info, const TMission& Mission, int Icon) {
  const struct {
    int Name, Hint;
  } Icons[] = {
      {sidActionNameCollecting, sidActionHintCollecting},
      {sidActionNameOrderWood, sidActionHintOrderMaterial},
      {sidActionNameOrderStone, sidActionHintOrderMaterial},
      {sidActionNameTrainWorker, sidActionHintTrainWorker},
      {sidActionNameBuyLicense, sidActionHintBuyLicense},
      {sidActionNamePause, sidActionHintPause},
      {sidActionNameRestart, sidActionHintRestart},
      {sidActionNameHelp, sidActionHintHelp},
      {sidActionNameOptions, sidActionHintOptions},
      {sidActionNameExit, sidActionHintExit},
  };
  // Icon must lie in abIncome..abExit, which GetInfoText checks. The table follows
  // TActionBarSlot's order, so abLicenses (19) takes entry 4, the buy-licence texts.
  const auto& Entry = Icons[Icon - abIncome];
  Info.Add(Text(Entry.Name));
  Info.Add(BracketText(Entry.Hint));
  switch (Icon) {
    case abOrderWood:
      Info.Add(PriceLine(Mission.WoodPrice, Mission.Money));
      break;
    case abOrderStone:
      Info.Add(PriceLine(Mission.StonePrice, Mission.Money));
      break;
    case abTrainWorker:
      Info.Add(PriceLine(Mission.TrainingPrice(), Mission.Money));
      break;
    default:
      break;
  }
}

}  // namespace

// ---- Formatting helpers ----

std::string FormatThousands(std::int32_t N) {
  // Widened to 64 bits so that negating the lowest int32 cannot overflow.
  const std::int64_t Wide = N;
  const std::int64_t Magnitude = Wide < 0 ? -Wide : Wide;
  std::string Digits = std::to_string(Magnitude);
  // The millions separator goes in first, counted from the end. The thousands one is then counted
  // from the new end: 1234567 becomes "1?234567", then "1?234?567".
  if (Magnitude > 999999) Digits.insert(Digits.size() - 6, 1, ThousandsSeparator);
  if (Magnitude >= 1000) Digits.insert(Digits.size() - 3, 1, ThousandsSeparator);
  // The sign is added after grouping, so separator positions count digits only.
  return N < 0 ? "-" + Digits : Digits;
}

std::string FormatMoney(std::int32_t N) {
  return FormatThousands(N) + " " + CurrencySymbol;
}

std::string BracketText(int TextId) {
  // An empty or unknown text gives an empty string, never "()".
  const std::string& Content = Text(TextId);
  if (Content.empty()) return {};
  return "(" + Content + ")";
}

std::string AffectText(std::int32_t N) {
  return Text(sidLabelAffect) + " " + HappinessAmount(N);
}

std::string ResourceLabel(int Kind, bool Enough) {
  // In the order of TResourceKind.
  const struct {
    char Pictogram;
    int Word;
  } Labels[] = {{kMoney, sidLabelCost},
                {kWood, sidLabelWood},
                {kStone, sidLabelStone},
                {kWorkers, sidLabelWorkers},
                {kLicense, sidNone}};
  // Kinds outside the table give an empty string.
  if (Kind < 0 || Kind >= static_cast<int>(std::size(Labels))) return {};
  const auto& Label = Labels[Kind];
  // The pictogram, kBeforeMark and the mark, followed directly by the word with no space in
  // between.
  std::string Result{Label.Pictogram, kBeforeMark, Enough ? kMarkEnough : kMarkNotEnough};
  return Result + Text(Label.Word);
}

std::string GoalText(std::uint8_t Kind, std::int32_t Value) {
  // Kinds beyond the goal table give an empty text.
  if (Kind >= GoalKindCount) return {};
  const TGoalInfo& Goal = GoalInfo[Kind];
  std::string Amount;
  // A positive Value is shown in its measure's format, while zero or less shows the kind's target
  // range instead. Kinds without ShowValue show no amount.
  if (Goal.ShowValue) Amount = Value > 0 ? GoalNumber(Goal.Measure, Value) : GoalRange(Goal);
  if (!Amount.empty()) Amount += " ";
  // The parentheses make the right operand a std::string, so adding the char concatenates.
  return static_cast<char>(Goal.Icon) + (" " + Amount) + Text(Goal.NameText);
}

std::string UpgradeMarks(std::uint16_t Upgrades) {
  std::string Marks;
  for (int Upgrade = 1; Upgrade <= UpgradeCount; ++Upgrade) {
    // Bit n marks upgrade n, and bit 0 is skipped. Upgrades 0b1011 gives the marks of upgrades 1
    // and 3 (codes 14 and 16).
    if (Upgrades & (1u << Upgrade)) Marks += NumberedPictogram(Upgrade);
  }
  return Marks;
}

std::string TPane::GetUpgradeMarks() const {
  return UpgradeMarks(Upgrades);
}

std::string TMission::NeedsText(std::int32_t Count) const {
  std::string Needs = Text(sidLabelNeeds) + " ";
  // Count is capped at HighestService. Each service 1..Count gets the missing mark while the town
  // has none of it, and a Count of 0 or less leaves the label alone.
  const std::int32_t Services = Count < HighestService ? Count : HighestService;
  for (int Service = 1; Service <= Services; ++Service) {
    Needs += NumberedPictogram(Service);
    Needs += kBeforeMark;
    Needs += ServiceCount[Service] == 0 ? kMarkMissingService : kMarkEnough;
  }
  return Needs;
}

// ---- Panel texts ----

std::string TMission::GetTimeText() const {
  std::vector<std::string> Lines;
  // The star line disappears once the elapsed time reaches StarTime.
  if (StarTime > 0 && ElapsedSeconds() < StarTime) {
    Lines.push_back(std::string{kStarTime, ' '} + Text(sidLabelStarTime) + " " +
                    FormatTime(StarTime));
  }
  const TGoal& Trophy = Goals[gsTrophy];
  if (Trophy.Kind != gkNone && ShowTrophyGoal) {
    std::string Line{kTrophyGoal};
    // A reached trophy goal gets the enough mark; an unreached one gets a single space in its
    // place.
    Line += Trophy.Reached ? std::string{kBeforeMark, kMarkEnough} : std::string{' '};
    Lines.push_back(Line + Text(sidLabelTrophyGoal) + " " + GoalText(Trophy.Kind, Trophy.Target));
  }
  // The deadline needs both the player's deadline option and a mission deadline, and it always
  // carries the not-enough mark.
  if (Register.Deadline && DeadlineTime > 0) {
    Lines.push_back(std::string{kDeadline, kBeforeMark, kMarkNotEnough} + Text(sidLabelDeadline) +
                    " " + FormatTime(DeadlineTime));
  }
  return JoinLines(Lines);
}

std::string TMission::GetGoalsText() const {
  std::vector<std::string> Lines;
  for (int Slot = gsGoal1; Slot <= gsGoal3; ++Slot) {
    const TGoal& Goal = Goals[Slot];
    if (Goal.Kind == gkNone) continue;
    std::string Line{kGoal};
    // Reached goals put two kBeforeMark codes before the enough mark plus a space. Unreached goals
    // put a single space.
    Line += Goal.Reached ? std::string{kBeforeMark, kBeforeMark, kMarkEnough, ' '} : " ";
    Line += GoalText(Goal.Kind, Goal.Target);
    // The kind is range-checked before GoalInfo is indexed. "You have N" is added only for
    // pane-count goals that show a value.
    if (Goal.Kind < GoalKindCount) {
      const TGoalInfo& Info = GoalInfo[Goal.Kind];
      const bool CountsPanes = Info.Measure == gmPanes || Info.Measure == gmUpgradedPanes;
      if (Info.ShowValue && CountsPanes)
        Line += " (" + Text(sidLabelYouHave) + " " + Plain(Goal.Value) + ")";
    }
    Lines.push_back(Line);
  }
  return JoinLines(Lines);
}

TStats TMission::GetStatsTexts() const {
  TStats Stats;
  std::size_t Next = 0;
  // Lines are filled in order from 0: income always, then happiness, residents and needs if
  // enabled. At most 7 lines fill the panel, and disabled lines leave trailing entries empty.
  const auto Add = [&](char Pictogram, int Label, const std::string& Amount) {
    Stats[Next++] = std::string{Pictogram, ' '} + Text(Label) + " " + Amount;
  };
  Add(kMoney, sidLabelIncome, FormatMoney(LastIncome));
  if (HappinessOn) Add(kHappy, sidLabelHappiness, Plain(Happiness));
  if (ResidentsOn) Add(kResidents, sidLabelResidents, FormatThousands(Residents));
  if (NeedsOn) {
    Add(kReligion, sidLabelReligion, Plain(Religion));
    Add(kCommerce, sidLabelCommerce, Plain(Commerce));
    Add(kHealthcare, sidLabelHealthcare, Plain(Healthcare));
    Add(kCulture, sidLabelCulture, Plain(Culture));
  }
  return Stats;
}

TInfo TMission::GetInfoText() const {
  TInfo Lines;
  TInfoWriter Info(Lines);
  const std::int32_t Hover = HoverAction;
  // A town icon under the pointer wins over the selected pane. Slots 0..14 describe that pane's
  // action, and anything else, HoverNone included, describes the pane itself. With no selection
  // and no town icon, every line stays empty.
  if (Hover >= abIncome && Hover <= abExit) {
    DescribeTownIcon(Info, *this, Hover);
  } else if (Selected != nullptr) {
    if (Hover >= 0 && Hover < SlotCount)
      DescribeAction(Info, *this, *Selected, Hover);
    else
      DescribePane(Info, *this, *Selected);
  }
  return Lines;
}

std::string TMission::GetLicenseText() const {
  // Licence 0 and out-of-range ids give no tooltip.
  if (HoverLicense < 1 || HoverLicense >= LicenseCount) return {};
  const TLicenseInfo& License = LicenseInfo[HoverLicense];
  std::string Tooltip = Text(License.NameText) + kLineBreak;
  switch (LicenseState(HoverLicense)) {
    case lsOwned:
      return Tooltip + Text(sidLabelOwned);
    case lsLocked:
      return Tooltip + Text(sidLabelLocked);
    // Both for-sale states show the price, and PriceLine's mark tells whether the town can afford
    // it.
    default:
      return Tooltip + PriceLine(License.Price, Money);
  }
}

void TMission::SetHoverAction(std::int32_t Slot) {
  // Only stores the slot; GetInfoText reads it the next time it is called.
  HoverAction = Slot;
}

void TMission::SetHoverLicense(std::int32_t Id) {
  HoverLicense = Id;
}
