// ControlButtonsTests.cpp -- links, bump buttons and bump radio buttons on the Null platform: the
// style tables, the sprites and texts they show in every state (normal, under the pointer, held,
// selected, disabled), the sounds they play, and the icon-font caption of the square button.
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Widgets/Buttons.h"

namespace {

using Platform::TKey;
using TStrings = std::vector<std::string>;

class ControlButtonsTest : public TGuiTest {
 protected:
  // Kind is the TClickKind as an int: these tests expect 2 for a push button's click and 1 for a
  // radio button's selection.
  TStrings Clicks;  // "Name:Kind" of every click event, in order

  // Gives the two string ids the captions the tests compare against, "OK" and "Close". TearDown
  // clears them again before the base fixture is torn down.
  void SetUp() override {
    TGuiTest::SetUp();
    StringTable[sidButtonClose] = "Close";
    StringTable[sidButtonOK] = "OK";
  }
  void TearDown() override {
    ClearStringTable();
    TGuiTest::TearDown();
  }

  // The handler captures this, so it must not outlive the fixture; every control made here records
  // into Clicks.
  TClickHandler Recorder() {
    return [this](TGuiControl& Sender, TClickKind Kind) {
      Clicks.push_back(Sender.Name + ":" + std::to_string(static_cast<int>(Kind)));
    };
  }
  // The form takes ownership of the new control and the returned reference points into it.
  // ShowIfVisible runs before any frame, so tests can look at its sprites after the first Frame().
  template <class T, class... TArgs>
  T& Add(TGuiForm& Form, TArgs&&... Args) {
    T& Control = *Form.AddControl(std::make_unique<T>(std::forward<TArgs>(Args)...));
    Control.ShowIfVisible();
    return Control;
  }
  // Left and Top give the top-left corner in 1280-by-800 screen units, and Z is added to the
  // form's layer. With layer 100 and Z 5, the face lands at depth 105.
  TGuiControlButtonBump& Bump(TGuiForm& Form, const std::string& Name, float Left, float Top,
                              TBumpStyle Style = TBumpStyle::Narrow, int Z = 0) {
    return Add<TGuiControlButtonBump>(Form, Name, Z, Left, Top, Recorder(), sidButtonOK, Style);
  }
};

// Sprite colours carry an alpha byte, so an RGB tint is compared with full alpha: 0xDD0022 becomes
// 0xFFDD0022.
TColor Opaque(TColor Rgb) {
  return 0xFF000000 | Rgb;
}

// ---- Styles -------------------------------------------------------------------------------------

TEST_F(ControlButtonsTest, StylesSetTheSizeFaceTintZoomAndAlignment) {
  struct TCase {
    const char* Kind;
    std::unique_ptr<TGuiControlButton> Button;
    float Width, Height;
    int Frame;
    TColor Color;
    float Zoom;
    int Alignment;
  };
  // Links take an explicit size, here 250 by 40; bump and radio buttons take theirs from the
  // style.
  const auto Link = [&](TLinkStyle Style) {
    return std::make_unique<TGuiControlButtonLink>("L", 0, 0, 0, 250, 40, Recorder(), 0, Style);
  };
  const auto BumpOf = [&](TBumpStyle Style) {
    return std::make_unique<TGuiControlButtonBump>("B", 0, 0, 0, Recorder(), 0, Style);
  };
  const auto Radio = [&](TBumpSelStyle Style) {
    return std::make_unique<TGuiControlButtonBumpSel>("R", 0, 0, 0, Recorder(), 0, "G", Style);
  };
  // Text alignment 3, 4 and 5 is left, centred and right, as the link rows pair them. Wide faces
  // use frame 6, narrow ones 3 and the square one 0. The orange styles tint 0xFF9922, the others
  // 0xDD0022, and links stay white.
  TCase Cases[] = {
      {"link 0", Link(TLinkStyle::Centred), 250, 40, 0, 0xFFFFFF, 0.78125f, 4},
      {"link 1", Link(TLinkStyle::Left), 250, 40, 0, 0xFFFFFF, 0.78125f, 3},
      {"link 2", Link(TLinkStyle::Right), 250, 40, 0, 0xFFFFFF, 0.78125f, 5},
      {"link 3", Link(TLinkStyle::SmallLeft), 250, 40, 0, 0xFFFFFF, 0.625f, 3},
      {"bump 0", BumpOf(TBumpStyle::Wide), 300, 60, 6, 0xDD0022, 0.9375f, 4},
      {"bump 1", BumpOf(TBumpStyle::Narrow), 200, 60, 3, 0xDD0022, 0.9375f, 4},
      {"bump 2", BumpOf(TBumpStyle::NarrowOrange), 200, 60, 3, 0xFF9922, 0.78125f, 4},
      {"bump 3", BumpOf(TBumpStyle::Square), 60, 60, 0, 0xDD0022, 0.9375f, 4},
      {"radio 0", Radio(TBumpSelStyle::WideOrange), 300, 60, 6, 0xFF9922, 0.9375f, 4},
      {"radio 1", Radio(TBumpSelStyle::Wide), 300, 60, 6, 0xDD0022, 0.9375f, 4},
      {"radio 2", Radio(TBumpSelStyle::Narrow), 200, 60, 3, 0xDD0022, 0.9375f, 4},
  };
  // Links have no texture and always push. Bump and radio buttons use the "Buttons" texture, and
  // only the bump cases (names starting with 'b') push.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Kind);
    const TGuiControlButton& Button = *Case.Button;
    EXPECT_EQ(Button.Size.X, Case.Width);
    EXPECT_EQ(Button.Size.Y, Case.Height);
    EXPECT_EQ(Button.Frame, Case.Frame);
    EXPECT_EQ(Button.Color, Case.Color);
    EXPECT_TRUE(Button.Interactive);
    EXPECT_TRUE(Button.Enabled);
    if (const auto* L = dynamic_cast<const TGuiControlButtonLink*>(&Button)) {
      EXPECT_EQ(L->TextZoom, Case.Zoom);
      EXPECT_EQ(L->TextAlignment, Case.Alignment);
      EXPECT_TRUE(L->IsPush());
      EXPECT_EQ(L->Texture, "");
    } else {
      // Any case that is not a link is cast to the bump type by reference, which throws
      // std::bad_cast if the button is neither.
      const auto& B = dynamic_cast<const TGuiControlButtonBump&>(Button);
      EXPECT_EQ(B.TextZoom, Case.Zoom);
      EXPECT_EQ(B.TextAlignment, Case.Alignment);
      EXPECT_EQ(B.Texture, "Buttons");
      EXPECT_EQ(B.IsPush(), Case.Kind[0] == 'b');
    }
  }
  // The top-left corner is where it was asked for.
  const auto Placed = BumpOf(TBumpStyle::Wide);
  // Position is the centre, measured from the screen's middle: X = 100 - 640 + 300/2 = -390 and Y
  // = 50 - 400 + 60/2 = -320.
  Placed->SetBounds(100, 50, Placed->Size.X, Placed->Size.Y);
  EXPECT_EQ(Placed->Position.X, 100 - 640 + 150);
  EXPECT_EQ(Placed->Position.Y, 50 - 400 + 30);
}

