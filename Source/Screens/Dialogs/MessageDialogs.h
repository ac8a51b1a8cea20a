// Dialogs/MessageDialogs.h -- the three small dialogs that show a text of their caller's (the GUI's
// dialog request) on one shared panel: "Query" asks yes or no, "Message" tells something and waits
// for OK, "Input" asks for a short typed text. The caller opens one with Ask, Tell or Prompt,
// which set the request and open the dialog in one step.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "EngineGuiButtons.h"
#include "EngineInput.h"  // TTextKind: what the input dialog takes

class TGuiControlLabel;

// The part the three dialogs share: the veil over the screen, the panel "Dialog66" and the label
// "Caption" that shows the text of its GUI's dialog request. The player answers once per opening:
// the answer makes the request's call (when confirmed and set) before the dialog starts to fade
// out.
class TGuiDialogPrompt : public TGuiDialog {
 public:
  static constexpr float FadeTime = 0.3f;  // seconds of fading in, and of fading out

  // The form's Show, then "Caption" shows the request's text ("" without a GUI).
  void Show() override;

 protected:
  // The dialog DialogName with its veil, panel and the label "Caption" at 330, 270 of
  // 620 x CaptionHeight, laid out with CaptionAlignment (the text layout's codes 0..8).
  TGuiDialogPrompt(std::string DialogName, float CaptionHeight, int CaptionAlignment);

  // The player's answer: when Confirmed, the GUI runs the request's call (when it and its sender
  // are set); then the dialog fades out. Only while Ready, so a second click or key in the same
  // frame, or one during a fade, does nothing. A callback that opens another dialog, or this one
  // again for a new question, keeps that one open.
  void Answer(bool Confirmed);

 private:
  TGuiControlLabel* Caption;
  unsigned Openings = 0;  // counts Show, so that Answer sees a reopening by the callback
};

// The dialog registered as "Query": the request's text with "Yes" (Enter or Space), which makes
// the request's call and closes, and "No" (Escape), which only closes.
class TGuiDialogQuery : public TGuiDialogPrompt {
 public:
  TGuiDialogQuery();

 private:
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};

// The dialog registered as "Message": the request's text with "OK" (Enter, Space or Escape), which
// makes the request's call and closes.
class TGuiDialogMessage : public TGuiDialogPrompt {
 public:
  TGuiDialogMessage();

 private:
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};

// The dialog registered as "Input": the request's text above a text-entry box and "OK". Enter
// answers as "OK" does; Escape closes it without the answer (Space is typed, as a space). The
// input service collects the typed text, of the kind the caller asked for, while the dialog takes
// input; the request's call, made by "OK", reads it from Input->InputText before the dialog
// closes, and hiding the dialog drops it.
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
  // Escape, once the dialog takes input: it closes without making the request's call.
  void Update() override;

  // The characters this opening takes (a number, a duration), set right after it was shown.
  void SetKind(TTextKind NewKind) { Kind = NewKind; }

 private:
  TTextKind Kind = TTextKind::Text;

  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};

// -- Asking the player ----------------------------------------------------------------------------
// Each call sets the dialog request of Sender's GUI (Text, and Call on behalf of Sender) and opens
// the dialog there; a sender of no GUI does nothing. Freeing the sender drops the call. A null
// Call, or a null method, only shows the text.

// "Query": "Yes" makes Call.
void Ask(const TGuiForm* Sender, std::string Text, std::function<void()> Call);
void Ask(const TGuiControl* Sender, std::string Text, std::function<void()> Call);
// "Message": "OK" makes Call.
void Tell(const TGuiForm* Sender, std::string Text, std::function<void()> Call);
void Tell(const TGuiControl* Sender, std::string Text, std::function<void()> Call);
// "Input", taking only characters of Kind: "OK" makes Call, which reads Input->InputText.
void Prompt(const TGuiForm* Sender, std::string Text, TTextKind Kind, std::function<void()> Call);
void Prompt(const TGuiControl* Sender, std::string Text, TTextKind Kind,
            std::function<void()> Call);

// The call Sender->Method, or none when either is null (Sender a form or control class).
template <class T>
std::function<void()> BindDialogCall(T* Sender, void (T::*Method)()) {
  static_assert(std::is_base_of_v<TGuiForm, T> || std::is_base_of_v<TGuiControl, T>,
                "the sender is a form or a control");
  if (!Sender || !Method) return {};
  return [Sender, Method] { (Sender->*Method)(); };
}

// The same three with the bound method Sender->Method as the call (Sender a form or control
// class).
template <class T>
void Ask(T* Sender, std::string Text, void (T::*Method)()) {
  Ask(Sender, std::move(Text), BindDialogCall(Sender, Method));
}
template <class T>
void Tell(T* Sender, std::string Text, void (T::*Method)()) {
  Tell(Sender, std::move(Text), BindDialogCall(Sender, Method));
}
template <class T>
void Prompt(T* Sender, std::string Text, TTextKind Kind, void (T::*Method)()) {
  Prompt(Sender, std::move(Text), Kind, BindDialogCall(Sender, Method));
}
