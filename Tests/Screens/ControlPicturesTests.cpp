// ControlPicturesTests.cpp -- labels, pictures, the text-entry box and the recommended arrow on the
// Null platform: what each shows, how it follows its caption, texture and form, the blinking
// caret, and where the arrow points and when it hides.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

// Fixture for the control tests; each test builds its controls on a form from ShowForm and steps
// the Null platform with Frame.
class ControlPicturesTest : public TGuiTest {
 protected:
  // The two button captions go into the string table because the labels below take sidButtonOK or
  // sidButtonClose as caption id and must show a known text.
  void SetUp() override {
    TGuiTest::SetUp();
    StringTable[sidButtonClose] = "Close";
    StringTable[sidButtonOK] = "OK";
  }
  // The table is cleared before the base teardown so no caption carries into the next test.
  void TearDown() override {
    ClearStringTable();
    TGuiTest::TearDown();
  }
  // The form takes ownership of the new control and returns it; ShowIfVisible is called because
  // the form is already on screen, so a control added afterwards would otherwise have no text or
  // sprite yet.
  template <class T, class... TArgs>
  T& Add(TGuiForm& Form, TArgs&&... Args) {
    T& Control = *Form.AddControl(std::make_unique<T>(std::forward<TArgs>(Args)...));
    Control.ShowIfVisible();
    return Control;
  }
};

// ---- Label --------------------------------------------------------------------------------------

TEST_F(ControlPicturesTest, ALabelShowsItsTextInItsOwnColourInItsBox) {
  TGuiForm& Main = ShowForm();
  // The checks below show how the arguments are used: name, depth, left, top, width, height,
  // caption id, scale, alignment and text colour.
  auto& Label =
      Add<TGuiControlLabel>(Main, "Title", 7, 320, 115, 640, 40, sidButtonOK, 1.25f, 4, 0x80FF40);
  Label.SetColor(0x123456);  // not the label's colour
  Frame();
  const TText& Text = *Label.CaptionText();
  EXPECT_EQ(Text.Text(), "OK");
  EXPECT_EQ(Text.Color(), 0x80FF40u);
  EXPECT_EQ(Text.Depth(), 7);
  EXPECT_EQ(Text.Alignment(), 4);
  EXPECT_EQ(Text.Scale(), 1.25f);
  EXPECT_EQ(Text.Box().X, 640);
  EXPECT_EQ(Text.Box().Y, 40);
  // The text's position is the label's centre in screen-centred coordinates: X = 320 + 640 / 2 -
  // 640 = 0 and Y = 115 + 40 / 2 - 400.
  EXPECT_EQ(Text.Position().X, 0);
  EXPECT_EQ(Text.Position().Y, 135 - 400);
  EXPECT_EQ(Text.Zoom(), 1.0f);
  // The form's opacity reaches the text as its alpha, and SetScale changes the zoom while the
  // scale given at construction stays.
  Main.SetAlpha(0.25f);
  Label.SetScale(2.0f);
  Frame();
  EXPECT_EQ(Text.Alpha(), 0.25f);
  EXPECT_EQ(Text.Zoom(), 2.0f);
  // Hiding the label takes its text away, leaving no text at all since it was the form's only one.
  Label.SetVisible(false);
  EXPECT_EQ(Texts->Items.Count(), 0);
}

