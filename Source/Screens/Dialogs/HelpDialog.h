// Dialogs/HelpDialog.h -- the dialog "Help": a short manual of pages, each a title and a body, with
// previous and next arrows, a page counter and a Close button. The screen that offers help loads
// its pages with SetPages before it opens the dialog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "EngineGuiButtons.h"

class TGuiControlButtonBump;
class TGuiControlLabel;

// One page of help: the text before its first carriage return, and what follows it.
struct THelpPage {
  std::string Title;
  std::string Body;
};

// The page of a help text: the title is what comes before the first carriage return (code 13),
// the body what comes after it less its leading blanks and control characters (the line feed of
// a CR LF among them). Without a carriage return the title is empty and the body is the text.
THelpPage SplitHelpText(std::string_view Text);

// The pages shared by every screen that opens the one help dialog; the last SetPages wins.
struct THelpPages {
  std::vector<std::string> Titles;
  std::vector<std::string> Bodies;
  int Current = 0;  // the page shown, from 0
};

class TGuiDialogHelp : public TGuiDialog {
 public:
  static constexpr float FadeTime = 0.3f;  // seconds of fading in, and of fading out

  // "Help", with its veil, panel, labels and buttons; Escape, Enter and Space close it.
  TGuiDialogHelp();

  // One page per text, in order, and the first page current. The dialog shows them when it is
  // shown next; its controls are not touched here.
  static void SetPages(const std::vector<std::string>& Texts);
  // The pages and the current one.
  static const THelpPages& Pages();

  // The form's Show, then the current page. Showing does not turn back to the first page.
  void Show() override;

 private:
  TGuiControlLabel* Caption;
  TGuiControlLabel* Content;
  TGuiControlLabel* Counter;
  TGuiControlButtonBump* Previous;
  TGuiControlButtonBump* Next;

  // The current page's title and body; the counter and the arrows for two pages and more.
  void ShowPage();
  // The arrows turn the page, Close closes the dialog; on ClickPress only.
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};
