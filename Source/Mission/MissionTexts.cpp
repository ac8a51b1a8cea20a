// MissionTexts.cpp -- the texts a mission builds for the screen's panels: time, goals,
// statistics, info panel and licence tooltip, and the number and label formatting they share.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "Glyphs.h"
#include "Languages.h"
#include "Mission.h"
#include "MissionRules.h"
#include "Utils.h"

namespace {

// The fonts' pictograms the texts carry as control codes (Glyphs.h), by their use here.
constexpr char kMoney = Glyph::Money;
constexpr char kWood = Glyph::Wood;
constexpr char kStone = Glyph::Stone;
constexpr char kWorkers = Glyph::Workers;
constexpr char kMarkEnough = Glyph::MarkEnough;
constexpr char kMarkNotEnough = Glyph::MarkNotEnough;
constexpr char kMarkMissingService = Glyph::MarkMissingService;
constexpr char kBeforeMark = Glyph::Overlay;
constexpr char kHappy = Glyph::Happy;
constexpr char kUnhappy = Glyph::Unhappy;
constexpr char kLicense = Glyph::License;
constexpr char kLineBreak = Glyph::LineBreak;
constexpr char kDeadline = Glyph::Clock;
constexpr char kStarTime = Glyph::Star;
constexpr char kTrophyGoal = Glyph::Trophy;
constexpr char kResidents = Glyph::Residents;
constexpr char kReligion = Glyph::Religion;
constexpr char kCommerce = Glyph::Commerce;
constexpr char kHealthcare = Glyph::Healthcare;
constexpr char kCulture = Glyph::Culture;
constexpr char kGoal = Glyph::GoalBullet;
static_assert(HighestService == Glyph::ServiceCount, "one pictogram per service");
static_assert(UpgradeCount == Glyph::UpgradeMarkCount, "one mark per upgrade");

std::string_view Text(int Id) {
  if (Id < 0 || Id >= kStringCount) return {};
  return StringTable[Id];
}

// Income per payment scaled by the difficulty and rounded down. Normal returns the amount as it
// is: through a float, amounts above 2^24 would lose their last digits.
std::int32_t ScaledByDifficulty(std::int32_t Income, std::int32_t Difficulty) {
  const float Factor = MissionRules::DifficultyIncomeFactor(Difficulty);
  if (Factor == 1.0f) return Income;
  return FloorToInt(static_cast<float>(Income) * Factor);
}

// ---- Pieces of a text ----
// A text is appended piece by piece to a line the caller keeps (Append): words and characters as
// they stand, numbers and labels through the pieces below. Nothing is built on the side, so a
// line that has held as long a text before takes no allocation.

struct TPlain {  // N in decimal
  std::int32_t N;
};
struct TThousands {  // FormatThousands
  std::int32_t N;
};
struct TMoney {  // FormatMoney
  std::int32_t N;
};
struct THappiness {  // "+N" with the happy pictogram, or "-N" with the unhappy one
  std::int32_t N;
};
struct TBracket {  // BracketText
  int Id;
};
struct TResource {  // ResourceLabel
  int Kind;
  bool Enough;
};
struct TPrice {  // the money label, marked by whether Money pays Price, and the price
  std::int32_t Price, Money;
};
struct TGoalPiece {  // GoalText
  std::uint8_t Kind;
  std::int32_t Value;
};

void AppendPiece(std::string& Out, std::string_view Piece) {
  Out += Piece;
}

void AppendPiece(std::string& Out, char Piece) {
  Out += Piece;
}

void AppendPiece(std::string& Out, TPlain Piece) {
  char Digits[16];
  Out.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Piece.N).ptr);
}

