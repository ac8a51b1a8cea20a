// Dialogs/AboutDialog.cpp -- the about dialog: its controls and the texts it shows.
#include "Dialogs/AboutDialog.h"

#include <memory>

#include "EngineTexts.h"
#include "Languages.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

// The credit string that is the program's notice line.
constexpr int kNoticeLine = 1;
// An empty line between the notice and the credits.
constexpr const char* kEmptyLine = "\r\r";

}  // namespace

std::string GameVersionText() {
  // The major version, the point and the two digits of the minor version.
  constexpr const char* Parts[] = {"1", ".", "2", "0"};
  std::string Text;
  for (const char* Part : Parts)
    Text += Part;
  return Text;
}

TGuiDialogAbout::TGuiDialogAbout()
    : TGuiDialog(std::string(ScreenName::About), FadeTime, FadeTime) {
  // A half-transparent veil over the screen below, the panel and the title.
  AddControl(std::make_unique<TGuiControlPicture>("", -2000, 0, -112, 1280, 1024, "Blank", 0))
      ->SetAlpha(0.5f);
  AddControl(std::make_unique<TGuiControlPicture>("", -1000, 300, 90, 680, 620, "Dialog68", 0));
  AddControl(std::make_unique<TGuiControlLabel>("", 0, 320, 110, 640, 40, sidGameTitle, 1.25f,
                                                kAlignCentre, kWhite));
  Version = AddControl(std::make_unique<TGuiControlLabel>("Version", 0, 320, 160, 640, 25, sidNone,
                                                          0.78125f, kAlignCentre, kWhite));
  Credits = AddControl(std::make_unique<TGuiControlLabel>("Credits", 0, 320, 200, 640, 410, sidNone,
                                                          0.9375f, kAlignTopCentre, kWhite));
  TGuiControlButtonBump* Close = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Close", 0, 540, 625, ClickHandler(this, &TGuiDialogAbout::ButtonClick), sidButtonClose,
      TBumpStyle::Narrow));
  EnterControl = Close;
  EscapeControl = Close;
}

void TGuiDialogAbout::Show() {
  TGuiDialog::Show();
  Version->SetCaption(StringTable[sidLabelVersion] + " " + GameVersionText());
  // Without its notice line (the credit strings not decoded) the credits start at the top.
  const std::string& Notice = CreditString(kNoticeLine);
  const std::string& Names = StringTable[sidCredits];
  Credits->SetCaption(Notice.empty() ? Names : Notice + kEmptyLine + Names);
}

void TGuiDialogAbout::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind != ClickPress || Sender.Name != "Close") return;
  if (TGui* Root = Owner()) Root->CloseDialog();
}
