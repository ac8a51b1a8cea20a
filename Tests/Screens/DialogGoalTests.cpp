// DialogGoalTests.cpp -- the sandbox's goal dialog on the Null platform with the English texts:
// its controls, the links enabled by the goals the shown mission has, the question for a target,
// the goals added at once, and the typed target read and kept in its kind's range.
#include <memory>
#include <string>
#include <vector>

#include "Dialogs/GoalDialog.h"
#include "Dialogs/MessageDialogs.h"
#include "EngineInput.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

using Platform::TKey;

// Enough frames for a fade of 0.3 s at 60 frames a second, with room to spare.
constexpr int kFadeFrames = 30;
// The first sandbox map.
constexpr int kSandboxMap = 25;
// What the English texts ask under the goal's name.
constexpr const char* kCountPrompt = "Type the number you want to reach:";

// Goal kind n's target as the English texts would show it, read back to the number.
TEST(GoalTarget, TypedTargetsAreReadWithTheLanguagesMarksAndKeptInTheKindsRange) {
  ASSERT_TRUE(LoadLanguageFile(CALVORA_ENGLISH_TEXTS));
  ASSERT_EQ(StringTable[sidThousandsSeparator], ",");
  ASSERT_EQ(StringTable[sidCurrencySymbol], "Dn");
  const struct {
    int Kind;
    const char* Typed;
    int Target;
  } Cases[] = {
      {gkBalance, "12,345 Dn", 12345},
      {gkBalance, "12345Dn", 12345},
      {gkBalance, "Dn 1,2,3,4,5", 12345},
      {gkBalance, "\t 60,000\x01 Dn\r\n", 60000},
      {gkBalance, "7,000,000 Dn", 5000000},  // above the maximum: lowered to it
      {gkWorkers, "3", 10},                  // below the minimum: raised to it
      {gkWorkers, "-3", 10},
      {gkWood, "99999999999999999999999999", 10000},  // saturates, then lowered
      {gkWood, "-99999999999999999999999999", 100},
      {gkStone, "a lot", 100},  // not a number: 0, then raised
      {gkStone, "1 000", 100},
      {gkStone, "12.5", 100},
      {gkResidents, "", 30},
      {gkHappiness, "25", 25},
      {gkHasService1, "7", 1},   // a kind without a target: its range is 1..1
      {0, "12", 0},              // no goal kind: the empty range
      {GoalKindCount, "12", 0},  // outside the table
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(GoalTargetFromText(Case.Typed, static_cast<std::uint8_t>(Case.Kind)), Case.Target)
        << Case.Kind << " " << EscapeText(Case.Typed, TQuoteEscape::Keep);
  ClearStringTable();
}

// A language without a separator or a currency text takes nothing out (and does not hang).
TEST(GoalTarget, EmptyMarksTakeOutNothing) {
  ClearStringTable();
  ASSERT_TRUE(StringTable[sidThousandsSeparator].empty());
  ASSERT_TRUE(StringTable[sidCurrencySymbol].empty());
  EXPECT_EQ(GoalTargetFromText(" 12345 ", gkBalance), 12345);
  EXPECT_EQ(GoalTargetFromText("12,345", gkBalance), 5000);  // the comma is no mark here
  EXPECT_EQ(GoalTargetFromText("", gkWood), 100);
}

class DialogGoalTest : public TGuiTest {
 protected:
  TGuiDialogGoal* Goal = nullptr;
  TGuiDialog* InputDialog = nullptr;  // the game's "Input", which the goal dialog opens

  void SetUp() override {
    TGuiTest::SetUp();
    ASSERT_TRUE(LoadLanguageFile(CALVORA_ENGLISH_TEXTS));
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "t");
    InputDialog = Gui->AddDialog(std::make_unique<TGuiDialogInput>());
    Goal = Gui->AddDialog(std::make_unique<TGuiDialogGoal>());
    ShowForm();
  }
  void TearDown() override {
    Gui.reset();
    Players.reset();
    ClearStringTable();
    TGuiTest::TearDown();
  }

  // A sandbox mission on the first map, shown, without goals.
  TMission& Sandbox() {
    TPlayer& Player = Players->Current();
    Player.NewSandboxSetup();
    Player.SetSandboxMap(kSandboxMap);
    Player.StartSandbox();
    Player.ActiveMission->ClearGoals();
    return *Player.ActiveMission;
  }
  // Opens the dialog and waits until it takes input.
  void Open() {
    Gui->ShowDialog("Goal");
    Frames(kFadeFrames);
    ASSERT_TRUE(Goal->Ready);
  }
  TGuiControlButtonLink& Link(int Kind) {
    return dynamic_cast<TGuiControlButtonLink&>(*Goal->FindControl(std::to_string(Kind)));
  }
  void Press(const TGuiControl& Control) {
    PointAt(Control);
    ClickMouse();
  }
  // Types Text into the input service's text entry, as the input dialog switches it on.
  static void Type(const std::string& Text) {
    Input->BeginTextInput(20);
    TypeOn(Text);
  }
  // Types Text into the text entry that is on.
  static void TypeOn(const std::string& Text) {
    for (const char C : Text)
      Input->CharInput(static_cast<unsigned char>(C));
  }
};

