// DialogOptionsTests.cpp -- the options dialog on the Null platform: its controls, the settings it
// selects on showing, each change taking effect and reaching the current profile and Players.sav,
// the volume lamps and arrows at the ends of their range, and the display-mode group following the
// full-screen key of the running game within one frame, and Game.ini written at once on a change
// of a volume or the display mode.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Dialogs/OptionsDialog.h"
#include "EngineGui.h"
#include "EngineRenderer.h"
#include "Game.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

using Platform::TKey;

// Enough frames for a fade of 0.3 s at 60 frames a second, with room to spare.
constexpr int kFadeFrames = 30;

// The names of the buttons of Group that are selected, in control order.
std::vector<std::string> Selected(TGuiForm& Form, const std::string& Group) {
  std::vector<std::string> Names;
  for (TContainerItem* Item = Form.Controls.First(); Item; Item = Item->Next())
    if (TGuiControlButton* Button = static_cast<TGuiControl*>(Item)->AsButton();
        Button && Button->Group == Group && Button->Down)
      Names.push_back(Button->Name);
  return Names;
}

class DialogOptionsTest : public TGuiTest {
 protected:
  TGuiDialogOptions* Options = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    Register.Difficulty = dfNormal;
    Register.Deadline = true;
    Register.SfxVolume = 5;
    Register.MusicVolume = 5;
    Players = std::make_unique<TPlayers>(SavePath(), "t");
    Options = Gui->AddDialog(std::make_unique<TGuiDialogOptions>());
    ShowForm();
  }
  void TearDown() override {
    Gui.reset();
    Players.reset();
    TGuiTest::TearDown();
  }

  std::string SavePath() const { return Home.Path() + "/Players.sav"; }
  // The current profile as Players.sav holds it now.
  TPlayersFile Saved() const {
    const std::optional<std::string> Bytes = ReadTextFile(SavePath());
    if (!Bytes) return {};
    return ReadPlayersFile(*Bytes);
  }
  // Opens the dialog and waits until it takes input.
  void Open() {
    Gui->ShowDialog("Options");
    Frames(kFadeFrames);
    ASSERT_TRUE(Options->Ready);
  }
  void Close() {
    Gui->CloseDialog();
    Frames(kFadeFrames);
    ASSERT_EQ(Gui->Dialog(), nullptr);
  }
  TGuiControl& Control(const std::string& Name) { return *Options->FindControl(Name); }
  TGuiControlButton& Button(const std::string& Name) { return *Options->FindButton(Name); }
  void Press(const std::string& Name) {
    PointAt(Control(Name));
    ClickMouse();
  }
  // The lamps of a volume that are lit ("Sfx" or "Music").
  int Lit(const std::string& Prefix) {
    int Count = 0;
    for (int Step = 0; Step < 10; ++Step)
      Count += Control(Prefix + std::to_string(Step)).Frame == 1;
    return Count;
  }
};

