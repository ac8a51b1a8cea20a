// MissionFormTests.cpp -- the mission screen over a scratch profile on the Null platform: its 67
// controls in order with their names, boxes and depths, the shortcuts, the mission running only
// while the screen takes input, the player's pause kept across a dialog, the help pages and music
// chosen on showing, the end of a mission and its dialog actions, and missions replaced or taken
// away while a dialog covers the screen.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutSupport.h"
#include "Dialogs/HelpDialog.h"
#include "EngineAudio.h"
#include "EngineGui.h"
#include "Forms/MissionForm.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "PaneGrid.h"
#include "Players.h"
#include "Widgets/Buttons.h"
#include "Widgets/Counters.h"
#include "Widgets/Icons.h"
#include "Widgets/MissionControls.h"
#include "Widgets/Pictures.h"
#include "Widgets/StageBubbles.h"

namespace {

using Platform::TKey;

// A campaign scenario without a tutorial, so that no stage steers the icons.
constexpr int kPlainScenario = 10;
// Enough frames for the help dialog's fade (0.3 s at 60 frames a second) with room to spare.
constexpr int kFadeFrames = 30;

// What a control is, most derived first.
struct TExpected {
  std::string Kind;
  std::string Name;
  float Left, Top, Width, Height;
  int Z;
  int CaptionId = 0;
};

std::vector<TExpected> ExpectedLayout() {
  std::vector<TExpected> Out = {
      {"Map", "", 0, 80, 1280, 640, -1200},
      {"Selector", "", 0, 0, 252, 126, -950},
      {"Picture", "", 0, 0, 1280, 800, -1000},
  };
  // Top diagonal (row 4, column 0) to the bottom one (row 0, column 4), each from its lowest row.
  for (int Diagonal = -4; Diagonal <= 4; ++Diagonal)
    for (int Row = 0; Row < 5; ++Row) {
      const int Column = Row + Diagonal;
      if (Column < 0 || Column > 4) continue;
      const PaneGrid::TGridPoint C = PaneGrid::Centre(Row, Column);
      Out.push_back({"Pane", "Pane" + std::to_string(Row) + std::to_string(Column),
                     static_cast<float>(C.X) - 126 + 640, static_cast<float>(C.Y) - 13 - 76 + 400,
                     252, 152, 140 + 10 * Diagonal});
    }
  Out.push_back({"PaneSounds", "", 0, 0, 1, 1, 0});
  for (int Slot = 0; Slot < 25; ++Slot) {
    const TVector Place = TGuiControlActionIcon::SlotPlace(Slot);
    Out.push_back({"ActionIcon", "Action" + std::to_string(Slot), Place.X, Place.Y, 60, 60, 10});
  }
  const std::vector<TExpected> Rest = {
      {"Time", "", 50, 12, 570, 76, 0},
      {"Goals", "", 630, 12, 630, 76, 0},
      {"Money", "", 120, 715, 210, 70, 0},
      {"Wood", "", 420, 715, 210, 70, 0},
      {"Stone", "", 720, 715, 210, 70, 0},
      {"Workers", "", 1020, 715, 210, 70, 0},
      {"Stats", "", 20, 94, 400, 300, 0},
      {"Info", "", 860, 94, 400, 300, 0},
      {"Arrow", "", 0, 0, 64, 64, 1000},
      {"Stage", "Stage", 0, 0, 1280, 800, 0},
      {"StageMessage", "StageMessage", 0, 0, 700, 240, 990},
      {"Link", "StageContinue", 0, 0, 150, 25, 995, sidButtonContinue},
      {"Link", "StageSkipAll", 0, 0, 320, 20, 995, sidSkipTutorial},
  };
  Out.insert(Out.end(), Rest.begin(), Rest.end());
  return Out;
}

class MissionFormTest : public TGuiTest {
 protected:
  TGuiFormMission* Screen = nullptr;
  TGuiDialogHelp* Help = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    for (int Page = 0; Page < 9; ++Page)
      StringTable[sidHelpRules1 + Page] =
          "Rule " + std::to_string(Page + 1) + "\rText " + std::to_string(Page + 1);
    StringTable[sidQueryExit] = "Leave?";
    StringTable[sidQueryRestart] = "Restart?";
    StringTable[sidMsgFailed] = "Failed.";
    StringTable[sidMsgSandboxSuccess] = "Well done.";
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "t");
    Help = Gui->AddDialog(std::make_unique<TGuiDialogHelp>());
    Screen = Gui->AddForm(std::make_unique<TGuiFormMission>());
  }
  void TearDown() override {
    Gui.reset();
    Players.reset();
    ClearStringTable();
    SavedPause = false;
    TGuiTest::TearDown();
  }

 public:
  TPlayer& Player() { return Players->Current(); }
  TMission& Mission() { return *Player().ActiveMission; }

  // A new campaign mission; unless asked otherwise its start message counts as confirmed, so that
  // the screen opens no start dialog over it.
  void NewCampaign(int Scenario, bool StartConfirmed = true) {
    Player().SelectScenario(Scenario);
    Player().NewCampaignMission();
    Mission().StartShown = StartConfirmed;
  }
  void NewSandbox(int Map) {
    Player().NewSandboxSetup();
    Player().SetSandboxMap(Map);
    Player().StartSandbox();
  }
  // The screen shown over the current mission and taking input.
  void Open() {
    Gui->ShowForm("Mission");
    Frame();
    ASSERT_EQ(Gui->ActiveForm(), Screen);
  }
  // Opens the help dialog and lets it take the input.
  void OpenHelp() {
    Gui->ShowDialog("Help");
    Frames(kFadeFrames);
    ASSERT_EQ(Gui->ActiveForm(), Help);
  }
  // Closes the dialog and lets the screen take the input again.
  void CloseHelp() {
    Gui->CloseDialog();
    Frames(kFadeFrames);
    ASSERT_EQ(Gui->Dialog(), nullptr);
    ASSERT_EQ(Gui->ActiveForm(), Screen);
  }
};

