// FormSplashTests.cpp -- the splash screen on the Null platform with pictures written into a
// scratch branding folder: which pictures the list finds, each shown once for two seconds and
// then the menu, a skip honoured only once the picture is uncovered and the one-time loading has
// run, the picture fitted into the view keeping its aspect, and its texture freed on hiding.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineAudio.h"
#include "EngineGui.h"
#include "EngineRenderer.h"
#include "Forms/SplashForm.h"
#include "GuiTestSupport.h"
#include "MediaSupport.h"
#include "PlatformGraphics.h"
#include "Register.h"
#include "Transitions.h"

namespace {

using Platform::TKey;

// The start-up textures the splash form is given here; the game hands it the list of its content.
const std::vector<std::string> StartupTextures = {"Blank", "DefaultFont", "Buttons", "Progress"};

// An uncompressed 32-bit DDS picture of Width x Height in one colour.
std::string MakeDds(int Width, int Height) {
  std::string File;
  auto Put = [&File](std::uint32_t V) {
    for (int I = 0; I < 4; ++I)
      File.push_back(static_cast<char>(V >> (8 * I)));
  };
  Put(0x20534444);  // "DDS "
  Put(124);
  Put(0x100F);  // caps, height, width, pitch, pixel format
  Put(static_cast<std::uint32_t>(Height));
  Put(static_cast<std::uint32_t>(Width));
  Put(static_cast<std::uint32_t>(Width * 4));
  for (int I = 0; I < 13; ++I)
    Put(0);  // depth, mipmaps, reserved
  for (std::uint32_t V : {32u, 0x41u, 0u, 32u, 0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u})
    Put(V);
  Put(0x1000);
  for (int I = 0; I < 4; ++I)
    Put(0);
  File.append(static_cast<std::size_t>(Width * Height * 4), '\x80');
  return File;
}

class FormSplashTest : public TGuiTest {
 protected:
  TGuiFormSplash* Splash = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    std::filesystem::create_directories(Register.BrandingFolder);
    Gui->AddTransition(std::make_unique<TGuiTransitionSplash>());
    Gui->AddForm(std::make_unique<TGuiForm>("Menu"));
    Splash = Gui->AddForm(std::make_unique<TGuiFormSplash>(StartupTextures));
  }

  // Writes the picture Name + Extension into the branding folder: a real PNG, JPEG or DDS of
  // Width x Height, or an empty file for any other extension.
  static void Picture(const std::string& File, int Width = 64, int Height = 40) {
    const std::string Path = Register.BrandingFolder + File;
    const std::string Extension = std::filesystem::path(File).extension().string();
    if (Extension == ".png") {
      const std::vector<std::uint8_t> Rgba(static_cast<std::size_t>(Width * Height * 4), 200);
      ASSERT_EQ(Platform::WritePng(Path, Rgba, Width, Height), "");
    } else if (Extension == ".jpg") {
      WriteTextFile(Path, FlatJpeg(Width, Height, 1, 128, 128, 128));
    } else if (Extension == ".dds") {
      WriteTextFile(Path, MakeDds(Width, Height));
    } else {
      WriteTextFile(Path, "");
    }
  }
  // A fresh splash form, with nothing loaded yet, and no form current.
  void FreshSplash() {
    Gui->CloseForm();
    Splash = Gui->AddForm(std::make_unique<TGuiFormSplash>(StartupTextures));
  }
  static std::string FormName() { return Gui->Form() ? Gui->Form()->Name : "-"; }
  // The name of the texture the splash sprite shows, "" without one.
  std::string ShownPicture() const {
    const TSprite* Sprite = Splash->PictureSprite();
    return Sprite && Sprite->Texture() ? Sprite->Texture()->Name : "";
  }
  // Runs frames until the menu has been uncovered (at most Limit); returns the pictures shown,
  // each once in the order they came.
  std::vector<std::string> RunToTheMenu(int Limit = 2000) {
    std::vector<std::string> Shown;
    for (int I = 0; I < Limit && !(FormName() == "Menu" && !Gui->Transition()); ++I) {
      Frame();
      const std::string Picture = ShownPicture();
      if (!Picture.empty() && (Shown.empty() || Shown.back() != Picture)) Shown.push_back(Picture);
    }
    return Shown;
  }
};

