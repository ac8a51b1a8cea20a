// Dialogs/MessageDialogs.h -- the three small dialogs that show a text of their caller's
// (DialogText) on one shared panel: "Query" asks yes or no, "Message" tells something and waits
// for OK, "Input" asks for a short typed text. The caller sets DialogText and, for the answer,
// SetDialogCallback (or ClearDialogCallback), then opens the dialog with Gui->ShowDialog.
#pragma once

#include <string>

#include "EngineGuiButtons.h"
#include "EngineInput.h"  // TTextKind: what the input dialog takes

class TGuiControlLabel;

// The part the three dialogs share: the veil over the screen, the panel "Dialog66" and the label
// "Caption" that shows DialogText. The player answers once per opening: the answer runs the
// caller's DialogCallback (when confirmed and set) before the dialog starts to fade out.
class TGuiDialogPrompt : public TGuiDialog {
 public:
  static constexpr float FadeTime = 0.3f;  // seconds of fading in, and of fading out

  // The form's Show, then "Caption" shows DialogText.
  void Show() override;

 protected:
  // The dialog DialogName with its veil, panel and the label "Caption" at 330, 270 of
  // 620 x CaptionHeight, laid out with CaptionAlignment (the text layout's codes 0..8).
  TGuiDialogPrompt(std::string DialogName, float CaptionHeight, int CaptionAlignment);

  // The player's answer: when Confirmed, DialogCallback runs (when it and DialogSender are set);
  // then the dialog fades out. Only while Ready, so a second click or key in the same frame, or
  // one during a fade, does nothing. A callback that opens another dialog, or this one again for
  // a new question, keeps that one open.
  void Answer(bool Confirmed);

 private:
  TGuiControlLabel* Caption;
  unsigned Openings = 0;  // counts Show, so that Answer sees a reopening by the callback
};

// The dialog registered as "Query": DialogText with "Yes" (Enter or Space), which runs
// DialogCallback and closes, and "No" (Escape), which only closes.
class TGuiDialogQuery : public TGuiDialogPrompt {
 public:
  TGuiDialogQuery();

 private:
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};

// The dialog registered as "Message": DialogText with "OK" (Enter, Space or Escape), which runs
// DialogCallback and closes.
class TGuiDialogMessage : public TGuiDialogPrompt {
 public:
  TGuiDialogMessage();

 private:
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};

// The dialog registered as "Input": DialogText above a text-entry box and "OK". Enter answers as
// "OK" does; Escape closes it without the answer (Space is typed, as a space). The input service
// collects the typed text, of the kind the caller asked for, while the dialog takes input;
// DialogCallback, run by "OK", reads it from Input->InputText before the dialog closes, and
// hiding the dialog drops it.
class TGuiDialogInput : public TGuiDialogPrompt {
 public:
  static constexpr int MaxTyped = 20;  // the most characters the box takes

  TGuiDialogInput();

  // Shows the dialog asking for any text; SetKind may narrow that until it takes input.
  void Show() override;
  // Hides the dialog; the input service stops collecting and drops the text first.
  void Hide() override;
  // Takes input; the input service starts collecting up to MaxTyped characters of the dialog's
  // kind into an empty text.
  void Activate() override;
  // Escape, once the dialog takes input: it closes without running DialogCallback.
  void Update() override;

  // The characters this opening takes (a number, a duration), set right after it was shown.
  void SetKind(TTextKind NewKind) { Kind = NewKind; }

 private:
  TTextKind Kind = TTextKind::Text;

  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};

// Opens the input dialog of Root for DialogText, taking only characters of Kind.
void ShowInputDialog(TGui* Root, TTextKind Kind);
