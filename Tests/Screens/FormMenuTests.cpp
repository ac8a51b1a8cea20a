// FormMenuTests.cpp -- the menu on the Null platform over a scratch profile, with the English
// texts: its controls in order, the welcome and the music, the arrow until the fourth scenario
// is completed, every button's way on (the screens through "Image", the dialogs with their texts),
// the sandbox question asked once per profile, and quitting only through the query.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Dialogs/AboutDialog.h"
#include "Dialogs/MessageDialogs.h"
#include "Dialogs/OptionsDialog.h"
#include "EngineAudio.h"
#include "EngineGui.h"
#include "EngineRenderer.h"
#include "Forms/MenuForm.h"
#include "Forms/PreviewForm.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Transitions.h"
#include "Widgets/Buttons.h"
#include "Widgets/Effects.h"
#include "Widgets/Pictures.h"

namespace {

using Platform::TKey;

// Enough frames for a fade of 0.3 s at 60 frames a second, with room to spare.
constexpr int kFadeFrames = 30;

class FormMenuTest : public TGuiTest {
 protected:
  TGuiFormMenu* Menu = nullptr;
  TGuiFormPreview* Preview = nullptr;  // the real preview, which the menu tells what to show
  int QuitCalls = 0;

  void SetUp() override {
    TGuiTest::SetUp();
    ASSERT_TRUE(LoadLanguageFile(CALVORA_ENGLISH_TEXTS));
    Players = std::make_unique<TPlayers>(SavePath(), "Ann");
    Gui->AddDialog(std::make_unique<TGuiDialogQuery>());
    Gui->AddDialog(std::make_unique<TGuiDialogOptions>());
    Gui->AddDialog(std::make_unique<TGuiDialogAbout>());
    Gui->AddTransition(std::make_unique<TGuiTransitionImage>());
    Menu = Gui->AddForm(std::make_unique<TGuiFormMenu>([this] { ++QuitCalls; }));
    for (const char* Name : {"Profiles", "Campaign"})
      Gui->AddForm(std::make_unique<TGuiForm>(Name));
    Preview = Gui->AddForm(std::make_unique<TGuiFormPreview>());
    Gui->AddForm(std::make_unique<TGuiForm>("Sandbox"));
    OpenMenu();
  }
  void TearDown() override {
    Gui.reset();
    Players.reset();
    ClearStringTable();
    TGuiTest::TearDown();
  }

