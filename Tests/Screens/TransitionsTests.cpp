// TransitionsTests.cpp -- the fades "Image" and "Splash" on the Null platform: the overlay's
// picture, size, layer and opacity frame by frame, the forms swapped under the full cover, the
// first screen of a run uncovered from full cover, the overlay following the view, and the overlay
// given back however the transition ends.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineGui.h"
#include "EngineRenderer.h"
#include "GuiTestSupport.h"
#include "Register.h"
#include "Transitions.h"

namespace {

// What one frame of a running transition showed.
struct TStep {
  TTransitionState State;
  int Alpha;      // the overlay's opacity after the frame
  float Elapsed;  // seconds into the fade
  std::string Form;
};

class TransitionsTest : public TGuiTest {
 protected:
  TGuiTransitionImage* Image = nullptr;
  TGuiTransitionSplash* Splash = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    Splash = Gui->AddTransition(std::make_unique<TGuiTransitionSplash>());
    Image = Gui->AddTransition(std::make_unique<TGuiTransitionImage>());
    Gui->AddForm(std::make_unique<TGuiForm>("Old"));
    Gui->AddForm(std::make_unique<TGuiForm>("New"));
  }

  static int Alpha(const TGuiTransitionFade& Fade) {
    return Fade.Overlay() ? static_cast<int>(Fade.Overlay()->Color() >> 24) : -1;
  }
  static std::string FormName() { return Gui->Form() ? Gui->Form()->Name : "-"; }

  // Runs frames until the transition has ended (at most 200), one step per frame.
  std::vector<TStep> RunToTheEnd(const TGuiTransitionFade& Fade) {
    std::vector<TStep> Steps;
    for (int I = 0; I < 200 && Gui->Transition(); ++I) {
      Frame();
      Steps.push_back({Fade.State, Alpha(Fade), Fade.Elapsed, FormName()});
    }
    return Steps;
  }
  static int Count(const std::vector<TStep>& Steps, TTransitionState State) {
    int N = 0;
    for (const TStep& Step : Steps)
      N += Step.State == State;
    return N;
  }
};