// The separator goes before the last three digits from 1000 on and before the last six from
// 1000000 on; larger groups stay together.
void AppendPiece(std::string& Out, TThousands Piece) {
  const std::int64_t Wide = Piece.N;
  const std::int64_t Magnitude = Wide < 0 ? -Wide : Wide;
  char Digits[24];
  const char* End = std::to_chars(Digits, Digits + sizeof Digits, Magnitude).ptr;
  const auto Count = static_cast<std::size_t>(End - Digits);
  if (Piece.N < 0) Out += '-';
  for (std::size_t I = 0; I < Count; ++I) {
    const std::size_t Left = Count - I;
    if ((Left == 6 && Magnitude > 999999) || (Left == 3 && Magnitude >= 1000))
      Out += ThousandsSeparator;
    Out += Digits[I];
  }
}

void AppendPiece(std::string& Out, TMoney Piece) {
  AppendPiece(Out, TThousands{Piece.N});
  Out += ' ';
  Out += CurrencySymbol;
}

void AppendPiece(std::string& Out, THappiness Piece) {
  if (Piece.N >= 0) Out += '+';
  AppendPiece(Out, TPlain{Piece.N});
  Out += Piece.N >= 0 ? kHappy : kUnhappy;
}

void AppendPiece(std::string& Out, TBracket Piece) {
  const std::string_view Content = Text(Piece.Id);
  if (Content.empty()) return;
  Out += '(';
  Out += Content;
  Out += ')';
}

void AppendPiece(std::string& Out, TResource Piece) {
  // In the order of TResourceKind.
  const struct {
    char Pictogram;
    int Word;
  } Labels[] = {{kMoney, sidLabelCost},
                {kWood, sidLabelWood},
                {kStone, sidLabelStone},
                {kWorkers, sidLabelWorkers},
                {kLicense, sidNone}};
  if (Piece.Kind < 0 || Piece.Kind >= static_cast<int>(std::size(Labels))) return;
  const auto& Label = Labels[Piece.Kind];
  Out += Label.Pictogram;
  Out += kBeforeMark;
  Out += Piece.Enough ? kMarkEnough : kMarkNotEnough;
  Out += Text(Label.Word);
}

void AppendPiece(std::string& Out, TPrice Piece) {
  AppendPiece(Out, TResource{rkMoney, Piece.Money >= Piece.Price});
  Out += ' ';
  AppendPiece(Out, TMoney{Piece.Price});
}

template <class... TPieces>
void Append(std::string& Out, const TPieces&... Pieces) {
  (AppendPiece(Out, Pieces), ...);
}

// A number as a goal shows it: money and income with the currency, stocks and residents grouped
// in thousands, everything else plain.
void AppendGoalNumber(std::string& Out, std::uint8_t Measure, std::int32_t N) {
  switch (Measure) {
    case gmMoney:
    case gmIncome:
      Append(Out, TMoney{N});
      break;
    case gmWood:
    case gmStone:
    case gmResidents:
      Append(Out, TThousands{N});
      break;
    default:
      Append(Out, TPlain{N});
      break;
  }
}

// The range of targets a goal kind offers: "[min .. max]", money and income with the currency.
void AppendGoalRange(std::string& Out, const TGoalInfo& Goal) {
  const bool IsMoney = Goal.Measure == gmMoney || Goal.Measure == gmIncome;
  const bool Grouped =
      IsMoney || Goal.Measure == gmWood || Goal.Measure == gmStone || Goal.Measure == gmResidents;
  const auto Number = [&Out, Grouped](std::int32_t N) {
    if (Grouped)
      Append(Out, TThousands{N});
    else
      Append(Out, TPlain{N});
  };
  Out += '[';
  Number(Goal.Minimum);
  Out += " .. ";
  Number(Goal.Maximum);
  Out += ']';
  if (IsMoney) Append(Out, ' ', std::string_view(CurrencySymbol));
}

void AppendPiece(std::string& Out, TGoalPiece Piece) {
  if (Piece.Kind >= GoalKindCount) return;
  const TGoalInfo& Goal = GoalInfo[Piece.Kind];
  Append(Out, static_cast<char>(Goal.Icon), ' ');
  if (Goal.ShowValue) {
    if (Piece.Value > 0)
      AppendGoalNumber(Out, Goal.Measure, Piece.Value);
    else
      AppendGoalRange(Out, Goal);
    Out += ' ';
  }
  Out += Text(Goal.NameText);
}

