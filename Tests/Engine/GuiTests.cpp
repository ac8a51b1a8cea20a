// GuiTests.cpp -- the GUI core on the Null platform, driven frame by frame: hit testing and the
// mouse, shortcut keys, dialogs fading in and out, transitions and the forms they swap, the order
// of a frame, control visuals taken from and given back to the pools, registration, and nothing
// left dangling when a control, form, dialog, transition or cursor goes away.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "EngineGui.h"
#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTestSupport.h"
#include "EngineTexts.h"
#include "EngineTimer.h"
#include "Game.h"
#include "Languages.h"
#include "NullPlatform.h"
#include "Players.h"
#include "Register.h"

namespace {

using Platform::TKey;
using TEvents = std::vector<std::string>;

// ---- Test doubles: each records "Name:Call" into a shared list
// -----------------------------------

class TTestControl : public TGuiControl {
 public:
  // The bounds are given in window pixels from the top-left. The control starts interactive, so
  // hit tests and shortcuts consider it.
  TTestControl(TEvents& EventLog, std::string ControlName, std::int32_t ControlZ, float Left,
               float Top, float Width, float Height)
      : TGuiControl(std::move(ControlName), ControlZ, Left, Top, Width, Height), Log(EventLog) {
    Interactive = true;
  }
  // Logged so tests can see exactly when the GUI deletes a control.
  ~TTestControl() override { Note("Freed"); }

  int Updates = 0;    // per frame: counted, not recorded
  int Refreshes = 0;  // likewise
  // Counted by Confirm, the member the dialog-request tests pass as the call.
  int Confirmed = 0;
  std::function<void()> OnMouseUp;
  std::function<void()> OnClick;
  std::string Hint;  // what ShowHint asks the form to show; "" keeps the base behaviour

  // Show logs after the base call and Hide logs before it, so a control's log entries sit inside
  // its form's Show and Hide entries.
  void Show() override {
    TGuiControl::Show();
    Note("Show");
  }
  void Hide() override {
    Note("Hide");
    TGuiControl::Hide();
  }
  void MouseEnter() override {
    TGuiControl::MouseEnter();
    Note("Enter");
  }
  void MouseLeave() override {
    TGuiControl::MouseLeave();
    Note("Leave");
  }
  void Update() override { ++Updates; }
  void Refresh() override { ++Refreshes; }
  void MouseDown() override { Note("Down"); }
  // Logs first, then runs the hook. Several tests use the hook to free the control from inside its
  // own MouseUp.
  void MouseUp() override {
    Note("Up");
    // A copy: the call may free this control, and the function with it.
    if (const std::function<void()> Call = OnMouseUp) Call();
  }
  void Click() override {
    Note("Click");
    if (OnClick) OnClick();
  }
  // With a hint set, the text goes to the form's SetHint in place of the base behaviour.
  void ShowHint() override {
    if (Hint.empty())
      TGuiControl::ShowHint();
    else
      Form->SetHint(Hint);
  }
  // Logs group then selection, for example "Group Speed Button" when Button is selected in the
  // group Speed.
  void GroupSelected(std::string_view Selected, std::string_view Group) override {
    Note(("Group " + std::string(Group) + " " + std::string(Selected)).c_str());
  }
  void Confirm() { ++Confirmed; }

 protected:
  TEvents& Log;
  // Each entry is "Name:Call", which Of and Only pick apart.
  void Note(const char* What) { Log.push_back(Name + ":" + What); }
};

// A control that shows one sprite and one text (its caption), as the real controls do.
class TVisualControl : public TTestControl {
 public:
  using TTestControl::TTestControl;
  // Both are taken from the shared pools on Show and given back on Hide, so they are non-null only
  // while the control is shown.
  TSprite* Sprite = nullptr;
  TText* Text = nullptr;

  void Show() override {
    TTestControl::Show();
    // The sprite sits at the control's layer and the text one layer above it.
    Sprite = Renderer->AddSprite(GetLayer());
    Texts->CreateText(Text, GetLayer() + 1, 4, 1.0f, Size);
  }
  void Hide() override {
    // Gives the text and sprite back to their pools. The sprite pointer is cleared because the
    // pooled sprite may be handed to someone else.
    Texts->FreeText(Text);
    Sprite->Remove();
    Sprite = nullptr;
    TTestControl::Hide();
  }
  void Refresh() override {
    TTestControl::Refresh();
    // Needs the sprite taken in Show, so Refresh must only run on a shown control.
    CopyToSprite(*Sprite);
    Text->SetText(GetCaption());
    Text->SetPosition(GetScreenPosition());
    Text->SetAlpha(GetAlpha());
  }
};

// Forms and dialogs that record their operations.
template <class Base>
class TRecorded : public Base {
 public:
  // All arguments after the log go to the base, for example the two fade values a dialog takes.
  template <class... TArgs>
  explicit TRecorded(TEvents& EventLog, TArgs&&... Args)
      : Base(std::forward<TArgs>(Args)...), Log(EventLog) {}
  ~TRecorded() override { Note("Freed"); }

  int Confirmed = 0;
  void Confirm() { ++Confirmed; }

  // Show logs before the base call and Hide after it, so in a form's log its controls' Show and
  // Hide entries fall between.
  void Show() override {
    Note("Show");
    Base::Show();
  }
  void Hide() override {
    Base::Hide();
    Note("Hide");
  }
  void Activate() override {
    Base::Activate();
    Note("Activate");
  }
  void Deactivate() override {
    Base::Deactivate();
    Note("Deactivate");
  }
  // Logged before the base so the form's entry precedes anything its controls do in the same call.
  void Update() override {
    Note("Update");
    Base::Update();
  }
  void Refresh() override {
    Note("Refresh");
    Base::Refresh();
  }

 protected:
  TEvents& Log;
  // this-> is needed because Name belongs to a dependent base class.
  void Note(const char* What) { Log.push_back(this->Name + ":" + What); }
};

using TTestForm = TRecorded<TGuiForm>;
using TTestDialog = TRecorded<TGuiDialog>;

class TTestTransition : public TGuiTransition {
 public:
  TTestTransition(TEvents& EventLog, std::string TransitionName)
      : TGuiTransition(std::move(TransitionName)), Log(EventLog) {}
  ~TTestTransition() override { Note("Freed"); }

  int CallsPerStep = 1;  // calls each step takes before it returns true

  void Start() override { Note("Start"); }
  void Finish() override { Note("Finish"); }
  bool CoverBegin() override { return Step("CoverBegin"); }
  bool Covering() override { return Step("Covering"); }
  bool CoverEnd() override { return Step("CoverEnd"); }
  bool UncoverBegin() override { return Step("UncoverBegin"); }
  bool Uncovering() override { return Step("Uncovering"); }
  bool UncoverEnd() override { return Step("UncoverEnd"); }

 private:
  TEvents& Log;
  int Calls = 0;
  void Note(const char* What) { Log.push_back(Name + ":" + What); }
  // Returns true on every CallsPerStep-th call and resets. With 3, calls one and two return false
  // and the third returns true, so each step lasts three frames.
  bool Step(const char* What) {
    Note(What);
    if (++Calls < CallsPerStep) return false;
    Calls = 0;
    return true;
  }
};

class TTestCursor : public TGuiCursor {
 public:
  TTestCursor(TEvents& EventLog, std::string CursorName)
      : TGuiCursor(std::move(CursorName)), Log(EventLog) {}
  ~TTestCursor() override { Note("Freed"); }
  int Draws = 0;
  void Show() override {
    TGuiCursor::Show();
    Note("Show");
  }
  void Hide() override {
    TGuiCursor::Hide();
    Note("Hide");
  }
  // Counted and logged, so tests can check the cursor is drawn only while shown.
  void Draw() override {
    ++Draws;
    Note("Draw");
  }

 private:
  TEvents& Log;
  void Note(const char* What) { Log.push_back(Name + ":" + What); }
};

class TTestHintDisplay : public TGuiHintDisplay {
 public:
  int Hides = 0;
  // Counts every Hide so tests can see when the core clears a hint.
  void Hide() override {
    ++Hides;
    TGuiHintDisplay::Hide();
  }
};

// A texture of 4 x 4 pixel segments, enough for sprites and one-line texts.
void MakeTexture(const std::string& Name) {
  auto Texture = std::make_unique<TTexture>();
  Texture->Name = Name;
  Texture->Width = Texture->ImageWidth = 64;
  Texture->Height = Texture->ImageHeight = 64;
  Texture->DeviceTexture =
      Renderer->GraphicsDevice().CreateTexture(64, 64, Platform::TTextureFormat::A8R8G8B8);
  int Pitch = 0;
  // Fills all Pitch * 64 bytes of the locked texture, then unlocks it before the texture is used.
  std::memset(Texture->DeviceTexture->Lock(Pitch), 0xFF, static_cast<std::size_t>(Pitch) * 64);
  Texture->DeviceTexture->Unlock();
  // 256 segments laid out in a 16 by 16 grid of 4-pixel cells. Code 17 takes the cell at (4, 4),
  // and code 255 takes (60, 60).
  for (int Code = 0; Code < 256; ++Code)
    Texture->Segments.push_back(Texture->PixelSegment(static_cast<float>(Code % 16 * 4),
                                                      static_cast<float>(Code / 16 * 4), 4, 4));
  // Registered with the renderer by name, so SetTexture and the default font can find it.
  Renderer->Textures.Insert(std::move(Texture), nullptr, TInsertMode::Front);
}

// ---- The fixture: the services the GUI stands on, a window of 1280 x 800 at 60 frames a second -

class GuiTest : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Platform;
  // One log shared by every double in a test, so the order of calls across objects can be checked.
  TEvents Events;

