// FormPreviewSandboxTests.cpp -- the preview and sandbox set-up screens over a scratch profile on
// the Null platform with the English texts and the real query, input, goal and help dialogs: their
// controls, the sandbox maps stepped through, goals and deadlines chosen and kept, the typed
// deadline read, the help shown once per profile, the start, and the preview's continue and
// questions.
#include <memory>
#include <string>
#include <vector>

#include "ControlLayoutSupport.h"
#include "Dialogs/GoalDialog.h"
#include "Dialogs/HelpDialog.h"
#include "Dialogs/MessageDialogs.h"
#include "EngineGui.h"
#include "EngineInput.h"
#include "Forms/MissionForm.h"
#include "Forms/PreviewForm.h"
#include "Forms/SandboxForm.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "PaneGrid.h"
#include "Players.h"
#include "TestSupport.h"
#include "Widgets/Buttons.h"
#include "Widgets/Counters.h"
#include "Widgets/MissionControls.h"
#include "Widgets/Pictures.h"

namespace {

using Platform::TKey;

// Enough frames for a dialog's fade (0.3 s at 60 frames a second), or a switch of forms through
// the instant transition, with room to spare.
constexpr int kFadeFrames = 30;
// A campaign scenario without a tutorial or start message to get in the way.
constexpr int kPlainScenario = 10;
constexpr int kSecondsPerMinute = 60;
// Goals without a target: a temple of the first, second and third kind stands in the town.
constexpr int kHasService2 = gkHasService1 + 1;
constexpr int kHasService3 = gkHasService1 + 2;

// ---- Reading a typed deadline
// ---------------------------------------------------------------------

TEST(DeadlineMinutes, HoursAndMinutesOrPlainMinutesAreReadAndKeptWithinRange) {
  const struct {
    const char* Typed;
    int Minutes;
  } Cases[] = {
      {"2:05", 125},
      {"125", 125},
      {"abc:125", 125},  // a part that is no number counts as 0
      {":125", 125},
      {"2:", 120},
      {"1:30", 90},
      {"90", 90},
      {" \t1:30\r\n", 90},    // blanks and control characters at the ends go
      {"99:99", 5999},        // 6039 lowered to the most
      {"99:59", 5999},        // exactly the most
      {"99999999999", 5999},  // too long for 32 bits: saturates, never overflows
      {"99999999999:99999999999", 5999},
      {"-99999999999:99999999999", 0},
      {"35791395:0", 5999},  // 60 x this passes 2^31 in 32 bits
      {"-5", 0},             // no deadline
      {"-1:30", 0},
      {"1:-30", 30},
      {"", 0},
      {":", 0},
      {"1:2:3", 60},  // split at the first colon; "2:3" is no number
      {"1 : 30", 0},  // blanks inside make both parts no numbers
      {"abc", 0},
      {"+7", 7},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(DeadlineMinutesFromText(Case.Typed), Case.Minutes)
        << EscapeText(Case.Typed, TQuoteEscape::Keep);
}

// ---- The fixture
// ----------------------------------------------------------------------------------

// The two screens with the real dialogs they open and the real mission screen they lead to; the
// menu and the campaign screen are plain forms of those names.
class FrontScreensTest : public TGuiTest {
 protected:
  TGuiFormPreview* Preview = nullptr;
  TGuiFormSandbox* Sandbox = nullptr;
  TGuiFormMission* MissionScreen = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    ASSERT_TRUE(LoadLanguageFile(CALVORA_ENGLISH_TEXTS));
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "Ann");
    Gui->AddDialog(std::make_unique<TGuiDialogQuery>());
    Gui->AddDialog(std::make_unique<TGuiDialogInput>());
    Gui->AddDialog(std::make_unique<TGuiDialogGoal>());
    Gui->AddDialog(std::make_unique<TGuiDialogHelp>());
    Gui->AddTransition(std::make_unique<TInstantTransition>());
    Gui->AddForm(std::make_unique<TGuiForm>("Menu"));
    Gui->AddForm(std::make_unique<TGuiForm>("Campaign"));
    Preview = Gui->AddForm(std::make_unique<TGuiFormPreview>());
    Sandbox = Gui->AddForm(std::make_unique<TGuiFormSandbox>());
    MissionScreen = Gui->AddForm(std::make_unique<TGuiFormMission>());
    Gui->ShowForm("Menu");
    Frame();
  }
  void TearDown() override {
    Gui.reset();
    Players.reset();
    ClearStringTable();
    SavedPause = false;
    TGuiTest::TearDown();
  }