TEST_F(DialogGoalTest, TheDialogHoldsItsControlsInOrderWithTheirBoundsAndLooks) {
  EXPECT_EQ(Goal->Name, "Goal");
  EXPECT_EQ(Goal->ShowTime, 0.3f);
  EXPECT_EQ(Goal->HideTime, 0.3f);
  struct TRow {
    std::string Kind, Name;
    float Left, Top, Width, Height;
    int Z;
    std::string Texture;
    int CaptionId;
  };
  std::vector<TRow> Rows = {
      {"Picture", "", 0, -112, 1280, 1024, -2000, "Blank", 0},
      {"Picture", "", 140, 90, 1000, 620, -1000, "Dialog100", 0},
      {"Label", "", 160, 110, 960, 30, 0, "", sidLabelSelectGoal},
  };
  for (int Kind = 1; Kind <= 32; ++Kind)
    Rows.push_back({"Link", std::to_string(Kind), Kind <= 18 ? 170.0f : 660.0f,
                    160.0f + 25.0f * static_cast<float>(Kind <= 18 ? Kind - 1 : Kind - 19), 450, 25,
                    0, "", 0});
  Rows.push_back({"Bump", "Cancel", 540, 625, 200, 60, 0, "Buttons", sidButtonCancel});
  ASSERT_EQ(Goal->Controls.Count(), static_cast<int>(Rows.size()));
  const TContainerItem* Item = Goal->Controls.First();
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Kind + " " + Row.Name);
    const auto& Control = static_cast<const TGuiControl&>(*Item);
    const char* Kind = dynamic_cast<const TGuiControlPicture*>(&Control)      ? "Picture"
                       : dynamic_cast<const TGuiControlLabel*>(&Control)      ? "Label"
                       : dynamic_cast<const TGuiControlButtonLink*>(&Control) ? "Link"
                       : dynamic_cast<const TGuiControlButtonBump*>(&Control) ? "Bump"
                                                                              : "?";
    EXPECT_EQ(Kind, Row.Kind);
    EXPECT_EQ(Control.Name, Row.Name);
    EXPECT_EQ(Control.Position.X, Row.Left - 640 + Row.Width / 2);
    EXPECT_EQ(Control.Position.Y, Row.Top - 400 + Row.Height / 2);
    EXPECT_EQ(Control.Size.X, Row.Width);
    EXPECT_EQ(Control.Size.Y, Row.Height);
    EXPECT_EQ(Control.Z, Row.Z);
    EXPECT_EQ(Control.Texture, Row.Texture);
    EXPECT_EQ(Control.CaptionId, Row.CaptionId);
    if (const auto* Link = dynamic_cast<const TGuiControlButtonLink*>(&Control)) {
      EXPECT_EQ(Link->TextAlignment, 3);  // middle-left
      EXPECT_EQ(Link->TextZoom, 0.78125f);
    }
    Item = Item->Next();
  }
  EXPECT_EQ(static_cast<TGuiControl*>(Goal->Controls.First())->Alpha, 0.5f);
  const auto& Title = dynamic_cast<TGuiControlLabel&>(*Goal->Controls.First()->Next()->Next());
  EXPECT_EQ(Title.TextZoom, 0.9375f);
  EXPECT_EQ(Title.TextAlignment, 4);
  EXPECT_EQ(Goal->EscapeControl, Goal->FindControl("Cancel"));
  EXPECT_EQ(Goal->EnterControl, nullptr);
}