// The caption id and the caption replace each other, whichever was set last.
TEST_F(ControlPicturesTest, ALabelShowsWhicheverOfCaptionIdAndCaptionWasSetLast) {
  TGuiForm& Main = ShowForm();
  auto& Label = Add<TGuiControlLabel>(Main, "Label", 0, 0, 0, 300, 40, 0, 1.0f, 4, 0xFFFFFF);
  // Each step sets either an id or a caption, and the text shown must follow the most recent one;
  // setting the same id again after a caption must still bring the id's text back.
  const struct {
    const char* Step;
    int Id;               // set with SetCaptionId when not 0
    const char* Caption;  // else set with SetCaption
    const char* Shown;
  } Steps[] = {
      {"nothing yet", 0, "", ""},
      {"a text", 0, "Ready", "Ready"},
      {"then an id", sidButtonClose, nullptr, "Close"},
      {"then a text again", 0, "Again", "Again"},
      {"then the same id as before", sidButtonClose, nullptr, "Close"},
      {"the id changes", sidButtonOK, nullptr, "OK"},
  };
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.Step);
    if (Step.Id)
      Label.SetCaptionId(Step.Id);
    else
      Label.SetCaption(Step.Caption);
    Frame();
    EXPECT_EQ(Label.CaptionText()->Text(), Step.Shown);
    // GlyphCodes checks the glyphs built for the text as well as the stored string, so each
    // caption change must rebuild them.
    EXPECT_EQ(GlyphCodes(*Label.CaptionText()), Step.Shown);
  }
}

// ---- Picture ------------------------------------------------------------------------------------

TEST_F(ControlPicturesTest, APictureShowsItsSegmentInWhiteWithTheFormsOpacity) {
  TGuiForm& Main = ShowForm();
  // The veil covers the screen: left 0 and top -112 with size 1280 by 1024 put its centre at (0 +
  // 640 - 640, -112 + 512 - 400) = (0, 0).
  auto& Veil = Add<TGuiControlPicture>(Main, "", -2000, 0, -112, 1280, 1024, "Blank", 0);
  auto& Mirror =
      Add<TGuiControlPicture>(Main, "Mirror", 0, 10, 20, 40, 30, "Arrows", 2, true, false);
  auto& Later = Add<TGuiControlPicture>(Main, "Later", 0, 0, 0, 40, 30, "", 0);
  Veil.SetAlpha(0.5f);
  Frame();
  const TSprite& Sprite = *Veil.PictureSprite();
  EXPECT_EQ(Sprite.Depth(), -2000);
  EXPECT_EQ(Sprite.Texture(), &Made("Blank"));
  EXPECT_EQ(Sprite.Size().X, 1280);
  EXPECT_EQ(Sprite.Size().Y, 1024);
  EXPECT_EQ(Sprite.Position().X, 0);
  EXPECT_EQ(Sprite.Position().Y, 0);
  // With the form fully opaque only the picture's own alpha counts: 0.5 of 255 is 127.5, giving
  // 0x80 in the top byte while the colour bytes stay white.
  EXPECT_EQ(Sprite.Color(), 0x80FFFFFFu);
  EXPECT_EQ(Mirror.PictureSprite()->Segment(), 2);
  EXPECT_TRUE(Mirror.PictureSprite()->FlipX());
  EXPECT_FALSE(Mirror.PictureSprite()->FlipY());
  EXPECT_EQ(Mirror.PictureSprite()->Color(), 0xFFFFFFFFu);
  EXPECT_EQ(Later.PictureSprite()->Texture(), nullptr);
  Later.SetTexture("FormMenu");
  Later.SetFrame(0);
  // The form's 0.5 now multiplies the veil's own 0.5.
  Main.SetAlpha(0.5f);
  Frame();
  EXPECT_EQ(Later.PictureSprite()->Texture(), &Made("FormMenu"));
  EXPECT_EQ(Sprite.Color(), 0x40FFFFFFu);  // 0.25 of 255 is 63.75
  // Hiding the form takes away the three pictures' sprites and no others.
  const int Before = Renderer->Sprites.Count();
  Main.Hide();
  EXPECT_EQ(Renderer->Sprites.Count(), Before - 3);
}

// ---- Text-entry box -----------------------------------------------------------------------------