  // The services are made in dependency order: Texts needs the renderer and its font texture, and
  // the GUI comes last.
  void SetUp() override {
    TFreshUserTest::SetUp();
    ErrorLog.Create();
    Register.WindowWidth = Register.DesktopWidth = 1280;
    Register.WindowHeight = Register.DesktopHeight = 800;
    Register.FullScreen = false;
    // Small pools, so leaked sprites or texts show up in the counts.
    Register.SpritePool = 64;
    Register.TextPool = 8;
    Register.TexturesFolder = Home.Path() + "/Textures/";
    Register.BrandingFolder = Home.Path() + "/Branding/";
    Input = std::make_unique<TInput>(Platform);
    Timer = std::make_unique<TTimer>();
    Renderer = std::make_unique<TRenderer>(Platform);
    MakeTexture("DefaultFont");
    MakeTexture("Buttons");
    Texts = std::make_unique<TTexts>(*Renderer);
    Gui = std::make_unique<TGui>();
    // The pointer starts outside the window, so no control is hot until a test moves it.
    PointOutside();
    Input->Activate();
  }
  // Torn down in reverse order, so the GUI goes while the texts and renderer its controls use
  // still exist.
  void TearDown() override {
    Gui.reset();
    Texts.reset();
    Renderer.reset();
    Timer.reset();
    Input.reset();
    TFreshUserTest::TearDown();
  }

  // One frame as the shell runs it.
  void Frame() {
    // The shell's order: input, then the timeline advanced by the frame's time, then the GUI,
    // which sees this frame's input and timeline state.
    Platform.BeginFrame();
    Input->Update();
    Timer->Update(Input->FrameTime());
    Gui->Update();
  }
  void Frames(int Count) {
    for (int I = 0; I < Count; ++I)
      Frame();
  }
  // The pointer at a point of the design space (origin at the centre of the window).
  void PointAt(float X, float Y) { Platform.SetCursor(X + 640, Y + 400); }
  void PointOutside() { Platform.SetCursor(-100, -100); }
  void Hold(TKey Key, bool Down = true) { Platform.SetKey(Key, Down); }
  // Key goes down in one frame and up in the next.
  void Tap(TKey Key) {
    Hold(Key);
    Frame();
    Hold(Key, false);
    Frame();
  }
  // The primary button goes down in one frame and up in the next.
  void ClickMouse() { Tap(TKey::MouseLeft); }

  // The GUI takes ownership. The returned reference stays valid until the GUI frees or replaces
  // the form.
  TTestForm& AddForm(const std::string& Name) {
    return *Gui->AddForm(std::make_unique<TTestForm>(Events, Name));
  }
  TTestDialog& AddDialog(const std::string& Name) {
    // The tests expect such a dialog to be ready about 0.3 s after opening, and to fade out over
    // 17 to 20 frames.
    return *Gui->AddDialog(std::make_unique<TTestDialog>(Events, Name, 0.3f, 0.3f));
  }
  TTestTransition& AddTransition(const std::string& Name) {
    return *Gui->AddTransition(std::make_unique<TTestTransition>(Events, Name));
  }
  TTestCursor& AddCursor(const std::string& Name) {
    return *Gui->AddCursor(std::make_unique<TTestCursor>(Events, Name));
  }
  // An interactive control of 80 x 40 centred on (X, Y).
  template <class T = TTestControl>
  T& AddButton(TGuiForm& Form, const std::string& Name, float X = 0, float Y = 0, int Z = 0) {
    // Converts the centre to window pixels: X = 0, Y = 0 gives Left 600, Top 380, Width 80, Height
    // 40.
    return *Form.AddControl(
        std::make_unique<T>(Events, Name, Z, X + 640 - 40, Y + 400 - 20, 80, 40));
  }
  // A form "Main" with a button "B" in the middle, shown and taking input, with the cursor on.
  TTestForm& MainWithButton() {
    AddCursor("Default");
    Gui->SetCursor("Default");
    TTestForm& Main = AddForm("Main");
    AddButton(Main, "B");
    Gui->ShowForm("Main");
    Frame();
    return Main;
  }

  // The events of one object, without its name.
  TEvents Of(const std::string& Name) const {
    TEvents Found;
    for (const std::string& Event : Events)
      if (Event.rfind(Name + ":", 0) == 0) Found.push_back(Event.substr(Name.size() + 1));
    return Found;
  }
  // The events whose call is one of Calls, in order.
  TEvents Only(std::initializer_list<const char*> Calls) const {
    TEvents Found;
    for (const std::string& Event : Events)
      for (const char* Call : Calls)
        if (Event.size() > std::strlen(Call) &&
            Event.compare(Event.size() - std::strlen(Call), std::string::npos, Call) == 0 &&
            Event[Event.size() - std::strlen(Call) - 1] == ':')
          Found.push_back(Event);
    return Found;
  }
};

// ---- Controls: geometry, derived values, setters
// -------------------------------------------------

TEST_F(GuiTest, BoundsGiveTheCentreInTheDesignSpace) {
  // Design-space centre = pixel centre minus (640, 400). For example 0, 0, 100, 50 centres on
  // pixel (50, 25), which gives (-590, -375); -20, -10, 40, 20 gives (-640, -400).
  struct TCase {
    float Left, Top, Width, Height;
    float X, Y;
  };
  const TCase Cases[] = {{0, 0, 1280, 800, 0, 0},
                         {0, 0, 100, 50, -590, -375},
                         {1180, 750, 100, 50, 590, 375},
                         {600, 380, 81, 41, 0.5f, 0.5f},
                         {-20, -10, 40, 20, -640, -400}};
  TTestForm& Main = AddForm("Main");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Left);
    TTestControl& Control = *Main.AddControl(std::make_unique<TTestControl>(
        Events, "C", 0, Case.Left, Case.Top, Case.Width, Case.Height));
    EXPECT_EQ(Control.Position.X, Case.X);
    EXPECT_EQ(Control.Position.Y, Case.Y);
    EXPECT_EQ(Control.Size.X, Case.Width);
    EXPECT_EQ(Control.Size.Y, Case.Height);
    EXPECT_EQ(Control.Form, &Main);
    EXPECT_TRUE(Control.Visible);
    // A fresh control is visible but not yet shown, hot or dirty, with scale and alpha at 1.
    EXPECT_FALSE(Control.Shown || Control.Hot || Control.Dirty);
    EXPECT_EQ(Control.Scale, 1.0f);
    EXPECT_EQ(Control.Alpha, 1.0f);
    // Removed so the next case can add another control with the same name.
    Control.Remove();
  }
}

TEST_F(GuiTest, DerivedValuesFollowTheForm) {
  TTestForm& Main = AddForm("Main");
  // Centred 10 right of and 20 above the middle, at Z -1000, so its layer is the form's layer
  // minus 1000.
  TTestControl& Control = AddButton(Main, "C", 10, -20, -1000);
  Control.SetScale(2);
  Control.SetAlpha(0.5f);
  Main.Open(TransitionLayer);
  Main.Origin = {100, 50};
  Main.Scale = 0.5f;
  Main.Alpha = 0.5f;
  EXPECT_EQ(Control.GetLayer(), TransitionLayer - 1000);
  // Screen position is the form origin plus the position times the form scale: 100 + 10 × 0.5 =
  // 105 and 50 - 20 × 0.5 = 40. The scale is 2 × 0.5 = 1 and the alpha 0.5 × 0.5 = 0.25.
  EXPECT_EQ(Control.GetScreenPosition().X, 105);
  EXPECT_EQ(Control.GetScreenPosition().Y, 40);
  EXPECT_EQ(Control.GetScale(), 1.0f);
  EXPECT_EQ(Control.GetAlpha(), 0.25f);
  // The box shrinks with the form: half-extents 40 x 20 at scale 1, edges included.
  struct TCase {
    float X, Y;
    bool Hit;
  };
  // Half-extents 40 × 20 around (105, 40) give the box x 65 to 145 and y 20 to 60, edges included.
  // The last four points each lie just outside one edge.
  const TCase Points[] = {{105, 40, true},    {65, 20, true},      {145, 60, true},
                          {64.9f, 40, false}, {145.1f, 40, false}, {105, 19.9f, false},
                          {105, 60.1f, false}};
  for (const TCase& Point : Points) {
    // Folds both coordinates into one number for the trace.
    SCOPED_TRACE(Point.X * 1000 + Point.Y);
    EXPECT_EQ(Control.HitTest({Point.X, Point.Y}), Point.Hit);
  }
}

// Setting a text id clears the own caption and setting a caption clears the id, so only one of
// them is in force.
TEST_F(GuiTest, CaptionIsTheTextOfItsIdOrItsOwnText) {
  StringTable[sidButtonOK] = "OK";
  TTestForm& Main = AddForm("Main");
  TTestControl& Control = AddButton(Main, "C");
  Control.SetCaption("Hello");
  EXPECT_EQ(Control.GetCaption(), "Hello");
  Control.SetCaptionId(sidButtonOK);
  EXPECT_EQ(Control.GetCaption(), "OK");
  EXPECT_EQ(Control.Caption, "");
  Control.SetCaption("Again");
  EXPECT_EQ(Control.CaptionId, 0);
  EXPECT_EQ(Control.GetCaption(), "Again");
  Control.SetCaptionId(kStringCount + 5);  // no such text: nothing, never past the table
  EXPECT_EQ(Control.GetCaption(), "");
  // Emptied so the global table does not carry the text into other tests.
  StringTable[sidButtonOK].clear();
}

