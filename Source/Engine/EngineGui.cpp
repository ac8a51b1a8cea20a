// EngineGui.cpp -- the GUI core: forms, controls, dialogs, transitions, the cursor and the frame.
#include "EngineGui.h"

#include <utility>

#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTimer.h"
#include "Languages.h"
#include "Register.h"

// Implements the GUI that one TGui runs: it owns cursors, dialogs, transitions and forms in
// containers and hands itself to each as the insert parameter, so every item knows its owner. Each
// item's OnRemove calls the matching Forget method, which clears every raw pointer the GUI keeps
// to it (current, next, input, hot, dialog sender). Each frame Update picks the input target,
// tracks the hot control, routes the button and shortcut keys, advances a running transition
// (which swaps forms at its midpoint), and ends by refreshing dirty controls. Timed effects
// (dialog fades, readiness, delayed close, delayed hints) are timeline phases owned by the object
// they call back into, removed in its destructor.
std::unique_ptr<TGui> Gui;

namespace {

// Names of the dialog's own timeline phases.
constexpr std::string_view kShowPhase = "Show";
constexpr std::string_view kReadyPhase = "Ready";
constexpr std::string_view kHidePhase = "Hide";
constexpr std::string_view kClosePhase = "Close";
// The hint phase is owned by the hint display, not the dialog; SetHint removes it by this name
// before adding another, so a display has at most one pending hint.
constexpr std::string_view kHintPhase = "HintDelay";

// The phases of an object that is going away, while the timer still exists.
void RemovePhases(const void* Owner) {
  // Every owner type calls this from its destructor, so no phase that calls back into the object
  // can run after it is freed.
  if (Timer) Timer->RemoveOwner(Owner);
}

}  // namespace

// ---- Cursor -------------------------------------------------------------------------------------

TGuiCursor::TGuiCursor(std::string CursorName) {
  Name = std::move(CursorName);
}

TGuiCursor::~TGuiCursor() {
  RemovePhases(this);
}

// AddItem inserts with the GUI itself as Param, so this cast yields the registering TGui.
void TGuiCursor::OnInsert(TContainer&, void* Param) {
  Owner = static_cast<TGui*>(Param);
}

void TGuiCursor::OnRemove(TContainer& From) {
  // ForgetCursor hides the cursor only when it is the current one; Owner is then cleared so a
  // later removal cannot call back into the GUI again.
  if (Owner) Owner->ForgetCursor(*this);
  Owner = nullptr;
  TContainerItem::OnRemove(From);
}

void TGuiCursor::Show() {
  Shown = true;
}

void TGuiCursor::Hide() {
  Shown = false;
}

void TGuiCursor::UpdatePosition() {
  if (!Input) return;
  // The view's height is its width over the aspect; an unknown aspect counts as the design's.
  const float Aspect = Register.Aspect > 0.0f ? Register.Aspect : DesignWidth / DesignHeight;
  // Worked case with ViewWidth 1280 and the default aspect 1280/800 = 1.6: MouseX 0.75 gives X =
  // 0.25 * 1280 = 320, and MouseY 0.25 gives Y = -0.25 * 1280 / 1.6 = -200.
  Position = {(Input->MouseX() - 0.5f) * Register.ViewWidth,
              (Input->MouseY() - 0.5f) * Register.ViewWidth / Aspect};
  if (Input->MouseInside()) {
    if (!Shown) Show();
  } else if (Shown) {
    Hide();
  }
}

// ---- Transitions --------------------------------------------------------------------------------

TGuiTransition::TGuiTransition(std::string TransitionName) {
  Name = std::move(TransitionName);
}

TGuiTransition::~TGuiTransition() {
  RemovePhases(this);
}

void TGuiTransition::OnInsert(TContainer&, void* Param) {
  OwnerGui = static_cast<TGui*>(Param);
}

void TGuiTransition::OnRemove(TContainer& From) {
  if (OwnerGui) OwnerGui->ForgetTransition(*this);
  OwnerGui = nullptr;
  TContainerItem::OnRemove(From);
}