TEST_F(ControlPicturesTest, TheTextBoxIsAGreyWideFaceWithTheTextAndTheRimOverIt) {
  TGuiForm& Main = ShowForm();
  Main.Layer = 50;
  auto& Box = Add<TGuiControlInput>(Main, "Name", 2, 490, 370);
  Frame();
  // The constructor takes no size; the box comes out 300 by 60.
  EXPECT_EQ(Box.Size.X, 300);
  EXPECT_EQ(Box.Size.Y, 60);
  const TSprite& Face = *Box.BoxSprite();
  const TText& Text = *Box.CaptionText();
  const TSprite& Rim = *Box.RimSprite();
  // The form's layer 50 plus the box's Z of 2 gives the face 52, with the text one above it and
  // the rim one above the text.
  EXPECT_EQ(Face.Depth(), 52);
  EXPECT_EQ(Text.Depth(), 53);
  EXPECT_EQ(Rim.Depth(), 54);
  EXPECT_EQ(Face.Texture(), &Made("Buttons"));
  EXPECT_EQ(Face.Segment(), 6);
  EXPECT_EQ(Face.Color(), 0xFF666666u);
  EXPECT_EQ(Rim.Segment(), 7);
  EXPECT_EQ(Rim.Color(), 0xFFFFFFFFu);
  EXPECT_EQ(Text.Alignment(), 3);
  EXPECT_EQ(Text.Scale(), 0.9375f);
  // The text box is narrower than the face and shares its horizontal centre.
  EXPECT_EQ(Text.Box().X, 250);
  EXPECT_EQ(Text.Box().Y, 30);
  EXPECT_EQ(Text.Position().X, Face.Position().X);
  // Half opacity makes 0x80 on both sprites, and the text's alpha is that same byte as a fraction,
  // 128 / 255, rather than 0.5.
  Main.SetAlpha(0.5f);
  Frame();
  EXPECT_EQ(Face.Color(), 0x80666666u);
  EXPECT_EQ(Rim.Color(), 0x80FFFFFFu);
  EXPECT_EQ(Text.Alpha(), 128.0f / 255.0f);
}

// A text box that counts its refreshes.
class TCountedInput : public TGuiControlInput {
 public:
  using TGuiControlInput::TGuiControlInput;
  // Counts the calls to Refresh; the override still calls the base so the box behaves as usual.
  int Refreshes = 0;
  void Refresh() override {
    ++Refreshes;
    TGuiControlInput::Refresh();
  }
};

// Nothing typed: only the caret, "_" in the first half of each second and " " in the second; the
// box is refreshed only when it changes, twice a second.
TEST_F(ControlPicturesTest, WithNothingTypedTheTextBoxShowsOnlyTheBlinkingCaret) {
  TGuiForm& Main = ShowForm();
  auto& Box = Add<TCountedInput>(Main, "Name", 0, 490, 370);
  Frame();
  // Refreshes from showing and the first frame are set aside so that only the blink's refreshes
  // are counted.
  const int Shown = Box.Refreshes;
  std::vector<std::string> Seen{Box.CaptionText()->Text()};
  // 120 frames make two seconds at 60 frames a second; each frame's caret is checked against the
  // platform's fraction of the current second.
  for (int I = 0; I < 120; ++I) {
    Frame();
    const std::string Now = Box.CaptionText()->Text();
    EXPECT_EQ(Now, Input->SecondFraction() < 0.5f ? "_" : " ") << "frame " << I;
    if (Seen.back() != Now) Seen.push_back(Now);
  }
  // Two seconds: the caret changes four times.
  EXPECT_EQ(Seen.size(), 5u);
  // Seen holds the first text plus one entry per change, 1 + 4 = 5, and each change must cost
  // exactly one refresh.
  EXPECT_EQ(Box.Refreshes - Shown, 4);
}