// The two transitions between two shown forms: clear at the start, the opacity rising as
// 255 x elapsed / duration to full cover, the forms swapped under it, then falling to clear.
TEST_F(TransitionsTest, EachFadesOverItsTimeAndSwapsTheFormsUnderTheFullCover) {
  struct TCase {
    const char* Name;
    float Duration;
    TVector Size;
  };
  const TCase Cases[] = {
      {"Image", 0.3f, {1300.0f, 820.0f}},
      {"Splash", 0.75f, {Register.ViewWidth, Register.ViewHeight}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Gui->ShowForm("Old");
    Frame();
    const int SpritesBefore = Renderer->Sprites.Count();
    auto& Fade = static_cast<TGuiTransitionFade&>(*Gui->StartTransition("New", Case.Name));
    // Started by a form's own Update, it is drawn once before its first step: clear then.
    ASSERT_NE(Fade.Overlay(), nullptr);
    EXPECT_EQ(Alpha(Fade), 0);
    EXPECT_EQ(Fade.Overlay()->Depth(), TransitionLayer);
    EXPECT_EQ(Fade.Overlay()->Texture(), &Made("Blank"));
    EXPECT_TRUE(VectorEquals(Fade.Overlay()->Position(), {0.0f, 0.0f}));
    EXPECT_TRUE(VectorEquals(Fade.Overlay()->Size(), Case.Size));
    EXPECT_EQ(Fade.Overlay()->Color() & 0xFFFFFF, 0xFFFFFFu);  // the picture as drawn
    EXPECT_EQ(Renderer->Sprites.Count(), SpritesBefore + 1);

    const std::vector<TStep> Steps = RunToTheEnd(Fade);
    // Each fade lasts its duration at 60 frames a second (the frame clock counts microseconds).
    const int FadeFrames = static_cast<int>(std::lround(Case.Duration * 60));
    EXPECT_NEAR(Count(Steps, TTransitionState::Covering), FadeFrames, 1);
    EXPECT_NEAR(Count(Steps, TTransitionState::Uncovering), FadeFrames, 1);
    int Previous = 0;
    bool Swapped = false;
    for (const TStep& Step : Steps) {
      if (Step.Form == "New" && !Swapped) {
        Swapped = true;
        EXPECT_EQ(Step.Alpha, 255) << "the new form shows only under the full cover";
        EXPECT_EQ(Previous, 255);
      }
      EXPECT_EQ(Step.Form, Swapped ? "New" : "Old");
      if (Step.State == TTransitionState::Covering) {
        EXPECT_GE(Step.Alpha, Previous);
        EXPECT_EQ(Step.Alpha, std::lround(255 * (Step.Elapsed / Case.Duration)));
      } else if (Step.State == TTransitionState::Uncovering) {
        EXPECT_LE(Step.Alpha, Previous);
        EXPECT_EQ(Step.Alpha, std::lround(255 * (1 - Step.Elapsed / Case.Duration)));
      }
      if (Step.Alpha >= 0) Previous = Step.Alpha;
    }
    EXPECT_TRUE(Swapped);
    EXPECT_EQ(Previous, 0);  // clear at the end
    // Done: the overlay is given back, the new form takes input.
    EXPECT_EQ(Fade.Overlay(), nullptr);
    EXPECT_EQ(Renderer->Sprites.Count(), SpritesBefore);
    Frame();
    EXPECT_EQ(Gui->ActiveForm(), Gui->Forms.Find("New"));
    Gui->CloseForm();
  }
}

// The first switch of a run: no form is current, so "Splash" starts fully covered, skips its
// cover steps and only uncovers the first screen, over 0.75 s.
TEST_F(TransitionsTest, SplashFromNoFormStartsCoveredAndOnlyUncovers) {
  ASSERT_EQ(Gui->Form(), nullptr);
  Gui->StartTransition("New", "Splash");
  EXPECT_EQ(Alpha(*Splash), 255);
  const std::vector<TStep> Steps = RunToTheEnd(*Splash);
  ASSERT_GE(Steps.size(), 3u);
  // One frame for each of the three cover steps, all fully covered; the form shows in the third.
  EXPECT_EQ(Steps[0].State, TTransitionState::Covering);
  EXPECT_EQ(Steps[1].State, TTransitionState::CoverEnd);
  EXPECT_EQ(Steps[2].State, TTransitionState::Midpoint);
  EXPECT_EQ(Steps[2].Form, "New");
  for (int I = 0; I < 5; ++I)
    EXPECT_EQ(Steps[static_cast<std::size_t>(I)].Alpha, 255) << "frame " << I + 1;
  EXPECT_NEAR(Count(Steps, TTransitionState::Uncovering), 45, 1);
  EXPECT_EQ(Steps.back().Alpha, -1);  // given back
  EXPECT_EQ(Gui->Form(), Gui->Forms.Find("New"));
}

// The splash overlay covers the whole view and follows a change of the display mode at its next
// step; the "Image" overlay keeps its size.
TEST_F(TransitionsTest, SplashOverlayFollowsTheView) {
  Gui->ShowForm("Old");
  Frame();
  Gui->StartTransition("New", "Splash");
  Frame();
  EXPECT_TRUE(VectorEquals(Splash->Overlay()->Size(), {1280.0f, 800.0f}));
  // A wide desktop taken full screen: the view grows to 16 : 9 around the layout.
  Register.DesktopWidth = 1920;
  Register.DesktopHeight = 1080;
  Renderer->SetFullScreen(true);
  ASSERT_GT(Register.ViewWidth, 1280.0f);
  Frame();
  EXPECT_TRUE(VectorEquals(Splash->Overlay()->Size(), {Register.ViewWidth, Register.ViewHeight}));

  Gui->StartTransition("Old", "Image");
  Frame();
  EXPECT_TRUE(VectorEquals(Image->Overlay()->Size(), {1300.0f, 820.0f}));
}

// However a transition ends -- replaced by another, started again, the form closed, or the
// transition freed while it runs -- its overlay goes back to the pool and nothing else stays.
TEST_F(TransitionsTest, TheOverlayIsGivenBackHoweverTheTransitionEnds) {
  Gui->ShowForm("Old");
  Frame();
  const int SpritesBefore = Renderer->Sprites.Count();
  Gui->StartTransition("New", "Image");
  Frame();
  Gui->StartTransition("New", "Splash");  // replaced
  EXPECT_EQ(Image->Overlay(), nullptr);
  EXPECT_EQ(Renderer->Sprites.Count(), SpritesBefore + 1);
  Frame();
  Gui->StartTransition("Old", "Splash");  // the same one started again
  EXPECT_EQ(Renderer->Sprites.Count(), SpritesBefore + 1);
  EXPECT_EQ(Alpha(*Splash), 0);
  Frame();
  Gui->CloseForm();
  EXPECT_EQ(Splash->Overlay(), nullptr);
  EXPECT_EQ(Renderer->Sprites.Count(), SpritesBefore);

  Gui->StartTransition("New", "Image");
  Frames(3);
  Gui->Transitions.Find("Image")->Remove();
  EXPECT_EQ(Gui->Transition(), nullptr);
  EXPECT_EQ(Renderer->Sprites.Count(), SpritesBefore);
}

}  // namespace
