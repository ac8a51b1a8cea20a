// Dialogs/MessageDialogs.cpp -- the query, message and input dialogs on their shared panel.
#include "Dialogs/MessageDialogs.h"

#include <memory>
#include <string_view>
#include <utility>

#include "EngineInput.h"
#include "EngineTexts.h"
#include "Languages.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

constexpr float kCaptionZoom = 0.9375f;
// The caption's box: the whole panel above the buttons, or above the text-entry box.
constexpr float kFullCaptionHeight = 180;
// The input caption ends at 270 + 90 = 360, just above the text-entry box at 370; the full caption
// ends at 270 + 180 = 450, above the buttons at 465.
constexpr float kInputCaptionHeight = 90;
// The buttons' row.
constexpr float kButtonTop = 465;
// The side buttons sit 110 units either side of the middle one at 540: 430 on the left and 650 on
// the right.
constexpr float kLeftButton = 430;
constexpr float kRightButton = 650;
constexpr float kMiddleButton = 540;

}  // namespace

// ---- The shared panel ---------------------------------------------------------------------------

TGuiDialogPrompt::TGuiDialogPrompt(std::string DialogName, float CaptionHeight,
                                   int CaptionAlignment)
    : TGuiDialog(std::move(DialogName), FadeTime, FadeTime) {
  // A half-transparent veil over the screen below (taller than the layout, for taller windows),
  // and the panel.
  AddControl(std::make_unique<TGuiControlPicture>("", -2000, 0, -112, 1280, 1024, "Blank", 0))
      ->SetAlpha(0.5f);
  // The panel spans 310..970 across and 250..550 down; the caption sits 20 units inside it on each
  // side, from 330 to 950.
  AddControl(std::make_unique<TGuiControlPicture>("", -1000, 310, 250, 660, 300, "Dialog66", 0));
  Caption = AddControl(std::make_unique<TGuiControlLabel>(
      "Caption", 0, 330, 270, 620, CaptionHeight, sidNone, kCaptionZoom, CaptionAlignment, kWhite));
}

void TGuiDialogPrompt::Show() {
  // Counted before the form's Show, so an Answer whose callback reopens this dialog finds a
  // different count from the one it noted.
  ++Openings;
  TGuiDialog::Show();
  const TGui* Root = Owner();
  Caption->SetCaption(Root ? Root->DialogRequest().Text : std::string());
}

void TGuiDialogPrompt::Answer(bool Confirmed) {
  if (!Ready) return;
  TGui* Root = Owner();
  if (!Root) return;
  // Noted before the call: if the call shows this dialog again, Openings grows and the new
  // question is not closed below.
  const unsigned Opening = Openings;
  if (Confirmed) Root->RunDialogRequest();
  // The call may have opened a dialog of its own (which closed this one at once), or this one
  // again for a new question: that one is left open.
  if (Root->Dialog() == this && Openings == Opening) Root->CloseDialog();
}

// ---- Query --------------------------------------------------------------------------------------

TGuiDialogQuery::TGuiDialogQuery()
    : TGuiDialogPrompt(std::string(ScreenName::Query), kFullCaptionHeight, kAlignCentre) {
  // Both buttons share one handler; ButtonClick tells them apart by name.
  const TClickHandler Handler = ClickHandler(this, &TGuiDialogQuery::ButtonClick);
  EnterControl = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Yes", 0, kLeftButton, kButtonTop, Handler, sidButtonYes, TBumpStyle::Narrow));
  EscapeControl = AddControl(std::make_unique<TGuiControlButtonBump>(
      "No", 0, kRightButton, kButtonTop, Handler, sidButtonNo, TBumpStyle::Narrow));
}

void TGuiDialogQuery::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind != ClickPress) return;
  if (Sender.Name == "Yes")
    Answer(true);
  else if (Sender.Name == "No")
    Answer(false);
}

// ---- Message ------------------------------------------------------------------------------------

TGuiDialogMessage::TGuiDialogMessage()
    : TGuiDialogPrompt(std::string(ScreenName::Message), kFullCaptionHeight, kAlignCentre) {
  TGuiControlButtonBump* Ok = AddControl(std::make_unique<TGuiControlButtonBump>(
      "OK", 0, kMiddleButton, kButtonTop, ClickHandler(this, &TGuiDialogMessage::ButtonClick),
      sidButtonOK, TBumpStyle::Narrow));
  // The one button answers Enter and Escape alike, so Escape also confirms and makes the request's
  // call.
  EnterControl = Ok;
  EscapeControl = Ok;
}