TEST_F(ControlPicturesTest, TheTextBoxShowsWhatTheTextEntryCollected) {
  TGuiForm& Main = ShowForm();
  auto& Box = Add<TGuiControlInput>(Main, "Name", 0, 490, 370);
  // The typed bytes are A, d, a, a backspace (0x08), n, n, a: the backspace removes the second a,
  // leaving "Adnna", five characters, followed by the caret.
  Input->BeginTextInput(5);
  for (char Typed : std::string("Ada\x08nna"))
    Input->CharInput(static_cast<unsigned char>(Typed));
  Frame();
  const std::string Caret = Input->SecondFraction() < 0.5f ? "_" : " ";
  EXPECT_EQ(Box.CaptionText()->Text(), "Adnna" + Caret);
  // Once the entry has ended the collected text is no longer shown and only the one-character
  // caret remains.
  Input->EndTextInput();
  Frame();
  EXPECT_EQ(Box.CaptionText()->Text().size(), 1u);
}

// ---- Recommended arrow --------------------------------------------------------------------------

class RecommendedArrowTest : public ControlPicturesTest {
 protected:
  TGuiForm* Main = nullptr;
  TGuiControlRecommendedArrow* Arrow = nullptr;
  TGuiControl* Target = nullptr;

  void SetUp() override {
    ControlPicturesTest::SetUp();
    Main = &ShowForm();
    // The target spans left 600, top 300, 80 by 80, so its centre is (600 + 40 - 640, 300 + 40 -
    // 400) = (0, -60); the arrow is added with depth 1000.
    Target = &Add<TGuiControlPicture>(*Main, "Target", 0, 600, 300, 80, 80, "Blank", 0);
    Arrow = &Add<TGuiControlRecommendedArrow>(*Main, 1000);
  }
  // The arrow is where the bob puts it this frame, between Far and Near.
  void ExpectBetween(TVector Far, TVector Near) {
    // A pulse of 0 puts the arrow at Far and 1 at Near, in a straight line between; its sprite
    // must sit exactly on the control's position.
    const float Pulse = Input->Pulse();
    EXPECT_FLOAT_EQ(Arrow->Position.X, Far.X + (Near.X - Far.X) * Pulse);
    EXPECT_FLOAT_EQ(Arrow->Position.Y, Far.Y + (Near.Y - Far.Y) * Pulse);
    ASSERT_NE(Arrow->ArrowSprite(), nullptr);
    EXPECT_EQ(Arrow->ArrowSprite()->Position().X, Arrow->Position.X);
    EXPECT_EQ(Arrow->ArrowSprite()->Position().Y, Arrow->Position.Y);
  }
};

TEST_F(RecommendedArrowTest, TheArrowBobsOnTheDiagonalOfItsDirection) {
  EXPECT_EQ(Arrow->Name, "");
  EXPECT_EQ(Arrow->Size.X, 64);
  EXPECT_EQ(Arrow->Size.Y, 64);
  const TVector At = Target->Position;  // (0, -60)
  // The direction sets the signs of the diagonal offset: 0 is (-, -), 1 (+, -), 2 (+, +) and 3 (-,
  // +); the far point is 40 off on each axis and the near point 30.
  const struct {
    int Direction;
    TVector Far, Near;
  } Cases[] = {
      {0, {At.X - 40, At.Y - 40}, {At.X - 30, At.Y - 30}},
      {1, {At.X + 40, At.Y - 40}, {At.X + 30, At.Y - 30}},
      {2, {At.X + 40, At.Y + 40}, {At.X + 30, At.Y + 30}},
      {3, {At.X - 40, At.Y + 40}, {At.X - 30, At.Y + 30}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Direction);
    Main->SetRecommended("Target", Case.Direction);
    float Nearest = 1.0f, Farthest = 0.0f;
    // One second of frames must see the pulse come close to both ends, so the bob covers the whole
    // stretch within that time.
    for (int I = 0; I < 60; ++I) {
      Frame();
      ExpectBetween(Case.Far, Case.Near);
      Nearest = std::min(Nearest, Input->Pulse());
      Farthest = std::max(Farthest, Input->Pulse());
    }
    EXPECT_LT(Nearest, 0.05f) << "reaches the far point";
    EXPECT_GT(Farthest, 0.95f) << "reaches the near point";
    // The direction also picks the segment of the arrow texture.
    EXPECT_EQ(Arrow->ArrowSprite()->Segment(), Case.Direction);
    EXPECT_EQ(Arrow->ArrowSprite()->Texture(), &Made("Arrows"));
    EXPECT_EQ(Arrow->ArrowSprite()->Depth(), 1000);
  }
}

