// EngineGui.h -- the GUI core: forms and their controls, modal dialogs, animated transitions
// between forms, the cursor, and the per-frame routing of mouse and keys to one of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "EngineClasses.h"
#include "Utils.h"

class TGui;
class TGuiForm;
class TSprite;
// Defined by EngineGuiButtons.h; the core reaches buttons only through TGuiControl::AsButton and
// TGuiControl::GroupSelected.
class TGuiControlButton;

// -- Layers ---------------------------------------------------------------------------------------
// Depths of everything a form shows: the form's layer plus each control's Z (plus small offsets
// for the parts of a control). Dialogs are drawn above transitions, transitions above forms.
constexpr std::int32_t FormLayer = 0;
constexpr std::int32_t TransitionLayer = 1000000;
constexpr std::int32_t DialogLayer = 2000000;

// The design space every control is laid out in: 1280 x 800 units, origin at the screen's centre.
constexpr float DesignWidth = 1280.0f;
constexpr float DesignHeight = 800.0f;

// -- Cursor ---------------------------------------------------------------------------------------

// An object that follows the mouse pointer and adds effects at it (the pointer itself is the
// system's). Owned by the GUI once registered with AddCursor.
class TGuiCursor : public TContainerItem {
 public:
  explicit TGuiCursor(std::string CursorName);
  ~TGuiCursor() override;

  bool Shown = false;            // the pointer is inside the window and the cursor shows
  TVector Position{0.0f, 0.0f};  // the pointer in the design space

  // Param is the registering TGui.
  void OnInsert(TContainer& Into, void* Param) override;
  // The GUI stops using a cursor that leaves it; a current one is hidden first.
  void OnRemove(TContainer& From) override;

  // Sets Shown.
  virtual void Show();
  // Clears Shown.
  virtual void Hide();
  // Called once a frame while shown.
  virtual void Draw() = 0;

  // Position := the pointer of Input in the design space; then Show when the pointer is inside
  // the window and the cursor is hidden, Hide when it is outside and the cursor is shown.
  void UpdatePosition();

 private:
  TGui* Owner = nullptr;
};

// -- Transitions ----------------------------------------------------------------------------------

// The steps of a transition; each step's call is repeated once a frame until it returns true.
enum class TTransitionState : std::uint8_t {
  CoverBegin = 0,    // calls CoverBegin
  Covering = 1,      // calls Covering
  CoverEnd = 2,      // calls CoverEnd
  Midpoint = 3,      // the screen is covered: the GUI swaps the forms in the frame it is reached
  UncoverBegin = 4,  // calls UncoverBegin
  Uncovering = 5,    // calls Uncovering
  UncoverEnd = 6,    // calls UncoverEnd
  Done = 7,          // the GUI finishes and drops the transition in the frame it is reached
};

// An animation that covers the screen, lets the GUI swap forms under it and uncovers it again.
// Owned by the GUI once registered with AddTransition.
class TGuiTransition : public TContainerItem {
 public:
  explicit TGuiTransition(std::string TransitionName);
  ~TGuiTransition() override;

  TTransitionState State = TTransitionState::CoverBegin;
  std::int32_t Layer = 0;  // the depth its visuals use, set by Begin

  // Param is the registering TGui.
  void OnInsert(TContainer& Into, void* Param) override;
  // A running transition that leaves the GUI is finished and dropped (with its next form).
  void OnRemove(TContainer& From) override;

  // The GUI that owns the transition, or nullptr.
  TGui* Owner() const { return OwnerGui; }

  // Creates the visuals.
  virtual void Start() = 0;
  // Releases the visuals; called once for every Start.
  virtual void Finish() = 0;
  // The six steps; each returns true when it is done.
  virtual bool CoverBegin() = 0;
  virtual bool Covering() = 0;
  virtual bool CoverEnd() = 0;
  virtual bool UncoverBegin() = 0;
  virtual bool Uncovering() = 0;
  virtual bool UncoverEnd() = 0;

