// Forms/MenuForm.cpp -- the menu's controls and what each button leads to.
#include "Forms/MenuForm.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Dialogs/MessageDialogs.h"
#include "EngineAudio.h"
#include "EngineTexts.h"
#include "Languages.h"
#include "Players.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Effects.h"
#include "Widgets/Pictures.h"

namespace {

// The menu's constructor adds the background, the welcome label, the profile link, the logo and
// the buttons once. Each Show refreshes the welcome text, the recommended arrow and the music from
// the current profile. ButtonClick acts only on ClickPress and dispatches by control name. Screens
// are reached through the "Image" transition and dialogs through the root's dialog request. The
// sandbox and quitting go through a query dialog whose "Yes" calls EnterSandbox or Quit, and a
// stored mission leads to the preview screen rather than to a fresh start.
constexpr float kWelcomeZoom = 1.25f;
// The arrow points from above left.
constexpr int kArrowFromAboveLeft = 0;

}  // namespace

TGuiFormMenu::TGuiFormMenu(std::function<void()> QuitGame)
    : TGuiForm(std::string(ScreenName::Menu)), QuitGame(std::move(QuitGame)) {
  const TClickHandler Handler = ClickHandler(this, &TGuiFormMenu::ButtonClick);
  AddControl(std::make_unique<TGuiControlPicture>("", -1000, 0, 0, 1280, 800, "FormMenu", 0));
  Welcome = AddControl(std::make_unique<TGuiControlLabel>(
      "Welcome", 0, 390, 25, 500, 40, sidNone, kWelcomeZoom, kAlignTopCentre, WelcomeColor));
  AddControl(std::make_unique<TGuiControlButtonLink>("ToProfiles", 0, 440, 60, 400, 30, Handler,
                                                     sidWrongProfile, TLinkStyle::Centred));
  // The effect has the same rectangle as "GameLogo" but a lower depth (-600 against -500), so the
  // logo picture is drawn over it.
  AddControl(std::make_unique<TGuiControlEffect>("", -600, 340, 90, 600, 140, "Logo"));
  AddControl(std::make_unique<TGuiControlPicture>("", -500, 340, 90, 600, 140, "GameLogo", 0));
  AddControl(std::make_unique<TGuiControlButtonBump>("Campaign", 0, 540, 490, Handler,
                                                     sidButtonCampaign, TBumpStyle::Narrow));
  AddControl(std::make_unique<TGuiControlButtonBump>("Sandbox", 0, 540, 565, Handler,
                                                     sidButtonSandbox, TBumpStyle::Narrow));
  AddControl(std::make_unique<TGuiControlButtonBump>("Options", 0, 540, 640, Handler,
                                                     sidButtonOptions, TBumpStyle::Narrow));
  EscapeControl = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Quit", 0, 540, 715, Handler, sidButtonQuit, TBumpStyle::Narrow));
  HelpControl = AddControl(std::make_unique<TGuiControlButtonLink>(
      "About", 0, 1150, 750, 100, 30, Handler, sidButtonAbout, TLinkStyle::Right));
  AddControl(std::make_unique<TGuiControlRecommendedArrow>(1000));
}

void TGuiFormMenu::Show() {
  const TPlayer* Player = Players ? &Players->Current() : nullptr;
  // Without profiles the caption is the welcome string followed by a single space.
  Welcome->SetCaption(StringTable[sidWelcome] + " " + (Player ? Player->Name : std::string()));
  // With RecommendUntilScenario at 4, the arrow stays on "Campaign" until scenario 4's progress is
  // Completed; passing an empty name removes the arrow, and so does having no profile.
  const bool Recommend = Player && !Player->GetProgress(RecommendUntilScenario).Completed;
  SetRecommended(Recommend ? "Campaign" : "", kArrowFromAboveLeft);
  if (Audio) Audio->PlayMusic("ThemeMenu");
  TGuiForm::Show();
}

void TGuiFormMenu::Activate() {
  TGuiForm::Activate();
  if (TGui* Root = Owner()) Root->SetCursor("Default");
}

void TGuiFormMenu::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind != ClickPress) return;
  const std::string_view Name = Sender.Name;
  if (Name == "ToProfiles") {
    SwitchTo(ScreenName::Profiles);
  } else if (Name == "Campaign") {
    // A profile with a campaign mission in progress gets the preview of that mission, not the
    // campaign screen.
    if (Players && Players->Current().HasCampaignMission())
      ShowPreview(TPreviewMode::Campaign);
    else
      SwitchTo(ScreenName::Campaign);
  } else if (Name == "Sandbox") {
    // The question is asked only until a profile has confirmed it once; its "Yes" calls
    // EnterSandbox, which records the answer.
    if (Players && Players->Current().SandboxConfirmed)
      EnterSandbox();
    else
      Ask(this, StringTable[sidQueryEnterSandbox], &TGuiFormMenu::EnterSandbox);
  } else if (Name == "Options") {
    OpenDialog(ScreenName::Options);
  } else if (Name == "About") {
    OpenDialog(ScreenName::About);
  } else if (Name == "Quit") {
    Ask(this, StringTable[sidQueryQuitGame], &TGuiFormMenu::Quit);
  }
}

void TGuiFormMenu::EnterSandbox() {
  if (!Players) return;
  TPlayer& Player = Players->Current();
  // The guard saves only when the answer is new, not on every later visit.
  if (!Player.SandboxConfirmed) {
    Player.SandboxConfirmed = true;
    // The answer is kept at once: it is asked only once per profile, also after a crash.
    Players->Save();
  }
  // A stored sandbox mission is previewed; otherwise the sandbox set-up opens.
  if (Player.HasSandboxMission())
    ShowPreview(TPreviewMode::Sandbox);
  else
    SwitchTo(ScreenName::Sandbox);
}

void TGuiFormMenu::Quit() {
  // With an empty QuitGame, "Yes" to the quit question does nothing.
  if (QuitGame) QuitGame();
}

void TGuiFormMenu::OpenDialog(std::string_view Name) {
  if (TGui* Root = Owner()) {
    Root->ClearDialogRequest();
    Root->ShowDialog(Name);
  }
}

// Like OpenDialog and ShowPreview, it does nothing while the form has no owning GUI.
void TGuiFormMenu::SwitchTo(std::string_view FormName) {
  if (TGui* Root = Owner()) Root->StartTransition(FormName, "Image");
}

void TGuiFormMenu::ShowPreview(TPreviewMode Mode) {
  if (TGui* Root = Owner()) OpenPreview(*Root, Mode);
}