TEST_F(GuiTest, SettersInvalidateOnlyWhenTheValueChanges) {
  using TSetter = std::function<void(TGuiControl&)>;
  struct TCase {
    const char* Title;
    TSetter Same;     // sets the value the control has
    TSetter Changed;  // sets another value
  };
  const TCase Cases[] = {
      {"Position", [](TGuiControl& C) { C.SetPosition(C.Position); },
       [](TGuiControl& C) {
         C.SetPosition({C.Position.X, C.Position.Y + 1});
       }},
      {"Scale", [](TGuiControl& C) { C.SetScale(1); }, [](TGuiControl& C) { C.SetScale(2); }},
      {"Alpha", [](TGuiControl& C) { C.SetAlpha(1); }, [](TGuiControl& C) { C.SetAlpha(0.5f); }},
      {"Color", [](TGuiControl& C) { C.SetColor(0); },
       [](TGuiControl& C) { C.SetColor(0xFF0000); }},
      {"Texture", [](TGuiControl& C) { C.SetTexture(""); },
       [](TGuiControl& C) { C.SetTexture("Buttons"); }},
      {"Frame", [](TGuiControl& C) { C.SetFrame(0); }, [](TGuiControl& C) { C.SetFrame(3); }},
      {"Caption", [](TGuiControl& C) { C.SetCaption(""); },
       [](TGuiControl& C) { C.SetCaption("Go"); }},
      {"CaptionId", [](TGuiControl& C) { C.SetCaptionId(0); },
       [](TGuiControl& C) { C.SetCaptionId(sidButtonOK); }},
      {"Bounds always", nullptr, [](TGuiControl& C) { C.SetBounds(600, 380, 80, 40); }},
  };
  TTestForm& Main = AddForm("Main");
  Main.Open(FormLayer);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Title);
    TTestControl& Control = AddButton(Main, "C");
    // Shown and refreshed first, so any dirtiness below comes from the setter alone.
    Control.ShowIfVisible();
    Control.RefreshIfDirty();
    ASSERT_TRUE(Control.Shown);
    ASSERT_FALSE(Control.Dirty);
    // Bounds has no Same case: the Changed call passes the bounds AddButton already gave, and it
    // must still mark the control dirty.
    if (Case.Same) {
      Case.Same(Control);
      EXPECT_FALSE(Control.Dirty);
    }
    Case.Changed(Control);
    EXPECT_TRUE(Control.Dirty);
    Control.RefreshIfDirty();
    EXPECT_FALSE(Control.Dirty);
    // A hidden control keeps the value and never turns dirty.
    Control.HideIfShown();
    Case.Changed(Control);
    EXPECT_FALSE(Control.Dirty);
    Control.Remove();
  }
  // SetInteractive stores without invalidating.
  TTestControl& Control = AddButton(Main, "C");
  Control.ShowIfVisible();
  Control.RefreshIfDirty();
  Control.SetInteractive(false);
  EXPECT_FALSE(Control.Interactive);
  EXPECT_FALSE(Control.Dirty);
}

// Only one Show and one Hide are expected. SetVisible(true) on a shown control does nothing, and a
// control of a closed form stays hidden until the form opens.
TEST_F(GuiTest, SetVisibleShowsAndHidesWithItsForm) {
  TTestForm& Main = AddForm("Main");
  TTestControl& Control = AddButton(Main, "C");
  Control.SetVisible(false);
  Main.Open(FormLayer);
  EXPECT_FALSE(Control.Shown);
  Control.SetVisible(true);
  EXPECT_TRUE(Control.Shown);
  Control.SetVisible(true);
  Control.SetVisible(false);
  EXPECT_FALSE(Control.Shown);
  Main.Close();
  Control.SetVisible(true);  // the form is closed: it waits for the form
  EXPECT_FALSE(Control.Shown);
  EXPECT_EQ(Of("C"), (TEvents{"Show", "Hide"}));
}

// ---- Hit testing and the mouse
// -------------------------------------------------------------------

TEST_F(GuiTest, ControlAtPicksTheHighestZAndAmongEqualZTheLaterOne) {
  struct TCase {
    const char* Title;
    int FirstZ, SecondZ;
    bool SecondShown, SecondInteractive;
    const char* Expected;
  };
  // Both boxes contain (10, 5): First spans x -40 to 40 and Second, shifted by (20, 10), spans x
  // -20 to 60. Hidden or non-interactive controls are skipped.
  const TCase Cases[] = {
      {"equal Z: the later one", 0, 0, true, true, "Second"},
      {"higher Z first", 5, 0, true, true, "First"},
      {"higher Z later", 0, 5, true, true, "Second"},
      {"hidden one hides nothing", 0, 5, false, true, "First"},
      {"non-interactive one hides nothing", 0, 5, true, false, "First"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Title);
    // A new form for each case, owned here and never registered with the GUI.
    auto Main = std::make_unique<TTestForm>(Events, "Main");
    AddButton(*Main, "First", 0, 0, Case.FirstZ);
    TTestControl& Second = AddButton(*Main, "Second", 20, 10, Case.SecondZ);
    Second.Visible = Case.SecondShown;
    Second.Interactive = Case.SecondInteractive;
    Main->Open(FormLayer);
    TGuiControl* Hit = Main->ControlAt({10, 5});
    ASSERT_NE(Hit, nullptr);
    EXPECT_EQ(Hit->Name, Case.Expected);
    EXPECT_EQ(Main->ControlAt({300, 300}), nullptr);
  }
}

// The pointer at x 5 lies in both boxes. The later control of equal Z gets every mouse event, and
// the earlier one only its Show.
TEST_F(GuiTest, OverlappingControlsOfEqualZTheLaterGetsTheClick) {
  AddCursor("Default");
  Gui->SetCursor("Default");
  TTestForm& Main = AddForm("Main");
  AddButton(Main, "Under");
  AddButton(Main, "Over", 10, 0);
  Gui->ShowForm("Main");
  PointAt(5, 0);
  Frame();
  ClickMouse();
  EXPECT_EQ(Of("Over"), (TEvents{"Show", "Enter", "Down", "Up", "Click"}));
  EXPECT_EQ(Of("Under"), (TEvents{"Show"}));
}

TEST_F(GuiTest, AClickIsDownAndUpOnTheSameControl) {
  MainWithButton();
  PointAt(0, 0);
  Frame();
  EXPECT_EQ(Gui->HotControl()->Name, "B");
  EXPECT_TRUE(Gui->HotControl()->Hot);
  Hold(TKey::MouseLeft);
  Frame();
  EXPECT_TRUE(Gui->Pressed());
  // While the button stays down, no further calls reach the control.
  Frames(5);  // held: nothing further
  Hold(TKey::MouseLeft, false);
  Frame();
  EXPECT_FALSE(Gui->Pressed());
  EXPECT_EQ(Of("B"), (TEvents{"Show", "Enter", "Down", "Up", "Click"}));
}

// The press started off the control, so releasing on it gives Up but no Down and no Click.
TEST_F(GuiTest, PressedOutsideAndReleasedOnAControlIsNoClick) {
  MainWithButton();
  PointAt(300, 300);
  Frame();
  Hold(TKey::MouseLeft);
  Frame();
  PointAt(0, 0);
  Frame();
  Hold(TKey::MouseLeft, false);
  Frame();
  EXPECT_EQ(Of("B"), (TEvents{"Show", "Enter", "Up"}));
}

// Leaving while pressed drops the press for good. Coming back gives Enter and the release gives
// Up, but no Click.
TEST_F(GuiTest, PressedLeavingAndComingBackIsNoClick) {
  MainWithButton();
  PointAt(0, 0);
  Frame();
  Hold(TKey::MouseLeft);
  Frame();
  PointAt(300, 300);
  Frame();
  EXPECT_FALSE(Gui->Pressed());
  PointAt(0, 0);
  Frame();
  Hold(TKey::MouseLeft, false);
  Frame();
  EXPECT_EQ(Of("B"), (TEvents{"Show", "Enter", "Down", "Leave", "Enter", "Up"}));
}

// Off the window no control is hot and the cursor hides, yet the form keeps taking input.
TEST_F(GuiTest, PointerOutsideTheWindowMakesNothingHot) {
  TTestForm& Main = MainWithButton();
  PointAt(0, 0);
  Frame();
  PointOutside();
  Frame();
  EXPECT_EQ(Gui->HotControl(), nullptr);
  EXPECT_FALSE(Gui->Cursor()->Shown);
  EXPECT_EQ(Of("B"), (TEvents{"Show", "Enter", "Leave"}));
  EXPECT_TRUE(Main.Active);
}

// With no cursor the mouse reaches no control, but the Escape shortcut still clicks.
TEST_F(GuiTest, WithoutACursorNothingIsHotButShortcutsWork) {
  TTestForm& Main = AddForm("Main");
  TTestControl& Button = AddButton(Main, "B");
  Main.EscapeControl = &Button;
  Gui->ShowForm("Main");
  PointAt(0, 0);
  Frame();
  ClickMouse();
  EXPECT_EQ(Gui->HotControl(), nullptr);
  Tap(TKey::Escape);
  EXPECT_EQ(Of("B"), (TEvents{"Show", "Click"}));
  EXPECT_TRUE(Main.Active);
}