  TPlayer& Player() { return Players->Current(); }
  TMission& Shown() { return *ShownMission(); }

  // Switches to Name through "Image" and lets the switch and any dialog's fade finish.
  void SwitchTo(const std::string& Name) {
    ASSERT_NE(Gui->StartTransition(Name, "Image"), nullptr);
    Frames(kFadeFrames);
    ASSERT_EQ(Gui->Form()->Name, Name);
  }
  // The sandbox set-up, taking input (its help, which opens by itself on a first visit, closed).
  void EnterSandbox() {
    Player().SandboxHelpShown = true;
    SwitchTo("Sandbox");
    ASSERT_EQ(Gui->ActiveForm(), Sandbox);
  }
  TGuiControlButton& Button(TGuiForm& Form, const std::string& Name) {
    TGuiControlButton* Found = Form.FindButton(Name);
    EXPECT_NE(Found, nullptr) << Name;
    return *Found;
  }
  // Clicks the form's or dialog's button Name and lets what it opens or closes finish fading.
  void Press(TGuiForm& Form, const std::string& Name) {
    PointAt(Button(Form, Name));
    ClickMouse();
    PointOutside();
    Frames(kFadeFrames);
  }
  TGuiForm& Dialog(const std::string& Name) {
    TGuiForm* Current = Gui->Dialog();
    EXPECT_TRUE(Current && Current->Name == Name) << Name;
    return *Current;
  }
  // Types Text into the open input dialog and confirms it.
  void Answer(const std::string& Text) {
    TGuiForm& Input = Dialog("Input");
    for (const char C : Text)
      ::Input->CharInput(static_cast<unsigned char>(C));
    Press(Input, "OK");
    ASSERT_EQ(Gui->Dialog(), nullptr);
  }
  // The deadline set through "SetDeadline" and the input dialog.
  void TypeDeadline(const std::string& Text) {
    Press(*Sandbox, "SetDeadline");
    EXPECT_EQ(Dialog("Input").FindControl("Caption")->GetCaption(), StringTable[sidInputDeadline]);
    Answer(Text);
  }
  // A goal of Kind picked in the goal dialog, its target typed when the kind asks for one.
  void PickGoal(int Kind, const std::string& Target = "") {
    Press(*Sandbox, "AddGoal");
    Press(Dialog("Goal"), std::to_string(Kind));
    if (GoalInfo[Kind].ShowValue) Answer(Target);
    ASSERT_EQ(Gui->Dialog(), nullptr);
  }
  // A stored campaign mission of kPlainScenario, not active.
  TMission& StoreCampaign() {
    Player().SelectScenario(kPlainScenario);
    Player().NewCampaignMission();
    Player().CampaignMission->StartShown = true;
    Player().ActiveMission = nullptr;
    return *Player().CampaignMission;
  }
  // A stored sandbox mission of Map with a wood goal, not active.
  TMission& StoreSandbox(int Map) {
    Player().NewSandboxSetup();
    Player().SetSandboxMap(Map);
    Player().ActiveMission->AddGoal(true, gkWood, 5000);
    Player().StartSandbox();
    Player().ActiveMission = nullptr;
    return *Player().SandboxMission;
  }
  // The preview of the stored mission of Mode, taking input.
  void EnterPreview(TPreviewMode Mode) {
    OpenPreview(*Gui, Mode);
    Frames(kFadeFrames);
    ASSERT_EQ(Gui->Form(), Preview);
    ASSERT_EQ(Gui->ActiveForm(), Preview);
  }
};

// What a control is, most derived first.
struct TExpected {
  std::string Kind;
  std::string Name;
  float Left, Top, Width, Height;
  int Z;
  int CaptionId = 0;
  TColor Tint = 0;  // a bump button's face
};