// "Needs" and the pictograms of services 1..Count (at most 8), each marked as missing or not.
void AppendNeeds(std::string& Out, const TMission& Mission, std::int32_t Count) {
  Append(Out, Text(sidLabelNeeds), ' ');
  const std::int32_t Services = Count < HighestService ? Count : HighestService;
  for (int Service = 1; Service <= Services; ++Service) {
    Out += Glyph::Service(Service);
    Out += kBeforeMark;
    Out += Mission.ServiceCount[Service] == 0 ? kMarkMissingService : kMarkEnough;
  }
}

// One line with the wood, stone and worker costs; each part after the first is set off by two
// spaces.
void AppendCosts(std::string& Out, const TMission& Mission, const MissionRules::TActionCost& Cost) {
  const std::size_t Start = Out.size();
  const auto Part = [&Out, Start]() -> std::string& {
    if (Out.size() > Start) Out += "  ";
    return Out;
  };
  if (Cost.Wood > 0)
    Append(Part(), TResource{rkWood, Mission.Wood >= Cost.Wood}, ' ', TThousands{Cost.Wood});
  if (Cost.Stone > 0)
    Append(Part(), TResource{rkStone, Mission.Stone >= Cost.Stone}, ' ', TThousands{Cost.Stone});
  Append(Part(), TResource{rkWorkers, Mission.FreeWorkers >= Cost.Workers}, ' ',
         TPlain{Cost.Workers});
}

// Gives the lines of a text joined by the line break, into a string that keeps its capacity.
class TLineJoiner {
 public:
  explicit TLineJoiner(std::string& Joined) : Joined(Joined) { Joined.clear(); }

  // The text, at the start of a new line.
  std::string& NewLine() {
    if (Lines++ > 0) Joined += kLineBreak;
    return Joined;
  }

 private:
  std::string& Joined;
  int Lines = 0;
};

// Fills the info panel from its first line on; lines past the panel's end are dropped, lines
// skipped stay empty.
class TInfoWriter {
 public:
  explicit TInfoWriter(TInfo& Lines) : Lines(Lines) {
    for (std::string& Line : Lines)
      Line.clear();
  }

  template <class... TPieces>
  void Add(const TPieces&... Pieces) {
    if (Next < Lines.size()) Append(Lines[Next], Pieces...);
    ++Next;
  }
  // A line whose text a helper appends; nullptr past the panel's end.
  std::string* AddLine() {
    std::string* Line = Next < Lines.size() ? &Lines[Next] : nullptr;
    ++Next;
    return Line;
  }
  // Moves on to Line unless the text already reaches past it.
  void StartNoEarlierThan(std::size_t Line) {
    if (Next < Line) Next = Line;
  }

 private:
  TInfo& Lines;
  std::size_t Next = 0;
};

// The four need-point lines of a building or of what a construction would give; Sign goes
// before each number ("" or "+").
void AddNeedLines(TInfoWriter& Info, std::int32_t Religion, std::int32_t Commerce,
                  std::int32_t Healthcare, std::int32_t Culture, std::string_view Sign) {
  const struct {
    int Label;
    std::int32_t Points;
  } Needs[] = {{sidLabelReligion, Religion},
               {sidLabelCommerce, Commerce},
               {sidLabelHealthcare, Healthcare},
               {sidLabelCulture, Culture}};
  for (const auto& Need : Needs) {
    if (Need.Points > 0) Info.Add(Text(Need.Label), ' ', Sign, TPlain{Need.Points});
  }
}

// What a finished construction gives the town.
void AddConstructionGains(TInfoWriter& Info, const TMission& Mission, std::uint8_t NewKind) {
  const TPaneInfo& Kind = PaneInfo[NewKind];
  if (Mission.HappinessOn && Kind.Appeal != 0)
    Info.Add(Text(sidLabelAffect), ' ', THappiness{Kind.Appeal});
  if (Kind.Income > 0)
    Info.Add(Text(sidLabelIncome), ' ',
             TMoney{ScaledByDifficulty(Kind.Income, Mission.Settings.Difficulty)});
  if (Mission.HappinessOn && Kind.BaseHappiness != 0)
    Info.Add(Text(sidLabelHappiness), ' ', THappiness{Kind.BaseHappiness});
  if (Mission.ResidentsOn && Kind.Residents > 0)
    Info.Add(Text(sidLabelResidents), ' ', TPlain{Kind.Residents});
  if (Mission.NeedsOn)
    AddNeedLines(Info, Kind.Religion, Kind.Commerce, Kind.Healthcare, Kind.Culture, "");
}