// Each channel moves 30% of its distance to 255, rounded half to even. White stays white, and
// black gains 0.3 * 255 = 76.5, rounded to 76 (0x4C).
TEST(ButtonTints, TheSelectedFaceIsThirtyPercentTowardsWhite) {
  const struct {
    TColor In, Out;
  } Cases[] = {
      {0xDD0022, 0xE74C64},  // 221 + 10, 0 + 76 (76.5 to even), 34 + 66
      {0xFF9922, 0xFFB864},  // 153 + 31 (30.6)
      {0x000000, 0x4C4C4C}, {0xFFFFFF, 0xFFFFFF},
      {0x0A1405, 0x545A50},  // 10 + 73.5 (to even: 74), 20 + 70.5 (to even: 70), 5 + 75
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(LightenedTint(Case.In), Case.Out) << std::hex << Case.In;
}

// ---- Bump buttons -------------------------------------------------------------------------------

TEST_F(ControlButtonsTest, ABumpButtonShowsItsFaceCaptionAndRimInLayersAndGivesThemBack) {
  TGuiForm& Main = ShowForm();
  Main.Layer = 100;
  // Sprites already in use before the button is added are counted, so the check at the end sees
  // only the button's own.
  const int Before = Renderer->Sprites.Count();
  TGuiControlButtonBump& Ok = Bump(Main, "Ok", 540, 370, TBumpStyle::Narrow, 5);
  Frame();
  ASSERT_NE(Ok.FaceSprite(), nullptr);
  const TSprite& Face = *Ok.FaceSprite();
  const TSprite& Rim = *Ok.RimSprite();
  const TText& Caption = *Ok.CaptionText();
  // Face, caption and rim sit at layer + Z, + 1 and + 2, so the rim is drawn over the caption and
  // the caption over the face.
  EXPECT_EQ(Face.Depth(), 105);
  EXPECT_EQ(Caption.Depth(), 106);
  EXPECT_EQ(Rim.Depth(), 107);
  EXPECT_EQ(Face.Texture(), &Made("Buttons"));
  EXPECT_EQ(Rim.Texture(), &Made("Buttons"));
  EXPECT_EQ(Face.Size().X, 200);
  EXPECT_EQ(Face.Size().Y, 60);
  // A 200-by-60 button with its corner at 540, 370 is centred on the screen: 540 - 640 + 100 = 0
  // and 370 - 400 + 30 = 0.
  EXPECT_EQ(Face.Position().X, 0);
  EXPECT_EQ(Face.Position().Y, 0);
  EXPECT_EQ(Face.Color(), Opaque(0xDD0022));
  EXPECT_EQ(Face.Segment(), 3);
  EXPECT_EQ(Rim.Color(), 0xFFFFFFFF);
  EXPECT_EQ(Rim.Segment(), 4);
  EXPECT_EQ(Caption.Font(), &Made("DefaultFont"));
  EXPECT_EQ(Caption.Text(), "OK");
  EXPECT_EQ(Caption.Color(), 0xFFFFFFu);
  EXPECT_EQ(Caption.Alignment(), 4);
  EXPECT_EQ(Caption.Scale(), 0.9375f);
  // The caption box is 40 units narrower and 15 units shorter than the 200-by-60 face.
  EXPECT_EQ(Caption.Box().X, 160);
  EXPECT_EQ(Caption.Box().Y, 45);
  EXPECT_EQ(Renderer->Sprites.Count(), Before + 4);  // the face, the rim and two letters
  // Hiding gives back every sprite and the text object, leaving the renderer at its earlier count.
  Ok.SetVisible(false);
  EXPECT_EQ(Ok.FaceSprite(), nullptr);
  EXPECT_EQ(Ok.CaptionText(), nullptr);
  EXPECT_EQ(Renderer->Sprites.Count(), Before);
  EXPECT_EQ(Texts->Items.Count(), 0);
}

// Normal, under the pointer, held, and the pointer gone while held: the rim highlights under the
// pointer and while held; the face and caption move only while held.
TEST_F(ControlButtonsTest, ABumpButtonHighlightsUnderThePointerAndMovesWhileHeld) {
  TGuiForm& Main = ShowForm();
  TGuiControlButtonBump& Ok = Bump(Main, "Ok", 540, 370);
  Frame();
  const struct {
    const char* State;
    bool Pointing, Holding;
    int Rim;
    float Offset;
  } Steps[] = {
      {"normal", false, false, 4, 0}, {"under the pointer", true, false, 5, 0},
      {"held", true, true, 5, 2},     {"released", true, false, 5, 0},
      {"left", false, false, 4, 0},
  };
  // Each step sets the pointer and the button state and then runs one frame. Rim segment 4 is
  // plain and 5 is highlighted; an offset of 2 applies only while held.
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.State);
    Step.Pointing ? PointAt(Ok) : PointOutside();
    Hold(TKey::MouseLeft, Step.Holding);
    Frame();
    EXPECT_EQ(Ok.RimSprite()->Segment(), Step.Rim);
    EXPECT_EQ(Ok.FaceSprite()->Position().X, Step.Offset);
    EXPECT_EQ(Ok.FaceSprite()->Position().Y, Step.Offset);
    EXPECT_EQ(Ok.CaptionText()->Position().X, Step.Offset);
    EXPECT_EQ(Ok.RimSprite()->Position().X, Step.Offset);
    EXPECT_EQ(Ok.FaceSprite()->Color(), Opaque(0xDD0022));
  }
  // Only the release in the fourth step fires the handler. The final step leaves with the button
  // already up, so there is one click in all.
  EXPECT_EQ(Clicks, TStrings{"Ok:2"});
}