// Wood, the homes of any kind and the small temple are goals already: their links are greyed and
// deaf; every link shows its goal's name with its range, as the English texts write it.
TEST_F(DialogGoalTest, EachLinkShowsItsGoalAndIsDisabledWhileTheMissionHasThatGoal) {
  TMission& Mission = Sandbox();
  for (const int Kind : {gkWood, gkHouses, gkHasService1})
    Mission.AddGoal(true, static_cast<std::uint8_t>(Kind), GoalInfo[Kind].Minimum);
  Goal->GoalKind = gkStone;
  Open();
  EXPECT_EQ(Goal->GoalKind, 0);
  for (int Kind = 1; Kind <= 32; ++Kind) {
    SCOPED_TRACE(Kind);
    const bool Held = Kind == gkWood || Kind == gkHouses || Kind == gkHasService1;
    EXPECT_EQ(Link(Kind).GetCaption(), GoalText(static_cast<std::uint8_t>(Kind), 0));
    EXPECT_EQ(Link(Kind).Enabled, !Held);
  }
  EXPECT_EQ(Link(gkBalance).GetCaption(), "\x01 [5,000 .. 5,000,000] Dn in the treasury");
  // A held goal's link fires nothing: no question, no second goal, the dialog stays.
  Press(Link(gkWood));
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), Goal);
  EXPECT_TRUE(Gui->DialogRequest().Text.empty());
  EXPECT_EQ(Mission.GoalCount(), 3);
  // A goal the mission no longer has is offered again when the dialog is shown next.
  Mission.RemoveGoal();
  Press(*Goal->FindControl("Cancel"));
  Frames(kFadeFrames);
  Open();
  EXPECT_TRUE(Link(gkHasService1).Enabled);
}

TEST_F(DialogGoalTest, WithoutAMissionEveryLinkIsDisabled) {
  ASSERT_EQ(Players->Current().ActiveMission, nullptr);
  Open();
  for (int Kind = 1; Kind <= 32; ++Kind)
    EXPECT_FALSE(Link(Kind).Enabled) << Kind;
  Press(Link(gkBalance));
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), Goal);
  EXPECT_TRUE(Gui->DialogRequest().Text.empty());
}

// The money goal asks for its target: the input dialog opens at once (the goal dialog is gone) with
// the goal's name over the count prompt, and answers to this dialog.
TEST_F(DialogGoalTest, AKindWithATargetAsksForItUnderTheGoalsName) {
  TMission& Mission = Sandbox();
  Open();
  Press(Link(gkBalance));
  EXPECT_EQ(Gui->Dialog(), InputDialog);
  EXPECT_FALSE(Goal->Visible);
  EXPECT_EQ(Goal->GoalKind, gkBalance);
  EXPECT_EQ(Gui->DialogRequest().Text,
            "\x01 [5,000 .. 5,000,000] Dn in the treasury\r" + std::string(kCountPrompt));
  EXPECT_EQ(Gui->DialogRequest().Sender, Goal);
  EXPECT_TRUE(Gui->DialogRequest().Call);
  EXPECT_EQ(Mission.GoalCount(), 0);  // nothing until the target is typed
}