TEST_F(GuiTest, ShortcutsClickOnlyControlsThatAreThereInteractiveAndVisible) {
  struct TCase {
    const char* Title;
    TKey Key;
    // A pointer to the form's shortcut member, so one table covers every slot.
    TGuiControl* TGuiForm::*Slot;
    bool Visible, Interactive;
    bool Clicked;
  };
  const TCase Cases[] = {
      {"Escape", TKey::Escape, &TGuiForm::EscapeControl, true, true, true},
      {"Enter", TKey::Enter, &TGuiForm::EnterControl, true, true, true},
      {"Space", TKey::Space, &TGuiForm::EnterControl, true, true, true},
      {"F1", TKey::F1, &TGuiForm::HelpControl, true, true, true},
      {"H", TKey::H, &TGuiForm::HelpControl, true, true, true},
      {"Pause", TKey::Pause, &TGuiForm::PauseControl, true, true, true},
      {"hidden Escape control", TKey::Escape, &TGuiForm::EscapeControl, false, true, false},
      {"non-interactive", TKey::Escape, &TGuiForm::EscapeControl, true, false, false},
      {"Enter does not click the Escape control", TKey::Enter, &TGuiForm::EscapeControl, true, true,
       false},
  };
  TTestForm& Main = AddForm("Main");
  Gui->ShowForm("Main");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Title);
    Events.clear();
    TTestControl& Button = AddButton(Main, "S");
    Button.SetVisible(Case.Visible);
    Button.Interactive = Case.Interactive;
    // Assigned through the member pointer for this case's slot.
    Main.*Case.Slot = &Button;
    Tap(Case.Key);
    // A click counts only when Click is the last thing logged for the control.
    EXPECT_EQ(Of("S").size() > 0 && Of("S").back() == "Click", Case.Clicked);
    Button.Remove();
    // Removing the control must clear the slot that pointed at it.
    EXPECT_EQ(Main.*Case.Slot, nullptr);
  }
  // With every slot empty, the shortcut has nothing to click.
  Tap(TKey::Escape);  // no shortcut controls at all
}

TEST_F(GuiTest, SeveralShortcutsInOneFrameClickInOrder) {
  TTestForm& Main = AddForm("Main");
  Main.PauseControl = &AddButton(Main, "Pause");
  Main.HelpControl = &AddButton(Main, "Help");
  Main.EnterControl = &AddButton(Main, "Enter");
  Main.EscapeControl = &AddButton(Main, "Escape");
  Gui->ShowForm("Main");
  Frame();
  Events.clear();
  // All four keys are held in one frame, yet the clicks come in the fixed order Escape, Enter,
  // Help, Pause.
  for (TKey Key : {TKey::Pause, TKey::F1, TKey::Enter, TKey::Escape})
    Hold(Key);
  Frame();
  EXPECT_EQ(Only({"Click"}), (TEvents{"Escape:Click", "Enter:Click", "Help:Click", "Pause:Click"}));
}

TEST_F(GuiTest, AShortcutThatClosesTheFormStopsTheOthers) {
  TTestForm& Main = AddForm("Main");
  TTestControl& Quit = AddButton(Main, "Quit");
  // The click closes the form, so the Enter shortcut handled after it must not fire.
  Quit.OnClick = [] { Gui->CloseForm(); };
  Main.EscapeControl = &Quit;
  Main.EnterControl = &AddButton(Main, "Enter");
  Gui->ShowForm("Main");
  Frame();
  Hold(TKey::Escape);
  Hold(TKey::Enter);
  Frame();
  EXPECT_EQ(Only({"Click"}), (TEvents{"Quit:Click"}));
  EXPECT_EQ(Gui->ActiveForm(), nullptr);
}

// ---- Dialogs
// --------------------------------------------------------------------------------------

TEST_F(GuiTest, NothingTakesInputWhileADialogFadesIn) {
  TTestForm& Main = MainWithButton();
  Main.EscapeControl = Main.FindControl("B");
  TTestDialog& Query = AddDialog("Query");
  TTestControl& Ok = AddButton(Query, "Ok");
  Query.EscapeControl = Query.EnterControl = &Ok;
  PointAt(0, 0);
  Gui->ShowDialog("Query");
  EXPECT_EQ(Query.Layer, DialogLayer);
  EXPECT_EQ(Query.Alpha, 0.0f);
  Events.clear();
  // 17 frames of 1/60 s: clicks and keys all the time (all up again in the last), and the fade-in
  // still running.
  for (int I = 0; I < 17; ++I) {
    // Odd frames hold the keys and even frames release them. Frame 16 is even, so all are up at
    // the end.
    const bool Down = I % 2 == 1;
    for (TKey Key : {TKey::MouseLeft, TKey::Escape, TKey::Enter, TKey::F1})
      Hold(Key, Down);
    Frame();
    EXPECT_FALSE(Query.Ready);
    EXPECT_EQ(Gui->ActiveForm(), nullptr);
    EXPECT_EQ(Gui->HotControl(), nullptr);
  }
  EXPECT_GT(Query.Alpha, 0.9f);
  EXPECT_EQ(Only({"Down", "Up", "Click"}), TEvents());
  EXPECT_FALSE(Main.Active);
  int More = 0;
  // Bounded so a dialog that never becomes ready fails here instead of looping.
  while (!Query.Ready && More < 10) {
    Frame();
    ++More;
  }
  EXPECT_LE(More, 2);  // ready 0.3 s after it opened
  EXPECT_EQ(Query.Alpha, 1.0f);
  EXPECT_EQ(Gui->ActiveForm(), &Query);
  ClickMouse();
  Tap(TKey::Escape);
  // The mouse click gives Down, Up and Click, and the Escape tap gives one more Click.
  EXPECT_EQ(Only({"Down", "Up", "Click"}), (TEvents{"Ok:Down", "Ok:Up", "Ok:Click", "Ok:Click"}));
}

TEST_F(GuiTest, AClosingDialogKeepsTheInputUntilItHasFadedOut) {
  TTestForm& Main = MainWithButton();
  TTestDialog& Query = AddDialog("Query");
  Gui->ShowDialog("Query");
  Frames(20);
  ASSERT_TRUE(Query.Ready);
  Gui->CloseDialog();
  // Ready drops as soon as the close starts, before the fade-out runs.
  EXPECT_FALSE(Query.Ready);
  PointAt(0, 0);
  int Count = 0;
  // Bounded at 30 frames so a fade that never ends fails instead of looping.
  for (; Query.Visible && Count < 30; ++Count) {
    Frame();
    if (Query.Visible) {
      EXPECT_EQ(Gui->Dialog(), &Query);
      EXPECT_FALSE(Main.Active);
    }
  }
  // The fade-out lasts 17 to 20 frames at 1/60 s.
  EXPECT_GE(Count, 17);
  EXPECT_LE(Count, 20);
  // The frame in which it hid: no dialog, and the form takes input again.
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_TRUE(Main.Active);
  EXPECT_EQ(Query.Alpha, 0.0f);
  // B gets Enter only in the frame the dialog hid, since the pointer was over it all along.
  EXPECT_EQ(Of("B"), (TEvents{"Show", "Enter"}));
  Frame();  // the finished fade and close leave the timeline
  EXPECT_EQ(Timer->Count(), 0);
}

TEST_F(GuiTest, CloseDialogThenShowDialogReplacesTheFirstAtOnce) {
  MainWithButton();
  TTestDialog& First = AddDialog("First");
  AddButton<TVisualControl>(First, "FirstOk");
  TTestDialog& Second = AddDialog("Second");
  Gui->ShowDialog("First");
  Frames(20);
  // The count while FirstOk is shown, to check its visuals go back at once.
  const int Sprites = Renderer->Sprites.Count();
  Gui->CloseDialog();
  Gui->ShowDialog("Second");
  EXPECT_FALSE(First.Visible);
  EXPECT_FALSE(First.Ready);
  EXPECT_LT(Renderer->Sprites.Count(), Sprites);  // its sprites are back in the pool
  EXPECT_EQ(Gui->Dialog(), &Second);
  EXPECT_TRUE(Second.Visible);
  EXPECT_EQ(Second.Alpha, 0.0f);
  Frame();
  EXPECT_GT(Second.Alpha, 0.0f);
  EXPECT_LT(Second.Alpha, 1.0f);
  EXPECT_FALSE(Second.Ready);
  Frames(20);
  EXPECT_TRUE(Second.Ready);
  EXPECT_EQ(Gui->ActiveForm(), &Second);
  // The first dialog's delayed close was dropped: it hid once.
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "First:Hide"), 1);
}

TEST_F(GuiTest, ADialogClosedWhileFadingInNeverBecomesReady) {
  MainWithButton();
  TTestDialog& Query = AddDialog("Query");
  Gui->ShowDialog("Query");
  Frames(5);
  Gui->CloseDialog();
  // A second close of the same dialog must neither log nor schedule anything more.
  Gui->CloseDialog();  // again: nothing more
  for (int I = 0; I < 40; ++I) {
    Frame();
    EXPECT_FALSE(Query.Ready);
    EXPECT_NE(Gui->ActiveForm(), &Query);
  }
  EXPECT_FALSE(Query.Visible);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "Query:Hide"), 1);
  // The dropped fade-in and the close leave no entry on the timeline.
  EXPECT_EQ(Timer->Count(), 0);
}

TEST_F(GuiTest, ShowDialogOfAnUnknownNameStillClosesTheCurrentOne) {
  TTestDialog& Query = AddDialog("Query");
  Gui->ShowDialog("Query");
  Frames(3);
  // An unknown name still closes the shown dialog and leaves none, and so does "".
  Gui->ShowDialog("Nope");
  EXPECT_FALSE(Query.Visible);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  Gui->ShowDialog("Query");
  Gui->ShowDialog("");
  EXPECT_FALSE(Query.Visible);
  EXPECT_EQ(Timer->Count(), 0);
}

// ---- Transitions
// ----------------------------------------------------------------------------------