// The press sounds "Click" at once; the handler waits for the release.
TEST_F(ControlButtonsTest, APressClicksAtOnceAndTheHandlerRunsOnTheRelease) {
  TGuiForm& Main = ShowForm();
  TGuiControlButtonBump& Ok = Bump(Main, "Ok", 540, 370);
  PointAt(Ok);
  Frame();
  // Pointing alone already plays "Focus".
  EXPECT_EQ(Sounds(&Ok), TStrings{"Focus"});
  Hold(TKey::MouseLeft);
  Frame();
  EXPECT_EQ(Sounds(&Ok), (TStrings{"Focus", "Click"}));
  EXPECT_EQ(Clicks, TStrings{});
  Hold(TKey::MouseLeft, false);
  Frame();
  EXPECT_EQ(Clicks, TStrings{"Ok:2"});
  // The release runs the handler but adds no sound.
  EXPECT_EQ(Sounds(&Ok), (TStrings{"Focus", "Click"}));
}

// A click faster than a frame (a tool's click, a touchpad tap) still clicks, and two of them
// within one frame click twice.
TEST_F(ControlButtonsTest, QuickClicksBetweenTwoFramesEachClickTheButton) {
  TGuiForm& Main = ShowForm();
  TGuiControlButtonBump& Ok = Bump(Main, "Ok", 540, 370);
  PointAt(Ok);
  Frame();
  // TapKey presses and releases the key without a frame in between; the two frames that follow
  // deliver the click.
  Platform.TapKey(TKey::MouseLeft);
  Frames(2);
  EXPECT_EQ(Clicks, TStrings{"Ok:2"});
  EXPECT_EQ(Sounds(&Ok), (TStrings{"Focus", "Click"}));
  Platform.TapKey(TKey::MouseLeft);
  Platform.TapKey(TKey::MouseLeft);
  // Two taps queued before any frame give two separate clicks, three in total.
  Frames(4);
  EXPECT_EQ(Clicks, (TStrings{"Ok:2", "Ok:2", "Ok:2"}));
}

