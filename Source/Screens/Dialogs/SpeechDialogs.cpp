// Dialogs/SpeechDialogs.cpp -- the speech-bubble dialogs "Start", "End" and "Congratulations".
#include "Dialogs/SpeechDialogs.h"

#include <memory>
#include <string>
#include <utility>

#include "EngineAudio.h"
#include "EngineTexts.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Effects.h"
#include "Widgets/Pictures.h"

namespace {

constexpr float kContentZoom = 0.75f;
// The veil under most dialogs; "End" lays it higher, under its petals.
constexpr std::int32_t kDimZ = -2000;
constexpr std::int32_t kEndDimZ = -1000;
constexpr std::int32_t kEffectZ = -500;
// The faces of "Faces": the guide who opens and closes a scenario, and the one who congratulates.
constexpr int kGuideFace = 0;
constexpr int kCheeringFace = 1;

}  // namespace

// ---- The speech layout --------------------------------------------------------------------------

TGuiDialogSpeech::TGuiDialogSpeech(std::string DialogName, std::int32_t DimZ, bool Effect,
                                   int FaceFrame)
    : TGuiDialog(std::move(DialogName), FadeTime, FadeTime) {
  // The veil is taller than the layout, so that it also covers taller views.
  Dim = AddControl(std::make_unique<TGuiControlPicture>("", DimZ, 0, -112, 1280, 1024, "Blank", 0));
  Dim->SetAlpha(DimAlpha);
  if (Effect)
    AddControl(std::make_unique<TGuiControlEffect>("Effect", kEffectZ, 0, 0, 1280, 800, "Final"));
  Bubble = AddControl(std::make_unique<TGuiControlPicture>("", 0, 290, 280, 700, 240, "Talk", 0));
  Face = AddControl(
      std::make_unique<TGuiControlPicture>("", 1, 350, 320, 120, 160, "Faces", FaceFrame));
  Content = AddControl(std::make_unique<TGuiControlLabel>("Content", 2, 450, 320, 480, 160, sidNone,
                                                          kContentZoom, kAlignCentre, kWhite));
  Ok = AddControl(std::make_unique<TGuiControlButtonLink>(
      "OK", 3, 830, 487, 100, 25, ClickHandler(this, &TGuiDialogSpeech::OkClick), sidButtonOK,
      TLinkStyle::Centred));
  EnterControl = Ok;
  EscapeControl = Ok;
}

void TGuiDialogSpeech::Show() {
  Confirmed = false;
  TGuiDialog::Show();
}

void TGuiDialogSpeech::CloseSelf() {
  if (TGui* Root = Owner()) Root->CloseDialog();
}

void TGuiDialogSpeech::OkClick(TGuiControl& Sender, TClickKind Kind) {
  (void)Sender;
  // A click and a key in the same frame, or a press during the fade-out, confirm only once.
  if (Kind != ClickPress || Confirmed) return;
  Confirmed = true;
  Confirm();
}

// ---- Start --------------------------------------------------------------------------------------

TGuiDialogStart::TGuiDialogStart()
    : TGuiDialogSpeech(std::string(ScreenName::Start), kDimZ, false, kGuideFace) {}

void TGuiDialogStart::Show() {
  TGuiDialogSpeech::Show();
  const TMission* Mission = ShownMission();
  Content->SetCaptionId(Mission ? Mission->StartText : sidNone);
  if (Audio) Audio->PlaySound(this, "Horn");
}

void TGuiDialogStart::Confirm() {
  CloseSelf();
  TMission* Mission = ShownMission();
  // A mission whose start was confirmed already is not moved on a stage again.
  if (!Mission || Mission->StartShown) return;
  Mission->StartShown = true;
  Mission->NextStage();
}

// ---- End ----------------------------------------------------------------------------------------

TGuiDialogEnd::TGuiDialogEnd()
    : TGuiDialogSpeech(std::string(ScreenName::End), kEndDimZ, true, kGuideFace) {}

void TGuiDialogEnd::Show() {
  TGuiDialogSpeech::Show();
  Result = {};
  Scenario = 0;
  const TMission* Mission = ShownMission();
  Content->SetCaptionId(Mission ? Mission->EndText : sidNone);
  // Only a win still waiting in the campaign slot earns anything: showing the dialog again after
  // the win was recorded announces nothing twice.
  if (Players) {
    TPlayer& Player = Players->Current();
    if (const TMission* Won = Player.WonCampaignMission()) {
      Scenario = Won->Scenario;
      Result = Player.AwardCampaignWin(Scenario, Won->InStarTime(), Won->TrophyWon());
    }
  }
  if (Audio) {
    Audio->PlaySound(this, "Horn");
    Audio->PlaySound(this, "Applause");
  }
}

void TGuiDialogEnd::Hide() {
  if (Audio) Audio->StopSounds(this);
  TGuiDialogSpeech::Hide();
}

void TGuiDialogEnd::Confirm() {
  CloseSelf();
  if (!Players) return;
  TPlayer& Player = Players->Current();
  // The mission is read afresh: one replaced while the dialog was open is left alone.
  if (Scenario != 0) Player.RecordCampaignWin(Scenario, Result);
  Scenario = 0;
  Players->Save();
  const bool CampaignOver = Player.GetProgress(CampaignScenarioCount).Completed;
  if (TGui* Root = Owner())
    Root->ShowForm(CampaignOver && !Player.HasPendingMessage() ? "Menu" : "Campaign");
}

// ---- Congratulations ----------------------------------------------------------------------------

TGuiDialogCongratulations::TGuiDialogCongratulations()
    : TGuiDialogSpeech(std::string(ScreenName::Congratulations), kDimZ, false, kCheeringFace) {}

void TGuiDialogCongratulations::Show() {
  TGuiDialogSpeech::Show();
  Content->SetCaption(Players ? Players->Current().PendingMessage() : std::string());
  if (Audio) Audio->PlaySound(this, "Message");
}

void TGuiDialogCongratulations::Confirm() {
  CloseSelf();
  if (Players) Players->Current().DropPendingMessage();
}