TEST_F(GuiTest, TransitionSwapsTheFormsAtItsMidpointAndGivesInputAfterItsEnd) {
  TTestForm& Old = MainWithButton();
  TTestForm& New = AddForm("New");
  TTestTransition& Fade = AddTransition("Fade");
  // StartTransition returns the transition, sets the next form and calls Start before any frame
  // runs.
  EXPECT_EQ(Gui->StartTransition("New", "Fade"), &Fade);
  EXPECT_EQ(Gui->NextForm(), &New);
  EXPECT_EQ(Fade.Layer, TransitionLayer);
  EXPECT_EQ(Of("Fade"), (TEvents{"Start"}));
  // Frame by frame: the step called, the state reached, the current form; nothing takes input.
  struct TStep {
    TEvents Calls;
    TTransitionState State;
    TGuiForm* Form;
  };
  // One step is called each frame. The frame after CoverEnd reaches Midpoint and moves to
  // UncoverBegin without calling any step, and the last frame calls UncoverEnd and then Finish.
  const TStep Steps[] = {
      {{"CoverBegin"}, TTransitionState::Covering, &Old},
      {{"Covering"}, TTransitionState::CoverEnd, &Old},
      {{"CoverEnd"}, TTransitionState::Midpoint, &New},
      {{}, TTransitionState::UncoverBegin, &New},
      {{"UncoverBegin"}, TTransitionState::Uncovering, &New},
      {{"Uncovering"}, TTransitionState::UncoverEnd, &New},
      {{"UncoverEnd", "Finish"}, TTransitionState::Done, &New},
  };
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(static_cast<int>(Step.State));
    Events.clear();
    Frame();
    EXPECT_EQ(Of("Fade"), Step.Calls);
    EXPECT_EQ(Gui->Form(), Step.Form);
    // No form takes input while any step runs.
    EXPECT_EQ(Gui->ActiveForm(), nullptr);
    EXPECT_FALSE(Old.Active);
    EXPECT_FALSE(New.Active);
    EXPECT_EQ(Fade.State, Step.State);
    if (Step.State == TTransitionState::Midpoint) {
      // Swapped in this very frame, after the step, and the new form already runs.
      EXPECT_EQ(Events, (TEvents{"Fade:CoverEnd", "B:Hide", "Main:Hide", "New:Show", "New:Update",
                                 "New:Refresh"}));
      EXPECT_EQ(Gui->NextForm(), nullptr);
      EXPECT_FALSE(Old.Visible);
    }
  }
  EXPECT_EQ(Gui->Transition(), nullptr);
  // The input goes to the new form only in the frame after the transition ends.
  Frame();
  EXPECT_EQ(Gui->ActiveForm(), &New);
  EXPECT_TRUE(New.Active);
}

TEST_F(GuiTest, AStepMayTakeSeveralFrames) {
  MainWithButton();
  TTestTransition& Fade = AddTransition("Fade");
  Fade.CallsPerStep = 3;
  Gui->StartTransition("Main", "Fade");
  // With three calls per step, two frames leave CoverBegin unfinished and the third moves on.
  Frames(2);
  EXPECT_EQ(Fade.State, TTransitionState::CoverBegin);
  Frame();
  EXPECT_EQ(Fade.State, TTransitionState::Covering);
  // Eighteen frames cover the five remaining calling steps at three calls each, plus the Midpoint
  // frame.
  Frames(3 * 6);
  EXPECT_EQ(Gui->Transition(), nullptr);
  EXPECT_EQ(Of("Fade").back(), "Finish");
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "Fade:Covering"), 3);
}

TEST_F(GuiTest, TransitionToAnUnknownFormLeavesNoFormAfterTheMidpoint) {
  TTestForm& Main = MainWithButton();
  AddTransition("Fade");
  Gui->StartTransition("Nope", "Fade");
  EXPECT_EQ(Gui->NextForm(), nullptr);
  // The old form stays through CoverBegin and Covering. The third frame reaches the midpoint, and
  // since there is no next form none is left.
  Frames(2);
  EXPECT_EQ(Gui->Form(), &Main);
  Frame();
  EXPECT_EQ(Gui->Form(), nullptr);
  EXPECT_FALSE(Main.Visible);
  Frames(10);
  EXPECT_EQ(Gui->Transition(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), nullptr);
  EXPECT_FALSE(Main.Active);
}

TEST_F(GuiTest, AnUnknownTransitionFinishesTheRunningOneAndKeepsTheForm) {
  TTestForm& Main = MainWithButton();
  AddForm("Other");
  AddTransition("Fade");
  Gui->StartTransition("Other", "Fade");
  Frames(2);
  // An unknown name ends the running transition with Finish, clears the next form and returns
  // null. The current form stays and takes input from the next frame.
  EXPECT_EQ(Gui->StartTransition("Other", "Nope"), nullptr);
  EXPECT_EQ(Of("Fade"), (TEvents{"Start", "CoverBegin", "Covering", "Finish"}));
  EXPECT_EQ(Gui->Transition(), nullptr);
  EXPECT_EQ(Gui->NextForm(), nullptr);
  EXPECT_EQ(Gui->Form(), &Main);
  Frame();
  EXPECT_TRUE(Main.Visible);
  EXPECT_EQ(Gui->ActiveForm(), &Main);
  EXPECT_EQ(Gui->StartTransition("Other", ""), nullptr);
}

TEST_F(GuiTest, ANewTransitionReplacesTheRunningOneAndItsNextForm) {
  MainWithButton();
  TTestForm& First = AddForm("First");
  TTestForm& Second = AddForm("Second");
  AddTransition("Fade");
  TTestTransition& Wipe = AddTransition("Wipe");
  Gui->StartTransition("First", "Fade");
  Frame();
  // The new transition calls Finish on the old one and takes its own next form. Three frames are
  // CoverBegin, Covering and CoverEnd, which reaches the midpoint.
  EXPECT_EQ(Gui->StartTransition("Second", "Wipe"), &Wipe);
  EXPECT_EQ(Of("Fade"), (TEvents{"Start", "CoverBegin", "Finish"}));
  EXPECT_EQ(Gui->NextForm(), &Second);
  Frames(3);
  EXPECT_EQ(Gui->Form(), &Second);
  EXPECT_FALSE(First.Visible);
}

TEST_F(GuiTest, CloseFormFinishesTheTransitionAndClosesTheForm) {
  TTestForm& Main = MainWithButton();
  AddForm("Other");
  AddTransition("Fade");
  Gui->StartTransition("Other", "Fade");
  Frame();
  // Closing the form first ends the transition, so nothing swaps forms later.
  Gui->CloseForm();
  EXPECT_EQ(Of("Fade").back(), "Finish");
  EXPECT_EQ(Gui->Transition(), nullptr);
  EXPECT_EQ(Gui->NextForm(), nullptr);
  EXPECT_EQ(Gui->Form(), nullptr);
  EXPECT_FALSE(Main.Visible);
  Frames(5);
  EXPECT_EQ(Gui->ActiveForm(), nullptr);
}

// ---- The order of a frame
// -------------------------------------------------------------------------

TEST_F(GuiTest, AFrameRunsTheDialogBeforeTheFormAndDrawsTheCursorBetween) {
  TTestForm& Main = MainWithButton();
  AddForm("Other");
  TTestDialog& Query = AddDialog("Query");
  PointAt(0, 0);
  Gui->ShowDialog("Query");
  Frames(20);
  AddTransition("Fade");
  Gui->StartTransition("Other", "Fade");
  Events.clear();
  Frame();
  // The order of one frame: dialog update, transition step, form update, cursor draw, then dialog
  // refresh and form refresh.
  EXPECT_EQ(Only({"Update", "CoverBegin", "Draw", "Refresh"}),
            (TEvents{"Query:Update", "Fade:CoverBegin", "Main:Update", "Default:Draw",
                     "Query:Refresh", "Main:Refresh"}));
  // A ready dialog takes the input even while a transition runs.
  EXPECT_EQ(Gui->ActiveForm(), &Query);
  EXPECT_FALSE(Main.Active);
}

TEST_F(GuiTest, TheFormRunsUnderADialogButTakesNoInput) {
  TTestForm& Main = MainWithButton();
  TTestControl& Button = *static_cast<TTestControl*>(Main.FindControl("B"));
  AddDialog("Query");
  Gui->ShowDialog("Query");
  Frames(25);
  // Under a dialog the form and its controls still update each frame. The form was deactivated
  // only once.
  const int Before = Button.Updates;
  Frame();
  EXPECT_EQ(Button.Updates, Before + 1);
  EXPECT_EQ(Of("Main").back(), "Refresh");
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "Main:Deactivate"), 1);
}

// ---- Visuals from the pools
// -----------------------------------------------------------------------

TEST_F(GuiTest, ShownControlsTakeSpritesAndTextsAndGiveThemBack) {
  TTestForm& Main = AddForm("Main");
  TVisualControl& A = AddButton<TVisualControl>(Main, "A", -100, 0, 5);
  TVisualControl& B = AddButton<TVisualControl>(Main, "B", 100, 0);
  TVisualControl& Hidden = AddButton<TVisualControl>(Main, "Hidden");
  // Set before the form is shown, so the control takes no visuals until it becomes visible.
  Hidden.SetVisible(false);
  A.SetCaption("Go");
  A.SetTexture("Buttons");
  A.SetFrame(3);
  A.SetColor(0x102030);
  B.SetTexture("Buttons");
  EXPECT_EQ(Renderer->Sprites.Count(), 0);
  Gui->ShowForm("Main");
  // Texts are taken on Show, so the two visible controls hold one each before any frame runs.
  EXPECT_EQ(Texts->Items.Count(), 2);
  Frame();
  EXPECT_EQ(Renderer->Sprites.Count(), 2 + 2);  // a sprite each and the two glyphs of "Go"
  ASSERT_NE(A.Sprite, nullptr);
  // The sprite takes the control's layer, position, size, texture and segment. Its colour gets an
  // alpha byte of 0xFF in the top byte, since alpha is 1.
  EXPECT_EQ(A.Sprite->Depth(), 5);
  EXPECT_EQ(A.Sprite->Position().X, -100);
  EXPECT_EQ(A.Sprite->Size().X, 80);
  EXPECT_EQ(A.Sprite->Color(), 0xFF102030u);
  EXPECT_EQ(A.Sprite->Segment(), 3);
  ASSERT_NE(A.Sprite->Texture(), nullptr);
  EXPECT_EQ(A.Sprite->Texture()->Name, "Buttons");
  EXPECT_EQ(A.Text->Text(), "Go");
  // Making the hidden control visible on a shown form takes its text at once.
  Hidden.SetVisible(true);
  EXPECT_EQ(Texts->Items.Count(), 3);
  // Closing the form gives every sprite and text back to the pools.
  Gui->CloseForm();
  EXPECT_EQ(Renderer->Sprites.Count(), 0);
  EXPECT_EQ(Texts->Items.Count(), 0);
  // Shown again: rebuilt from the properties it kept.
  Gui->ShowForm("Main");
  Frame();
  EXPECT_EQ(A.Sprite->Color(), 0xFF102030u);
  EXPECT_EQ(A.Text->Text(), "Go");
}