void TGuiTransition::Begin(std::int32_t Depth) {
  State = TTransitionState::CoverBegin;
  // Begin resets State, so a transition used before starts again from CoverBegin; the GUI pairs
  // this Start with exactly one Finish.
  Layer = Depth;
  Start();
}

void TGuiTransition::Advance() {
  using S = TTransitionState;
  const S Before = State;
  bool Done = false;
  // The enum values run 0..7 without gaps, so adding one below gives the next step; Done returns
  // first, so the state never goes past 7. Midpoint is left one frame after it was reached,
  // without any call.
  switch (Before) {
    case S::CoverBegin:
      Done = CoverBegin();
      break;
    case S::Covering:
      Done = Covering();
      break;
    case S::CoverEnd:
      Done = CoverEnd();
      break;
    case S::Midpoint:
      Done = true;
      break;
    case S::UncoverBegin:
      Done = UncoverBegin();
      break;
    case S::Uncovering:
      Done = Uncovering();
      break;
    case S::UncoverEnd:
      Done = UncoverEnd();
      break;
    case S::Done:
      return;
  }
  // A step that began the transition again has set its own state.
  if (Done && State == Before) State = static_cast<S>(static_cast<std::uint8_t>(Before) + 1);
}

// ---- Controls -----------------------------------------------------------------------------------

TGuiControl::TGuiControl(std::string ControlName, std::int32_t ControlZ, float Left, float Top,
                         float Width, float Height)
    : Z(ControlZ) {
  Name = std::move(ControlName);
  // The control is not yet shown, so this Invalidate does not set Dirty; Show invalidates it
  // later.
  SetBounds(Left, Top, Width, Height);
}

TGuiControl::~TGuiControl() {
  RemovePhases(this);
}

void TGuiControl::OnInsert(TContainer&, void* Param) {
  Form = static_cast<TGuiForm*>(Param);
}

void TGuiControl::OnRemove(TContainer& From) {
  if (Form) {
    if (TGui* Owner = Form->Owner()) Owner->ForgetControl(*this);
    // Each shortcut and the tutorial pointer are raw pointers into the form, so any that point at
    // this control are cleared before it goes.
    for (TGuiControl** Reference : {&Form->Recommended, &Form->EscapeControl, &Form->EnterControl,
                                    &Form->HelpControl, &Form->PauseControl})
      if (*Reference == this) *Reference = nullptr;
  }
  // Its sprites and texts go back to their pools while the control can still reach its form.
  HideIfShown();
  Form = nullptr;
  TContainerItem::OnRemove(From);
}

std::int32_t TGuiControl::GetLayer() const {
  return Form ? Form->Layer + Z : Z;
}

TVector TGuiControl::GetScreenPosition() const {
  if (!Form) return Position;
  // Worked case: Origin (100, 50), Scale 2 and Position (10, -5) give (100 + 20, 50 - 10) = (120,
  // 40).
  return {Form->Origin.X + Position.X * Form->Scale, Form->Origin.Y + Position.Y * Form->Scale};
}

float TGuiControl::GetScale() const {
  return Form ? Form->Scale * Scale : Scale;
}

float TGuiControl::GetAlpha() const {
  return Form ? Form->Alpha * Alpha : Alpha;
}

const std::string& TGuiControl::GetCaption() const {
  // Ids outside 1..kStringCount-1, including negative ones, fall back to Caption rather than
  // indexing the table.
  if (CaptionId > 0 && CaptionId < kStringCount) return StringTable[CaptionId];
  return Caption;
}

void TGuiControl::ShowIfVisible() {
  // Both flags are needed: a control set visible on a hidden form stays unshown until the form's
  // Show reaches it.
  if (!Shown && Visible && Form && Form->Visible) Show();
}

void TGuiControl::HideIfShown() {
  if (Shown) Hide();
}

void TGuiControl::Invalidate() {
  // A hidden control owns no sprites, so nothing is marked; Show invalidates it and the first
  // Refresh copies its whole state.
  if (Shown) Dirty = true;
}

void TGuiControl::RefreshIfDirty() {
  // Refresh runs at most once per frame per control, however many setters changed it.
  if (!Dirty || !Shown) return;
  Refresh();
  Dirty = false;
}