  // State := CoverBegin, Layer := Depth, then Start.
  void Begin(std::int32_t Depth);
  // One frame: the current state's step, moving to the next state when it returns true (at most
  // one state a frame); the midpoint moves on without a call, Done stays.
  void Advance();

 private:
  TGui* OwnerGui = nullptr;
};

// -- Controls -------------------------------------------------------------------------------------

// Something a form shows: while shown it owns sprites from the renderer's pool and texts from the
// font system's pool, and copies its state into them in Refresh when it is dirty. Owned by its
// form once added with AddControl. Fields may be read freely; change them through the setters so
// that the sprites follow.
//
// Subclasses: Show calls the inherited Show first and then takes sprites and texts; Hide gives
// them back first and calls the inherited Hide last; Refresh copies the state into them.
class TGuiControl : public TContainerItem {
 public:
  // Left, Top, Width and Height: the bounding box in the 1280 x 800 design space, measured from
  // its top-left corner.
  TGuiControl(std::string ControlName, std::int32_t Z, float Left, float Top, float Width,
              float Height);
  // Removes the timeline phases the control owns.
  ~TGuiControl() override;

  TGuiForm* Form = nullptr;      // the owning form, set when it is added
  bool Shown = false;            // owns its sprites and texts now
  bool Hot = false;              // the pointer is over it
  bool Interactive = false;      // takes part in hit testing
  bool Visible = true;           // wants to be shown while its form is shown
  std::int32_t Z = 0;            // depth within the form (may be negative)
  TVector Position{0.0f, 0.0f};  // centre, relative to the form's origin
  TVector Size{0.0f, 0.0f};      // width and height
  float Scale = 1.0f;            // multiplies the form's scale
  float Alpha = 1.0f;            // opacity 0..1, multiplies the form's
  TColor Color = 0;              // 0xRRGGBB
  std::string Texture;           // texture name; "" for none
  int Frame = 0;                 // segment of Texture
  std::string Caption;           // the text, when CaptionId is 0
  int CaptionId = 0;             // a text id of StringTable, 0 for none
  bool Dirty = false;            // the sprites must be brought up to date at the end of the frame

  // Param is the form the control is added to (Form := it).
  void OnInsert(TContainer& Into, void* Param) override;
  // A control leaving its form is hidden (its sprites go back), stops being hot, the GUI's dialog
  // sender and the form's recommended or shortcut control. Form := nullptr.
  void OnRemove(TContainer& From) override;

  // -- Derived values (a control without a form is placed as by a form at the origin) ------------
  // Form.Layer + Z.
  std::int32_t GetLayer() const;
  // Form.Origin + Position x Form.Scale.
  TVector GetScreenPosition() const;
  // Form.Scale x Scale.
  float GetScale() const;
  // Form.Alpha x Alpha.
  float GetAlpha() const;
  // StringTable[CaptionId] when CaptionId is a text id, else Caption.
  const std::string& GetCaption() const;

  // Show when not shown, Visible, and the form is visible.
  void ShowIfVisible();
  // Hide when shown.
  void HideIfShown();
  // Dirty := true, only while shown.
  void Invalidate();
  // Refresh and Dirty := false, when dirty and shown.
  void RefreshIfDirty();

  // -- Setters: each stores the value and invalidates only when it changed ----------------------
  // The bounding box as in the constructor; always invalidates.
  void SetBounds(float Left, float Top, float Width, float Height);
  void SetPosition(TVector Value);
  void SetScale(float Value);
  void SetAlpha(float Value);
  void SetColor(TColor Value);
  void SetTexture(std::string_view Value);
  void SetFrame(int Value);
  // Also CaptionId := 0.
  void SetCaption(std::string_view Value);
  // Also clears Caption.
  void SetCaptionId(int Value);
  // Stores without invalidating (hit testing reads it next frame).
  void SetInteractive(bool Value);
  // On a change: stores it, then ShowIfVisible or HideIfShown.
  void SetVisible(bool Value);