// ---- Layout -------------------------------------------------------------------------------------

TEST_F(MissionFormTest, AddsItsControlsInOrderWithNamesBoxesAndDepths) {
  TGuiFormMission Form;
  EXPECT_EQ(Form.Name, "Mission");
  const std::vector<TExpected> Expected = ExpectedLayout();
  ASSERT_EQ(Expected.size(), 67u);
  ASSERT_EQ(Form.Controls.Count(), 67);
  const auto OnForm = [&Form](const TGuiControl& Control, const TExpected&) {
    EXPECT_EQ(Control.Form, &Form);
  };
  ASSERT_NO_FATAL_FAILURE(ExpectControlLayout<TExpected>(Form, Expected, {}, OnForm));
  std::vector<TGuiControl*> Controls;
  for (TContainerWalker Walker(Form.Controls); Walker.HasCurrent(); Walker.MoveNext())
    Controls.push_back(static_cast<TGuiControl*>(Walker.Current()));
  auto* Picture = dynamic_cast<TGuiControlPicture*>(Controls[2]);
  ASSERT_NE(Picture, nullptr);
  EXPECT_EQ(Picture->Texture, "FormMission");
  EXPECT_EQ(Picture->Frame, 0);
  for (int Row = 0; Row < 5; ++Row)
    for (int Column = 0; Column < 5; ++Column) {
      auto* Pane = dynamic_cast<TGuiControlPane*>(
          Form.FindControl("Pane" + std::to_string(Row) + std::to_string(Column)));
      ASSERT_NE(Pane, nullptr);
      EXPECT_TRUE(Pane->Live);
      EXPECT_EQ(Pane->Row, Row);
      EXPECT_EQ(Pane->Column, Column);
    }
}

TEST_F(MissionFormTest, ShortcutsAreThePauseHelpAndExitIcons) {
  EXPECT_EQ(Screen->EscapeControl, Screen->FindControl("Action24"));
  EXPECT_EQ(Screen->EnterControl, Screen->FindControl("Action20"));
  EXPECT_EQ(Screen->PauseControl, Screen->FindControl("Action20"));
  EXPECT_EQ(Screen->HelpControl, Screen->FindControl("Action22"));
  EXPECT_NE(Screen->EscapeControl, nullptr);
}

// ---- Running and holding the mission ------------------------------------------------------------