void TGuiControl::SetBounds(float Left, float Top, float Width, float Height) {
  // The box's top-left becomes a centre relative to the design centre: Left 0, Top 0, Width 200,
  // Height 100 give (-640 + 100, -400 + 50) = (-540, -350).
  Position = {Left - DesignWidth / 2 + Width / 2, Top - DesignHeight / 2 + Height / 2};
  Size = {Width, Height};
  Invalidate();
}

void TGuiControl::SetPosition(TVector Value) {
  if (Value.X == Position.X && Value.Y == Position.Y) return;
  Position = Value;
  Invalidate();
}

void TGuiControl::SetScale(float Value) {
  if (Value == Scale) return;
  Scale = Value;
  Invalidate();
}

void TGuiControl::SetAlpha(float Value) {
  if (Value == Alpha) return;
  Alpha = Value;
  Invalidate();
}

void TGuiControl::SetColor(TColor Value) {
  if (Value == Color) return;
  Color = Value;
  Invalidate();
}

void TGuiControl::SetTexture(std::string_view Value) {
  if (Value == Texture) return;
  Texture.assign(Value);
  Invalidate();
}

void TGuiControl::SetFrame(int Value) {
  if (Value == Frame) return;
  Frame = Value;
  Invalidate();
}

void TGuiControl::SetCaption(std::string_view Value) {
  // When a CaptionId was set, the same text still counts as a change, because it replaces the id.
  if (CaptionId == 0 && Value == Caption) return;
  Caption.assign(Value);
  CaptionId = 0;
  Invalidate();
}

void TGuiControl::SetCaptionId(int Value) {
  // Skips only when the id is the same and no literal caption remains to be cleared.
  if (CaptionId == Value && Caption.empty()) return;
  CaptionId = Value;
  Caption.clear();
  Invalidate();
}

void TGuiControl::SetInteractive(bool Value) {
  Interactive = Value;
}

void TGuiControl::SetVisible(bool Value) {
  if (Value == Visible) return;
  Visible = Value;
  if (Value)
    ShowIfVisible();
  else
    HideIfShown();
}

bool TGuiControl::HitTest(TVector Point) const {
  const TVector Centre = GetScreenPosition();
  const float Scaled = GetScale();
  const float HalfWidth = Size.X * Scaled / 2;
  // Worked case: Size (100, 40) at scale 1.5 gives half-extents 75 and 30, so with the centre at
  // the origin the edge point (75, 0) hits.
  const float HalfHeight = Size.Y * Scaled / 2;
  return Point.X >= Centre.X - HalfWidth && Point.X <= Centre.X + HalfWidth &&
         Point.Y >= Centre.Y - HalfHeight && Point.Y <= Centre.Y + HalfHeight;
}

void TGuiControl::Show() {
  Shown = true;
  Invalidate();
}

void TGuiControl::Hide() {
  Shown = false;
  Dirty = false;
}

void TGuiControl::MouseEnter() {
  Hot = true;
}

void TGuiControl::MouseLeave() {
  Hot = false;
}

void TGuiControl::ShowHint() {
  // An empty text makes SetHint drop a pending hint and hide a visible one, without scheduling a
  // new one.
  if (Form) Form->SetHint({});
}

void TGuiControl::CopyToSprite(TSprite& Sprite) const {
  Sprite.SetPosition(GetScreenPosition());
  Sprite.SetSize(Size);
  Sprite.SetScale(GetScale());
  // The top byte comes from the combined alpha and the low 24 bits from Color; with Color 0x102030
  // and an alpha byte of 0x80 the sprite gets 0x80102030.
  Sprite.SetColor(AlphaByte(GetAlpha()) << 24 | (Color & 0xFFFFFF));
  Sprite.SetTexture(std::string_view(Texture));
  Sprite.SetSegment(Frame);
}

// ---- Hints --------------------------------------------------------------------------------------

TGuiHintDisplay::~TGuiHintDisplay() {
  RemovePhases(this);
}

void TGuiHintDisplay::ShowText(const std::string& Value) {
  Text = Value;
  Visible = true;
}

void TGuiHintDisplay::Hide() {
  Visible = false;
}

// ---- Forms --------------------------------------------------------------------------------------