  // -- Behaviour ---------------------------------------------------------------------------------
  // The box test: Point lies in the box centred on GetScreenPosition with half-extents
  // Size x GetScale / 2, edges included.
  virtual bool HitTest(TVector Point) const;
  // Shown := true, then Invalidate.
  virtual void Show();
  // Shown := false, Dirty := false.
  virtual void Hide();
  // Hot := true.
  virtual void MouseEnter();
  // Hot := false.
  virtual void MouseLeave();
  // Once a frame, shown or not; nothing here.
  virtual void Update() {}
  // Copies the state into the sprites; nothing here.
  virtual void Refresh() {}
  // The primary button went down over the control; nothing here.
  virtual void MouseDown() {}
  // The primary button went up over the control; nothing here.
  virtual void MouseUp() {}
  // Pressed and released over the control, or its shortcut key; nothing here.
  virtual void Click() {}
  // The pointer arrived: show the control's hint. Here: clears the form's hint.
  virtual void ShowHint();

  // -- Button hooks ------------------------------------------------------------------------------
  // The core knows buttons only by these two virtuals, so the button class can live in its own
  // header (EngineGuiButtons.h): TGuiControlButton returns itself from AsButton, and its
  // GroupSelected does SetDown(Name == Selected) when its Group equals Group.

  // This control as a button, or nullptr: FindButton answers through it.
  virtual TGuiControlButton* AsButton() { return nullptr; }
  // Called by the form's SelectInGroup(Selected, Group) on every control. Nothing here.
  virtual void GroupSelected(std::string_view Selected, std::string_view Group) {
    (void)Selected, (void)Group;
  }

 protected:
  // Copies the control's look into Sprite: position, size (Size), scale, colour with the alpha
  // byte of GetAlpha, texture and frame. The sprite's setters skip unchanged values.
  void CopyToSprite(TSprite& Sprite) const;
};

// -- Hints ----------------------------------------------------------------------------------------

// What shows a form's hint text after a delay. Owned by its form (TGuiForm::HintDisplay).
class TGuiHintDisplay {
 public:
  TGuiHintDisplay() = default;
  // Removes its pending "HintDelay" phase.
  virtual ~TGuiHintDisplay();
  TGuiHintDisplay(const TGuiHintDisplay&) = delete;
  TGuiHintDisplay& operator=(const TGuiHintDisplay&) = delete;

  float Delay = 0.5f;    // seconds between SetHint and the text showing
  bool Visible = false;  // a hint shows
  std::string Text;      // the hint shown last

  // Text := Value, Visible := true.
  virtual void ShowText(const std::string& Value);
  // Visible := false.
  virtual void Hide();
};

// -- Forms ----------------------------------------------------------------------------------------

// A screen: a named set of controls built once in the constructor and shown and hidden as a
// whole. Owned by the GUI once registered with AddForm (or AddDialog).
class TGuiForm : public TContainerItem {
 public:
  explicit TGuiForm(std::string FormName);
  // Frees the controls, removes the timeline phases the form owns.
  ~TGuiForm() override;

  bool Visible = false;                          // shown
  bool Active = false;                           // the input target
  std::int32_t Layer = 0;                        // set by Open
  TVector Origin{0.0f, 0.0f};                    // added to every control position
  float Scale = 1.0f;                            // multiplies every control position and scale
  float Alpha = 1.0f;                            // multiplies every control's opacity
  TContainer Controls;                           // owned, in the order they were added
  TGuiControl* Recommended = nullptr;            // where the tutorial arrow points, or nullptr
  int RecommendedDirection = 0;                  // 0..3
  TGuiControl* EscapeControl = nullptr;          // clicked by Escape
  TGuiControl* EnterControl = nullptr;           // clicked by Enter or Space
  TGuiControl* HelpControl = nullptr;            // clicked by F1 or H
  TGuiControl* PauseControl = nullptr;           // clicked by Pause
  std::unique_ptr<TGuiHintDisplay> HintDisplay;  // owned; none by default

