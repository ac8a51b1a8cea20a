// Dialogs/GoalDialog.cpp -- the goal picker of the sandbox: its controls, the links' enabling, the
// question for a target and the reading of the typed answer.
#include "Dialogs/GoalDialog.h"

#include <memory>
#include <string>

#include "Dialogs/MessageDialogs.h"
#include "EngineInput.h"
#include "EngineTexts.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

constexpr char kLineBreak = '\r';

// Goal kinds 1..18 in the left column, 19..32 in the right one, a link every 25 units.
constexpr int kLeftColumnKinds = 18;
constexpr float kLeftColumn = 170.0f;
constexpr float kRightColumn = 660.0f;
constexpr float kFirstRow = 160.0f;
constexpr float kLinkWidth = 450.0f;
constexpr float kLinkHeight = 25.0f;

bool IsPickableKind(int Kind) {
  return Kind >= 1 && Kind <= TGuiDialogGoal::LinkCount && Kind < GoalKindCount;
}

}  // namespace

std::int32_t GoalTargetFromText(std::string_view Typed, std::uint8_t Kind) {
  if (Kind >= GoalKindCount) return 0;
  std::string Digits = RemoveAll(TrimBlanks(Typed), StringTable[sidThousandsSeparator]);
  Digits = RemoveAll(Digits, StringTable[sidCurrencySymbol]);
  // Taking the symbol out of "5,000 Dn" leaves the blank that stood before it: trim once more.
  const TGoalInfo& Goal = GoalInfo[Kind];
  return Clamp(ReadDecimal(TrimBlanks(Digits)), Goal.Minimum, Goal.Maximum);
}

TGuiDialogGoal::TGuiDialogGoal() : TGuiDialog(std::string(ScreenName::Goal), FadeTime, FadeTime) {
  const TClickHandler Handler = ClickHandler(this, &TGuiDialogGoal::ButtonClick);
  // A half-transparent veil over the screen below, and the panel.
  AddControl(std::make_unique<TGuiControlPicture>("", -2000, 0, -112, 1280, 1024, "Blank", 0))
      ->SetAlpha(0.5f);
  AddControl(std::make_unique<TGuiControlPicture>("", -1000, 140, 90, 1000, 620, "Dialog100", 0));
  AddControl(std::make_unique<TGuiControlLabel>("", 0, 160, 110, 960, 30, sidLabelSelectGoal,
                                                0.9375f, kAlignCentre, kWhite));
  for (int Kind = 1; Kind <= LinkCount; ++Kind) {
    const bool Left = Kind <= kLeftColumnKinds;
    const int Row = Left ? Kind - 1 : Kind - kLeftColumnKinds - 1;
    Links[static_cast<std::size_t>(Kind - 1)] = AddControl(std::make_unique<TGuiControlButtonLink>(
        std::to_string(Kind), 0, Left ? kLeftColumn : kRightColumn,
        kFirstRow + kLinkHeight * static_cast<float>(Row), kLinkWidth, kLinkHeight, Handler,
        sidNone, TLinkStyle::Left));
  }
  EscapeControl = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Cancel", 0, 540, 625, Handler, sidButtonCancel, TBumpStyle::Narrow));
}

void TGuiDialogGoal::Show() {
  TGuiDialog::Show();
  GoalKind = 0;
  const TMission* Mission = ShownMission();
  for (int Kind = 1; Kind <= LinkCount; ++Kind) {
    TGuiControlButtonLink& Link = *Links[static_cast<std::size_t>(Kind - 1)];
    const auto GoalKindCode = static_cast<std::uint8_t>(Kind);
    Link.SetCaption(GoalText(GoalKindCode, 0));
    Link.SetEnabled(Mission && !Mission->HasGoal(GoalKindCode));
  }
}

void TGuiDialogGoal::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind != ClickPress) return;
  TGui* Root = Owner();
  if (Sender.Name == "Cancel") {
    if (Root) Root->CloseDialog();
    return;
  }
  const int Picked = ReadDecimal(Sender.Name);
  if (!IsPickableKind(Picked)) return;
  GoalKind = static_cast<std::uint8_t>(Picked);
  if (GoalInfo[GoalKind].ShowValue) {
    // The input dialog asks for the number under the goal's name and answers SetGoalFromInput;
    // opening it closes this dialog at once.
    Prompt(this, Sender.GetCaption() + kLineBreak + StringTable[sidInputGoalCount],
           TTextKind::Number, &TGuiDialogGoal::SetGoalFromInput);
    return;
  }
  AddGoalToShownMission(GoalKind, 1);
  if (Root) Root->CloseDialog();
}

void TGuiDialogGoal::SetGoalFromInput() {
  if (!IsPickableKind(GoalKind)) return;
  const std::string Typed = Input ? Input->InputText() : std::string();
  AddGoalToShownMission(GoalKind, GoalTargetFromText(Typed, GoalKind));
}

void TGuiDialogGoal::AddGoalToShownMission(std::uint8_t Kind, std::int32_t Target) {
  TMission* Mission = ShownMission();
  // A kind the mission already has (its link was disabled) is not added a second time.
  if (!Mission || Mission->HasGoal(Kind)) return;
  Mission->AddGoal(true, Kind, Target);
  Mission->Settings = CurrentMissionSettings();
  Mission->Update(0.0f);
}