// The map, the screen's frame and the 25 panes of the mission screen, as both screens begin.
std::vector<TExpected> TownLayout() {
  std::vector<TExpected> Out = {
      {"Map", "", 0, 80, 1280, 640, -1200},
      {"Picture", "", 0, 0, 1280, 800, -1000},
  };
  for (int Diagonal = -4; Diagonal <= 4; ++Diagonal)
    for (int Row = 0; Row < 5; ++Row) {
      const int Column = Row + Diagonal;
      if (Column < 0 || Column > 4) continue;
      const PaneGrid::TGridPoint C = PaneGrid::Centre(Row, Column);
      Out.push_back({"Pane", "Pane" + std::to_string(Row) + std::to_string(Column),
                     static_cast<float>(C.X) - 126 + 640, static_cast<float>(C.Y) - 13 - 76 + 400,
                     252, 152, 140 + 10 * Diagonal});
    }
  return Out;
}

// The shared layout check, with the bump buttons' faces and the panes shown but not live.
void ExpectLayout(TGuiForm& Form, const std::vector<TExpected>& Expected) {
  const auto FacesAndPanes = [](const TGuiControl& Control, const TExpected& Want) {
    if (Want.Kind == "Bump") {
      EXPECT_EQ(Control.Color, Want.Tint);
    }
    if (const auto* Pane = dynamic_cast<const TGuiControlPane*>(&Control)) {
      EXPECT_FALSE(Pane->Live);
    }
  };
  ExpectControlLayout<TExpected>(Form, Expected, {}, FacesAndPanes);
}

// The faces of the bump buttons: red for the wide and narrow ones, orange for the set-up ones.
TColor FaceOf(TBumpStyle Style) {
  const TGuiControlButtonBump Probe("", 0, 0, 0, {}, 0, Style);
  return Probe.Color;
}

// ---- Preview
// --------------------------------------------------------------------------------------

TEST_F(FrontScreensTest, PreviewHoldsItsControlsInOrderWithTheirShortcuts) {
  EXPECT_EQ(Preview->Name, "Preview");
  std::vector<TExpected> Expected = TownLayout();
  const TColor Red = FaceOf(TBumpStyle::Wide);
  const std::vector<TExpected> Rest = {
      {"Time", "", 50, 12, 570, 76, 0},
      {"Goals", "", 630, 12, 630, 76, 0},
      {"Stats", "", 20, 94, 400, 300, 0},
      {"Bump", "Continue", 170, 720, 300, 60, 310, sidButtonContinue, Red},
      {"Bump", "Select", 490, 720, 300, 60, 310, sidButtonSelect, Red},
      {"Bump", "New", 490, 720, 300, 60, 310, sidButtonNewScenario, Red},
      {"Bump", "Cancel", 810, 720, 300, 60, 310, sidButtonCancel, Red},
      {"Arrow", "", 0, 0, 64, 64, 1000},
  };
  Expected.insert(Expected.end(), Rest.begin(), Rest.end());
  ASSERT_EQ(Expected.size(), static_cast<std::size_t>(TGuiFormPreview::ControlCount));
  ExpectLayout(*Preview, Expected);
  EXPECT_EQ(Preview->EnterControl, Preview->FindControl("Continue"));
  EXPECT_EQ(Preview->EscapeControl, Preview->FindControl("Cancel"));
  EXPECT_EQ(Preview->HelpControl, nullptr);
  EXPECT_EQ(Preview->PauseControl, nullptr);
}

// Each mode shows its stored mission as the active one, offers its own way out in the shared place
// and recommends going on.
TEST_F(FrontScreensTest, PreviewShowsTheStoredMissionOfItsMode) {
  TMission& Campaign = StoreCampaign();
  TMission& Stored = StoreSandbox(30);
  const struct {
    TPreviewMode Mode;
    const TMission* Mission;
    const char* Visible;
    const char* Hidden;
    const char* MapName;
  } Cases[] = {
      {TPreviewMode::Campaign, &Campaign, "Select", "New", "Map10"},
      {TPreviewMode::Sandbox, &Stored, "New", "Select", "Map6"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Visible);
    EnterPreview(Case.Mode);
    EXPECT_EQ(Player().ActiveMission, Case.Mission);
    EXPECT_TRUE(Preview->FindControl(Case.Visible)->Shown);
    EXPECT_FALSE(Preview->FindControl(Case.Hidden)->Shown);
    EXPECT_EQ(Preview->Recommended, Preview->FindControl("Continue"));
    EXPECT_TRUE(Button(*Preview, "Continue").Enabled);
    EXPECT_EQ(static_cast<TGuiControl*>(Preview->Controls.First())->Texture, Case.MapName);
    SwitchTo("Menu");
  }
  // Nothing is replaced by looking.
  EXPECT_EQ(Player().CampaignMission.get(), &Campaign);
  EXPECT_EQ(Player().SandboxMission.get(), &Stored);
}