TGuiForm::TGuiForm(std::string FormName) {
  Name = std::move(FormName);
}

TGuiForm::~TGuiForm() {
  // The controls hide and forget themselves while the form they refer to is still whole.
  Controls.Clear();
  RemovePhases(this);
}

void TGuiForm::OnInsert(TContainer&, void* Param) {
  OwnerGui = static_cast<TGui*>(Param);
}

void TGuiForm::OnRemove(TContainer& From) {
  // ForgetForm closes a visible form and clears every GUI reference to it before the base removal
  // runs.
  if (OwnerGui) OwnerGui->ForgetForm(*this);
  OwnerGui = nullptr;
  TContainerItem::OnRemove(From);
}

void TGuiForm::Open(std::int32_t Depth) {
  Layer = Depth;
  Show();
}

void TGuiForm::Close() {
  // Through the GUI, deactivation also leaves a hot control of this form and clears its hint; a
  // form with no GUI only clears its own flag.
  if (OwnerGui)
    OwnerGui->DeactivateForm(*this);
  else if (Active)
    Deactivate();
  Hide();
}

void TGuiForm::Show() {
  // Visible must be set before the loop, because ShowIfVisible checks the form's Visible.
  Visible = true;
  for (TContainerWalker Walker(Controls); Walker.HasCurrent(); Walker.MoveNext())
    if (TGuiControl* Control = Walker.CurrentAs<TGuiControl>()) Control->ShowIfVisible();
}

void TGuiForm::Hide() {
  for (TContainerWalker Walker(Controls); Walker.HasCurrent(); Walker.MoveNext())
    if (TGuiControl* Control = Walker.CurrentAs<TGuiControl>()) Control->HideIfShown();
  Visible = false;
}

void TGuiForm::Activate() {
  Active = true;
}

void TGuiForm::Deactivate() {
  Active = false;
}

void TGuiForm::Update() {
  for (TContainerWalker Walker(Controls); Walker.HasCurrent(); Walker.MoveNext())
    if (TGuiControl* Control = Walker.CurrentAs<TGuiControl>()) Control->Update();
}

void TGuiForm::Refresh() {
  for (TContainerWalker Walker(Controls); Walker.HasCurrent(); Walker.MoveNext())
    if (TGuiControl* Control = Walker.CurrentAs<TGuiControl>()) Control->RefreshIfDirty();
}

TGuiControl* TGuiForm::FindControl(std::string_view Name) {
  return Controls.FindAs<TGuiControl>(Name);
}

TGuiControlButton* TGuiForm::FindButton(std::string_view Name) {
  TGuiControl* Control = FindControl(Name);
  return Control ? Control->AsButton() : nullptr;
}

void TGuiForm::SelectInGroup(std::string_view Selected, std::string_view Group) {
  // An empty group name is refused here, so buttons without a group are never set by it.
  if (Group.empty()) return;
  for (TContainerWalker Walker(Controls); Walker.HasCurrent(); Walker.MoveNext())
    if (TGuiControl* Control = Walker.CurrentAs<TGuiControl>())
      Control->GroupSelected(Selected, Group);
}

void TGuiForm::InvalidateAll() {
  // The static cast assumes every item is a control, as AddControl ensures for what it adds.
  for (TContainerItem* Item = Controls.First(); Item; Item = Item->Next())
    static_cast<TGuiControl*>(Item)->Invalidate();
}

void TGuiForm::SetAlpha(float Value) {
  if (Value == Alpha) return;
  Alpha = Value;
  InvalidateAll();
}

void TGuiForm::SetRecommended(std::string_view Name, int Direction) {
  Recommended = FindControl(Name);
  // Out-of-range directions are kept in range, not refused: 5 becomes 3 and -1 becomes 0.
  RecommendedDirection = Clamp(Direction, 0, 3);
}

TGuiControl* TGuiForm::ControlAt(TVector Point) {
  TGuiControl* Kept = nullptr;
  for (TContainerItem* Item = Controls.First(); Item; Item = Item->Next()) {
    auto* Control = static_cast<TGuiControl*>(Item);
    // Controls are walked in the order they were added, and >= lets a later control with equal Z
    // replace an earlier one: of two overlapping controls at Z 2, the second one added wins.
    if (Control->Shown && Control->Interactive && (!Kept || Control->Z >= Kept->Z) &&
        Control->HitTest(Point))
      Kept = Control;
  }
  return Kept;
}

