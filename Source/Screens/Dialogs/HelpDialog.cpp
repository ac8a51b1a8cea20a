// Dialogs/HelpDialog.cpp -- the help dialog: its controls, the shared pages and their turning.
#include "Dialogs/HelpDialog.h"

#include <memory>

#include "EngineTexts.h"
#include "Glyphs.h"
#include "Languages.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

constexpr char kLineBreak = '\r';

// The pages every screen's help shares.
THelpPages& SharedPages() {
  // A function-local static, built on its first call, so the static SetPages and Pages and every
  // dialog instance reach one shared set of pages.
  static THelpPages Pages;
  return Pages;
}

// The cast to unsigned keeps 8-bit characters 128..255 from counting as blanks; a line feed (10)
// or a space (32) counts as one, 'A' (65) does not.
bool IsBlankOrControl(char C) {
  return static_cast<unsigned char>(C) <= ' ';
}

}  // namespace

// Only the first carriage return splits the text, so later ones stay in the body as its line
// breaks. For example, "Moving\r\n  Drag the map" gives the title "Moving" and the body "Drag the
// map".
THelpPage SplitHelpText(std::string_view Text) {
  const std::size_t Break = Text.find(kLineBreak);
  if (Break == std::string_view::npos) return {{}, std::string(Text)};
  std::string_view Body = Text.substr(Break + 1);
  while (!Body.empty() && IsBlankOrControl(Body.front()))
    Body.remove_prefix(1);
  return {std::string(Text.substr(0, Break)), std::string(Body)};
}

void TGuiDialogHelp::SetPages(const std::vector<std::string>& Texts) {
  THelpPages& Pages = SharedPages();
  // Both lists are cleared and filled together, so Titles and Bodies always have the same length;
  // ShowPage reads Bodies at a position it checked only against Titles.
  Pages.Titles.clear();
  Pages.Bodies.clear();
  for (const std::string& Text : Texts) {
    THelpPage Page = SplitHelpText(Text);
    Pages.Titles.push_back(std::move(Page.Title));
    Pages.Bodies.push_back(std::move(Page.Body));
  }
  // With no texts, Current stays 0 over empty lists, and ShowPage treats that as no valid page.
  Pages.Current = 0;
}

const THelpPages& TGuiDialogHelp::Pages() {
  return SharedPages();
}

TGuiDialogHelp::TGuiDialogHelp() : TGuiDialog(std::string(ScreenName::Help), FadeTime, FadeTime) {
  const TClickHandler Handler = ClickHandler(this, &TGuiDialogHelp::ButtonClick);
  // A half-transparent veil over the screen below, and the panel.
  AddControl(std::make_unique<TGuiControlPicture>("", -2000, 0, -112, 1280, 1024, "Blank", 0))
      ->SetAlpha(0.5f);
  AddControl(std::make_unique<TGuiControlPicture>("", -1000, 300, 90, 680, 620, "Dialog68", 0));
  Caption = AddControl(std::make_unique<TGuiControlLabel>("Caption", 0, 320, 115, 640, 40, sidNone,
                                                          1.25f, kAlignCentre, kWhite));
  Content = AddControl(std::make_unique<TGuiControlLabel>("Content", 0, 320, 165, 640, 450, sidNone,
                                                          0.78125f, kAlignTopCentre, kWhite));
  Counter = AddControl(std::make_unique<TGuiControlLabel>("Pages", 0, 760, 625, 200, 60, sidNone,
                                                          0.9375f, kAlignCentre, kWhite));
  Previous = AddControl(std::make_unique<TGuiControlButtonBump>("PrevPage", 0, 330, 625, Handler,
                                                                sidNone, TBumpStyle::Square));
  Previous->SetCaption(Glyph::ArrowLeftText);
  Next = AddControl(std::make_unique<TGuiControlButtonBump>("NextPage", 0, 410, 625, Handler,
                                                            sidNone, TBumpStyle::Square));
  Next->SetCaption(Glyph::ArrowRightText);
  TGuiControlButtonBump* Close = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Close", 0, 540, 625, Handler, sidButtonClose, TBumpStyle::Narrow));
  EscapeControl = Close;
  EnterControl = Close;
}

void TGuiDialogHelp::Show() {
  TGuiDialog::Show();
  ShowPage();
}

void TGuiDialogHelp::ShowPage() {
  const THelpPages& Pages = SharedPages();
  const int Count = static_cast<int>(Pages.Titles.size());
  // No pages at all leaves the dialog empty rather than reading past the lists.
  const bool Valid = Pages.Current >= 0 && Pages.Current < Count;
  // The cast runs even for an invalid Current, but Page is used only when Valid holds.
  const auto Page = static_cast<std::size_t>(Pages.Current);
  Caption->SetCaption(Valid ? std::string_view(Pages.Titles[Page]) : std::string_view());
  Content->SetCaption(Valid ? std::string_view(Pages.Bodies[Page]) : std::string_view());
  // With zero pages or one, there is nothing to turn, so the counter and the arrows are hidden
  // rather than disabled.
  if (Count < 2) {
    Counter->SetVisible(false);
    Previous->SetVisible(false);
    Next->SetVisible(false);
    return;
  }
  Counter->SetVisible(true);
  // Current counts from 0, so the third page of five reads "3/5" after the page label.
  Counter->SetCaption(StringTable[sidLabelPage] + " " + std::to_string(Pages.Current + 1) + "/" +
                      std::to_string(Count));
  Previous->SetVisible(true);
  // On the first page only Next is usable, and on the last page only Previous.
  Previous->SetEnabled(Pages.Current > 0);
  Next->SetVisible(true);
  Next->SetEnabled(Pages.Current < Count - 1);
}

void TGuiDialogHelp::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind != ClickPress) return;
  THelpPages& Pages = SharedPages();
  // Last is -1 when there are no pages, so the NextPage test fails and Current does not move.
  const int Last = static_cast<int>(Pages.Titles.size()) - 1;
  if (Sender.Name == "PrevPage") {
    // The bounds are checked here again, whatever the arrows' enabling, so Current always stays
    // within 0..Last before ShowPage reads it.
    if (Pages.Current > 0) {
      --Pages.Current;
      ShowPage();
    }
  } else if (Sender.Name == "NextPage") {
    if (Pages.Current < Last) {
      ++Pages.Current;
      ShowPage();
    }
  } else if (Sender.Name == "Close") {
    if (TGui* Root = Owner()) Root->CloseDialog();
  }
}