TEST_F(MissionFormTest, MissionRunsWhileTheScreenTakesInputAndNotUnderADialog) {
  NewCampaign(kPlainScenario);
  Open();
  const float Start = Mission().Time;
  Frames(60);
  EXPECT_NEAR(Mission().Time - Start, 1.0f, 0.05f);

  // From the frame the dialog starts to fade in until it has faded out, no time passes.
  Gui->ShowDialog("Help");
  const float Held = Mission().Time;
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->ActiveForm(), Help);
  EXPECT_FALSE(Screen->Active);
  EXPECT_TRUE(Mission().Paused);
  Gui->CloseDialog();
  Frames(5);
  EXPECT_EQ(Mission().Time, Held);
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->ActiveForm(), Screen);
  EXPECT_GT(Mission().Time, Held);
}

TEST_F(MissionFormTest, PlayersPauseIsKeptAcrossADialog) {
  struct TCase {
    bool PausedBefore;
  };
  for (const TCase& Case : {TCase{true}, TCase{false}}) {
    SCOPED_TRACE(Case.PausedBefore ? "paused" : "running");
    NewCampaign(kPlainScenario);
    Open();
    if (Case.PausedBefore) Tap(TKey::Pause);
    ASSERT_EQ(Mission().Paused, Case.PausedBefore);
    OpenHelp();
    EXPECT_TRUE(Mission().Paused);
    EXPECT_EQ(SavedPause, Case.PausedBefore);
    CloseHelp();
    EXPECT_EQ(Mission().Paused, Case.PausedBefore);
    const float Time = Mission().Time;
    Frames(10);
    EXPECT_EQ(Mission().Time > Time, !Case.PausedBefore);
    Gui->CloseForm();
  }
}

TEST_F(MissionFormTest, LeavingDropsThePauseAndShowingPicksPagesAndMusic) {
  struct TCase {
    bool Campaign;
    int Scenario;
    const char* Music;
  };
  const TCase Cases[] = {{true, 3, "Theme1"},   {true, 4, "Theme2"},   {false, 25, "Theme2"},
                         {false, 26, "Theme1"}, {false, 47, "Theme2"}, {true, 24, "Theme2"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE("scenario " + std::to_string(Case.Scenario));
    if (Case.Campaign)
      NewCampaign(Case.Scenario);
    else
      NewSandbox(Case.Scenario);
    TGuiDialogHelp::SetPages({"Other\rpage"});
    Open();
    EXPECT_EQ(Audio->MusicName(), Case.Music);
    const THelpPages& Pages = TGuiDialogHelp::Pages();
    ASSERT_EQ(Pages.Titles.size(), 9u);
    EXPECT_EQ(Pages.Titles.front(), "Rule 1");
    EXPECT_EQ(Pages.Titles.back(), "Rule 9");
    EXPECT_EQ(Pages.Bodies[4], "Text 5");
    Tap(TKey::Enter);
    ASSERT_TRUE(Mission().Paused);
    Gui->CloseForm();
    EXPECT_FALSE(Mission().Paused);
    EXPECT_FALSE(Screen->Visible);
  }
}

// A dialog that only fades in and out, standing in for one of the game's dialogs.
class TStubDialog : public TGuiDialog {
 public:
  explicit TStubDialog(std::string Name) : TGuiDialog(std::move(Name), 0.3f, 0.3f) {}
};

TEST_F(MissionFormTest, UnconfirmedCampaignOpensTheStartMessageAndWaits) {
  TStubDialog* Start = Gui->AddDialog(std::make_unique<TStubDialog>("Start"));
  NewCampaign(kPlainScenario, false);
  ASSERT_NE(Mission().StartText, 0);
  Gui->SetDialogRequest("Old question", static_cast<const TGuiForm*>(Help), [] {});
  Gui->ShowForm("Mission");
  Frame();
  EXPECT_EQ(Gui->Dialog(), Start);
  EXPECT_EQ(Gui->DialogRequest().Text, "");
  EXPECT_EQ(Gui->DialogRequest().Sender, nullptr);
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->ActiveForm(), Start);
  const float Held = Mission().Time;
  Frames(10);
  EXPECT_EQ(Mission().Time, Held);

  // Confirmed: the screen takes the input back, opens nothing more and runs the mission.
  Mission().StartShown = true;
  Gui->CloseDialog();
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), Screen);
  EXPECT_GT(Mission().Time, Held);
}

// ---- Shortcuts ----------------------------------------------------------------------------------