void TGuiForm::SetHint(std::string_view Text) {
  TGuiHintDisplay* Display = HintDisplay.get();
  if (!Display) return;
  // Dropping the pending phase first means a quick move across several controls shows only the
  // last hint, after a full Delay.
  if (Timer) Timer->RemoveNamed(Display, kHintPhase);
  if (Display->Visible) Display->Hide();
  if (Text.empty() || !Timer) return;
  // The callback captures the display; its destructor removes this phase, so the callback never
  // runs after the display is gone.
  Timer->Add(std::make_unique<TPhaseSetString>(
      Display, false, std::string(kHintPhase), Display->Delay, std::string(Text),
      [Display](const std::string& Hint) { Display->ShowText(Hint); }));
}

// ---- Dialogs ------------------------------------------------------------------------------------

TGuiDialog::TGuiDialog(std::string DialogName, float DialogShowTime, float DialogHideTime)
    : TGuiForm(std::move(DialogName)), ShowTime(DialogShowTime), HideTime(DialogHideTime) {}

TGuiDialog::~TGuiDialog() {
  // Its phases call back into the dialog part of the object, which is going first.
  RemovePhases(this);
}

void TGuiDialog::OpenAnimated(std::int32_t Depth) {
  if (Visible) return;
  // Both flags are reset, so a dialog reopened after an immediate close starts clean.
  Ready = false;
  Closing = false;
  Open(Depth);
  if (!Timer) {
    Ready = true;
    return;
  }
  AnimateShow();
  // This phase lasts as long as the fade-in, so the dialog takes input only once it is fully
  // shown.
  Timer->Add(std::make_unique<TPhaseSetBoolean>(this, false, std::string(kReadyPhase), ShowTime,
                                                true, [this](bool Value) { Ready = Value; }));
}

void TGuiDialog::CloseAnimated(bool Immediate) {
  if (!Visible) return;
  // A second animated close would restart the fade and close the dialog twice.
  if (Closing && !Immediate) return;
  Ready = false;
  if (Timer) {
    // A fade-in still running would make the closing dialog ready again.
    Timer->RemoveNamed(this, kShowPhase);
    Timer->RemoveNamed(this, kReadyPhase);
  }
  AnimateHide();
  // The fade-out just added is removed again by RemovePhases, so an immediate close hides the
  // dialog at once.
  if (Immediate || !Timer) {
    RemovePhases(this);
    Closing = false;
    Close();
    return;
  }
  Closing = true;
  // The close waits exactly HideTime, the length of the fade-out started above.
  Timer->Add(std::make_unique<TPhaseCall>(this, false, std::string(kClosePhase), HideTime, [this] {
    Closing = false;
    Close();
  }));
}

void TGuiDialog::AnimateShow() {
  if (!Timer) return;
  Timer->Add(std::make_unique<TPhaseLerpSingle>(this, false, std::string(kShowPhase), ShowTime,
                                                0.0f, 1.0f, [this](float V) { SetAlpha(V); }));
}

void TGuiDialog::AnimateHide() {
  if (!Timer) return;
  Timer->Add(std::make_unique<TPhaseLerpSingle>(this, false, std::string(kHidePhase), HideTime,
                                                1.0f, 0.0f, [this](float V) { SetAlpha(V); }));
}

// ---- The GUI ------------------------------------------------------------------------------------

TGui::TGui() = default;

TGui::~TGui() {
  // Emptied in the body, while every member of the GUI is still alive, so removals that call back
  // into it find whole state.
  Forms.Clear();
  Transitions.Clear();
  Dialogs.Clear();
  Cursors.Clear();
}

TContainerItem* TGui::AddItem(TContainer& Into, std::unique_ptr<TContainerItem> Item) {
  if (!Item) return nullptr;
  // Removing the earlier item runs its OnRemove, so the GUI forgets it before the newcomer takes
  // its name.
  if (TContainerItem* Earlier = Into.Find(Item->Name)) Earlier->Remove();
  return Into.Insert(std::move(Item), this, TInsertMode::Front);
}