  // Param is the registering TGui.
  void OnInsert(TContainer& Into, void* Param) override;
  // A form leaving the GUI is closed, and the GUI forgets it wherever it referred to it (current
  // form or dialog, next form, input target, hot control, the dialog request's sender, itself or
  // one of its controls).
  void OnRemove(TContainer& From) override;

  // The GUI that owns the form, or nullptr.
  TGui* Owner() const { return OwnerGui; }

  // Layer := Depth, then Show.
  void Open(std::int32_t Depth);
  // Deactivates the form (through its GUI, so a hot control of it is left), then Hide.
  void Close();

  // Visible := true, then ShowIfVisible on every control.
  virtual void Show();
  // HideIfShown on every control, then Visible := false.
  virtual void Hide();
  // Active := true.
  virtual void Activate();
  // Active := false.
  virtual void Deactivate();
  // Once a frame: Update on every control, shown or not, in order.
  virtual void Update();
  // At the end of the frame: RefreshIfDirty on every control.
  virtual void Refresh();

  // Adds Control last (its Form := this form) and returns it; a null control is ignored (and
  // nullptr returned).
  template <class T>
  T* AddControl(std::unique_ptr<T> Control) {
    static_assert(std::is_base_of_v<TGuiControl, T>, "a form holds controls");
    return Controls.Insert(std::move(Control), this, TInsertMode::Back);
  }
  // The control of that name, or nullptr.
  TGuiControl* FindControl(std::string_view Name);
  // The control of that name when it is a button, else nullptr.
  TGuiControlButton* FindButton(std::string_view Name);
  // Every button of Group gets Down: true for the one named Selected, false for the others. An
  // empty Group does nothing.
  void SelectInGroup(std::string_view Selected, std::string_view Group);
  // Invalidate on every control.
  void InvalidateAll();
  // Stores Value and invalidates every control, when it changed.
  void SetAlpha(float Value);
  // Recommended := the control of that name (nullptr for none), RecommendedDirection := Direction
  // kept within 0..3.
  void SetRecommended(std::string_view Name, int Direction);
  // The shown, interactive control with the highest Z whose HitTest takes Point (among equal Z
  // the one added last), or nullptr.
  TGuiControl* ControlAt(TVector Point);
  // With a HintDisplay: drops its pending hint, hides a visible one, and for a non-empty Text
  // shows Text after the display's Delay (a timeline phase "HintDelay" owned by the display).
  // Without one it does nothing.
  void SetHint(std::string_view Text);

 private:
  TGui* OwnerGui = nullptr;
};

// A modal form that fades in and out. Owned by the GUI once registered with AddDialog.
class TGuiDialog : public TGuiForm {
 public:
  // ShowTime and HideTime: the fades' lengths in seconds.
  TGuiDialog(std::string DialogName, float ShowTime, float HideTime);
  ~TGuiDialog() override;

  float ShowTime;      // seconds of fading in
  float HideTime;      // seconds of fading out
  bool Ready = false;  // takes input (set once the fade-in has ended)

  // Does nothing while visible. Otherwise Open(Depth), AnimateShow, and Ready := true after
  // ShowTime (a timeline phase owned by the dialog).
  void OpenAnimated(std::int32_t Depth);
  // Does nothing while hidden, and an animated close does nothing while one is under way.
  // Otherwise Ready := false, a fade-in still running is dropped, AnimateHide; then Immediate:
  // every phase of the dialog is removed and it closes now; else it closes after HideTime (a
  // timeline phase owned by the dialog).
  void CloseAnimated(bool Immediate);

  // Fades Alpha from 0 to 1 over ShowTime (a timeline phase "Show" owned by the dialog).
  virtual void AnimateShow();
  // Fades Alpha from 1 to 0 over HideTime (a timeline phase owned by the dialog).
  virtual void AnimateHide();

 private:
  bool Closing = false;  // an animated close is under way
};

// -- Dialog requests ------------------------------------------------------------------------------