TEST_F(GuiTest, OnlyDirtyControlsAreRefreshedAndSpritesChangeOnlyWhatChanged) {
  TTestForm& Main = AddForm("Main");
  TVisualControl& A = AddButton<TVisualControl>(Main, "A", -100, 0);
  AddButton<TVisualControl>(Main, "B", 100, 0);
  A.SetTexture("Buttons");
  Main.FindControl("B")->SetTexture("Buttons");
  TVisualControl& B = *static_cast<TVisualControl*>(Main.FindControl("B"));
  Gui->ShowForm("Main");
  Frame();
  Renderer->Render();
  // Each Render reports the matrices it built. The first frame places both sprites.
  EXPECT_EQ(Renderer->Stats().MatricesBuilt, 2);
  EXPECT_EQ(A.Refreshes, 1);
  EXPECT_EQ(B.Refreshes, 1);
  Frame();
  // A frame with nothing changed refreshes no control.
  EXPECT_EQ(A.Refreshes, 1);
  EXPECT_EQ(B.Refreshes, 1);
  A.SetColor(0xFF0000);
  Frame();
  Renderer->Render();
  EXPECT_EQ(A.Refreshes, 2);
  EXPECT_EQ(B.Refreshes, 1);
  EXPECT_TRUE(A.Sprite->MatrixValid());  // a colour leaves the placement alone
  // A colour change refreshes A but leaves its sprite's placement valid, so no matrix is built.
  EXPECT_EQ(Renderer->Stats().MatricesBuilt, 0);
  Main.InvalidateAll();
  Frame();
  Renderer->Render();
  // Refreshing every control copies the same values, so no sprite needs a new matrix.
  EXPECT_EQ(Renderer->Stats().MatricesBuilt, 0);  // refreshed, but nothing differed
  A.SetPosition({-90, 0});
  Frame();
  Renderer->Render();
  // Moving A changes one placement, so exactly one matrix is built.
  EXPECT_EQ(Renderer->Stats().MatricesBuilt, 1);
}

TEST_F(GuiTest, ADialogsFadeReachesItsSpritesAlpha) {
  TTestDialog& Query = AddDialog("Query");
  TVisualControl& Ok = AddButton<TVisualControl>(Query, "Ok");
  Ok.SetColor(0xABCDEF);
  Gui->ShowDialog("Query");
  Frame();
  EXPECT_EQ(Ok.Sprite->Depth(), DialogLayer);
  // The top byte of the colour carries the dialog's fade alpha, and the low 24 bits keep the
  // control's colour.
  const TColor Early = Ok.Sprite->Color() >> 24;
  EXPECT_GT(Early, 0u);
  EXPECT_LT(Early, 255u);
  EXPECT_EQ(Ok.Sprite->Color() & 0xFFFFFF, 0xABCDEFu);
  Frame();
  EXPECT_GT(Ok.Sprite->Color() >> 24, Early);
  // After the next frame the alpha byte follows the dialog's current alpha through AlphaByte.
  EXPECT_EQ(Ok.Sprite->Color() >> 24, AlphaByte(Query.Alpha));
  Frames(20);
  EXPECT_EQ(Ok.Sprite->Color() >> 24, 255u);
}

// ---- Forms: look-ups, groups, recommended control, hints
// ------------------------------------------

TEST_F(GuiTest, UnknownAndEmptyNamesYieldNothing) {
  TTestForm& Main = AddForm("Main");
  AddButton(Main, "B");
  EXPECT_EQ(Main.FindControl("Nope"), nullptr);
  EXPECT_EQ(Main.FindControl(""), nullptr);
  EXPECT_EQ(Main.FindControl("b"), nullptr);  // case matters
  EXPECT_EQ(Main.FindButton("B"), nullptr);   // a plain control is no button
  EXPECT_EQ(Main.FindButton("Nope"), nullptr);
  Main.SetRecommended("B", 9);
  EXPECT_EQ(Main.Recommended, Main.FindControl("B"));
  // The direction is brought into 0 to 3: 9 gives 3 and -2 gives 0. An unknown name clears the
  // recommended control.
  EXPECT_EQ(Main.RecommendedDirection, 3);
  Main.SetRecommended("Nope", -2);
  EXPECT_EQ(Main.Recommended, nullptr);
  EXPECT_EQ(Main.RecommendedDirection, 0);
  Gui->ShowForm("Nope");
  EXPECT_EQ(Gui->Form(), nullptr);
  Gui->SetCursor("Nope");
  EXPECT_EQ(Gui->Cursor(), nullptr);
  Gui->ShowDialog("Nope");
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->StartTransition("Main", "Nope"), nullptr);
  // A null form is refused with null. The frames after all these misses must run as usual.
  EXPECT_EQ(Gui->AddForm(std::unique_ptr<TTestForm>()), nullptr);
  Frames(2);
}

// A button answers AsButton; the core only passes the pointer on.
class TButtonLike : public TTestControl {
 public:
  using TTestControl::TTestControl;
  // Never dereferenced: the test only compares it.
  TGuiControlButton* AsButton() override { return reinterpret_cast<TGuiControlButton*>(this); }
};

TEST_F(GuiTest, FindButtonAndSelectInGroupGoThroughTheButtonHooks) {
  TTestForm& Main = AddForm("Main");
  AddButton(Main, "Plain");
  TButtonLike& Button = AddButton<TButtonLike>(Main, "Button");
  // FindButton returns what AsButton gives, and null for a control whose AsButton gives none.
  EXPECT_EQ(Main.FindButton("Button"), reinterpret_cast<TGuiControlButton*>(&Button));
  EXPECT_EQ(Main.FindButton("Plain"), nullptr);
  Main.SelectInGroup("Button", "Speed");
  // SelectInGroup tells every control, in the order they were added. An empty group name tells
  // none.
  EXPECT_EQ(Events, (TEvents{"Plain:Group Speed Button", "Button:Group Speed Button"}));
  Events.clear();
  Main.SelectInGroup("Button", "");
  EXPECT_EQ(Events, TEvents());
}

TEST_F(GuiTest, HintsShowAfterTheDelayAndAreClearedOnLeaving) {
  TTestForm& Main = MainWithButton();
  auto Display = std::make_unique<TTestHintDisplay>();
  TTestHintDisplay& Hints = *Display;
  // A 0.25 s delay is 15 frames at 1/60 s. After 14 frames on the button the hint is still hidden,
  // and after 17 it shows.
  Hints.Delay = 0.25f;
  Main.HintDisplay = std::move(Display);
  static_cast<TTestControl*>(Main.FindControl("B"))->Hint = "Press me";
  PointAt(0, 0);
  Frame();
  EXPECT_FALSE(Hints.Visible);
  Frames(13);
  EXPECT_FALSE(Hints.Visible);
  Frames(3);
  EXPECT_TRUE(Hints.Visible);
  EXPECT_EQ(Hints.Text, "Press me");
  PointAt(300, 300);
  Frame();
  EXPECT_FALSE(Hints.Visible);
  // Leaving before the delay drops the pending hint.
  PointAt(0, 0);
  Frames(5);
  PointAt(300, 300);
  Frames(30);
  EXPECT_FALSE(Hints.Visible);
  // Leaving before the delay removed the pending hint from the timeline.
  EXPECT_EQ(Timer->Count(), 0);
  Main.SetHint("Later");
  EXPECT_EQ(Timer->Count(), 1);
  // SetHint schedules one timeline entry, and destroying the display removes it.
  Main.HintDisplay.reset();  // takes its pending phase with it
  EXPECT_EQ(Timer->Count(), 0);
}

// ---- Cursor
// ---------------------------------------------------------------------------------------

TEST_F(GuiTest, CursorFollowsThePointerInTheDesignSpace) {
  TTestCursor& Cursor = AddCursor("Default");
  PointAt(100, -50);
  Frame();
  Gui->SetCursor("Default");
  // The cursor moves to the pointer as soon as it is set, without waiting for a frame.
  EXPECT_NEAR(Cursor.Position.X, 100, 1e-3);  // placed at once
  EXPECT_NEAR(Cursor.Position.Y, -50, 1e-3);
  EXPECT_TRUE(Cursor.Shown);
  struct TCase {
    float X, Y;
  };
  // (-640, -400) and (639, 399) are the top-left and bottom-right pixels of the window.
  for (const TCase& Point : {TCase{-640, -400}, TCase{0, 0}, TCase{639, 399}, TCase{12.5f, 7}}) {
    PointAt(Point.X, Point.Y);
    Frame();
    EXPECT_NEAR(Cursor.Position.X, Point.X, 1e-3);
    EXPECT_NEAR(Cursor.Position.Y, Point.Y, 1e-3);
    EXPECT_TRUE(Cursor.Shown);
  }
  PointOutside();
  Frame();
  EXPECT_FALSE(Cursor.Shown);
  // One draw for each of the four loop frames. The frame outside the window draws nothing.
  EXPECT_EQ(Cursor.Draws, 4);  // drawn only while shown
  PointAt(0, 0);
  Frame();
  EXPECT_EQ(Of("Default"),
            (TEvents{"Show", "Draw", "Draw", "Draw", "Draw", "Hide", "Show", "Draw"}));
}