// A still town: the panes take no click, the mission does not move on.
TEST_F(FrontScreensTest, PreviewPanesAreInertAndTheMissionStandsStill) {
  TMission& Campaign = StoreCampaign();
  EnterPreview(TPreviewMode::Campaign);
  const float Time = Campaign.Time;
  Press(*Preview, "Cancel");  // leave and come back: a mission shown twice stays as it is
  EnterPreview(TPreviewMode::Campaign);
  auto& Pane = dynamic_cast<TGuiControlPane&>(*Preview->FindControl("Pane22"));
  PointAt(Pane);
  ClickMouse();
  Frames(60);
  EXPECT_EQ(Campaign.Selected, nullptr);
  EXPECT_EQ(Campaign.Time, Time);
  EXPECT_FALSE(Pane.Texture.empty());
}

// By click or by Enter, the mission screen opens on the very mission the preview showed.
TEST_F(FrontScreensTest, ContinueOpensTheStoredMissionOnTheMissionScreen) {
  for (const bool ByKey : {false, true}) {
    SCOPED_TRACE(ByKey ? "Enter" : "click");
    TMission& Stored = StoreSandbox(27);
    StoreCampaign();
    EnterPreview(TPreviewMode::Sandbox);
    if (ByKey) {
      Tap(TKey::Enter);
      Frames(kFadeFrames);
    } else {
      Press(*Preview, "Continue");
    }
    EXPECT_EQ(Gui->Form(), MissionScreen);
    EXPECT_EQ(ShownMission(), &Stored);
    EXPECT_EQ(Player().SandboxMission.get(), &Stored);
    EXPECT_EQ(Stored.Scenario, 27);
    EXPECT_GT(Stored.Time, 0.0f);  // and it runs there
    SwitchTo("Menu");
  }
}

// "New", then "No": the question closes and nothing else changed, not even the dialog request
// beyond the question itself.
TEST_F(FrontScreensTest, PreviewNewThenNoLeavesEverythingUnchanged) {
  TMission& Campaign = StoreCampaign();
  TMission& Stored = StoreSandbox(33);
  EnterPreview(TPreviewMode::Sandbox);
  const std::string SavedBytes = Players->Save() ? *ReadTextFile(Players->Path()) : "";
  Press(*Preview, "New");
  EXPECT_EQ(Dialog("Query").FindControl("Caption")->GetCaption(), StringTable[sidQueryNewSandbox]);
  Press(Dialog("Query"), "No");
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->Form(), Preview);
  EXPECT_EQ(Gui->ActiveForm(), Preview);
  EXPECT_EQ(Gui->Transition(), nullptr);
  EXPECT_EQ(Player().ActiveMission, &Stored);
  EXPECT_EQ(Player().SandboxMission.get(), &Stored);
  EXPECT_EQ(Player().CampaignMission.get(), &Campaign);
  EXPECT_EQ(Player().SpareMission, nullptr);
  EXPECT_EQ(Stored.Scenario, 33);
  EXPECT_EQ(Stored.GoalCount(), 1);
  EXPECT_TRUE(Preview->FindControl("New")->Shown);
  EXPECT_FALSE(Preview->FindControl("Select")->Shown);
  EXPECT_EQ(Preview->Recommended, Preview->FindControl("Continue"));
  ASSERT_TRUE(Players->Save());
  EXPECT_EQ(*ReadTextFile(Players->Path()), SavedBytes);
}

// "New", then "Yes": the sandbox set-up on its first map, while the stored sandbox mission stays
// stored until the new one starts.
TEST_F(FrontScreensTest, PreviewNewThenYesOpensTheSetUpAndKeepsTheStoredSandbox) {
  TMission& Stored = StoreSandbox(40);
  Player().SandboxHelpShown = true;
  EnterPreview(TPreviewMode::Sandbox);
  Press(*Preview, "New");
  Press(Dialog("Query"), "Yes");
  EXPECT_EQ(Gui->Form(), Sandbox);
  EXPECT_EQ(Shown().Scenario, 25);
  EXPECT_EQ(Player().ActiveMission, Player().SpareMission.get());
  EXPECT_EQ(Player().SandboxMission.get(), &Stored);
  EXPECT_EQ(Stored.Scenario, 40);
  Press(*Sandbox, "Start");
  EXPECT_NE(Player().SandboxMission.get(), nullptr);
  EXPECT_EQ(Player().SandboxMission->Scenario, 25);
}