// A disabled button pressed: grey face, half-transparent caption, no offset, a plain rim, no
// sound, no handler; and it is still the hot control, so the button below it stays cold.
TEST_F(ControlButtonsTest, ADisabledBumpButtonIsGreySilentStillAndCoversTheButtonBelow) {
  TGuiForm& Main = ShowForm();
  // Below sits at the same spot at Z -1, so Off, added later at Z 0, is on top of it.
  TGuiControlButtonBump& Below = Bump(Main, "Below", 540, 370, TBumpStyle::Narrow, -1);
  TGuiControlButtonBump& Off = Bump(Main, "Off", 540, 370);
  Off.SetEnabled(false);
  PointAt(Off);
  Frame();
  Hold(TKey::MouseLeft);
  Frame();
  // Being disabled does not stop Off from taking the hot role, so the pointer never reaches Below.
  EXPECT_EQ(Gui->HotControl(), &Off);
  EXPECT_FALSE(Below.Hot);
  EXPECT_EQ(Off.FaceSprite()->Color(), Opaque(ButtonGreyTint));
  EXPECT_EQ(Off.CaptionText()->Alpha(), 0.5f);
  EXPECT_EQ(Off.FaceSprite()->Position().X, 0);
  EXPECT_EQ(Off.CaptionText()->Position().Y, 0);
  EXPECT_EQ(Off.RimSprite()->Segment(), 4);
  Hold(TKey::MouseLeft, false);
  Frame();
  EXPECT_EQ(Clicks, TStrings{});
  EXPECT_EQ(Sounds(), TStrings{});
  // Below's rim stays plain (segment 4), showing that it was never highlighted through the
  // disabled button.
  EXPECT_EQ(Below.RimSprite()->Segment(), 4);
}