TEST_F(GuiTest, SetCursorSwitchesHidesAndIgnoresTheCurrentName) {
  TTestCursor& First = AddCursor("First");
  TTestCursor& Second = AddCursor("Second");
  PointAt(0, 0);
  Frame();
  Gui->SetCursor("First");
  // Setting the current cursor again does nothing.
  Gui->SetCursor("First");
  EXPECT_EQ(Of("First"), (TEvents{"Show"}));
  Gui->SetCursor("Second");
  EXPECT_FALSE(First.Shown);
  EXPECT_TRUE(Second.Shown);
  Gui->SetCursor("");
  EXPECT_FALSE(Second.Shown);
  EXPECT_EQ(Gui->Cursor(), nullptr);
  Gui->SetCursor("Second");
  // An unknown name hides the current cursor and leaves none, and HideCursor with none does
  // nothing.
  Gui->SetCursor("Nope");  // hides the current one, and there is none
  EXPECT_FALSE(Second.Shown);
  EXPECT_EQ(Gui->Cursor(), nullptr);
  Gui->HideCursor();
}

// ---- Registration
// ---------------------------------------------------------------------------------

TEST_F(GuiTest, RegisteringANameTwiceReplacesTheEarlierItem) {
  TTestForm& First = MainWithButton();
  PointAt(0, 0);
  Frame();
  ASSERT_EQ(Gui->ActiveForm(), &First);
  ASSERT_NE(Gui->HotControl(), nullptr);
  auto Replacement = std::make_unique<TTestForm>(Events, "Main");
  TTestForm* Second = Replacement.get();
  EXPECT_EQ(Gui->AddForm(std::move(Replacement)), Second);
  EXPECT_EQ(Gui->Forms.Count(), 1);
  EXPECT_EQ(Gui->Forms.Find("Main"), Second);
  // The first Main logged its frames, then deactivated, hid and was freed when the replacement was
  // added. The replacement is registered but not shown.
  EXPECT_EQ(Of("Main"), (TEvents{"Show", "Activate", "Update", "Refresh", "Update", "Refresh",
                                 "Deactivate", "Hide", "Freed"}));
  EXPECT_EQ(Gui->Form(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), nullptr);
  EXPECT_EQ(Gui->HotControl(), nullptr);
  Frame();
  Gui->ShowForm("Main");
  EXPECT_TRUE(Second->Visible);

  // The same for the other kinds.
  AddCursor("Default");  // the current cursor, replaced
  EXPECT_EQ(Gui->Cursor(), nullptr);
  EXPECT_EQ(Gui->Cursors.Count(), 1);
  AddDialog("Query");
  AddDialog("Query");
  EXPECT_EQ(Gui->Dialogs.Count(), 1);
  AddTransition("Fade");
  AddTransition("Fade");
  EXPECT_EQ(Gui->Transitions.Count(), 1);
  // Each second registration freed the earlier dialog and transition once.
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "Query:Freed"), 1);
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "Fade:Freed"), 1);
  Frames(2);
}

// ---- Nothing dangles
// ------------------------------------------------------------------------------

TEST_F(GuiTest, FreeingTheHotPressedControlLeavesNothingBehind) {
  TTestForm& Main = MainWithButton();
  TTestControl& Button = *static_cast<TTestControl*>(Main.FindControl("B"));
  Main.EscapeControl = Main.EnterControl = Main.HelpControl = Main.PauseControl = &Button;
  Main.SetRecommended("B", 1);
  PointAt(0, 0);
  Frame();
  Hold(TKey::MouseLeft);
  Frame();
  ASSERT_TRUE(Gui->Pressed());
  Events.clear();
  Button.Remove();
  // Removing the control makes it leave, hide and be freed, in that order. Every slot and the
  // recommended control that pointed at it are cleared.
  EXPECT_EQ(Events, (TEvents{"B:Leave", "B:Hide", "B:Freed"}));
  EXPECT_EQ(Gui->HotControl(), nullptr);
  EXPECT_FALSE(Gui->Pressed());
  for (TGuiControl* Slot : {Main.EscapeControl, Main.EnterControl, Main.HelpControl,
                            Main.PauseControl, Main.Recommended})
    EXPECT_EQ(Slot, nullptr);
  // Releasing the button and the Escape tap afterwards find nothing to act on, and the form still
  // takes input.
  Hold(TKey::MouseLeft, false);
  Frame();
  Tap(TKey::Escape);
  EXPECT_TRUE(Main.Active);
}

TEST_F(GuiTest, AControlFreedByItsOwnMouseUpGetsNoClick) {
  TTestForm& Main = MainWithButton();
  TTestControl& Button = *static_cast<TTestControl*>(Main.FindControl("B"));
  Button.OnMouseUp = [&Button] { Button.Remove(); };
  PointAt(0, 0);
  Frame();
  ClickMouse();
  // The control freed during its own MouseUp gets no Click. Its Leave, Hide and Freed follow the
  // Up.
  EXPECT_EQ(Of("B"), (TEvents{"Show", "Enter", "Down", "Up", "Leave", "Hide", "Freed"}));
  EXPECT_EQ(Gui->HotControl(), nullptr);
}

TEST_F(GuiTest, ClosingAFormWhileItsControlIsPressedLeavesItAndClicksNothing) {
  MainWithButton();
  TTestForm& Other = AddForm("Other");
  AddButton(Other, "OtherB");
  PointAt(0, 0);
  Frame();
  Hold(TKey::MouseLeft);
  Frame();
  Gui->ShowForm("Other");
  // Switching forms drops the hot control and the press. OtherB then gets Enter and Up but no Down
  // or Click.
  EXPECT_EQ(Gui->HotControl(), nullptr);
  EXPECT_FALSE(Gui->Pressed());
  Frame();
  Hold(TKey::MouseLeft, false);
  Frame();
  EXPECT_EQ(Of("B"), (TEvents{"Show", "Enter", "Down", "Leave", "Hide"}));
  EXPECT_EQ(Of("OtherB"), (TEvents{"Show", "Enter", "Up"}));
}

TEST_F(GuiTest, AClickThatClosesItsFormIsSafe) {
  TTestForm& Main = MainWithButton();
  static_cast<TTestControl*>(Main.FindControl("B"))->OnClick = [] { Gui->ShowForm(""); };
  PointAt(0, 0);
  Frame();
  ClickMouse();
  // The click shows no form. Its control then leaves and hides, and the frames after run with no
  // active form.
  EXPECT_EQ(Of("B"), (TEvents{"Show", "Enter", "Down", "Up", "Click", "Leave", "Hide"}));
  EXPECT_EQ(Gui->ActiveForm(), nullptr);
  Frames(2);
}

TEST_F(GuiTest, FreeingTheCurrentActiveFormWhileAControlIsPressedIsSafe) {
  TTestForm& Main = MainWithButton();
  PointAt(0, 0);
  Frame();
  Hold(TKey::MouseLeft);
  Frame();
  Events.clear();
  Main.Remove();
  // Removing the form: the hot control leaves, the form deactivates, the controls hide before the
  // form, and the form is freed before its controls.
  EXPECT_EQ(Events, (TEvents{"B:Leave", "Main:Deactivate", "B:Hide", "Main:Hide", "Main:Freed",
                             "B:Freed"}));
  EXPECT_EQ(Gui->Form(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), nullptr);
  EXPECT_EQ(Gui->HotControl(), nullptr);
  EXPECT_FALSE(Gui->Pressed());
  Hold(TKey::MouseLeft, false);
  Frames(3);
}

TEST_F(GuiTest, FreeingTheNextFormTheDialogTheTransitionOrTheCursorIsSafe) {
  MainWithButton();
  TTestForm& Next = AddForm("Next");
  TTestTransition& Fade = AddTransition("Fade");
  TTestDialog& Query = AddDialog("Query");
  AddButton(Query, "Ok");
  PointAt(0, 0);
  Gui->ShowDialog("Query");
  Frames(20);
  ASSERT_EQ(Gui->HotControl()->Name, "Ok");
  Gui->StartTransition("Next", "Fade");
  // Removing the next form clears it but keeps the transition running.
  Next.Remove();
  EXPECT_EQ(Gui->NextForm(), nullptr);
  EXPECT_EQ(Gui->Transition(), &Fade);
  Query.Remove();
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), nullptr);
  EXPECT_EQ(Gui->HotControl(), nullptr);
  Frame();
  Events.clear();
  Fade.Remove();
  // Removing the running transition calls Finish before freeing it.
  EXPECT_EQ(Events, (TEvents{"Fade:Finish", "Fade:Freed"}));
  EXPECT_EQ(Gui->Transition(), nullptr);
  Gui->Cursor()->Remove();
  EXPECT_EQ(Gui->Cursor(), nullptr);
  Frames(3);
  EXPECT_EQ(Gui->Form()->Name, "Main");  // the transition never reached its midpoint
  EXPECT_EQ(Gui->HotControl(), nullptr);
}