// "Select", then "Yes": the campaign screen; the stored campaign mission is not touched.
TEST_F(FrontScreensTest, PreviewSelectAsksAndYesOpensTheCampaign) {
  TMission& Campaign = StoreCampaign();
  EnterPreview(TPreviewMode::Campaign);
  Press(*Preview, "Select");
  EXPECT_EQ(Dialog("Query").FindControl("Caption")->GetCaption(), StringTable[sidQuerySelectScn]);
  Press(Dialog("Query"), "No");
  EXPECT_EQ(Gui->Form(), Preview);
  Press(*Preview, "Select");
  Press(Dialog("Query"), "Yes");
  EXPECT_EQ(Gui->Form()->Name, "Campaign");
  EXPECT_EQ(Player().CampaignMission.get(), &Campaign);
}

TEST_F(FrontScreensTest, PreviewCancelAndEscapeReturnToTheMenu) {
  StoreCampaign();
  EnterPreview(TPreviewMode::Campaign);
  Press(*Preview, "Cancel");
  EXPECT_EQ(Gui->Form()->Name, "Menu");
  EnterPreview(TPreviewMode::Campaign);
  Tap(TKey::Escape);
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Form()->Name, "Menu");
}

// Without a stored mission there is nothing to continue: the mission screen would open on an
// empty town with no way back.
TEST_F(FrontScreensTest, PreviewWithoutAStoredMissionOffersNoContinue) {
  EnterPreview(TPreviewMode::Sandbox);
  EXPECT_EQ(ShownMission(), nullptr);
  EXPECT_FALSE(Button(*Preview, "Continue").Enabled);
  EXPECT_EQ(Preview->Recommended, nullptr);
  Press(*Preview, "Continue");
  Tap(TKey::Enter);
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Form(), Preview);
}

// ---- Sandbox set-up
// -------------------------------------------------------------------------------

TEST_F(FrontScreensTest, SandboxHoldsItsControlsInOrderWithTheirShortcuts) {
  EXPECT_EQ(Sandbox->Name, "Sandbox");
  std::vector<TExpected> Expected = TownLayout();
  const TColor Orange = FaceOf(TBumpStyle::NarrowOrange);
  const TColor Red = FaceOf(TBumpStyle::Narrow);
  ASSERT_NE(Orange, Red);
  const std::vector<TExpected> Rest = {
      {"Time", "", 50, 12, 570, 76, 0},
      {"Goals", "", 630, 12, 630, 76, 0},
      {"Bump", "SetDeadline", 30, 110, 200, 60, 0, sidButtonSetDeadline, Orange},
      {"Bump", "AddGoal", 830, 110, 200, 60, 0, sidButtonAddGoal, Orange},
      {"Bump", "RemoveGoal", 1050, 110, 200, 60, 0, sidButtonRemoveGoal, Orange},
      {"Bump", "PrevMap", 30, 540, 200, 60, 0, sidButtonPrevMap, Orange},
      {"Bump", "NextMap", 1050, 540, 200, 60, 0, sidButtonNextMap, Orange},
      {"Bump", "Start", 320, 720, 200, 60, 0, sidButtonStart, Red},
      {"Bump", "Help", 540, 720, 200, 60, 0, sidButtonHelp, Red},
      {"Bump", "Cancel", 760, 720, 200, 60, 0, sidButtonCancel, Red},
  };
  Expected.insert(Expected.end(), Rest.begin(), Rest.end());
  ASSERT_EQ(Expected.size(), static_cast<std::size_t>(TGuiFormSandbox::ControlCount));
  ExpectLayout(*Sandbox, Expected);
  EXPECT_EQ(Sandbox->EnterControl, Sandbox->FindControl("Start"));
  EXPECT_EQ(Sandbox->HelpControl, Sandbox->FindControl("Help"));
  EXPECT_EQ(Sandbox->EscapeControl, Sandbox->FindControl("Cancel"));
  EXPECT_EQ(Sandbox->PauseControl, nullptr);
}