// The square button writes its caption in the icon font: code 1 is the icon font's glyph 1 (the
// help dialog's left arrow), in a box only 15 units smaller than the face.
TEST_F(ControlButtonsTest, TheSquareButtonWritesItsCaptionInTheIconFont) {
  TGuiForm& Main = ShowForm();
  TGuiControlButtonBump& Arrow = Bump(Main, "Arrow", 100, 100, TBumpStyle::Square);
  // Code 1 selects glyph 1 of the icon font.
  Arrow.SetCaption("\x01");
  TGuiControlButtonBump& Word = Bump(Main, "Word", 300, 100, TBumpStyle::Wide);
  Frame();
  const TText& Icon = *Arrow.CaptionText();
  EXPECT_EQ(Icon.Font(), &Made("IconsFont"));
  ASSERT_EQ(Icon.Glyphs().size(), 1u);
  EXPECT_EQ(Icon.Glyphs()[0].Sprite->Segment(), 1);
  EXPECT_EQ(Icon.Glyphs()[0].Sprite->Texture(), &Made("IconsFont"));
  EXPECT_TRUE(Icon.Glyphs()[0].Sprite->Visible());
  // The square caption box is 60 - 15 = 45 on each side.
  EXPECT_EQ(Icon.Box().X, 45);
  EXPECT_EQ(Icon.Box().Y, 45);
  // The square style uses face segment 0 and rim 1, where the narrow style uses 3 and 4.
  EXPECT_EQ(Arrow.FaceSprite()->Segment(), 0);
  EXPECT_EQ(Arrow.RimSprite()->Segment(), 1);
  EXPECT_EQ(Word.CaptionText()->Font(), &Made("DefaultFont"));
  // The wide caption keeps the default font and a box of 300 - 40 = 260.
  EXPECT_EQ(Word.CaptionText()->Box().X, 260);
}

// A shortcut clicks a push button without moving or highlighting it; it leaves a radio button
// alone.
TEST_F(ControlButtonsTest, AShortcutClicksABumpButtonWithoutAnyPressAnimation) {
  TGuiForm& Main = ShowForm();
  TGuiControlButtonBump& Ok = Bump(Main, "Ok", 540, 370);
  auto& Radio = Add<TGuiControlButtonBumpSel>(Main, "Radio", 0, 100, 100, Recorder(), sidButtonOK,
                                              "G", TBumpSelStyle::Wide);
  // Enter is bound to the push button and Escape to the radio button; both keys are held in the
  // same frame.
  Main.EnterControl = &Ok;
  Main.EscapeControl = &Radio;
  Frame();
  // A mutable reference to the face sprite is kept so its centre can be compared after the
  // shortcut frame.
  TSprite& Face = *const_cast<TSprite*>(Ok.FaceSprite());
  const TVector Centre = Face.Position();
  Hold(TKey::Enter);
  Hold(TKey::Escape);
  Frame();
  // Only the push button fires; the radio button's shortcut does nothing. Neither stays down,
  // moves, highlights nor plays a sound.
  EXPECT_EQ(Clicks, TStrings{"Ok:2"});
  EXPECT_FALSE(Ok.Down);
  EXPECT_FALSE(Radio.Down);
  EXPECT_EQ(Face.Position().X, Centre.X);
  EXPECT_EQ(Ok.RimSprite()->Segment(), 4);
  EXPECT_EQ(Sounds(), TStrings{});
}