// What the generic question, message and input dialogs show and call. A screen sets it together
// with opening one of them, and clears it before opening dialogs that do not use it; it keeps its
// values until then. Held by the GUI (TGui::DialogRequest); the call is the request's own.
struct TDialogRequest {
  std::string Text;                        // the question or message
  const TContainerItem* Sender = nullptr;  // the form or control the call acts on, or nullptr
  std::function<void()> Call;              // made when the player confirms, while Sender is set
};

// -- The GUI --------------------------------------------------------------------------------------

// The root of the GUI: owns every cursor, dialog, transition and form, switches between forms and
// dialogs, and routes input to one of them each frame. Nothing is ever dangling here: an item
// removed from (or freed with) its container is forgotten by the GUI wherever it was used.
class TGui {
  // Declared before the containers, so that it outlives them: their items forget themselves as
  // its sender while they are freed.
  TDialogRequest Request;

 public:
  TGui();
  // Frees the forms, transitions, dialogs and cursors, in that order.
  ~TGui();
  TGui(const TGui&) = delete;
  TGui& operator=(const TGui&) = delete;

  // The registered items, newest first. Register through the Add operations below, which tell the
  // items their GUI; removing an item from here frees it safely.
  TContainer Cursors;
  TContainer Dialogs;
  TContainer Transitions;
  TContainer Forms;

  // Register an item (first in its container) and return it; the GUI owns it from now on. A name
  // registered before is replaced: the earlier item is removed (closed, forgotten and freed).
  // A null item is ignored and nullptr returned.
  template <class T>
  T* AddCursor(std::unique_ptr<T> Item) {
    static_assert(std::is_base_of_v<TGuiCursor, T>);
    return static_cast<T*>(AddItem(Cursors, std::move(Item)));
  }
  template <class T>
  T* AddDialog(std::unique_ptr<T> Item) {
    static_assert(std::is_base_of_v<TGuiDialog, T>);
    return static_cast<T*>(AddItem(Dialogs, std::move(Item)));
  }
  template <class T>
  T* AddTransition(std::unique_ptr<T> Item) {
    static_assert(std::is_base_of_v<TGuiTransition, T>);
    return static_cast<T*>(AddItem(Transitions, std::move(Item)));
  }
  template <class T>
  T* AddForm(std::unique_ptr<T> Item) {
    static_assert(std::is_base_of_v<TGuiForm, T>);
    return static_cast<T*>(AddItem(Forms, std::move(Item)));
  }

  // "" hides the cursor. The current cursor's name does nothing. Otherwise the current cursor is
  // hidden, the cursor of that name (or none) becomes current and takes the pointer's position.
  void SetCursor(std::string_view Name);
  // Hides the current cursor and leaves none current.
  void HideCursor();
  // Closes the current dialog at once; then opens the dialog of that name (none for "" or an
  // unknown name) at DialogLayer with its fade-in.
  void ShowDialog(std::string_view Name);
  // Starts the current dialog's fade-out; it stays current (taking the input from the form below)
  // until it has hidden.
  void CloseDialog();
  // CloseForm, then opens the form of that name (none for "" or an unknown name) at FormLayer.
  void ShowForm(std::string_view Name);
  // Finishes a running transition. Returns nullptr when TransitionName names none (the current
  // form stays). Otherwise begins that transition at TransitionLayer with the form of FormName
  // (nullptr for none) to show at its midpoint, and returns it.
  TGuiTransition* StartTransition(std::string_view FormName, std::string_view TransitionName);
  // Finishes and drops a running transition, closes the current form; no form is current or next.
  void CloseForm();
  // Once a frame, after Input and Timer: chooses the input target, routes the pointer, the
  // primary button and the shortcut keys to it, then updates the dialog, the transition and the
  // form, draws the cursor and refreshes the dialog and the form.
  void Update();
  // When Form is the input target: its hot control is left, its hint cleared, it gets Deactivate
  // and there is no input target. Otherwise nothing.
  void DeactivateForm(TGuiForm& Form);