// The set-up starts on map 25, where there is no previous map; nine steps reach map 34 (its map
// picture is the tenth campaign scenario's); at map 48 there is no next one.
TEST_F(FrontScreensTest, SandboxStepsThroughTheMapsBetweenTheFirstAndTheLast) {
  EnterSandbox();
  const TGuiControl& Map = static_cast<const TGuiControl&>(*Sandbox->Controls.First());
  EXPECT_EQ(Shown().Scenario, 25);
  EXPECT_EQ(Player().ActiveMission, Player().SpareMission.get());
  EXPECT_EQ(Map.Texture, "Map1");
  EXPECT_FALSE(Button(*Sandbox, "PrevMap").Enabled);
  EXPECT_TRUE(Button(*Sandbox, "NextMap").Enabled);
  Press(*Sandbox, "PrevMap");
  EXPECT_EQ(Shown().Scenario, 25);
  for (int Step = 0; Step < 9; ++Step)
    Press(*Sandbox, "NextMap");
  EXPECT_EQ(Shown().Scenario, 34);
  EXPECT_EQ(Map.Texture, "Map10");
  EXPECT_TRUE(Button(*Sandbox, "PrevMap").Enabled);
  for (int Step = 0; Step < 14; ++Step)
    Press(*Sandbox, "NextMap");
  EXPECT_EQ(Shown().Scenario, 48);
  EXPECT_FALSE(Button(*Sandbox, "NextMap").Enabled);
  Press(*Sandbox, "NextMap");
  EXPECT_EQ(Shown().Scenario, 48);
  Press(*Sandbox, "PrevMap");
  EXPECT_EQ(Shown().Scenario, 47);
  // Straight calls are kept within the sandbox maps.
  Sandbox->SetMap(3);
  EXPECT_EQ(Shown().Scenario, 25);
  Sandbox->SetMap(99);
  EXPECT_EQ(Shown().Scenario, 48);
}

// Two goals (one picked at once, one with a typed target) and a deadline chosen on map 25 are
// still set on map 26, whose stock is set up afresh.
TEST_F(FrontScreensTest, GoalsAndDeadlineStayOverTheNextMap) {
  EnterSandbox();
  PickGoal(gkHasService1);
  PickGoal(gkBalance, "12,345 Dn");
  TypeDeadline("2:05");
  Shown().Money = 1;
  ASSERT_EQ(Shown().GoalCount(), 2);
  Press(*Sandbox, "NextMap");
  TMission& Mission = Shown();
  EXPECT_EQ(Mission.Scenario, 26);
  EXPECT_EQ(Mission.Money, 3000);
  EXPECT_EQ(Mission.GoalCount(), 2);
  EXPECT_EQ(Mission.Goals[gsGoal1].Kind, gkHasService1);
  EXPECT_EQ(Mission.Goals[gsGoal2].Kind, gkBalance);
  EXPECT_EQ(Mission.Goals[gsGoal2].Target, 12345);
  EXPECT_EQ(Mission.DeadlineTime, 125 * kSecondsPerMinute);
  EXPECT_EQ(Mission.StarTime, 0);
}

// Three goals leave no room for a fourth; with none there is nothing to remove; removing takes the
// last one.
TEST_F(FrontScreensTest, AddGoalAndRemoveGoalFollowTheNumberOfGoals) {
  EnterSandbox();
  EXPECT_TRUE(Button(*Sandbox, "AddGoal").Enabled);
  EXPECT_FALSE(Button(*Sandbox, "RemoveGoal").Enabled);
  EXPECT_TRUE(Button(*Sandbox, "SetDeadline").Enabled);
  PickGoal(gkHasService1);
  EXPECT_TRUE(Button(*Sandbox, "RemoveGoal").Enabled);
  PickGoal(kHasService2);
  EXPECT_TRUE(Button(*Sandbox, "AddGoal").Enabled);
  PickGoal(gkWood, "700");
  EXPECT_EQ(Shown().GoalCount(), 3);
  EXPECT_FALSE(Button(*Sandbox, "AddGoal").Enabled);
  Press(*Sandbox, "AddGoal");
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Shown().GoalCount(), 3);
  Press(*Sandbox, "RemoveGoal");
  EXPECT_EQ(Shown().GoalCount(), 2);
  EXPECT_FALSE(Shown().HasGoal(gkWood));
  EXPECT_TRUE(Button(*Sandbox, "AddGoal").Enabled);
  Press(*Sandbox, "RemoveGoal");
  Press(*Sandbox, "RemoveGoal");
  EXPECT_EQ(Shown().GoalCount(), 0);
  EXPECT_FALSE(Button(*Sandbox, "RemoveGoal").Enabled);
}