TEST_F(MissionFormTest, EnterSpaceAndPauseToggleThePause) {
  NewCampaign(kPlainScenario);
  Open();
  for (TKey Key : {TKey::Enter, TKey::Space, TKey::Pause}) {
    SCOPED_TRACE(static_cast<int>(Key));
    ASSERT_FALSE(Mission().Paused);
    Tap(Key);
    EXPECT_TRUE(Mission().Paused);
    const float Time = Mission().Time;
    Frames(5);
    EXPECT_EQ(Mission().Time, Time);
    Tap(Key);
    EXPECT_FALSE(Mission().Paused);
    EXPECT_EQ(Gui->Dialog(), nullptr);
  }
}

TEST_F(MissionFormTest, F1AndHOpenTheHelp) {
  NewCampaign(kPlainScenario);
  for (TKey Key : {TKey::F1, TKey::H}) {
    SCOPED_TRACE(static_cast<int>(Key));
    Open();
    Tap(Key);
    EXPECT_EQ(Gui->Dialog(), Help);
    Frames(kFadeFrames);
    EXPECT_EQ(Gui->ActiveForm(), Help);
    CloseHelp();
  }
}

TEST_F(MissionFormTest, EscapeAsksWhetherToLeave) {
  NewCampaign(kPlainScenario);
  Open();
  Tap(TKey::Escape);
  EXPECT_EQ(Gui->DialogRequest().Text, "Leave?");
  EXPECT_EQ(Gui->DialogRequest().Sender, Screen->FindControl("Action24"));
  // "Query" is not there to ask; the screen goes on regardless.
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), Screen);
  const float Time = Mission().Time;
  Frames(5);
  EXPECT_GT(Mission().Time, Time);
  // Confirming saves and asks for the menu, which is not there either: the screen stays.
  EXPECT_TRUE(Gui->RunDialogRequest());
  EXPECT_EQ(Gui->Form(), Screen);
  EXPECT_TRUE(std::filesystem::exists(Home.Path() + "/Players.sav"));
}

// ---- End of a mission ---------------------------------------------------------------------------

TEST_F(MissionFormTest, LostMissionAsksOnceAndRestartSetsItUpAgain) {
  NewCampaign(kPlainScenario);
  Open();
  Frames(30);
  Tap(TKey::Pause);
  OpenHelp();
  Mission().DebugCommand(dcLose);
  CloseHelp();
  EXPECT_EQ(Gui->DialogRequest().Text, "Failed.");
  EXPECT_EQ(Gui->DialogRequest().Sender, Screen);
  const float Time = Mission().Time;
  Frames(5);
  EXPECT_EQ(Mission().Time, Time);

  EXPECT_TRUE(Gui->RunDialogRequest());
  EXPECT_FALSE(Mission().DeadlinePassed);
  EXPECT_EQ(Mission().Scenario, kPlainScenario);
  EXPECT_LT(Mission().Time, 0.1f);
  EXPECT_FALSE(SavedPause);
  EXPECT_TRUE(std::filesystem::exists(Home.Path() + "/Players.sav"));
}

TEST_F(MissionFormTest, WonSandboxRetiresItOnConfirmation) {
  NewSandbox(30);
  Open();
  ClearSounds();
  Mission().DebugCommand(dcWinAfterStar);
  ASSERT_TRUE(Mission().GoalsReached);
  Frame();
  EXPECT_EQ(Gui->DialogRequest().Text, "Well done.");
  EXPECT_EQ(Gui->DialogRequest().Sender, Screen);
  EXPECT_EQ(Sounds(Screen), std::vector<std::string>{"Gong"});

  TMission* Won = Player().ActiveMission;
  EXPECT_TRUE(Gui->RunDialogRequest());
  EXPECT_EQ(Player().SandboxMission, nullptr);
  EXPECT_EQ(Player().SpareMission.get(), Won);
  // The menu is not there: no form is current, and nothing breaks on the next frames.
  EXPECT_EQ(Gui->Form(), nullptr);
  Frames(3);
}