// A small temple needs no target: the goal is there at once with target 1, measured (the map is
// given one temple first), and the dialog fades out without asking.
TEST_F(DialogGoalTest, AKindWithoutATargetIsAddedAtOnceAndTheDialogCloses) {
  TMission& Mission = Sandbox();
  Mission.GetPane(2, 2)->SetKind(pkService1);
  Open();
  Press(Link(gkHasService1));
  EXPECT_EQ(Mission.Goals[gsGoal1].Kind, gkHasService1);
  EXPECT_EQ(Mission.Goals[gsGoal1].Target, 1);
  EXPECT_EQ(Mission.Goals[gsGoal1].Value, 1);
  EXPECT_TRUE(Mission.Goals[gsGoal1].Reached);
  EXPECT_EQ(Mission.GoalCount(), 1);
  EXPECT_TRUE(Gui->DialogRequest().Text.empty());
  EXPECT_FALSE(InputDialog->Visible);
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
}

// The answer of the input dialog: only the digits typed are taken, as they are typed; they are
// read as GoalTargetFromText reads them, kept in the kind's range, and become the target of the
// picked kind, and the goal is measured at once.
TEST_F(DialogGoalTest, TheTypedTargetBecomesTheGoalsTarget) {
  const struct {
    int Kind;
    const char* Typed;
    const char* Kept;  // what the box holds
    int Target;
  } Cases[] = {
      {gkBalance, "12,345 Dn", "12345", 12345},
      {gkBalance, "7,000,000 Dn", "7000000", 5000000},
      {gkWorkers, "3", "3", 10},
      {gkWorkers, "abc99", "99", 99},
      {gkWorkers, "-5", "5", 10},
      {gkWood, "99999999999999999999", "99999999999999999999", 10000},
      {gkStone, "plenty", "", 100},
      {gkHouses1 + 2, " 4 ", "4", 4},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    TMission& Mission = Sandbox();
    Mission.Wood = 345;
    Open();
    Press(Link(Case.Kind));
    ASSERT_EQ(Gui->Dialog(), InputDialog);
    Frames(kFadeFrames);  // the input dialog takes input: its text entry takes digits only
    ASSERT_TRUE(Input->TextInputActive());
    TypeOn(Case.Typed);
    EXPECT_EQ(Input->InputText(), Case.Kept);
    EXPECT_TRUE(Gui->RunDialogRequest());
    Input->EndTextInput();
    EXPECT_EQ(Mission.Goals[gsGoal1].Kind, Case.Kind);
    EXPECT_EQ(Mission.Goals[gsGoal1].Target, Case.Target);
    EXPECT_EQ(Mission.GoalCount(), 1);
    if (Case.Kind == gkWood) {
      EXPECT_EQ(Mission.Goals[gsGoal1].Value, 345);  // measured
    }
    Gui->CloseDialog();
    Frames(kFadeFrames);
  }
}

TEST_F(DialogGoalTest, NoAnswerWithoutAPickedKindOrAMission) {
  TMission& Mission = Sandbox();
  Open();
  Type("500");
  Goal->SetGoalFromInput();  // nothing picked since the dialog was shown
  EXPECT_EQ(Mission.GoalCount(), 0);
  Press(Link(gkWorkers));
  Players->Current().ActiveMission = nullptr;  // the mission is gone while the question is open
  Goal->SetGoalFromInput();
  EXPECT_EQ(Mission.GoalCount(), 0);
  Input->EndTextInput();
}

TEST_F(DialogGoalTest, CancelAndEscapeCloseWithoutAGoal) {
  TMission& Mission = Sandbox();
  for (const bool ByKey : {false, true}) {
    SCOPED_TRACE(ByKey ? "Escape" : "Cancel");
    Open();
    if (ByKey)
      Tap(TKey::Escape);
    else
      Press(*Goal->FindControl("Cancel"));
    Frames(kFadeFrames);
    EXPECT_EQ(Gui->Dialog(), nullptr);
    EXPECT_EQ(Mission.GoalCount(), 0);
  }
}

}  // namespace