// Without an active mission the five set-up buttons are greyed.
TEST_F(FrontScreensTest, WithoutAMissionTheSetUpButtonsAreDisabled) {
  EnterSandbox();
  Player().ActiveMission = nullptr;
  Frame();
  for (const char* Name : {"SetDeadline", "AddGoal", "RemoveGoal", "PrevMap", "NextMap"})
    EXPECT_FALSE(Button(*Sandbox, Name).Enabled) << Name;
  Sandbox->SetMap(30);
  EXPECT_EQ(Player().SpareMission->Scenario, 25);
}

// The deadline typed in the input dialog, as hours and minutes or as minutes.
TEST_F(FrontScreensTest, TypedDeadlinesAreReadAsHoursAndMinutesOrAsMinutes) {
  EnterSandbox();
  // Only digits and ':' are taken as they are typed: no sign, no letters.
  const struct {
    const char* Typed;
    const char* Kept;  // what the box holds
    int Minutes;
  } Cases[] = {
      {"2:05", "2:05", 125}, {"125", "125", 125},      {"abc:125", ":125", 125},
      {":125", ":125", 125}, {"99:99", "99:99", 5999}, {"99999999999", "99999999999", 5999},
      {"-5", "5", 5},        {"1 h 30", "130", 130},   {"0", "0", 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    Shown().SetTimes(0, 1);
    Press(*Sandbox, "SetDeadline");
    for (const char C : std::string(Case.Typed))
      Input->CharInput(static_cast<unsigned char>(C));
    EXPECT_EQ(Input->InputText(), Case.Kept);
    Press(Dialog("Input"), "OK");
    ASSERT_EQ(Gui->Dialog(), nullptr);
    EXPECT_EQ(Shown().DeadlineTime, Case.Minutes * kSecondsPerMinute);
    EXPECT_EQ(Shown().StarTime, 0);
    EXPECT_EQ(Input->InputText(), "");  // the dialog's text went with it
  }
}

// The help opens by itself on a profile's first visit only; another profile gets it on its own
// first visit; the sandbox's four pages are the ones it shows.
TEST_F(FrontScreensTest, HelpOpensByItselfOncePerProfile) {
  ASSERT_FALSE(Player().SandboxHelpShown);
  SwitchTo("Sandbox");
  EXPECT_TRUE(Player().SandboxHelpShown);
  ASSERT_NE(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->Dialog()->Name, "Help");
  const THelpPages& Pages = TGuiDialogHelp::Pages();
  ASSERT_EQ(Pages.Titles.size(), 4u);
  EXPECT_EQ(Pages.Titles[0], SplitHelpText(StringTable[sidHelpSandbox1]).Title);
  EXPECT_EQ(Pages.Bodies[3], SplitHelpText(StringTable[sidHelpSandbox4]).Body);
  Gui->CloseDialog();
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->ActiveForm(), Sandbox);

  // A dialog closing activates the screen again: no help then, nor on the next visit.
  PickGoal(gkHasService1);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  SwitchTo("Menu");
  SwitchTo("Sandbox");
  EXPECT_EQ(Gui->Dialog(), nullptr);

  // The flag is kept with the profile.
  SwitchTo("Menu");
  Players->SelectOrCreate("Bob");
  SwitchTo("Sandbox");
  ASSERT_NE(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->Dialog()->Name, "Help");
  Gui->CloseDialog();
  Frames(kFadeFrames);
  SwitchTo("Menu");
  Players->SelectOrCreate("Ann");
  SwitchTo("Sandbox");
  EXPECT_EQ(Gui->Dialog(), nullptr);
  ASSERT_TRUE(Players->Save());
  Players.reset();
  Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "Ann");
  for (const auto& Item : Players->Items())
    EXPECT_TRUE(Item->SandboxHelpShown) << Item->Name;

  // The help button and F1 open it any time.
  SwitchTo("Menu");
  SwitchTo("Sandbox");
  Press(*Sandbox, "Help");
  EXPECT_EQ(Dialog("Help").Name, "Help");
  Gui->CloseDialog();
  Frames(kFadeFrames);
  Tap(TKey::F1);
  Frames(kFadeFrames);
  EXPECT_EQ(Dialog("Help").Name, "Help");
}

