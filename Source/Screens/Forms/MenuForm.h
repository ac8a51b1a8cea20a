// Forms/MenuForm.h -- the menu: the hub every other screen of the front end is reached from,
// with the welcome to the current profile, the way to the profiles, the campaign and the sandbox,
// the options and about dialogs, and the question before quitting.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "EngineGuiButtons.h"
#include "Forms/PreviewForm.h"

class TGuiControlLabel;

// The screen registered as "Menu". Its controls, in order: the background "FormMenu", the label
// "Welcome", the link "ToProfiles", the "Logo" effect behind the picture "GameLogo", the bump
// buttons "Campaign", "Sandbox", "Options" and "Quit" (Escape), the link "About" (F1 or H) and
// the recommended arrow. Every action reads the current profile afresh.
class TGuiFormMenu : public TGuiForm {
 public:
  static constexpr int ControlCount = 11;
  static constexpr int RecommendUntilScenario = 4;  // the arrow shows until this one is completed
  static constexpr TColor WelcomeColor = 0xAAEE44;

  // QuitGame: what "Yes" to the quit question does (ends the program in order); may be empty.
  explicit TGuiFormMenu(std::function<void()> QuitGame = {});

  // The welcome with the current profile's name, the arrow on "Campaign" until the profile has
  // completed the fourth scenario, and the menu's music; then the controls.
  void Show() override;
  // Takes input, and switches the cursor "Default" on: the first screen that shows it.
  void Activate() override;

  // The sandbox, as "Yes" to its question: the profile's answer is kept (and saved), then the
  // sandbox set-up, or the preview of the sandbox mission in progress, through "Image".
  void EnterSandbox();
  // What "Yes" to the quit question does.
  void Quit();

 private:
  std::function<void()> QuitGame;
  TGuiControlLabel* Welcome;

  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
  // A dialog without text or callback.
  void OpenDialog(std::string_view Name);
  // Through the "Image" transition.
  void SwitchTo(std::string_view FormName);
  // The preview screen of the stored mission Mode names, through "Image".
  void ShowPreview(TPreviewMode Mode);
};
