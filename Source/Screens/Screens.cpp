// Screens.cpp -- the game's screens, registered in the game's order.
#include "Screens.h"

#include <memory>
#include <utility>

#include "Dialogs/AboutDialog.h"
#include "Dialogs/GoalDialog.h"
#include "Dialogs/HelpDialog.h"
#include "Dialogs/LicensesDialog.h"
#include "Dialogs/MessageDialogs.h"
#include "Dialogs/OptionsDialog.h"
#include "Dialogs/SpeechDialogs.h"
#include "EngineGui.h"
#include "Forms/CampaignForm.h"
#include "Forms/MenuForm.h"
#include "Forms/MissionForm.h"
#include "Forms/PreviewForm.h"
#include "Forms/ProfilesForm.h"
#include "Forms/SandboxForm.h"
#include "Forms/SplashForm.h"
#include "Transitions.h"
#include "Widgets/Effects.h"

void RegisterScreens(TGui& Gui, std::span<const std::string> StartupTextures,
                     std::function<void()> QuitGame) {
  // The game's order, each created once: the cursor "Default"; the dialogs "Query", "Message",
  // "Input", "Goal", "Options", "About", "Licenses", "Help", "Start", "End", "Congratulations";
  // the transitions "Splash" and "Image"; the forms "Splash", "Menu", "Profiles", "Campaign",
  // "Preview", "Sandbox", "Mission". Forms build their controls in their constructors, so after
  // this nothing is created or freed while the screens change, only shown and hidden. A screen
  // that is not written yet is left out; it takes its place in this order when it comes.
  Gui.AddCursor(std::make_unique<TGuiCursorStandard>("Default"));
  Gui.AddDialog(std::make_unique<TGuiDialogQuery>());
  Gui.AddDialog(std::make_unique<TGuiDialogMessage>());
  Gui.AddDialog(std::make_unique<TGuiDialogInput>());
  Gui.AddDialog(std::make_unique<TGuiDialogGoal>());
  Gui.AddDialog(std::make_unique<TGuiDialogOptions>());
  Gui.AddDialog(std::make_unique<TGuiDialogAbout>());
  Gui.AddDialog(std::make_unique<TGuiDialogLicenses>());
  Gui.AddDialog(std::make_unique<TGuiDialogHelp>());
  Gui.AddDialog(std::make_unique<TGuiDialogStart>());
  Gui.AddDialog(std::make_unique<TGuiDialogEnd>());
  Gui.AddDialog(std::make_unique<TGuiDialogCongratulations>());
  Gui.AddTransition(std::make_unique<TGuiTransitionSplash>());
  Gui.AddTransition(std::make_unique<TGuiTransitionImage>());
  Gui.AddForm(std::make_unique<TGuiFormSplash>(StartupTextures));
  Gui.AddForm(std::make_unique<TGuiFormMenu>(std::move(QuitGame)));
  Gui.AddForm(std::make_unique<TGuiFormProfiles>());
  Gui.AddForm(std::make_unique<TGuiFormCampaign>());
  Gui.AddForm(std::make_unique<TGuiFormPreview>());
  Gui.AddForm(std::make_unique<TGuiFormSandbox>());
  Gui.AddForm(std::make_unique<TGuiFormMission>());
}