// "Start" makes the set-up mission the profile's sandbox mission, with its map, goals and deadline,
// and opens it on the mission screen; the sandbox mission stored before is replaced.
TEST_F(FrontScreensTest, StartMakesTheSandboxMissionWithItsGoalsAndDeadline) {
  StoreSandbox(44);
  EnterSandbox();
  Press(*Sandbox, "NextMap");
  Press(*Sandbox, "NextMap");
  PickGoal(gkHouses, "12");
  PickGoal(kHasService3);
  TypeDeadline("1:30");
  TMission* SetUp = Player().SpareMission.get();
  Press(*Sandbox, "Start");
  EXPECT_EQ(Gui->Form(), MissionScreen);
  EXPECT_EQ(Player().SpareMission, nullptr);
  ASSERT_EQ(Player().SandboxMission.get(), SetUp);
  EXPECT_EQ(Player().ActiveMission, SetUp);
  const TMission& Mission = *SetUp;
  EXPECT_EQ(Mission.Scenario, 27);
  EXPECT_EQ(Mission.GoalCount(), 2);
  EXPECT_EQ(Mission.Goals[gsGoal1].Kind, gkHouses);
  EXPECT_EQ(Mission.Goals[gsGoal1].Target, 12);
  EXPECT_EQ(Mission.Goals[gsGoal2].Kind, kHasService3);
  EXPECT_EQ(Mission.Goals[gsTrophy].Kind, gkNone);
  EXPECT_EQ(Mission.DeadlineTime, 90 * kSecondsPerMinute);
  EXPECT_EQ(Mission.StarTime, 0);
  EXPECT_EQ(Mission.Selected, nullptr);
  EXPECT_GT(Mission.Time, 0.0f);  // it runs
  // Kept in the save file as the sandbox mission.
  ASSERT_TRUE(Players->Save());
  Players.reset();
  Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "Ann");
  ASSERT_NE(Players->Current().SandboxMission, nullptr);
  EXPECT_EQ(Players->Current().SandboxMission->Scenario, 27);
  EXPECT_EQ(Players->Current().SandboxMission->DeadlineTime, 90 * kSecondsPerMinute);
  EXPECT_EQ(Players->Current().SandboxMission->GoalCount(), 2);
}

// "Cancel" (or Escape) goes back to the menu; the unstarted mission stays in the spare slot and the
// stored sandbox mission stays stored.
TEST_F(FrontScreensTest, CancelLeavesTheStoredSandboxAlone) {
  TMission& Stored = StoreSandbox(31);
  for (const bool ByKey : {false, true}) {
    SCOPED_TRACE(ByKey ? "Escape" : "click");
    EnterSandbox();
    PickGoal(gkHasService1);
    TMission* SetUp = Player().SpareMission.get();
    if (ByKey) {
      Tap(TKey::Escape);
      Frames(kFadeFrames);
    } else {
      Press(*Sandbox, "Cancel");
    }
    EXPECT_EQ(Gui->Form()->Name, "Menu");
    EXPECT_EQ(Player().SpareMission.get(), SetUp);
    EXPECT_EQ(Player().SandboxMission.get(), &Stored);
    EXPECT_EQ(Stored.Scenario, 31);
    EXPECT_EQ(Stored.GoalCount(), 1);
  }
}

// A goal that is reached at once, taken away again, leaves a mission without goals that is not
// won the moment it starts.
TEST_F(FrontScreensTest, ARemovedReachedGoalDoesNotWinTheStartedMission) {
  EnterSandbox();
  PickGoal(gkWood, "100");
  ASSERT_TRUE(Shown().GoalsReached);
  Press(*Sandbox, "RemoveGoal");
  EXPECT_FALSE(Shown().GoalsReached);
  Press(*Sandbox, "Start");
  EXPECT_EQ(Gui->Form(), MissionScreen);
  Frames(10);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_NE(Player().SandboxMission, nullptr);
}

}  // namespace