// None of the end dialogs is registered here, so none takes the input: the screen still asks for
// each one once, not in every frame, and asks again only when it takes the input anew.
TEST_F(MissionFormTest, AnEndedMissionAsksForItsDialogOncePerActivation) {
  struct TCase {
    const char* What;
    std::function<void(MissionFormTest&)> Start;
    int Command;
    const char* Asked;  // the request's text once asked
    int Gongs;
  };
  const TCase Cases[] = {
      {"won campaign", [](MissionFormTest& T) { T.NewCampaign(kPlainScenario); }, dcWinAfterStar,
       "", 0},
      {"won sandbox", [](MissionFormTest& T) { T.NewSandbox(30); }, dcWinAfterStar, "Well done.",
       1},
      {"lost", [](MissionFormTest& T) { T.NewCampaign(kPlainScenario); }, dcLose, "Failed.", 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Case.Start(*this);
    Open();
    ClearSounds();
    Gui->SetDialogRequest("before");
    Mission().DebugCommand(Case.Command);
    Frame();
    EXPECT_EQ(Gui->DialogRequest().Text, Case.Asked);
    Gui->SetDialogRequest("seen");
    Frames(30);
    EXPECT_EQ(Gui->DialogRequest().Text, "seen");
    EXPECT_EQ(Sounds(Screen).size(), static_cast<std::size_t>(Case.Gongs));
    Gui->CloseForm();
  }
  // A lost mission stays lost under a dialog: once the screen takes the input back, it asks again.
  NewCampaign(kPlainScenario);
  Open();
  Mission().DebugCommand(dcLose);
  Frame();
  Gui->SetDialogRequest("seen");
  OpenHelp();
  CloseHelp();
  EXPECT_EQ(Gui->DialogRequest().Text, "Failed.");
}

// ---- Missions replaced under a dialog -----------------------------------------------------------

TEST_F(MissionFormTest, ReplacingTheMissionUnderADialogIsSafe) {
  struct TCase {
    const char* Name;
    std::function<void(MissionFormTest&)> Replace;
    bool HasMission;
  };
  const TCase Cases[] = {
      {"new campaign", [](MissionFormTest& T) { T.NewCampaign(12); }, true},
      {"new sandbox", [](MissionFormTest& T) { T.NewSandbox(40); }, true},
      {"retired", [](MissionFormTest& T) { T.Player().RetireCampaignMission(); }, true},
      {"none", [](MissionFormTest& T) { T.Player().ActiveMission = nullptr; }, false},
      {"other profile", [](MissionFormTest&) { Players->SelectOrCreate("u"); }, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Players->SelectOrCreate("t");
    NewCampaign(kPlainScenario);
    Open();
    Tap(TKey::Pause);
    // A restart question outstanding from the icon ("Query" is not there to show it), then the
    // help over the screen.
    PointAt(*Screen->FindControl("Action21"));
    Frame();
    ClickMouse();
    PointOutside();
    ASSERT_EQ(Gui->DialogRequest().Text, "Restart?");
    OpenHelp();
    Case.Replace(*this);
    Frames(3);
    CloseHelp();
    TMission* Now = ShownMission();
    ASSERT_EQ(Now != nullptr, Case.HasMission);
    if (Now) {
      // The new mission takes the player's choice from before the dialog, and runs once unpaused.
      EXPECT_TRUE(Now->Paused);
      Tap(TKey::Pause);
      const float Time = Now->Time;
      Frames(10);
      EXPECT_GT(Now->Time, Time);
    } else {
      Frames(10);
    }
    // The question answered late reaches only the mission shown now.
    EXPECT_TRUE(Gui->RunDialogRequest());
    if (Now) {
      EXPECT_LT(Now->Time, 0.1f);
    }
    Gui->CloseForm();
  }
}

TEST_F(MissionFormTest, WonSandboxReplacedBeforeConfirmationStaysStored) {
  NewSandbox(30);
  Open();
  Mission().DebugCommand(dcWinAfterStar);
  Frame();
  ASSERT_EQ(Gui->DialogRequest().Sender, Screen);
  TMission* Sandbox = Player().SandboxMission.get();
  NewCampaign(kPlainScenario);
  EXPECT_TRUE(Gui->RunDialogRequest());
  EXPECT_EQ(Player().SandboxMission.get(), Sandbox);
  EXPECT_NE(Player().ActiveMission, nullptr);
}

TEST_F(MissionFormTest, WithoutAMissionNothingTicksAndNothingOpens) {
  Open();
  Frames(10);
  Tap(TKey::Enter);
  Tap(TKey::Escape);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->DialogRequest().Sender, nullptr);
  Tap(TKey::F1);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), Screen);
}

}  // namespace