  std::string SavePath() const { return Home.Path() + "/Players.sav"; }
  // The profiles as Players.sav holds them now.
  TPlayersFile Saved() const {
    const std::optional<std::string> Bytes = ReadTextFile(SavePath());
    return Bytes ? ReadPlayersFile(*Bytes) : TPlayersFile{};
  }
  // A new game's profile list: one profile named Ann, nothing saved.
  void FreshProfiles() {
    Players.reset();
    std::filesystem::remove(SavePath());
    Players = std::make_unique<TPlayers>(SavePath(), "Ann");
  }
  // The menu shown afresh and taking input, no dialog open.
  void OpenMenu() {
    Gui->ShowDialog("");
    Gui->ShowForm("Menu");
    Frame();
    ASSERT_EQ(Gui->ActiveForm(), Menu);
  }
  // Clicks the menu's control of that name.
  void Press(const std::string& Name) {
    PointAt(*Menu->FindControl(Name));
    ClickMouse();
    PointOutside();
  }
  // Waits until the dialog takes input, then answers it with the key.
  void Answer(TKey Key) {
    Frames(kFadeFrames);
    ASSERT_NE(Gui->Dialog(), nullptr);
    ASSERT_TRUE(Gui->Dialog()->Ready);
    Tap(Key);
    Frames(kFadeFrames);
  }
  static std::string Named(const TContainerItem* Item) { return Item ? Item->Name : "-"; }
};

// The controls in the order they are added, with their boxes, layers, looks and texts, and the
// shortcut keys.
TEST_F(FormMenuTest, ControlsAreTheMenusInOrder) {
  struct TExpected {
    const char* Kind;
    const char* Name;
    float Left, Top, Width, Height;
    int Z;
    int CaptionId;
    const char* Texture;
  };
  const TExpected Expected[] = {
      {"picture", "", 0, 0, 1280, 800, -1000, 0, "FormMenu"},
      {"label", "Welcome", 390, 25, 500, 40, 0, 0, ""},
      {"link", "ToProfiles", 440, 60, 400, 30, 0, sidWrongProfile, ""},
      {"effect", "", 340, 90, 600, 140, -600, 0, "Logo"},
      {"picture", "", 340, 90, 600, 140, -500, 0, "GameLogo"},
      {"bump", "Campaign", 540, 490, 200, 60, 0, sidButtonCampaign, "Buttons"},
      {"bump", "Sandbox", 540, 565, 200, 60, 0, sidButtonSandbox, "Buttons"},
      {"bump", "Options", 540, 640, 200, 60, 0, sidButtonOptions, "Buttons"},
      {"bump", "Quit", 540, 715, 200, 60, 0, sidButtonQuit, "Buttons"},
      {"link", "About", 1150, 750, 100, 30, 0, sidButtonAbout, ""},
      {"arrow", "", -1, -1, -1, -1, 1000, 0, ""},
  };
  ASSERT_EQ(Menu->Controls.Count(), TGuiFormMenu::ControlCount);
  const TContainerItem* Item = Menu->Controls.First();
  for (const TExpected& E : Expected) {
    SCOPED_TRACE(std::string(E.Kind) + " " + E.Name);
    ASSERT_NE(Item, nullptr);
    const auto& Control = static_cast<const TGuiControl&>(*Item);
    const std::string Kind = dynamic_cast<const TGuiControlRecommendedArrow*>(&Control) ? "arrow"
                             : dynamic_cast<const TGuiControlEffect*>(&Control)         ? "effect"
                             : dynamic_cast<const TGuiControlPicture*>(&Control)        ? "picture"
                             : dynamic_cast<const TGuiControlLabel*>(&Control)          ? "label"
                             : dynamic_cast<const TGuiControlButtonLink*>(&Control)     ? "link"
                             : dynamic_cast<const TGuiControlButtonBump*>(&Control)     ? "bump"
                                                                                        : "other";
    EXPECT_EQ(Kind, E.Kind);
    EXPECT_EQ(Control.Name, E.Name);
    EXPECT_EQ(Control.Z, E.Z);
    EXPECT_EQ(Control.CaptionId, E.CaptionId);
    EXPECT_EQ(Control.Texture, E.Texture);
    if (E.Width > 0) {
      EXPECT_FLOAT_EQ(Control.Position.X, E.Left - 640 + E.Width / 2);
      EXPECT_FLOAT_EQ(Control.Position.Y, E.Top - 400 + E.Height / 2);
      EXPECT_TRUE(VectorEquals(Control.Size, {E.Width, E.Height}));
    }
    Item = Item->Next();
  }
  const auto* Welcome = dynamic_cast<const TGuiControlLabel*>(Menu->FindControl("Welcome"));
  ASSERT_NE(Welcome, nullptr);
  EXPECT_EQ(Welcome->TextColor, 0xAAEE44u);
  EXPECT_EQ(Welcome->TextAlignment, 1);
  EXPECT_FLOAT_EQ(Welcome->TextZoom, 1.25f);
  EXPECT_EQ(Menu->EscapeControl, Menu->FindControl("Quit"));
  EXPECT_EQ(Menu->HelpControl, Menu->FindControl("About"));
  EXPECT_EQ(Menu->EnterControl, nullptr);
  EXPECT_EQ(Menu->PauseControl, nullptr);
}

// Shown, the menu greets the current profile by name and plays its music; taking input, it
// switches the cursor on.
TEST_F(FormMenuTest, ShowGreetsTheCurrentProfileAndPlaysTheMenuMusic) {
  EXPECT_EQ(Menu->FindControl("Welcome")->GetCaption(), "Welcome, Ann");
  EXPECT_EQ(Audio->MusicName(), "ThemeMenu");

  Gui->HideCursor();
  Players->SelectOrCreate("Bob");
  Audio->PlayMusic("Theme1");
  OpenMenu();
  EXPECT_EQ(Menu->FindControl("Welcome")->GetCaption(), "Welcome, Bob");
  EXPECT_EQ(Audio->MusicName(), "ThemeMenu");
  EXPECT_EQ(Named(Gui->Cursor()), "Default");
}

// The arrow points at "Campaign" until the profile has completed the fourth scenario, whatever
// else it completed.
TEST_F(FormMenuTest, TheArrowRecommendsTheCampaignUntilScenarioFourIsCompleted) {
  struct TCase {
    const char* Name;
    std::vector<int> Completed;
    bool Arrow;
  };
  const TCase Cases[] = {
      {"a new profile", {}, true},
      {"1 to 3", {1, 2, 3}, true},
      {"all but 4", {1, 2, 3, 5, 6, 7, 8, 9, 10}, true},
      {"1 to 4", {1, 2, 3, 4}, false},
      {"only 4", {4}, false},
      {"the whole campaign",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
       false},
  };
  const auto* Arrow = dynamic_cast<const TGuiControlRecommendedArrow*>(Menu->Controls.Last());
  ASSERT_NE(Arrow, nullptr);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    FreshProfiles();
    for (int N : Case.Completed)
      Players->Current().SetProgress(N, {1, 0, 0});
    OpenMenu();
    Frame();
    EXPECT_EQ(Menu->Recommended, Case.Arrow ? Menu->FindControl("Campaign") : nullptr);
    EXPECT_EQ(Arrow->Visible, Case.Arrow);
    EXPECT_EQ(Arrow->ArrowSprite() != nullptr, Case.Arrow);
  }
}