// What a finished upgrade adds to the building.
void AddUpgradeGains(TInfoWriter& Info, const TMission& Mission, std::uint8_t Upgrade) {
  if (Upgrade < 1 || Upgrade > UpgradeCount) return;
  const TUpgradeInfo& Gain = UpgradeInfo[Upgrade];
  if (Gain.IncomeBonus > 0) Info.Add(Text(sidLabelIncome), "  +", TPlain{Gain.IncomeBonus}, '%');
  if (!Mission.NeedsOn) return;
  AddNeedLines(Info, Gain.Religion, Gain.Commerce, Gain.Healthcare, Gain.Culture, "+");
}

// A pane with nothing hovered: what it is, its job, or what it gives the town.
void DescribePane(TInfoWriter& Info, const TMission& Mission, const TPane& Pane) {
  const TPaneInfo& Kind = PaneInfo[Pane.Kind];
  Info.Add(Text(Kind.NameText));
  if (Pane.Action != akNone) {
    Info.Add(TBracket{ActionInfo[Pane.Action].ProgressText});
    Info.Add(Text(sidLabelAssignedWorkers), ' ', TPlain{Pane.Workers});
    Info.Add(Text(sidLabelMaxWorkers), ' ', TPlain{Pane.WorkersMax});
    return;
  }
  Info.Add(TBracket{Pane.Damaged ? sidPaneHintDamaged : Kind.HintText});
  if (Mission.HappinessOn && Kind.Appeal != 0)
    Info.Add(Text(sidLabelAffect), ' ', THappiness{Kind.Appeal});
  if (Mission.HappinessOn && !Pane.Damaged && Kind.Needs > 0) {
    if (std::string* Line = Info.AddLine()) AppendNeeds(*Line, Mission, Kind.Needs);
  }
  if (!Pane.Damaged && Kind.Income > 0) {
    const std::int32_t Income =
        ScaledByDifficulty(MissionRules::PaneIncome(Pane), Mission.Settings.Difficulty);
    Info.Add(Text(sidLabelIncome), ' ', TMoney{Income});
  }
  if (Mission.ResidentsOn && Pane.Residents > 0)
    Info.Add(Text(sidLabelResidents), ' ', TPlain{Pane.Residents});
  if (Mission.NeedsOn)
    AddNeedLines(Info, Pane.Religion, Pane.Commerce, Pane.Healthcare, Pane.Culture, "");
}

// One of the pane's action slots under the pointer: what the action costs and gives.
void DescribeAction(TInfoWriter& Info, const TMission& Mission, const TPane& Pane, int Slot) {
  const TActionInfo& Action = ActionInfo[Pane.Slots[Slot]];
  Info.Add(Text(Action.NameText));
  Info.Add(TBracket{Action.HintText});
  if (Action.Effect == aeAddWorker) {
    Info.Add(Text(sidLabelAssignedWorkers), ' ', TPlain{Pane.Workers});
    Info.Add(Text(sidLabelMaxWorkers), ' ', TPlain{Pane.WorkersMax});
    if (Pane.Workers == Pane.WorkersMax)
      Info.Add(Text(sidLabelMaxWorkersAssigned));
    else if (Mission.FreeWorkers < 1)
      Info.Add(Text(sidLabelNoWorkers));
    return;
  }
  if (std::string* Line = Info.AddLine())
    AppendCosts(*Line, Mission, MissionRules::ActionCost(Pane.Kind, Pane.Slots[Slot]));
  if (Action.License != lcNone) {
    const bool Owned = Mission.LicenseState(Action.License) == lsOwned;
    Info.Add(TResource{rkLicense, Owned}, Text(LicenseInfo[Action.License].NameText));
  }
  if (Action.Price >= 1) Info.Add(TPrice{Action.Price, Mission.Money});
  if (Action.RecoveredWood > 0)
    Info.Add(Text(sidLabelRecoveredWood), ' ', TThousands{Action.RecoveredWood});
  if (Action.RecoveredStone > 0)
    Info.Add(Text(sidLabelRecoveredStone), ' ', TThousands{Action.RecoveredStone});
  if (Action.Effect == aeConstruct) {
    Info.StartNoEarlierThan(4);
    AddConstructionGains(Info, Mission, Action.NewKind);
  } else if (Action.Effect == aeUpgrade) {
    Info.StartNoEarlierThan(4);
    AddUpgradeGains(Info, Mission, Action.Upgrade);
  }
}