void TGui::SetCursor(std::string_view Name) {
  if (Name.empty()) {
    HideCursor();
    return;
  }
  if (CurrentCursor && CurrentCursor->Name == Name) return;
  if (CurrentCursor && CurrentCursor->Shown) CurrentCursor->Hide();
  // An unknown name leaves no cursor current, with the old one already hidden.
  CurrentCursor = Cursors.FindAs<TGuiCursor>(Name);
  if (CurrentCursor) CurrentCursor->UpdatePosition();
}

void TGui::HideCursor() {
  TGuiCursor* Old = CurrentCursor;
  CurrentCursor = nullptr;
  if (Old && Old->Shown) Old->Hide();
}

void TGui::ShowDialog(std::string_view Name) {
  if (TGuiDialog* Old = CurrentDialog) {
    CurrentDialog = nullptr;
    // CurrentDialog is cleared first, so the old dialog is no longer current while it closes.
    // Showing the current dialog's own name closes it at once and then reopens it with a fresh
    // fade-in, since it is no longer visible.
    Old->CloseAnimated(true);
  }
  CurrentDialog = Dialogs.FindAs<TGuiDialog>(Name);
  if (CurrentDialog) CurrentDialog->OpenAnimated(DialogLayer);
}

void TGui::CloseDialog() {
  // The dialog stays current while it fades; Update drops it once it is no longer visible.
  if (CurrentDialog) CurrentDialog->CloseAnimated(false);
}

void TGui::ShowForm(std::string_view Name) {
  CloseForm();
  CurrentForm = Forms.FindAs<TGuiForm>(Name);
  if (CurrentForm) CurrentForm->Open(FormLayer);
}

TGuiTransition* TGui::StartTransition(std::string_view FormName, std::string_view TransitionName) {
  if (TGuiTransition* Running = CurrentTransition) {
    CurrentTransition = nullptr;
    // Finishing the running transition first keeps each Start paired with one Finish.
    Running->Finish();
  }
  TGuiTransition* Found = Transitions.FindAs<TGuiTransition>(TransitionName);
  // Without a transition there is no midpoint to show a next form at.
  PendingForm = Found ? Forms.FindAs<TGuiForm>(FormName) : nullptr;
  if (!Found) return nullptr;
  CurrentTransition = Found;
  Found->Begin(TransitionLayer);
  return Found;
}

void TGui::CloseForm() {
  if (TGuiTransition* Running = CurrentTransition) {
    CurrentTransition = nullptr;
    Running->Finish();
  }
  PendingForm = nullptr;
  if (TGuiForm* Old = CurrentForm) {
    CurrentForm = nullptr;
    Old->Close();
  }
}

void TGui::DeactivateForm(TGuiForm& Target) {
  // Only the input target is ever deactivated here; for any other form this does nothing, even if
  // its Active flag is set.
  if (&Target != InputForm) return;
  if (Hot && Hot->Form == &Target) Leave();
  Target.SetHint({});
  Target.Deactivate();
  InputForm = nullptr;
}

void TGui::Leave() {
  TGuiControl* Old = Hot;
  // Hot is cleared before MouseLeave, so a MouseLeave that removes its control does not make
  // ForgetControl leave it a second time.
  Hot = nullptr;
  ButtonPressed = false;
  if (Old) Old->MouseLeave();
}

void TGui::Update() {
  // A dialog that has faded out is no longer current.
  if (CurrentDialog && !CurrentDialog->Visible) CurrentDialog = nullptr;
  // The input target is chosen first, so the hot control below is always looked up in the form
  // that takes input this frame.
  ChooseInputTarget();
  TrackPointer();
  RouteButton();
  RouteShortcuts();
  if (CurrentDialog) CurrentDialog->Update();
  // A form swapped in at the midpoint is opened before the form update below, so it updates in the
  // same frame.
  AdvanceTransition();
  if (CurrentForm) CurrentForm->Update();
  if (CurrentCursor && CurrentCursor->Shown) CurrentCursor->Draw();
  // The dialog first: it is updated first too.
  if (CurrentDialog) CurrentDialog->Refresh();
  // The refreshes come after all updates, so the state each control copies into its sprites is
  // final for the frame.
  if (CurrentForm) CurrentForm->Refresh();
}