TEST_F(RecommendedArrowTest, NoRecommendationOrTheStageHidesTheArrow) {
  // Before any recommendation the arrow is invisible and has no sprite at all.
  Frame();
  EXPECT_FALSE(Arrow->Visible);
  EXPECT_EQ(Arrow->ArrowSprite(), nullptr);
  Main->SetRecommended("Target", 2);
  Frame();
  EXPECT_TRUE(Arrow->Shown);
  // A control named Stage covering the whole 1280 by 800 screen; recommending it hides the arrow,
  // and so does an empty name.
  Add<TGuiControlLabel>(*Main, "Stage", 0, 0, 0, 1280, 800, 0, 1.0f, 4, 0xFFFFFF);
  Main->SetRecommended("Stage", 2);
  Frame();
  EXPECT_FALSE(Arrow->Shown);
  Main->SetRecommended("", 2);
  Frame();
  EXPECT_FALSE(Arrow->Shown);
}

// A dialog over the form takes the input: the arrow goes, and comes back once the dialog has
// closed.
TEST_F(RecommendedArrowTest, TheArrowHidesWhileADialogIsOverItsForm) {
  // The dialog's two numbers match the 0.3-second fades checked in the dialog tests.
  Gui->AddDialog(std::make_unique<TGuiDialog>("Query", 0.3f, 0.3f));
  Main->SetRecommended("Target", 1);
  Frame();
  EXPECT_TRUE(Arrow->Shown);
  Gui->ShowDialog("Query");
  Frame();
  // While the dialog is open the form is inactive, and the arrow stays hidden through the next 30
  // frames.
  EXPECT_FALSE(Main->Active);
  EXPECT_FALSE(Arrow->Shown);
  Frames(30);
  EXPECT_FALSE(Arrow->Shown);
  // 30 frames outlast a 0.3-second fade at 60 frames a second; the form is active again and the
  // arrow is back on direction 1's diagonal.
  Gui->CloseDialog();
  Frames(30);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_TRUE(Main->Active);
  EXPECT_TRUE(Arrow->Shown);
  ExpectBetween({Target->Position.X + 40, Target->Position.Y - 40},
                {Target->Position.X + 30, Target->Position.Y - 30});
}

TEST_F(RecommendedArrowTest, AHiddenRecommendedControlIsPointedAtWhereItWouldBe) {
  // The target is hidden before the recommendation, yet the arrow still uses its Position.
  Target->SetVisible(false);
  Main->SetRecommended("Target", 3);
  Frame();
  EXPECT_FALSE(Target->Shown);
  EXPECT_TRUE(Arrow->Shown);
  ExpectBetween({Target->Position.X - 40, Target->Position.Y + 40},
                {Target->Position.X - 30, Target->Position.Y + 30});
}

// A direction written straight into the form (without SetRecommended's clamp) still picks one of
// the four arrows and its diagonal.
TEST_F(RecommendedArrowTest, ADirectionOutsideTheFourIsKeptWithinThem) {
  Main->SetRecommended("Target", 0);
  // Writing 9 skips SetRecommended; the arrow ends on frame 3, the last of the four, so the value
  // is clamped rather than wrapped, since 9 modulo 4 would give 1.
  Main->RecommendedDirection = 9;
  Frame();
  EXPECT_EQ(Arrow->Frame, 3);
  ExpectBetween({Target->Position.X - 40, Target->Position.Y + 40},
                {Target->Position.X - 30, Target->Position.Y + 30});
}

}  // namespace