  // The cursor following the pointer, or nullptr.
  TGuiCursor* Cursor() const { return CurrentCursor; }
  // The current dialog, or nullptr; it stays current while it fades out.
  TGuiDialog* Dialog() const { return CurrentDialog; }
  // The running transition, or nullptr.
  TGuiTransition* Transition() const { return CurrentTransition; }
  // The current form, or nullptr.
  TGuiForm* Form() const { return CurrentForm; }
  // The form the running transition shows at its midpoint, or nullptr.
  TGuiForm* NextForm() const { return PendingForm; }
  // The form or dialog that takes input, or nullptr.
  TGuiForm* ActiveForm() const { return InputForm; }
  // The control under the pointer, or nullptr.
  TGuiControl* HotControl() const { return Hot; }
  // The primary button went down over HotControl and has not been released or moved off since.
  bool Pressed() const { return ButtonPressed; }

  // -- The dialog request ------------------------------------------------------------------------
  // The request the generic dialogs show and answer.
  const TDialogRequest& DialogRequest() const { return Request; }
  // Text only: no sender and no call.
  void SetDialogRequest(std::string Text);
  // Text, and Call on behalf of Sender: a form or dialog of this GUI, or a control of one. Removing
  // the sender from the GUI (or freeing it) drops the sender and the call, so a call never reaches
  // a freed sender. A null sender, or one of no GUI or another, is refused: no sender, no call.
  void SetDialogRequest(std::string Text, const TGuiForm* Sender, std::function<void()> Call);
  void SetDialogRequest(std::string Text, const TGuiControl* Sender, std::function<void()> Call);
  // The bound method Sender->Method (Sender a form or control class); a null method sets the text
  // only.
  template <class T>
  void SetDialogRequest(std::string Text, T* Sender, void (T::*Method)()) {
    static_assert(std::is_base_of_v<TGuiForm, T> || std::is_base_of_v<TGuiControl, T>,
                  "the sender is a form or a control");
    if (!Sender || !Method) {
      SetDialogRequest(std::move(Text));
      return;
    }
    SetDialogRequest(std::move(Text), Sender,
                     std::function<void()>([Sender, Method] { (Sender->*Method)(); }));
  }
  // Empties the text and drops the sender and the call.
  void ClearDialogRequest();
  // Makes the call when it and the sender are set; true when it ran. The call may set a new
  // request.
  bool RunDialogRequest();

 private:
  friend class TGuiCursor;
  friend class TGuiTransition;
  friend class TGuiForm;
  friend class TGuiControl;
  TGuiCursor* CurrentCursor = nullptr;
  TGuiDialog* CurrentDialog = nullptr;
  TGuiTransition* CurrentTransition = nullptr;
  TGuiForm* CurrentForm = nullptr;
  TGuiForm* PendingForm = nullptr;
  TGuiForm* InputForm = nullptr;
  TGuiControl* Hot = nullptr;
  bool ButtonPressed = false;

  TContainerItem* AddItem(TContainer& Into, std::unique_ptr<TContainerItem> Item);
  void Leave();  // the hot control gets MouseLeave; none is hot or pressed
  void ChooseInputTarget();
  void TrackPointer();
  void RouteButton();
  void RouteShortcuts();
  void AdvanceTransition();
  // Called by the items' OnRemove: every reference to them is dropped.
  void ForgetCursor(TGuiCursor& Item);
  void ForgetTransition(TGuiTransition& Item);
  void ForgetForm(TGuiForm& Item);
  void ForgetControl(TGuiControl& Item);
  // Drops the request's sender and call when Item is the sender.
  void ForgetDialogSender(const TContainerItem& Item);
  // Request := Text, Sender (an item of this GUI, or nullptr) and Call (kept only with a sender).
  void SetOwnDialogRequest(std::string Text, const TContainerItem* Sender,
                           std::function<void()> Call);
};

// The GUI of the running game: the shell creates it after the profile list and frees it first.
extern std::unique_ptr<TGui> Gui;