void TGui::ChooseInputTarget() {
  // A dialog takes the input from the form below once it is ready; a transition takes it from
  // the form until it has ended.
  TGuiForm* Target = nullptr;
  // While a dialog fades in or out it is not Ready, so the target is null and neither the dialog
  // nor the form below gets input.
  if (CurrentDialog)
    Target = CurrentDialog->Ready ? CurrentDialog : nullptr;
  else if (!CurrentTransition)
    Target = CurrentForm;
  // Switching targets always deactivates the old one first, which leaves its hot control and
  // clears its hint.
  if (Target == InputForm) return;
  if (InputForm) DeactivateForm(*InputForm);
  if (Target) {
    InputForm = Target;
    Target->Activate();
  }
}

void TGui::TrackPointer() {
  TGuiControl* Candidate = nullptr;
  if (TGuiCursor* Pointer = CurrentCursor) {
    Pointer->UpdatePosition();
    // Without a cursor there is never a candidate, so the hot control is left.
    if (InputForm && Input && Input->MouseInside())
      Candidate = InputForm->ControlAt(Pointer->Position);
  }
  if (Candidate == Hot) return;
  Leave();
  if (Candidate) {
    Hot = Candidate;
    Candidate->MouseEnter();
    // MouseEnter may have removed the control or changed Hot; then no hint is shown.
    if (Hot == Candidate) Candidate->ShowHint();
  } else if (InputForm) {
    // With the pointer over no control, the target's pending or visible hint is cleared.
    InputForm->SetHint({});
  }
}

void TGui::RouteButton() {
  if (!Hot || !Input) return;
  TGuiControl* Control = Hot;
  const bool Down = Input->MouseDown();
  const bool WasDown = Input->MouseWasDown();
  // Only edges count: a press over one control sets ButtonPressed, and moving off it calls Leave,
  // which clears it; a release over another control then gives MouseUp but no Click.
  if (Down && !WasDown) {
    ButtonPressed = true;
    Control->MouseDown();
  } else if (!Down && WasDown) {
    Control->MouseUp();
    // MouseUp may have taken the control away (closing its form): then there is no click.
    if (Hot == Control && ButtonPressed) {
      ButtonPressed = false;
      Control->Click();
    }
  }
}

void TGui::RouteShortcuts() {
  if (!Input) return;
  struct TShortcut {
    bool (TInput::*Pressed)() const;
    TGuiControl* TGuiForm::*Control;
  };
  // Each entry pairs a key test of Input with a shortcut pointer of the form, so one loop serves
  // all four keys; several keys in one frame may each click.
  static constexpr TShortcut Shortcuts[] = {
      {&TInput::EscapePressed, &TGuiForm::EscapeControl},
      {&TInput::ConfirmPressed, &TGuiForm::EnterControl},
      {&TInput::HelpPressed, &TGuiForm::HelpControl},
      {&TInput::PausePressed, &TGuiForm::PauseControl},
  };
  for (const TShortcut& Shortcut : Shortcuts) {
    // A click may have closed the target: each key asks again.
    if (!InputForm || !((*Input).*Shortcut.Pressed)()) continue;
    TGuiControl* Control = InputForm->*Shortcut.Control;
    // Only an interactive control that wants to be visible is clicked; a null shortcut does
    // nothing.
    if (Control && Control->Interactive && Control->Visible) Control->Click();
  }
}

void TGui::AdvanceTransition() {
  TGuiTransition* Running = CurrentTransition;
  if (!Running) return;
  // Advance may call into a Click or form change; the check below detects that the transition was
  // replaced or finished meanwhile.
  Running->Advance();
  // The step may have started another transition or closed the form, which settled everything.
  if (CurrentTransition != Running) return;
  if (Running->State == TTransitionState::Done) {
    CurrentTransition = nullptr;
    Running->Finish();
  } else if (Running->State == TTransitionState::Midpoint) {
    // Just reached: the next advance leaves the midpoint without a call.
    TGuiForm* Next = PendingForm;
    // Worked sequence: in the frame CoverEnd returns true the state becomes Midpoint, the old form
    // is closed and the pending one opened here; the next frame moves on to UncoverBegin.
    PendingForm = nullptr;
    if (TGuiForm* Old = CurrentForm) {
      CurrentForm = nullptr;
      Old->Close();
    }
    CurrentForm = Next;
    if (Next) Next->Open(FormLayer);
  }
}