// Each button's way on: the screens through the "Image" transition (the preview told which
// stored mission to show), the dialogs with their texts and answers.
TEST_F(FormMenuTest, EachButtonLeadsOn) {
  struct TCase {
    const char* Name;
    std::function<void(TPlayer&)> Prepare;
    const char* Button;
    const char* NextForm;  // through "Image", or nullptr
    const char* Dialog;    // or nullptr
    int TextId;            // the dialog's text
    bool Answerable;       // the dialog's "Yes" calls back the menu
    TPreviewMode Mode;     // for the preview
  };
  auto CampaignMission = [](TPlayer& P) {
    P.SelectScenario(2);
    P.NewCampaignMission();
  };
  auto Confirmed = [](TPlayer& P) { P.SandboxConfirmed = true; };
  auto SandboxMission = [](TPlayer& P) {
    P.SandboxConfirmed = true;
    P.NewSandboxSetup();
    P.SetSandboxMap(30);
    P.StartSandbox();
  };
  auto Nothing = [](TPlayer&) {};
  const TCase Cases[] = {
      {"profiles", Nothing, "ToProfiles", "Profiles", nullptr, 0, false, TPreviewMode::Campaign},
      {"campaign, none stored", Nothing, "Campaign", "Campaign", nullptr, 0, false,
       TPreviewMode::Campaign},
      {"campaign, one stored", CampaignMission, "Campaign", "Preview", nullptr, 0, false,
       TPreviewMode::Campaign},
      {"sandbox, none stored", Confirmed, "Sandbox", "Sandbox", nullptr, 0, false,
       TPreviewMode::Campaign},
      {"sandbox, one stored", SandboxMission, "Sandbox", "Preview", nullptr, 0, false,
       TPreviewMode::Sandbox},
      {"sandbox, not asked yet", Nothing, "Sandbox", nullptr, "Query", sidQueryEnterSandbox, true,
       TPreviewMode::Campaign},
      {"options", Nothing, "Options", nullptr, "Options", 0, false, TPreviewMode::Campaign},
      {"about", Nothing, "About", nullptr, "About", 0, false, TPreviewMode::Campaign},
      {"quit", Nothing, "Quit", nullptr, "Query", sidQueryQuitGame, true, TPreviewMode::Campaign},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    FreshProfiles();
    Case.Prepare(Players->Current());
    OpenMenu();
    // Whatever an earlier screen left in the dialog request is not shown or called.
    Gui->SetDialogRequest("stale", Menu,
                          std::function<void()>([] { FAIL() << "a stale callback ran"; }));
    // A mode the menu must set when it opens the preview.
    Preview->Mode =
        Case.Mode == TPreviewMode::Campaign ? TPreviewMode::Sandbox : TPreviewMode::Campaign;
    const TPreviewMode Before = Preview->Mode;
    Press(Case.Button);
    if (Case.NextForm) {
      ASSERT_NE(Gui->Transition(), nullptr);
      EXPECT_EQ(Gui->Transition()->Name, "Image");
      EXPECT_EQ(Named(Gui->NextForm()), Case.NextForm);
      EXPECT_EQ(Named(Gui->Dialog()), "-");
      EXPECT_EQ(Preview->Mode, std::string(Case.NextForm) == "Preview" ? Case.Mode : Before);
      Frames(2 * kFadeFrames);
      EXPECT_EQ(Named(Gui->ActiveForm()), Case.NextForm);
    } else {
      EXPECT_EQ(Gui->Transition(), nullptr);
      EXPECT_EQ(Named(Gui->Dialog()), Case.Dialog);
      EXPECT_EQ(Gui->DialogRequest().Text, Case.TextId ? StringTable[Case.TextId] : "");
      EXPECT_EQ(Gui->DialogRequest().Sender, Case.Answerable ? Menu : nullptr);
      EXPECT_EQ(static_cast<bool>(Gui->DialogRequest().Call), Case.Answerable);
    }
    Gui->ClearDialogRequest();
  }
  EXPECT_EQ(QuitCalls, 0);
}