TEST_F(ControlButtonsTest, TheFormsFadeReachesTheFaceTheRimAndTheCaption) {
  TGuiForm& Main = ShowForm();
  TGuiControlButtonBump& Ok = Bump(Main, "Ok", 540, 370);
  TGuiControlButtonBump& Off = Bump(Main, "Off", 540, 470);
  Off.SetEnabled(false);
  Main.SetAlpha(0.5f);
  Frame();
  // Half of 255 is 127.5, which rounds to even as 128 (0x80) in the alpha byte.
  EXPECT_EQ(Ok.FaceSprite()->Color(), 0x80DD0022);  // 127.5 to even
  EXPECT_EQ(Ok.RimSprite()->Color(), 0x80FFFFFF);
  EXPECT_EQ(Ok.CaptionText()->Alpha(), 128.0f / 255.0f);
  // The disabled halving applies on top of the form's fade: a quarter of 255 is 63.75, expected as
  // 64/255.
  EXPECT_EQ(Off.CaptionText()->Alpha(), 64.0f / 255.0f);
}

// ---- Radio buttons ------------------------------------------------------------------------------

TEST_F(ControlButtonsTest, TheSelectedRadioButtonIsLighterMarkedAndNeverMoves) {
  TGuiForm& Main = ShowForm();
  auto& Easy = Add<TGuiControlButtonBumpSel>(Main, "Easy", 0, 340, 200, Recorder(), sidButtonOK,
                                             "Level", TBumpSelStyle::Wide);
  auto& Hard = Add<TGuiControlButtonBumpSel>(Main, "Hard", 0, 640, 200, Recorder(), sidButtonClose,
                                             "Level", TBumpSelStyle::Wide);
  // Easy is selected before the first frame, so the first frame already shows its selected look.
  Main.SelectInGroup("Easy", "Level");
  Frame();
  // 0xE74C64 is the lightened tint of 0xDD0022 from the tint test.
  EXPECT_EQ(Easy.FaceSprite()->Color(), Opaque(0xE74C64));
  EXPECT_EQ(Easy.CaptionText()->Text(), "> OK <");
  // Rim segment 7 marks a selected button that is not under the pointer; 8 marks one that is
  // selected and pointed at.
  EXPECT_EQ(Easy.RimSprite()->Segment(), 7) << "selected alone does not highlight";
  EXPECT_EQ(Hard.FaceSprite()->Color(), Opaque(0xDD0022));
  EXPECT_EQ(Hard.CaptionText()->Text(), "Close");

  PointAt(Hard);
  Hold(TKey::MouseLeft);
  Frame();
  // A radio button fires on the press itself, with kind 1, and plays "Switch" rather than "Click".
  EXPECT_EQ(Clicks, TStrings{"Hard:1"});
  EXPECT_EQ(Sounds(&Hard), (TStrings{"Focus", "Switch"}));
  EXPECT_EQ(Hard.CaptionText()->Text(), "> Close <");
  EXPECT_EQ(Hard.RimSprite()->Segment(), 8);
  EXPECT_EQ(Hard.FaceSprite()->Position().X, Hard.Position.X) << "never moves";
  // Selecting Hard takes Easy out of the group's selection, so Easy drops its marks and its
  // lighter tint.
  EXPECT_EQ(Easy.CaptionText()->Text(), "OK");
  EXPECT_EQ(Easy.FaceSprite()->Color(), Opaque(0xDD0022));
  Hold(TKey::MouseLeft, false);
  Frame();
  // The release adds no second click.
  EXPECT_EQ(Clicks, TStrings{"Hard:1"});
}