void TGui::ForgetCursor(TGuiCursor& Item) {
  // Hiding clears CurrentCursor as well, so no pointer to the removed cursor remains.
  if (CurrentCursor == &Item) HideCursor();
}

void TGui::ForgetTransition(TGuiTransition& Item) {
  // A transition that is not running owns no visuals, so there is nothing to finish.
  if (CurrentTransition != &Item) return;
  CurrentTransition = nullptr;
  PendingForm = nullptr;
  Item.Finish();
}

void TGui::ForgetForm(TGuiForm& Item) {
  // A form being freed closes itself first (giving back its sprites and leaving the input).
  if (Item.Visible)
    Item.Close();
  else
    DeactivateForm(Item);
  // DeactivateForm leaves a hot control only when the form was the input target; this catches a
  // hot control of a form that was not.
  if (Hot && Hot->Form == &Item) Leave();
  if (InputForm == &Item) InputForm = nullptr;
  if (CurrentForm == &Item) CurrentForm = nullptr;
  if (PendingForm == &Item) PendingForm = nullptr;
  // Dialogs are forms too, so a removed dialog reaches here and is dropped as the current dialog.
  if (CurrentDialog == &Item) CurrentDialog = nullptr;
  // The form's controls are freed after it has left: a sender among them is forgotten now.
  if (Request.Sender == &Item || (Request.Sender && Request.Sender->Container() == &Item.Controls))
    ForgetDialogSender(*Request.Sender);
}

void TGui::ForgetControl(TGuiControl& Item) {
  if (Hot == &Item) Leave();
  ForgetDialogSender(Item);
}

void TGui::ForgetDialogSender(const TContainerItem& Item) {
  // Only the sender and the call are dropped; the text stays for the dialog showing it.
  if (Request.Sender != &Item) return;
  Request.Sender = nullptr;
  Request.Call = nullptr;
}

// ---- The dialog request -------------------------------------------------------------------------

void TGui::SetDialogRequest(std::string Text) {
  SetOwnDialogRequest(std::move(Text), nullptr, nullptr);
}

void TGui::SetDialogRequest(std::string Text, const TGuiForm* Sender, std::function<void()> Call) {
  // A form of another GUI, or of none, is passed on as no sender, so its call is dropped too.
  SetOwnDialogRequest(std::move(Text), Sender && Sender->Owner() == this ? Sender : nullptr,
                      std::move(Call));
}

void TGui::SetDialogRequest(std::string Text, const TGuiControl* Sender,
                            std::function<void()> Call) {
  // A control belongs to this GUI only through its form, so a control outside any form is refused.
  const bool Ours = Sender && Sender->Form && Sender->Form->Owner() == this;
  SetOwnDialogRequest(std::move(Text), Ours ? Sender : nullptr, std::move(Call));
}

void TGui::SetOwnDialogRequest(std::string Text, const TContainerItem* Sender,
                               std::function<void()> Call) {
  // Only an item of this GUI tells it when it goes, so a call is kept only with such a sender.
  Request.Text = std::move(Text);
  Request.Sender = Sender;
  // Without a sender nothing would tell the GUI when the call's target goes away, so such a call
  // is discarded.
  Request.Call = Sender ? std::move(Call) : nullptr;
}

void TGui::ClearDialogRequest() {
  // The one-argument overload passes no sender, so the call is dropped along with the text.
  SetDialogRequest(std::string());
}

bool TGui::RunDialogRequest() {
  // Both are checked, since a sender may be kept with an empty call, and a request with no sender
  // never keeps one.
  if (!Request.Sender || !Request.Call) return false;
  // A copy: the call may set a new request, which would free the one running.
  const std::function<void()> Call = Request.Call;
  Call();
  return true;
}
