// Dialogs/AboutDialog.h -- the dialog "About": the game's title, its version and the credits.
#pragma once

#include <string>

#include "EngineGuiButtons.h"

class TGuiControlLabel;

// The game's version as the About dialog shows it: "1.20".
std::string GameVersionText();

// The dialog registered as "About": the title, "Version" (the text sidLabelVersion and the game's
// version) and "Credits" (the program's notice line, an empty line and the language's credits),
// with "Close" for Enter, Space and Escape.
class TGuiDialogAbout : public TGuiDialog {
 public:
  static constexpr float FadeTime = 0.3f;  // seconds of fading in, and of fading out

  TGuiDialogAbout();

  // The form's Show, then the version and the credits in the current language.
  void Show() override;

 private:
  TGuiControlLabel* Version;
  TGuiControlLabel* Credits;

  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};