TEST_F(ControlButtonsTest, PressingTheSelectedRadioButtonPlaysNoSwitchAndFiresNothing) {
  TGuiForm& Main = ShowForm();
  auto& Easy = Add<TGuiControlButtonBumpSel>(Main, "Easy", 0, 340, 200, Recorder(), sidButtonOK,
                                             "Level", TBumpSelStyle::Narrow);
  Main.SelectInGroup("Easy", "Level");
  PointAt(Easy);
  Frame();
  // Two full clicks on the already-selected button fire no handler and play no "Switch"; only the
  // earlier "Focus" is heard.
  ClickMouse();
  ClickMouse();
  EXPECT_EQ(Clicks, TStrings{});
  EXPECT_EQ(Sounds(), TStrings{"Focus"});
  EXPECT_TRUE(Easy.Down);
}

TEST_F(ControlButtonsTest, ADisabledRadioButtonIsGreyAndSilent) {
  TGuiForm& Main = ShowForm();
  auto& Off = Add<TGuiControlButtonBumpSel>(Main, "Off", 0, 340, 200, Recorder(), sidButtonOK,
                                            "Level", TBumpSelStyle::WideOrange);
  Off.SetEnabled(false);
  // A disabled button that is down keeps the selected rim (7) but gets the grey face, half alpha
  // and no sound, not even "Focus".
  Off.SetDown(true);
  PointAt(Off);
  Frame();
  EXPECT_EQ(Off.FaceSprite()->Color(), Opaque(ButtonGreyTint));
  EXPECT_EQ(Off.RimSprite()->Segment(), 7);
  EXPECT_EQ(Off.CaptionText()->Alpha(), 0.5f);
  EXPECT_EQ(Sounds(), TStrings{});
}

// ---- Links --------------------------------------------------------------------------------------

TEST_F(ControlButtonsTest, ALinkIsYellowUnderThePointerMovesWhileHeldAndFadesWhenDisabled) {
  TGuiForm& Main = ShowForm();
  // Z 3 gives the caption depth 3 on this form, and the box is the size the link was given, 200 by
  // 40.
  auto& Link = Add<TGuiControlButtonLink>(Main, "Link", 3, 540, 380, 200, 40, Recorder(),
                                          sidButtonClose, TLinkStyle::Left);
  Frame();
  const TText& Text = *Link.CaptionText();
  EXPECT_EQ(Text.Depth(), 3);
  EXPECT_EQ(Text.Alignment(), 3);
  EXPECT_EQ(Text.Box().X, 200);
  EXPECT_EQ(Text.Box().Y, 40);
  EXPECT_EQ(Text.Text(), "Close");
  const struct {
    const char* State;
    bool Enabled, Pointing, Holding;
    TColor Color;
    float Offset, Alpha;
    std::size_t Sounds;
  } Steps[] = {
      {"normal", true, false, false, 0xFFFFFF, 0, 1, 0},
      {"under the pointer", true, true, false, TGuiControlButtonLink::HotColor, 0, 1, 1},
      {"held", true, true, true, TGuiControlButtonLink::HotColor, 2, 1, 2},
      {"disabled while held", false, true, true, 0xFFFFFF, 0, 0.5f, 2},
      {"disabled, released", false, true, false, 0xFFFFFF, 0, 0.5f, 2},
  };
  // Sound counts add up over the steps: "Focus" when first pointed at, "Click" on the press.
  // Disabling while held drops the colour, offset and sound, and halves the alpha.
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.State);
    Link.SetEnabled(Step.Enabled);
    Step.Pointing ? PointAt(Link) : PointOutside();
    Hold(TKey::MouseLeft, Step.Holding);
    Frame();
    EXPECT_EQ(Text.Color(), Step.Color);
    EXPECT_EQ(Text.Position().X, Link.Position.X + Step.Offset);
    EXPECT_EQ(Text.Position().Y, Link.Position.Y + Step.Offset);
    EXPECT_EQ(Text.Alpha(), Step.Alpha);
    EXPECT_EQ(Sounds(&Link).size(), Step.Sounds);
  }
  // The release happens while the link is disabled, so the handler never runs.
  EXPECT_EQ(Clicks, TStrings{});
  EXPECT_EQ(Sounds(&Link), (TStrings{"Focus", "Click"}));
}