void TGuiDialogMessage::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind == ClickPress && Sender.Name == "OK") Answer(true);
}

// ---- Input --------------------------------------------------------------------------------------

TGuiDialogInput::TGuiDialogInput()
    : TGuiDialogPrompt(std::string(ScreenName::Input), kInputCaptionHeight, kAlignBottomCentre) {
  AddControl(std::make_unique<TGuiControlInput>("", 0, 490, 370));
  // No EscapeControl is set here: Update reads Escape from the input service and answers without
  // the call.
  EnterControl = AddControl(std::make_unique<TGuiControlButtonBump>(
      "OK", 0, kMiddleButton, kButtonTop, ClickHandler(this, &TGuiDialogInput::ButtonClick),
      sidButtonOK, TBumpStyle::Narrow));
}

void TGuiDialogInput::Show() {
  // Reset on every opening, before the form's Show, so a narrowed kind from an earlier question
  // does not carry over; Request narrows it again after ShowDialog, and Activate then hands it to
  // the input service.
  Kind = TTextKind::Text;
  TGuiDialogPrompt::Show();
}

void TGuiDialogInput::Hide() {
  // Only a shown dialog can have started the text entry.
  if (Visible && Input) Input->EndTextInput();
  TGuiDialogPrompt::Hide();
}

void TGuiDialogInput::Activate() {
  TGuiDialogPrompt::Activate();
  if (Input) Input->BeginTextInput(MaxTyped, Kind);
}

void TGuiDialogInput::Update() {
  TGuiDialogPrompt::Update();
  // A second Escape seen during the fade-out is dropped by Answer's Ready check.
  if (Input && Input->EscapePressed()) Answer(false);
}

// The parameter is ClickKind, not Kind, so that it does not hide the member Kind.
void TGuiDialogInput::ButtonClick(TGuiControl& Sender, TClickKind ClickKind) {
  if (ClickKind == ClickPress && Sender.Name == "OK") Answer(true);
}

// ---- Asking the player --------------------------------------------------------------------------

namespace {

TGui* GuiOf(const TGuiForm* Sender) {
  return Sender ? Sender->Owner() : nullptr;
}

TGui* GuiOf(const TGuiControl* Sender) {
  // A control that sits on no form yields no GUI.
  return Sender && Sender->Form ? Sender->Form->Owner() : nullptr;
}

// Sets Root's request and opens the dialog Name there; the input dialog takes Kind.
template <class TSender>
void Request(const TSender* Sender, std::string Text, std::function<void()> Call,
             std::string_view Name, TTextKind Kind = TTextKind::Text) {
  TGui* Root = GuiOf(Sender);
  if (!Root) return;
  // With no call the request holds only the text and no sender, so confirming only closes the
  // dialog.
  if (Call)
    Root->SetDialogRequest(std::move(Text), Sender, std::move(Call));
  else
    Root->SetDialogRequest(std::move(Text));
  // The dialog is shown before its kind is set, because TGuiDialogInput::Show resets Kind to Text.
  Root->ShowDialog(Name);
  // Query and Message take no kind, so Kind is ignored for them.
  if (Name != ScreenName::Input) return;
  // The cast is null when the GUI's current dialog is not the input dialog, and then no kind is
  // set.
  if (auto* Asking = dynamic_cast<TGuiDialogInput*>(Root->Dialog())) Asking->SetKind(Kind);
}

}  // namespace

void Ask(const TGuiForm* Sender, std::string Text, std::function<void()> Call) {
  Request(Sender, std::move(Text), std::move(Call), ScreenName::Query);
}

void Ask(const TGuiControl* Sender, std::string Text, std::function<void()> Call) {
  Request(Sender, std::move(Text), std::move(Call), ScreenName::Query);
}

void Tell(const TGuiForm* Sender, std::string Text, std::function<void()> Call) {
  Request(Sender, std::move(Text), std::move(Call), ScreenName::Message);
}

void Tell(const TGuiControl* Sender, std::string Text, std::function<void()> Call) {
  Request(Sender, std::move(Text), std::move(Call), ScreenName::Message);
}

// Prompt passes Kind on; Ask and Tell leave Request's default, which their dialogs ignore.
void Prompt(const TGuiForm* Sender, std::string Text, TTextKind Kind, std::function<void()> Call) {
  Request(Sender, std::move(Text), std::move(Call), ScreenName::Input, Kind);
}

void Prompt(const TGuiControl* Sender, std::string Text, TTextKind Kind,
            std::function<void()> Call) {
  Request(Sender, std::move(Text), std::move(Call), ScreenName::Input, Kind);
}