TEST_F(DialogOptionsTest, TheDialogHoldsItsControlsInOrderWithTheirBoundsAndLooks) {
  EXPECT_EQ(Options->Name, "Options");
  EXPECT_EQ(Options->ShowTime, 0.3f);
  EXPECT_EQ(Options->HideTime, 0.3f);
  struct TRow {
    std::string Kind, Name;
    float Left, Top, Width, Height;
    int Z;
    std::string Texture;
    int Frame;  // the segment: a face of "Buttons", a lamp of "Dot"
    int CaptionId;
    std::string Group;
  };
  std::vector<TRow> Rows = {
      {"Picture", "", 0, -112, 1280, 1024, -2000, "Blank", 0, 0, ""},
      {"Picture", "", 300, 90, 680, 620, -1000, "Dialog68", 0, 0, ""},
      {"Label", "", 320, 110, 640, 40, 0, "", 0, sidButtonOptions, ""},
      {"Label", "", 320, 155, 640, 30, 0, "", 0, sidLabelDifficulty, ""},
      {"Radio", "Easy", 330, 190, 200, 60, 0, "Buttons", 3, sidButtonEasy, "Diff"},
      {"Radio", "Normal", 540, 190, 200, 60, 0, "Buttons", 3, sidButtonNormal, "Diff"},
      {"Radio", "Hard", 750, 190, 200, 60, 0, "Buttons", 3, sidButtonHard, "Diff"},
      {"Radio", "DeadlineOff", 330, 265, 300, 60, 0, "Buttons", 6, sidButtonDeadlineOff,
       "Deadline"},
      {"Radio", "DeadlineOn", 650, 265, 300, 60, 0, "Buttons", 6, sidButtonDeadlineOn, "Deadline"},
      {"Label", "", 320, 335, 640, 30, 0, "", 0, sidLabelDisplayMode, ""},
      {"Radio", "FullScreen", 330, 370, 300, 60, 0, "Buttons", 6, sidButtonFullScreen, "Mode"},
      {"Radio", "Windowed", 650, 370, 300, 60, 0, "Buttons", 6, sidButtonWindowed, "Mode"},
  };
  const auto Volume = [&Rows](const std::string& Prefix, int TitleId, float Top) {
    Rows.push_back({"Label", "", 320, Top - 25, 640, 30, 0, "", 0, TitleId, ""});
    for (int Step = 0; Step < 10; ++Step)
      Rows.push_back({"Picture", Prefix + std::to_string(Step), 400.0f + 48.0f * Step, Top + 6, 48,
                      48, 0, "Dot", 0, 0, ""});
    Rows.push_back({"Bump", Prefix + "Left", 330, Top, 60, 60, 0, "Buttons", 0, 0, ""});
    Rows.push_back({"Bump", Prefix + "Right", 890, Top, 60, 60, 0, "Buttons", 0, 0, ""});
  };
  Volume("Sfx", sidLabelSfxVolume, 465);
  Volume("Music", sidLabelMusicVolume, 550);
  Rows.push_back({"Bump", "Close", 540, 625, 200, 60, 0, "Buttons", 3, sidButtonClose, ""});

  ASSERT_EQ(Options->Controls.Count(), static_cast<int>(Rows.size()));
  const TContainerItem* Item = Options->Controls.First();
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Kind + " " + Row.Name + " " + std::to_string(Row.CaptionId));
    const auto& Shown = static_cast<const TGuiControl&>(*Item);
    const char* Kind = dynamic_cast<const TGuiControlPicture*>(&Shown)         ? "Picture"
                       : dynamic_cast<const TGuiControlLabel*>(&Shown)         ? "Label"
                       : dynamic_cast<const TGuiControlButtonBumpSel*>(&Shown) ? "Radio"
                       : dynamic_cast<const TGuiControlButtonBump*>(&Shown)    ? "Bump"
                                                                               : "?";
    EXPECT_EQ(Kind, Row.Kind);
    EXPECT_EQ(Shown.Name, Row.Name);
    EXPECT_EQ(Shown.Position.X, Row.Left - 640 + Row.Width / 2);
    EXPECT_EQ(Shown.Position.Y, Row.Top - 400 + Row.Height / 2);
    EXPECT_EQ(Shown.Size.X, Row.Width);
    EXPECT_EQ(Shown.Size.Y, Row.Height);
    EXPECT_EQ(Shown.Z, Row.Z);
    EXPECT_EQ(Shown.Texture, Row.Texture);
    EXPECT_EQ(Shown.Frame, Row.Frame);
    EXPECT_EQ(Shown.CaptionId, Row.CaptionId);
    if (const auto* Radio = dynamic_cast<const TGuiControlButtonBumpSel*>(&Shown)) {
      EXPECT_EQ(Radio->Group, Row.Group);
      EXPECT_EQ(Radio->Color, 0xDD0022u);
    }
    if (const auto* Label = dynamic_cast<const TGuiControlLabel*>(&Shown)) {
      EXPECT_EQ(Label->TextAlignment, 4);
      EXPECT_EQ(Label->TextZoom, Row.Height == 40 ? 1.25f : 0.9375f);
      EXPECT_EQ(Label->TextColor, 0xFFFFFFu);
    }
    Item = Item->Next();
  }
  EXPECT_EQ(static_cast<TGuiControl*>(Options->Controls.First())->Alpha, 0.5f);
  EXPECT_EQ(Control("SfxLeft").Caption, "\x01");
  EXPECT_EQ(Control("SfxRight").Caption, "\x02");
  EXPECT_EQ(Control("MusicLeft").Caption, "\x01");
  EXPECT_EQ(Control("MusicRight").Caption, "\x02");
  EXPECT_EQ(Options->EnterControl, &Control("Close"));
  EXPECT_EQ(Options->EscapeControl, &Control("Close"));
}