// "Yes" to the sandbox question is kept in the profile and in Players.sav: the sandbox opens at
// once from then on, also after a restart; another profile is asked again, and "No" asks again.
TEST_F(FormMenuTest, TheSandboxQuestionIsAskedOncePerProfile) {
  Press("Sandbox");
  EXPECT_EQ(Named(Gui->Dialog()), "Query");
  Answer(TKey::Enter);  // Yes
  EXPECT_TRUE(Players->Current().SandboxConfirmed);
  EXPECT_TRUE(Saved().Items.at(0)->SandboxConfirmed) << "the answer is saved at once";
  EXPECT_EQ(Named(Gui->Form()), "Sandbox");

  OpenMenu();
  Press("Sandbox");
  EXPECT_EQ(Named(Gui->Dialog()), "-");
  EXPECT_EQ(Named(Gui->NextForm()), "Sandbox");

  // The program started again: the profile list read back from Players.sav.
  Frames(2 * kFadeFrames);
  Players = std::make_unique<TPlayers>(SavePath(), "Ann");
  OpenMenu();
  Press("Sandbox");
  EXPECT_EQ(Named(Gui->Dialog()), "-");
  EXPECT_EQ(Named(Gui->NextForm()), "Sandbox");

  Frames(2 * kFadeFrames);
  Players->SelectOrCreate("Bob");
  OpenMenu();
  for (int Time = 0; Time < 2; ++Time) {
    Press("Sandbox");
    EXPECT_EQ(Named(Gui->Dialog()), "Query") << "asked again, time " << Time;
    Answer(TKey::Escape);  // No
    EXPECT_FALSE(Players->Current().SandboxConfirmed);
    EXPECT_EQ(Gui->Transition(), nullptr);
    EXPECT_EQ(Named(Gui->Form()), "Menu");
  }
  EXPECT_TRUE(Players->Items().at(0)->SandboxConfirmed);  // Ann keeps hers
}

// Escape and the "Quit" button both ask first; only "Yes" ends the program.
TEST_F(FormMenuTest, QuittingGoesThroughTheQuery) {
  Tap(TKey::Escape);
  EXPECT_EQ(Named(Gui->Dialog()), "Query");
  EXPECT_EQ(Gui->DialogRequest().Text, StringTable[sidQueryQuitGame]);
  Answer(TKey::Escape);  // No
  EXPECT_EQ(QuitCalls, 0);
  EXPECT_EQ(Named(Gui->Dialog()), "-");
  EXPECT_EQ(Gui->ActiveForm(), Menu);

  Press("Quit");
  EXPECT_EQ(Named(Gui->Dialog()), "Query");
  Answer(TKey::Enter);  // Yes
  EXPECT_EQ(QuitCalls, 1);
}

// F1 or H opens the about dialog, as the "About" link does.
TEST_F(FormMenuTest, HelpKeysOpenTheAboutDialog) {
  for (const TKey Key : {TKey::F1, TKey::H}) {
    OpenMenu();
    Tap(Key);
    EXPECT_EQ(Named(Gui->Dialog()), "About");
  }
}

// From the menu to the profiles: the screen darkens over 0.3 s, the profiles screen is uncovered
// over 0.3 s, and only then takes input; meanwhile the menu's buttons do nothing.
TEST_F(FormMenuTest, MenuToProfilesDarkensAndUncoversOverPointThreeSecondsEach) {
  Press("ToProfiles");
  const auto* Image = dynamic_cast<const TGuiTransitionImage*>(Gui->Transition());
  ASSERT_NE(Image, nullptr);
  int Darkening = 0, Uncovering = 0, Alpha = 0;
  for (int I = 0; I < 100 && Gui->Transition(); ++I) {
    Hold(TKey::Escape, I == 3);  // would ask to quit if the menu still took input
    Frame();
    const int Now = Image->Overlay() ? static_cast<int>(Image->Overlay()->Color() >> 24) : 0;
    if (Gui->Form() == Menu) {
      Darkening += Now > Alpha;
    } else if (Now < Alpha) {
      ++Uncovering;
      EXPECT_EQ(Named(Gui->Form()), "Profiles");
      EXPECT_EQ(Gui->ActiveForm(), nullptr);
    }
    Alpha = Now;
  }
  // A step in each frame of the 0.3 s fades, at 60 frames a second.
  EXPECT_NEAR(Darkening, 18, 1);
  EXPECT_NEAR(Uncovering, 18, 1);
  EXPECT_EQ(Named(Gui->Dialog()), "-");
  Frame();
  EXPECT_EQ(Named(Gui->ActiveForm()), "Profiles");
}

}  // namespace