// The list keeps the names that have a picture as ".png", ".jpg" or ".dds", each once, in the
// order Splash1..Splash4; nothing else counts.
TEST_F(FormSplashTest, TheListKeepsEachNameThatHasAPictureOnce) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Files;
    std::vector<std::string> Expected;
  };
  const TCase Cases[] = {
      {"none", {}, {}},
      {"only Splash3.jpg", {"Splash3.jpg"}, {"Splash3"}},
      {"Splash1 as .png and .dds", {"Splash1.png", "Splash1.dds"}, {"Splash1"}},
      {"4 and 2, out of order", {"Splash4.dds", "Splash2.png"}, {"Splash2", "Splash4"}},
      {"all four",
       {"Splash1.jpg", "Splash2.jpg", "Splash3.png", "Splash4.dds"},
       {"Splash1", "Splash2", "Splash3", "Splash4"}},
      {"other names and extensions", {"Splash1.bmp", "Splash5.png", "splash2.png", "Splash3"}, {}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::filesystem::remove_all(Register.BrandingFolder);
    std::filesystem::create_directories(Register.BrandingFolder);
    for (const std::string& File : Case.Files)
      Picture(File);
    EXPECT_EQ(Splash->PrepareSplashes(), !Case.Expected.empty());
    std::vector<std::string> Listed;
    for (int I = 0; I < 8 && !Splash->CurrentSplash().empty(); ++I) {
      Listed.push_back(Splash->CurrentSplash());
      Splash->NextSplash();
    }
    EXPECT_EQ(Listed, Case.Expected);
    EXPECT_EQ(Splash->CurrentSplash(), "");
  }
}

// From the start of a run: a single picture is shown once, its time runs out and the menu comes,
// and the picture's texture is gone with it.
TEST_F(FormSplashTest, OnePictureIsShownOnceAndThenTheMenu) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Files;
    const char* Shown;
  };
  const TCase Cases[] = {
      {"only Splash3.jpg", {"Splash3.jpg"}, "Splash3"},
      {"Splash1 as .png and .dds", {"Splash1.png", "Splash1.dds"}, "Splash1"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::filesystem::remove_all(Register.BrandingFolder);
    std::filesystem::create_directories(Register.BrandingFolder);
    for (const std::string& File : Case.Files)
      Picture(File);
    FreshSplash();
    StartFirstScreen(*Gui);
    ASSERT_NE(Gui->Transition(), nullptr);
    EXPECT_EQ(Gui->Transition()->Name, "Splash");
    EXPECT_EQ(Gui->NextForm(), Splash);
    EXPECT_EQ(RunToTheMenu(), std::vector<std::string>{Case.Shown});
    EXPECT_EQ(FormName(), "Menu");
    EXPECT_EQ(Splash->PictureSprite(), nullptr);
    EXPECT_EQ(Renderer->Textures.Find(Case.Shown), nullptr) << "the picture stays in memory";
    EXPECT_TRUE(Splash->ResourcesLoaded());
  }
}

// Without any picture the sounds and textures load at once and the menu is the first screen,
// through the same transition.
TEST_F(FormSplashTest, WithoutPicturesTheMenuComesFirstAfterTheLoading) {
  StartFirstScreen(*Gui);
  EXPECT_TRUE(Splash->ResourcesLoaded());
  EXPECT_NE(Audio->Samples().Find("ThemeMenu"), nullptr);
  ASSERT_NE(Gui->Transition(), nullptr);
  EXPECT_EQ(Gui->Transition()->Name, "Splash");
  EXPECT_EQ(Gui->NextForm(), Gui->Forms.Find("Menu"));
  EXPECT_EQ(RunToTheMenu(), std::vector<std::string>{});
  EXPECT_FALSE(Splash->Visible);
}

// A click, Escape, Enter or Space, pressed again and again from the start, skips the first picture
// only once it is fully uncovered and the loading has run: not a frame earlier, and at the latest
// in the frame after the form takes input.
TEST_F(FormSplashTest, ASkipCountsOnlyOnceThePictureIsUncoveredAndLoaded) {
  Picture("Splash1.png");
  Picture("Splash2.png");
  for (const TKey Key : {TKey::MouseLeft, TKey::Escape, TKey::Enter, TKey::Space}) {
    SCOPED_TRACE(static_cast<int>(Key));
    FreshSplash();
    PointAt(0, 0);
    StartFirstScreen(*Gui);
    int Uncovered = 0, Skipped = 0;
    for (int I = 1; I <= 200 && !Skipped; ++I) {
      Hold(Key, I % 2 == 1);
      Frame();
      if (!Uncovered && !Gui->Transition()) Uncovered = I;
      if (Splash->CurrentSplash() != "Splash1") {
        Skipped = I;
        EXPECT_TRUE(Splash->ResourcesLoaded()) << "skipped before the loading";
      } else {
        EXPECT_EQ(Splash->ResourcesLoaded(), Gui->ActiveForm() == Splash) << "frame " << I;
      }
    }
    Hold(Key, false);
    EXPECT_GE(Uncovered, 45) << "the first picture is uncovered over 0.75 s";
    EXPECT_GT(Skipped, Uncovered);
    EXPECT_LE(Skipped, Uncovered + 2);
    EXPECT_EQ(Splash->CurrentSplash(), "Splash2");
    ASSERT_NE(Gui->Transition(), nullptr);
    EXPECT_EQ(Gui->Transition()->Name, "Splash");
    EXPECT_EQ(Gui->NextForm(), Splash);
  }
}