// Each opening shows the settings in effect: the difficulty, the deadlines, and (after the first
// frame) the display mode.
TEST_F(DialogOptionsTest, ShowingSelectsTheSettingsInEffect) {
  const struct {
    int Difficulty;
    bool Deadline, FullScreen;
    const char* Diff;
    const char* Deadlines;
    const char* Mode;
  } Cases[] = {
      {dfHard, true, false, "Hard", "DeadlineOn", "Windowed"},
      {dfEasy, false, true, "Easy", "DeadlineOff", "FullScreen"},
      {dfNormal, true, true, "Normal", "DeadlineOn", "FullScreen"},
      {7, false, false, "Normal", "DeadlineOff", "Windowed"},  // an unknown level reads as Normal
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Diff);
    Register.Difficulty = Case.Difficulty;
    Register.Deadline = Case.Deadline;
    Renderer->SetFullScreen(Case.FullScreen);
    Gui->ShowDialog("Options");
    EXPECT_EQ(Selected(*Options, "Diff"), std::vector<std::string>{Case.Diff});
    EXPECT_EQ(Selected(*Options, "Deadline"), std::vector<std::string>{Case.Deadlines});
    Frame();
    EXPECT_EQ(Selected(*Options, "Mode"), std::vector<std::string>{Case.Mode});
    EXPECT_EQ(Options->ModeShown, Case.FullScreen);
    Close();
  }
}

// Every radio button changes its setting at once; the current profile takes it and Players.sav is
// written with it.
TEST_F(DialogOptionsTest, EachChoiceTakesEffectAndReachesTheProfileAndItsFile) {
  const struct {
    const char* Press;
    std::function<bool(const TPlayer&)> Holds;  // on the profile, and on the one read back
    std::function<bool()> InEffect;
  } Cases[] = {
      {"Hard", [](const TPlayer& P) { return P.Options.Difficulty == dfHard; },
       [] { return Register.Difficulty == dfHard; }},
      {"Easy", [](const TPlayer& P) { return P.Options.Difficulty == dfEasy; },
       [] { return Register.Difficulty == dfEasy; }},
      {"Normal", [](const TPlayer& P) { return P.Options.Difficulty == dfNormal; },
       [] { return Register.Difficulty == dfNormal; }},
      {"DeadlineOff", [](const TPlayer& P) { return !P.Options.Deadline; },
       [] { return !Register.Deadline; }},
      {"DeadlineOn", [](const TPlayer& P) { return P.Options.Deadline; },
       [] { return Register.Deadline; }},
      {"FullScreen", [](const TPlayer& P) { return P.Options.FullScreen; },
       [this] { return Register.FullScreen && Platform.FullScreen; }},
      {"Windowed", [](const TPlayer& P) { return !P.Options.FullScreen; },
       [this] { return !Register.FullScreen && !Platform.FullScreen; }},
  };
  Open();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Press);
    Press(Case.Press);
    EXPECT_TRUE(Button(Case.Press).Down);
    EXPECT_TRUE(Case.InEffect());
    EXPECT_TRUE(Case.Holds(Players->Current()));
    const TPlayersFile File = Saved();
    ASSERT_EQ(File.Items.size(), 1u);
    EXPECT_TRUE(Case.Holds(*File.Items[0]));
  }
}