// The town commands (tcIncome..tcExit): name, hint and, for the orders, the price.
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
  const auto& Entry = Icons[Icon - tcIncome];
  Info.Add(Text(Entry.Name));
  Info.Add(TBracket{Entry.Hint});
  switch (Icon) {
    case tcOrderWood:
      Info.Add(TPrice{Mission.WoodPrice, Mission.Money});
      break;
    case tcOrderStone:
      Info.Add(TPrice{Mission.StonePrice, Mission.Money});
      break;
    case tcTrainWorker:
      Info.Add(TPrice{Mission.TrainingPrice(), Mission.Money});
      break;
    default:
      break;
  }
}

// A piece on its own, as a new string.
template <class TPiece>
std::string Made(const TPiece& Piece) {
  std::string Out;
  AppendPiece(Out, Piece);
  return Out;
}

}  // namespace

// ---- Formatting helpers ----

std::string FormatThousands(std::int32_t N) {
  return Made(TThousands{N});
}

std::string FormatMoney(std::int32_t N) {
  return Made(TMoney{N});
}

void AppendMoney(std::string& Out, std::int32_t N) {
  AppendPiece(Out, TMoney{N});
}

std::string BracketText(int TextId) {
  return Made(TBracket{TextId});
}

std::string AffectText(std::int32_t N) {
  std::string Out;
  Append(Out, Text(sidLabelAffect), ' ', THappiness{N});
  return Out;
}

std::string ResourceLabel(int Kind, bool Enough) {
  return Made(TResource{Kind, Enough});
}

std::string GoalText(std::uint8_t Kind, std::int32_t Value) {
  return Made(TGoalPiece{Kind, Value});
}

std::string UpgradeMarks(std::uint16_t Upgrades) {
  std::string Marks;
  for (int Upgrade = 1; Upgrade <= UpgradeCount; ++Upgrade) {
    if (Upgrades & (1u << Upgrade)) Marks += Glyph::UpgradeMark(Upgrade);
  }
  return Marks;
}

std::string TPane::GetUpgradeMarks() const {
  return UpgradeMarks(Upgrades);
}

std::string TMission::NeedsText(std::int32_t Count) const {
  std::string Needs;
  AppendNeeds(Needs, *this, Count);
  return Needs;
}

// ---- Panel texts ----

void TMission::GetTimeText(std::string& Out) const {
  TLineJoiner Lines(Out);
  if (StarTime > 0 && ElapsedSeconds() < StarTime) {
    Append(Lines.NewLine(), kStarTime, ' ', Text(sidLabelStarTime), ' ',
           std::string_view(FormatTime(StarTime)));
  }
  const TGoal& Trophy = Goals[gsTrophy];
  if (Trophy.Kind != gkNone && ShowTrophyGoal) {
    std::string& Line = Lines.NewLine();
    Line += kTrophyGoal;
    if (Trophy.Reached)
      Append(Line, kBeforeMark, kMarkEnough);
    else
      Line += ' ';
    Append(Line, Text(sidLabelTrophyGoal), ' ', TGoalPiece{Trophy.Kind, Trophy.Target});
  }
  if (Settings.Deadline && DeadlineTime > 0) {
    Append(Lines.NewLine(), kDeadline, kBeforeMark, kMarkNotEnough, Text(sidLabelDeadline), ' ',
           std::string_view(FormatTime(DeadlineTime)));
  }
}