TEST_F(GuiTest, FreeingAClosingDialogDropsItsDelayedClose) {
  MainWithButton();
  TTestDialog& Query = AddDialog("Query");
  Gui->ShowDialog("Query");
  Frames(20);
  Gui->CloseDialog();
  Frames(3);
  Query.Remove();
  // The dialog's pending close leaves the timeline with it, and Main takes input again.
  EXPECT_EQ(Timer->Count(), 0);
  Frames(30);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->ActiveForm()->Name, "Main");
}

// ---- The dialog request -------------------------------------------------------------------------

TEST_F(GuiTest, TheDialogRequestRunsOnlyWhileItsSenderLives) {
  TTestForm& Main = AddForm("Main");
  TTestControl& Button = AddButton(Main, "B");
  TTestForm& Other = AddForm("Other");

  // The sender is the registered form and the call a member of it. The request stays until the
  // next one is set.
  Gui->SetDialogRequest("Sure?", &Main, &TTestForm::Confirm);
  EXPECT_EQ(Gui->DialogRequest().Text, "Sure?");
  EXPECT_EQ(Gui->DialogRequest().Sender, &Main);
  EXPECT_TRUE(Gui->RunDialogRequest());
  EXPECT_TRUE(Gui->RunDialogRequest());  // kept until the next request
  EXPECT_EQ(Main.Confirmed, 2);

  // A control can be a sender too. Removing another form leaves the request alone.
  Gui->SetDialogRequest("", &Button, &TTestControl::Confirm);
  Other.Remove();  // another form going changes nothing
  EXPECT_TRUE(Gui->RunDialogRequest());
  EXPECT_EQ(Button.Confirmed, 1);
  Button.Remove();  // the sender goes: so does the call
  EXPECT_EQ(Gui->DialogRequest().Sender, nullptr);
  EXPECT_FALSE(Gui->DialogRequest().Call);
  EXPECT_FALSE(Gui->RunDialogRequest());

  Gui->SetDialogRequest("", &Main, &TTestForm::Confirm);
  Main.Remove();
  EXPECT_FALSE(Gui->RunDialogRequest());

  bool Ran = false;
  // The cast picks the form overload for a null sender. A request with no sender never runs its
  // call.
  Gui->SetDialogRequest("", static_cast<const TGuiForm*>(nullptr), [&Ran] { Ran = true; });
  EXPECT_FALSE(Gui->RunDialogRequest());  // no sender: no call
  EXPECT_FALSE(Ran);
}

// A control sender goes with its form: the form's controls are freed after it has left the GUI.
TEST_F(GuiTest, TheDialogRequestForgetsAControlWhoseFormGoes) {
  // Removing the form clears a request whose sender is one of its controls, but the text stays.
  TTestForm& Main = AddForm("Main");
  TTestControl& Button = AddButton(Main, "B");
  Gui->SetDialogRequest("Sure?", &Button, &TTestControl::Confirm);
  Main.Remove();
  EXPECT_EQ(Gui->DialogRequest().Sender, nullptr);
  EXPECT_FALSE(Gui->RunDialogRequest());
  EXPECT_EQ(Gui->DialogRequest().Text, "Sure?");  // the text stays until the next request
}

// Only a sender of this GUI tells it when it goes: one of no GUI, or of another, is refused.
TEST_F(GuiTest, TheDialogRequestRefusesASenderOfAnotherGui) {
  // A form owned here and never registered, and one registered with another GUI. Both are refused
  // as senders.
  TTestForm Loose(Events, "Loose");
  TGui Another;
  auto* Foreign = Another.AddForm(std::make_unique<TTestForm>(Events, "Foreign"));
  int Calls = 0;
  Gui->SetDialogRequest("Sure?", &Loose, [&Calls] { ++Calls; });
  EXPECT_EQ(Gui->DialogRequest().Sender, nullptr);
  EXPECT_FALSE(Gui->RunDialogRequest());
  Gui->SetDialogRequest("Sure?", Foreign, [&Calls] { ++Calls; });
  EXPECT_EQ(Gui->DialogRequest().Sender, nullptr);
  EXPECT_FALSE(Gui->RunDialogRequest());
  EXPECT_EQ(Calls, 0);
  EXPECT_EQ(Gui->DialogRequest().Text, "Sure?");
}

TEST_F(GuiTest, ADialogRequestMaySetTheNextOne) {
  TTestForm& Main = AddForm("Main");
  int Calls = 0;
  // The call replaces the request while it runs. The second run calls the new one, so Calls
  // becomes 1 + 10 = 11.
  Gui->SetDialogRequest("First?", &Main, [&Main, &Calls] {
    ++Calls;
    Gui->SetDialogRequest("Sure?", &Main, [&Calls] { Calls += 10; });
  });
  EXPECT_TRUE(Gui->RunDialogRequest());
  EXPECT_TRUE(Gui->RunDialogRequest());
  EXPECT_EQ(Calls, 11);
  EXPECT_EQ(Gui->DialogRequest().Text, "Sure?");
  // Clearing empties the text and the sender.
  Gui->ClearDialogRequest();
  EXPECT_FALSE(Gui->RunDialogRequest());
  EXPECT_EQ(Gui->DialogRequest().Text, "");
  EXPECT_EQ(Gui->DialogRequest().Sender, nullptr);
}

// ---- Steady state
// ---------------------------------------------------------------------------------

TEST_F(GuiTest, FramesWithNothingChangingAllocateNothing) {
  TTestForm& Main = MainWithButton();
  for (int I = 0; I < 5; ++I)
    AddButton<TVisualControl>(Main, "V" + std::to_string(I), -300 + 100.0f * I, 200);
  Gui->ShowForm("Main");
  PointAt(0, 0);
  Frames(3);
  // Reserved so logging during the measured frames never grows the vector and adds an allocation.
  Events.reserve(Events.size() + 1000);
  const std::size_t Before = AllocationCount();
  Frames(30);
  EXPECT_EQ(AllocationCount() - Before, 0u);
}

// ---- The GUI in the game
// -------------------------------------------------------------------------

class GuiInGameTest : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Platform;
  TGameOptions Options;
  TEvents Events;
  void SetUp() override {
    TFreshUserTest::SetUp();
    // The game runs five frames and then shuts down.
    Options.Frames = 5;
    InstallGame(Platform);
  }
};

// A form that notes what each of its updates sees of the timeline and what its freeing sees.
class TProbeForm : public TRecorded<TGuiForm> {
 public:
  using TRecorded::TRecorded;
  int* Ticks = nullptr;  // counted by a timeline phase
  // Players is still set when the form is freed during shutdown if the GUI goes before the
  // profiles.
  ~TProbeForm() override { Note(Players ? "Freed before the profiles" : "Freed after them"); }
  void Update() override {
    // Adding the phase counts one tick and each timeline update one more, so the form's update in
    // frame n reads n + 1. This shows the timeline runs before the GUI.
    Note(("Ticks " + std::to_string(*Ticks)).c_str());
    TRecorded::Update();
  }
};

TEST_F(GuiInGameTest, TheGameRunsTheGuiAfterTheTimelineAndFreesItBeforeTheProfiles) {
  int Ticks = 0;
  Platform.OnFrame = [&](int Frame) {
    // The GUI must exist in every frame the game runs.
    ASSERT_NE(Gui, nullptr);
    if (Frame != 1) return;
    EXPECT_EQ(Gui->Form(), nullptr);  // the game's screens are registered, none is shown yet
    auto Probe = std::make_unique<TProbeForm>(Events, "Probe");
    Probe->Ticks = &Ticks;
    Gui->AddForm(std::move(Probe));
    Gui->ShowForm("Probe");
    // Adding reports the start; each timeline update one more.
    Timer->Add(std::make_unique<TPhaseLerpSingle>(nullptr, true, "Tick", 100.0f, 0.0f, 1.0f,
                                                  [&Ticks](float) { ++Ticks; }));
  };
  EXPECT_EQ(RunGame(Platform, Options), 0);
  EXPECT_EQ(Gui, nullptr);
  // Five frames with the probe shown, then deactivation, hiding and freeing while Players still
  // exists.
  TEvents Expected{"Probe:Show", "Probe:Activate"};
  for (int Frame = 1; Frame <= 5; ++Frame)
    Expected.insert(Expected.end(),
                    {"Probe:Ticks " + std::to_string(Frame + 1), "Probe:Update", "Probe:Refresh"});
  Expected.insert(Expected.end(), {"Probe:Deactivate", "Probe:Hide",
                                   "Probe:Freed before the profiles", "Probe:Freed"});
  EXPECT_EQ(Events, Expected);
}

TEST_F(GuiInGameTest, ShutdownClosesEverythingThenFreesFormsTransitionsDialogsAndCursors) {
  Platform.OnFrame = [&](int Frame) {
    if (Frame != 1) return;
    Gui->AddCursor(std::make_unique<TTestCursor>(Events, "Default"));
    Gui->AddDialog(std::make_unique<TTestDialog>(Events, "Query", 0.3f, 0.3f));
    Gui->AddTransition(std::make_unique<TTestTransition>(Events, "Fade"));
    Gui->AddForm(std::make_unique<TTestForm>(Events, "Menu"));
    Gui->SetCursor("Default");
    Gui->ShowForm("Menu");
    Gui->ShowDialog("Query");
  };
  EXPECT_EQ(RunGame(Platform, Options), 0);
  // What happened after the last frame.
  const auto Last = std::find(Events.rbegin(), Events.rend(), "Menu:Refresh");
  ASSERT_NE(Last, Events.rend());
  // Shutdown hides the form and the cursor, then frees forms, transitions, dialogs and cursors in
  // that order. The dialog hides as it is freed.
  EXPECT_EQ(TEvents(Last.base(), Events.end()),
            (TEvents{"Menu:Hide", "Default:Hide", "Menu:Freed", "Fade:Freed", "Query:Hide",
                     "Query:Freed", "Default:Freed"}));
}

}  // namespace