// Each picture stays two seconds once it takes input; then the next one is shown in its place
// and the first one's texture is freed.
TEST_F(FormSplashTest, EachPictureStaysTwoSecondsThenTheNextTakesItsPlace) {
  Picture("Splash1.png");
  Picture("Splash2.jpg");
  StartFirstScreen(*Gui);
  int Active = 0, Next = 0;
  for (int I = 1; I <= 400 && !Next; ++I) {
    Frame();
    if (!Active && Gui->ActiveForm() == Splash) Active = I;
    if (Splash->CurrentSplash() == "Splash2") Next = I;
  }
  ASSERT_GT(Active, 0);
  EXPECT_NEAR(Next - Active, 120, 1);
  EXPECT_EQ(ShownPicture(), "Splash1");  // still in view while it is covered
  EXPECT_EQ(RunToTheMenu(), (std::vector<std::string>{"Splash1", "Splash2"}));
  EXPECT_EQ(Renderer->Textures.Find("Splash1"), nullptr);
  EXPECT_EQ(Renderer->Textures.Find("Splash2"), nullptr);
}

// The picture fills the view's width when it is at least as wide for its height as the view, and
// the view's height otherwise, keeping its aspect.
TEST_F(FormSplashTest, ThePictureFitsTheViewKeepingItsAspect) {
  struct TCase {
    const char* Name;
    int Width, Height;            // the picture
    float ViewWidth, ViewHeight;  // the view
    float FitWidth, FitHeight;    // the sprite
  };
  const TCase Cases[] = {
      {"2:1 on 16:10: letterboxed", 64, 32, 1280, 800, 1280, 640},
      {"square on 16:10: full height", 32, 32, 1280, 800, 800, 800},
      {"16:10 on 16:10: the whole view", 64, 40, 1280, 800, 1280, 800},
      {"2:1 on 4:3", 64, 32, 1280, 960, 1280, 640},
      {"16:10 on 16:9: full height", 64, 40, 1422, 800, 1280, 800},
      {"1:2 on 16:10", 16, 32, 1280, 800, 400, 800},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Gui->CloseForm();
    Picture("Splash1.png", Case.Width, Case.Height);
    ASSERT_TRUE(Splash->PrepareSplashes());
    Register.ViewWidth = Case.ViewWidth;
    Register.ViewHeight = Case.ViewHeight;
    Gui->ShowForm("Splash");
    Frame();
    ASSERT_EQ(ShownPicture(), "Splash1");
    EXPECT_TRUE(VectorEquals(Splash->PictureSprite()->Size(), {Case.FitWidth, Case.FitHeight}))
        << Splash->PictureSprite()->Size().X << " x " << Splash->PictureSprite()->Size().Y;
    EXPECT_TRUE(VectorEquals(Splash->PictureSprite()->Position(), {0.0f, 0.0f}));
    EXPECT_EQ(Splash->PictureSprite()->Depth(), FormLayer);
  }
}

// The sounds and the start-up textures load once per run, whoever asks: a texture dropped after
// the first loading is not loaded again.
TEST_F(FormSplashTest, SoundsAndStartupTexturesLoadOnce) {
  EXPECT_FALSE(Splash->ResourcesLoaded());
  Splash->LoadResourcesOnce();
  EXPECT_TRUE(Splash->ResourcesLoaded());
  for (const char* Sound : {"ThemeMenu", "Theme1", "Click", "Applause"})
    EXPECT_NE(Audio->Samples().Find(Sound), nullptr) << Sound;
  for (const std::string& Name : StartupTextures)
    EXPECT_NE(Renderer->Textures.Find(Name), nullptr) << Name;
  Renderer->Textures.Find("Progress")->Remove();
  Splash->LoadResourcesOnce();
  LoadResourcesOnce(*Gui);
  EXPECT_EQ(Renderer->Textures.Find("Progress"), nullptr);
}

}  // namespace