std::string TMission::GetTimeText() const {
  std::string Out;
  GetTimeText(Out);
  return Out;
}

void TMission::GetGoalsText(std::string& Out) const {
  TLineJoiner Lines(Out);
  for (int Slot = gsGoal1; Slot <= gsGoal3; ++Slot) {
    const TGoal& Goal = Goals[Slot];
    if (Goal.Kind == gkNone) continue;
    std::string& Line = Lines.NewLine();
    Line += kGoal;
    if (Goal.Reached)
      Append(Line, kBeforeMark, kBeforeMark, kMarkEnough, ' ');
    else
      Line += ' ';
    Append(Line, TGoalPiece{Goal.Kind, Goal.Target});
    if (Goal.Kind < GoalKindCount) {
      const TGoalInfo& Info = GoalInfo[Goal.Kind];
      const bool CountsPanes = Info.Measure == gmPanes || Info.Measure == gmUpgradedPanes;
      if (Info.ShowValue && CountsPanes)
        Append(Line, " (", Text(sidLabelYouHave), ' ', TPlain{Goal.Value}, ')');
    }
  }
}

std::string TMission::GetGoalsText() const {
  std::string Out;
  GetGoalsText(Out);
  return Out;
}

void TMission::GetStatsTexts(TStats& Stats) const {
  for (std::string& Line : Stats)
    Line.clear();
  std::size_t Next = 0;
  const auto Add = [&](char Pictogram, int Label, const auto& Amount) {
    Append(Stats[Next++], Pictogram, ' ', Text(Label), ' ', Amount);
  };
  Add(kMoney, sidLabelIncome, TMoney{LastIncome});
  if (HappinessOn) Add(kHappy, sidLabelHappiness, TPlain{Happiness});
  if (ResidentsOn) Add(kResidents, sidLabelResidents, TThousands{Residents});
  if (NeedsOn) {
    Add(kReligion, sidLabelReligion, TPlain{Religion});
    Add(kCommerce, sidLabelCommerce, TPlain{Commerce});
    Add(kHealthcare, sidLabelHealthcare, TPlain{Healthcare});
    Add(kCulture, sidLabelCulture, TPlain{Culture});
  }
}

TStats TMission::GetStatsTexts() const {
  TStats Stats;
  GetStatsTexts(Stats);
  return Stats;
}

void TMission::GetInfoText(TInfo& Lines) const {
  TInfoWriter Info(Lines);
  const std::int32_t Hover = HoverAction;
  if (Hover >= tcIncome && Hover <= tcExit) {
    DescribeTownIcon(Info, *this, Hover);
  } else if (Selected != nullptr) {
    if (Hover >= 0 && Hover < SlotCount)
      DescribeAction(Info, *this, *Selected, Hover);
    else
      DescribePane(Info, *this, *Selected);
  }
}

TInfo TMission::GetInfoText() const {
  TInfo Lines;
  GetInfoText(Lines);
  return Lines;
}

std::string TMission::GetLicenseText() const {
  if (HoverLicense < 1 || HoverLicense >= LicenseCount) return {};
  const TLicenseInfo& License = LicenseInfo[HoverLicense];
  std::string Tooltip;
  Append(Tooltip, Text(License.NameText), kLineBreak);
  switch (LicenseState(HoverLicense)) {
    case lsOwned:
      Append(Tooltip, Text(sidLabelOwned));
      break;
    case lsLocked:
      Append(Tooltip, Text(sidLabelLocked));
      break;
    default:
      Append(Tooltip, TPrice{License.Price, Money});
      break;
  }
  return Tooltip;
}

void TMission::SetHoverAction(std::int32_t Slot) {
  HoverAction = Slot;
}

void TMission::SetHoverLicense(std::int32_t Id) {
  HoverLicense = Id;
}
