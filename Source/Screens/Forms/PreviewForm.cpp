// Forms/PreviewForm.cpp -- the preview screen: its controls, the stored mission it shows and the
// questions before the player leaves it for something new.
#include "Forms/PreviewForm.h"

#include <memory>

#include "Dialogs/MessageDialogs.h"
#include "Languages.h"
#include "Players.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Counters.h"
#include "Widgets/MissionControls.h"
#include "Widgets/Pictures.h"

namespace {

// The row of buttons at the bottom; "Select" and "New" share the middle place.
constexpr float kButtonTop = 720;
constexpr float kLeftButton = 170;
constexpr float kMiddleButton = 490;
constexpr float kRightButton = 810;
constexpr std::int32_t kButtonZ = 310;

// Asks the query dialog Question, whose "Yes" calls Answer on Form.
void Ask(TGuiFormPreview& Form, int Question, void (TGuiFormPreview::*Answer)()) {
  ::Ask(&Form, StringTable[Question], Answer);
}

}  // namespace

TGuiFormPreview::TGuiFormPreview() : TGuiForm(std::string(ScreenName::Preview)) {
  const TClickHandler Handler = ClickHandler(this, &TGuiFormPreview::ButtonClick);
  AddMissionBackdrop(*this, false);
  AddControl(std::make_unique<TGuiControlTime>(0));
  AddControl(std::make_unique<TGuiControlGoals>(0));
  AddControl(std::make_unique<TGuiControlStats>(0));
  Continue = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Continue", kButtonZ, kLeftButton, kButtonTop, Handler, sidButtonContinue, TBumpStyle::Wide));
  Select = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Select", kButtonZ, kMiddleButton, kButtonTop, Handler, sidButtonSelect, TBumpStyle::Wide));
  New = AddControl(std::make_unique<TGuiControlButtonBump>(
      "New", kButtonZ, kMiddleButton, kButtonTop, Handler, sidButtonNewScenario, TBumpStyle::Wide));
  EscapeControl = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Cancel", kButtonZ, kRightButton, kButtonTop, Handler, sidButtonCancel, TBumpStyle::Wide));
  AddControl(std::make_unique<TGuiControlRecommendedArrow>(1000));
  EnterControl = Continue;
}

TGuiFormPreview::~TGuiFormPreview() = default;

void TGuiFormPreview::Show() {
  TGuiForm::Show();
  const bool Campaign = Mode == TPreviewMode::Campaign;
  Select->SetVisible(Campaign);
  New->SetVisible(!Campaign);
  if (Players) {
    TPlayer& Player = Players->Current();
    if (Campaign)
      Player.ContinueCampaign();
    else
      Player.ContinueSandbox();
  }
  // Without a stored mission there is nothing to go on with: the mission screen would open on an
  // empty town that offers no way back.
  const bool Stored = ShownMission() != nullptr;
  Continue->SetEnabled(Stored);
  SetRecommended(Stored ? "Continue" : "", 0);
}

void TGuiFormPreview::SelectScenario() {
  if (TGui* Root = Owner()) Root->StartTransition(ScreenName::Campaign, "Image");
}

void TGuiFormPreview::NewSandbox() {
  if (TGui* Root = Owner()) Root->StartTransition(ScreenName::Sandbox, "Image");
}

void TGuiFormPreview::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind != ClickPress) return;
  TGui* Root = Owner();
  if (Sender.Name == "Continue") {
    if (Root) Root->StartTransition(ScreenName::Mission, "Image");
  } else if (Sender.Name == "Select") {
    Ask(*this, sidQuerySelectScn, &TGuiFormPreview::SelectScenario);
  } else if (Sender.Name == "New") {
    Ask(*this, sidQueryNewSandbox, &TGuiFormPreview::NewSandbox);
  } else if (Sender.Name == "Cancel") {
    if (Root) Root->StartTransition(ScreenName::Menu, "Image");
  }
}

void OpenPreview(TGui& Root, TPreviewMode Mode) {
  auto* Preview = dynamic_cast<TGuiFormPreview*>(Root.Forms.Find(ScreenName::Preview));
  if (!Preview) return;
  Preview->Mode = Mode;
  Root.StartTransition(ScreenName::Preview, "Image");
}