TEST_F(ControlButtonsTest, ACaptionChangedWhileShownIsShownAtTheEndOfTheFrame) {
  TGuiForm& Main = ShowForm();
  TGuiControlButtonBump& Ok = Bump(Main, "Ok", 540, 370);
  Frame();
  // SetCaption takes effect only at the end of the frame; until then the old text is still shown.
  Ok.SetCaption("Later");
  EXPECT_EQ(Ok.CaptionText()->Text(), "OK");
  Frame();
  EXPECT_EQ(Ok.CaptionText()->Text(), "Later");
  // The glyphs are rebuilt as well as the stored text.
  EXPECT_EQ(GlyphCodes(*Ok.CaptionText()), "Later");
}

// ---- Steady state -------------------------------------------------------------------------------

// The pointer sweeping over every kind, pressing now and then, entering, leaving, selecting and
// relabelling them: once every look has been shown, frames take no memory.
TEST_F(ControlButtonsTest, APointerSweepingOverEveryKindAllocatesNothing) {
  TGuiForm& Main = ShowForm();
  // Longer than a string keeps without memory of its own.
  StringTable[sidButtonOK] = "A caption of some length";
  // A handler that records nothing keeps Clicks from growing during the sweep.
  const TClickHandler Quiet = [](TGuiControl&, TClickKind) {};
  // Four columns 310 units apart hold a link and a bump button each, plus a radio button in the
  // first three. The third bump button is disabled, so the disabled look is part of the sweep.
  for (int I = 0; I < 4; ++I) {
    const float Left = 20 + 310.0f * static_cast<float>(I);
    Add<TGuiControlButtonLink>(Main, "Link" + std::to_string(I), 0, Left, 100, 300, 40, Quiet,
                               sidButtonOK, static_cast<TLinkStyle>(I));
    Add<TGuiControlButtonBump>(Main, "Bump" + std::to_string(I), 0, Left, 200, Quiet,
                               sidButtonClose, static_cast<TBumpStyle>(I))
        .SetEnabled(I != 2);
    if (I < 3)
      Add<TGuiControlButtonBumpSel>(Main, "Radio" + std::to_string(I), 0, Left, 300, Quiet,
                                    sidButtonOK, "Group", static_cast<TBumpSelStyle>(I));
  }
  const auto Sweep = [&](int Frames) {
    for (int I = 0; I < Frames; ++I) {
      // T runs from 0 to 119/120 over each 120 frames, taking the pointer from X = -620 to just
      // short of X = 620.
      const float T = static_cast<float>(I % 120) / 120.0f;
      // These are the row centres: links at 100 + 20 - 400 = -280, bump buttons at 200 + 30 - 400
      // = -170, radio buttons at 300 + 30 - 400 = -70.
      const float Rows[] = {-280, -170, -70};  // the links, the bump and the radio buttons
      PointAt(-620 + 1240 * T, Rows[I / 120 % 3]);
      // The button is held for 5 of every 20 frames, so each row sees presses, releases, entering
      // and leaving.
      Hold(TKey::MouseLeft, I % 20 >= 15);
      Frame();
      // The sound log is cleared each frame so it does not grow and count as memory use.
      ClearSounds();
    }
  };
  // 720 frames cover each row twice. The first sweep shows every look once; the second, identical
  // sweep must then allocate nothing.
  Sweep(720);
  const std::size_t Before = AllocationCount();
  Sweep(720);
  EXPECT_EQ(AllocationCount() - Before, 0u);
}

}  // namespace