// The arrows move a volume one step, through the audio service, up to 10 and down to 0; the lamps
// below the level are lit, an arrow at the end of its way is disabled, and the profile and its
// file follow every step.
TEST_F(DialogOptionsTest, TheVolumeArrowsStepWithinZeroToTenAndLightTheLamps) {
  const struct {
    const char* Prefix;
    std::int32_t* Setting;
    std::int32_t TOptions::*Kept;
  } Rows[] = {
      {"Sfx", &Register.SfxVolume, &TOptions::SfxVolume},
      {"Music", &Register.MusicVolume, &TOptions::MusicVolume},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Prefix);
    const std::string Left = std::string(Row.Prefix) + "Left";
    const std::string Right = std::string(Row.Prefix) + "Right";
    *Row.Setting = 9;
    Open();
    EXPECT_EQ(Lit(Row.Prefix), 9);
    EXPECT_TRUE(Button(Right).Enabled);
    Press(Right);
    EXPECT_EQ(*Row.Setting, 10);
    EXPECT_EQ(Lit(Row.Prefix), 10);
    EXPECT_FALSE(Button(Right).Enabled);
    EXPECT_TRUE(Button(Left).Enabled);
    EXPECT_EQ(Players->Current().Options.*Row.Kept, 10);
    EXPECT_EQ(Saved().Items[0]->Options.*Row.Kept, 10);
    Press(Right);  // disabled: nothing
    EXPECT_EQ(*Row.Setting, 10);
    for (int Level = 9; Level >= 0; --Level) {
      Press(Left);
      ASSERT_EQ(*Row.Setting, Level);
      EXPECT_EQ(Lit(Row.Prefix), Level);
    }
    EXPECT_FALSE(Button(Left).Enabled);
    EXPECT_TRUE(Button(Right).Enabled);
    Press(Left);
    EXPECT_EQ(*Row.Setting, 0);
    EXPECT_EQ(Saved().Items[0]->Options.*Row.Kept, 0);
    Close();
  }
  // The other volume never moved with them: the sound effects stayed at 0 while the music went.
  EXPECT_EQ(Register.SfxVolume, 0);
}

// A level outside 0..10 (a setting the dialog did not make) still shows sensibly, and the first
// step brings it back into the range.
TEST_F(DialogOptionsTest, AVolumeOutsideTheRangeIsBroughtBackByTheFirstStep) {
  Register.SfxVolume = 14;
  Open();
  EXPECT_EQ(Lit("Sfx"), 10);
  EXPECT_FALSE(Button("SfxRight").Enabled);
  Press("SfxLeft");
  EXPECT_EQ(Register.SfxVolume, 10);
}

// The display mode changed elsewhere (as the full-screen key does) moves the selection at the
// next frame, both ways.
TEST_F(DialogOptionsTest, TheModeGroupFollowsADisplayModeChangedElsewhere) {
  Open();
  EXPECT_EQ(Selected(*Options, "Mode"), std::vector<std::string>{"Windowed"});
  for (const bool FullScreen : {true, false}) {
    Renderer->SetFullScreen(FullScreen);
    Frame();
    EXPECT_EQ(Selected(*Options, "Mode"),
              std::vector<std::string>{FullScreen ? "FullScreen" : "Windowed"});
  }
}

// The running game on the Null platform: the options are open when F11 goes down; one frame after
// the game switched the display mode, "Mode" shows the new one.
class DialogOptionsInGame : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Platform;
  TGameOptions Options;

  void SetUp() override {
    TFreshUserTest::SetUp();
    InstallGame(Platform);
    Options.Frames = 12;
  }
};

TEST_F(DialogOptionsInGame, TheFullScreenKeyMovesTheModeSelectionWithinOneFrame) {
  constexpr int kOpen = 2, kKey = 6;
  std::vector<std::string> Before, After;
  bool StartedFullScreen = false, ProfileFullScreen = true;
  Platform.OnFrame = [&](int Frame) {
    if (Frame == kOpen) {
      Gui->ShowDialog("Options");
    } else if (Frame == kKey) {
      StartedFullScreen = Register.FullScreen;
      Platform.SetKey(TKey::F11, true);
    } else if (Frame == kKey + 1) {
      // The key's frame showed the options before the game switched the mode after them.
      Platform.SetKey(TKey::F11, false);
      Before = Selected(*Gui->Dialog(), "Mode");
    } else if (Frame == kKey + 2) {
      After = Selected(*Gui->Dialog(), "Mode");
      ProfileFullScreen = Players->Current().Options.FullScreen;
    }
  };
  ASSERT_EQ(RunGame(Platform, Options), 0);
  ASSERT_TRUE(StartedFullScreen);  // no Game.ini: the game starts full screen
  EXPECT_EQ(Before, std::vector<std::string>{"FullScreen"});
  EXPECT_EQ(After, std::vector<std::string>{"Windowed"});
  EXPECT_FALSE(ProfileFullScreen);
  EXPECT_FALSE(Platform.FullScreen);
}

// A volume or display mode chosen in the dialog is in Game.ini at once, before the run ends; a
// display mode given on the command line (here --windowed over a Game.ini that says full screen)
// is not, until the player chooses one.
TEST_F(DialogOptionsInGame, VolumesAndDisplayModesAreWrittenToGameIniAtOnce) {
  WriteTextFile(SaveFolder() + "Game.ini", "[RENDERER]\nFullScreen=1\n");
  Options.FullScreen = false;
  Options.Frames = 60;
  // Each click: the pointer on the control's centre, the button down a frame later, up the next.
  const struct {
    int Frame;
    const char* Control;
  } Clicks[] = {{32, "SfxLeft"}, {37, "FullScreen"}, {42, "Windowed"}};
  std::vector<std::string> Written;  // Game.ini two frames after each click
  Platform.OnFrame = [&](int Frame) {
    if (Frame == 2) {
      Gui->SetCursor("Default");  // the splash has none; the pointer works with one
      Gui->ShowDialog("Options");
    }
    for (const auto& Click : Clicks) {
      if (Frame == Click.Frame) {
        const TVector Centre = Gui->Dialog()->FindControl(Click.Control)->GetScreenPosition();
        Platform.SetCursor((Centre.X / Register.ViewWidth + 0.5f) * Register.Width,
                           (Centre.Y / Register.ViewHeight + 0.5f) * Register.Height);
      }
      if (Frame == Click.Frame + 1) Platform.SetKey(TKey::MouseLeft, true);
      if (Frame == Click.Frame + 2) Platform.SetKey(TKey::MouseLeft, false);
      if (Frame == Click.Frame + 4)
        Written.push_back(ReadTextFile(SaveFolder() + "Game.ini").value_or(""));
    }
  };
  ASSERT_EQ(RunGame(Platform, Options), 0);
  ASSERT_EQ(Written.size(), 3u);
  EXPECT_NE(Written[0].find("SfxVolume=9"), std::string::npos) << Written[0];
  EXPECT_NE(Written[0].find("FullScreen=1"), std::string::npos) << Written[0];
  EXPECT_NE(Written[1].find("FullScreen=1"), std::string::npos) << Written[1];
  EXPECT_NE(Written[1].find("SfxVolume=9"), std::string::npos) << Written[1];
  EXPECT_NE(Written[2].find("FullScreen=0"), std::string::npos) << Written[2];
  EXPECT_NE(Written[2].find("SfxVolume=9"), std::string::npos) << Written[2];
  EXPECT_FALSE(Platform.FullScreen);
}

}  // namespace
