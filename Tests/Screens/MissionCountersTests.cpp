// MissionCountersTests.cpp -- the mission screen's text displays over a campaign mission of a
// scratch profile: the number formats with the language's separator and currency, the paused
// clock's blinking, the goals label, the event sounds, the panels' visibility, and a mission
// replaced or dropped between two frames.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineTexts.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Utils.h"
#include "Widgets/Counters.h"

namespace {

using TStrings = std::vector<std::string>;

// Runs the mission screen's text displays against a campaign mission of scenario 1 in a scratch
// profile. SetUp fixes the English labels, a comma separator and the "Dn" currency, so every
// expected text below is exact. Each test adds controls to the shown form with Add, changes fields
// or flags of Mission() directly, runs Frame() and then reads the texts and visibility the
// controls produced. The controls are never given the mission, so each frame reads whatever
// mission is active on the current player.
class MissionCountersTest : public TGuiTest {
 protected:
  TGuiForm* Screen = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    StringTable[sidLabelTime] = "Time";
    StringTable[sidLabelPaused] = "PAUSED";
    StringTable[sidLabelGoal] = "Goal";
    StringTable[sidLabelGoals] = "Goals";
    StringTable[sidLabelMoney] = "Money";
    StringTable[sidLabelWood] = "Wood";
    StringTable[sidLabelStone] = "Stone";
    StringTable[sidLabelWorkers] = "Workers";
    ThousandsSeparator = ',';
    CurrencySymbol = "Dn";
    // The profile file lives in the scratch home, and the scenario is selected before
    // NewCampaignMission so that the new mission is built from scenario 1.
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.dat", "t");
    Players->Current().SelectScenario(1);
    Players->Current().NewCampaignMission();
    Screen = &ShowForm();
  }
  void TearDown() override {
    // Drops the profile and clears the labels set in SetUp, so the next test starts with neither.
    Players.reset();
    ClearStringTable();
    TGuiTest::TearDown();
  }

  // Dereferences ActiveMission without a check, so it is only valid while a mission is active; the
  // last test clears the mission and does not call it afterwards.
  TMission& Mission() { return *Players->Current().ActiveMission; }

  template <class T>
  T& Add() {
    // The form owns the control; the returned reference stays usable for as long as the form keeps
    // it.
    T& Control = *Screen->AddControl(std::make_unique<T>(0));
    Control.ShowIfVisible();
    return Control;
  }
};

// A plain test without the fixture, so it sets the separator and currency itself. Money groups
// every three digits, giving 1234567 -> "1,234,567 Dn", but stock groups only the last three,
// giving "1234,567". The clock gains an hour field from 3600 onward and shows -3 as "0:00".
TEST(MissionCountersFormats, ClockMoneyAndStock) {
  ThousandsSeparator = ',';
  CurrencySymbol = "Dn";
  struct TCase {
    std::int32_t N;
    const char* Money;
    const char* Stock;
  } Cases[] = {
      {0, "0 Dn", "0"},
      {999, "999 Dn", "999"},
      {1000, "1,000 Dn", "1,000"},
      {-1000, "-1,000 Dn", "-1,000"},
      {1000000, "1,000,000 Dn", "1000,000"},
      {1234567, "1,234,567 Dn", "1234,567"},
      {-1234567, "-1,234,567 Dn", "-1234,567"},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(FormatMoney(Case.N), Case.Money) << Case.N;
    EXPECT_EQ(FormatStock(Case.N), Case.Stock) << Case.N;
  }
  struct TClock {
    std::int32_t Seconds;
    const char* Text;
  } Clocks[] = {{0, "0:00"},       {5, "0:05"},       {425, "7:05"}, {3599, "59:59"},
                {3600, "1:00:00"}, {3661, "1:01:01"}, {-3, "0:00"}};
  for (const TClock& Clock : Clocks)
    EXPECT_EQ(FormatTime(Clock.Seconds), Clock.Text) << Clock.Seconds;
  ClearStringTable();
}

TEST_F(MissionCountersTest, CountersShowLabelsAndFormattedValues) {
  // Each counter puts its label before the value. Workers shows free and total, so FreeWorkers 3
  // and Workers 12 give "Workers 3 / 12".
  TGuiControlMoney& Money = Add<TGuiControlMoney>();
  TGuiControlWood& Wood = Add<TGuiControlWood>();
  TGuiControlStone& Stone = Add<TGuiControlStone>();
  TGuiControlWorkers& Workers = Add<TGuiControlWorkers>();
  Mission().Money = -1234567;
  Mission().Wood = 1234567;
  Mission().Stone = 999;
  Mission().Workers = 12;
  Mission().FreeWorkers = 3;
  Frame();
  EXPECT_EQ(Money.ValueText()->Text(), "Money -1,234,567 Dn");
  EXPECT_EQ(Wood.ValueText()->Text(), "Wood 1234,567");
  EXPECT_EQ(Stone.ValueText()->Text(), "Stone 999");
  EXPECT_EQ(Workers.ValueText()->Text(), "Workers 3 / 12");
  // Each at its place along the bottom.
  EXPECT_EQ(Money.Position.X, TGuiControl("", 0, 120, 715, 210, 70).Position.X);
  // The compared controls are built with the same boxes, so both sides go through the same
  // conversion from box to position.
  EXPECT_EQ(Workers.Position.X, TGuiControl("", 0, 1020, 715, 210, 70).Position.X);
}

TEST_F(MissionCountersTest, EventsPlayTheirSoundOnceInTheirFrame) {
  TGuiControlMoney& Money = Add<TGuiControlMoney>();
  TGuiControlWood& Wood = Add<TGuiControlWood>();
  TGuiControlStone& Stone = Add<TGuiControlStone>();
  TGuiControlWorkers& Workers = Add<TGuiControlWorkers>();
  Frame();
  EXPECT_EQ(Sounds(), TStrings{});
  // The flags are set for one frame and cleared in the next, so exactly one sound per control
  // shows that a sound is played for the frame in which the flag was raised. Money picks among
  // three sounds, so only membership is checked.
  Mission().IncomePaid = Mission().WoodDelivered = true;
  Mission().StoneDelivered = Mission().WorkerTrained = true;
  Frame();
  Mission().IncomePaid = Mission().WoodDelivered = false;
  Mission().StoneDelivered = Mission().WorkerTrained = false;
  Frame();
  ASSERT_EQ(Sounds(&Money).size(), 1u);
  EXPECT_TRUE(
      std::set<std::string>({"Collected1", "Collected2", "Collected3"}).count(Sounds(&Money)[0]));
  EXPECT_EQ(Sounds(&Wood), TStrings{"DeliveredWood"});
  EXPECT_EQ(Sounds(&Stone), TStrings{"DeliveredStone"});
  EXPECT_EQ(Sounds(&Workers), TStrings{"Trained"});
}

TEST_F(MissionCountersTest, PausedClockBlinksBetweenFrozenTimeAndThePausedWord) {
  TGuiControlTime& Clock = Add<TGuiControlTime>();
  Frame();
  const std::string Running = Clock.ClockText()->Text();
  EXPECT_EQ(Running, std::string("\x16 Time ") + FormatTime(Mission().ElapsedSeconds()));
  Mission().Paused = true;
  std::set<std::string> Seen;
  // While paused, the 90 frames must show both the frozen running text and the paused word, and
  // nothing else.
  for (int I = 0; I < 90; ++I) {
    Frame();
    Seen.insert(Clock.ClockText()->Text());
  }
  EXPECT_EQ(Seen, (std::set<std::string>{Running, "\x16 Time PAUSED"}));
  Mission().Paused = false;
  Seen.clear();
  // After unpausing, only the running text may appear, so the blinking stops at once.
  for (int I = 0; I < 90; ++I) {
    Frame();
    Seen.insert(Clock.ClockText()->Text());
  }
  EXPECT_EQ(Seen, std::set<std::string>{Running});
}

TEST_F(MissionCountersTest, GoalsLabelFollowsTheNumberOfGoals) {
  TGuiControlGoals& Goals = Add<TGuiControlGoals>();
  // With no goals both texts are empty; one goal gives the singular label and two goals give the
  // plural label.
  Mission().ClearGoals();
  Frame();
  EXPECT_EQ(Goals.LabelText()->Text(), "");
  EXPECT_EQ(Goals.ListText()->Text(), "");
  Mission().AddGoal(true, gkWood, 100);
  Frame();
  EXPECT_EQ(Goals.LabelText()->Text(), "\x17 Goal");
  EXPECT_EQ(Goals.ListText()->Text(), Mission().GetGoalsText());
  EXPECT_FALSE(Goals.ListText()->Text().empty());
  Mission().AddGoal(true, gkStone, 100);
  Frame();
  EXPECT_EQ(Goals.LabelText()->Text(), "\x17 Goals");
}

TEST_F(MissionCountersTest, PanelsCopyTheMissionsLinesAndInfoHidesWhenEmpty) {
  TGuiControlStats& Stats = Add<TGuiControlStats>();
  TGuiControlInfo& Info = Add<TGuiControlInfo>();
  Mission().SelectPane(-1, -1);
  Mission().SetHoverAction(HoverNone);
  Mission().SetHoverLicense(HoverNone);
  Frame();
  ASSERT_TRUE(Stats.Shown);
  const TStats Lines = Mission().GetStatsTexts();
  // The panel copies all seven of the mission's stats lines one for one.
  for (int I = 0; I < 7; ++I)
    EXPECT_EQ(Stats.LineText(I)->Text(), Lines[static_cast<std::size_t>(I)]) << I;
  // Nothing hovered and nothing selected: the mission says nothing, the panel hides.
  for (const std::string& Line : Mission().GetInfoText())
    ASSERT_EQ(Line, "");
  EXPECT_FALSE(Info.Shown);

  // Hovering an action gives the mission something to describe, so the info panel shows its seven
  // lines and hides again once the hover is cleared.
  Mission().SetHoverAction(tcOrderWood);
  Frame();
  ASSERT_TRUE(Info.Shown);
  const TInfo Described = Mission().GetInfoText();
  for (int I = 0; I < 7; ++I)
    EXPECT_EQ(Info.LineText(I)->Text(), Described[static_cast<std::size_t>(I)]) << I;

  Mission().SetHoverAction(HoverNone);
  Frame();
  EXPECT_FALSE(Info.Shown);
}

TEST_F(MissionCountersTest, ReplacingOrDroppingTheMissionBetweenFramesIsSafe) {
  TGuiControlTime& Clock = Add<TGuiControlTime>();
  TGuiControlGoals& Goals = Add<TGuiControlGoals>();
  TGuiControlMoney& Money = Add<TGuiControlMoney>();
  TGuiControlWorkers& Workers = Add<TGuiControlWorkers>();
  TGuiControlStats& Stats = Add<TGuiControlStats>();
  TGuiControlInfo& Info = Add<TGuiControlInfo>();
  Mission().Money = 4321;
  Frame();
  EXPECT_EQ(Money.ValueText()->Text(), "Money 4,321 Dn");

  // A new mission frees the old one; the next frame reads the new one.
  Players->Current().SelectScenario(2);
  // Only the new scenario's mission has Money 777, so seeing "777" proves the displays read the
  // replacement and not the freed mission.
  Players->Current().NewCampaignMission();
  Mission().Money = 777;
  Frame();
  EXPECT_EQ(Money.ValueText()->Text(), "Money 777 Dn");

  // With no mission, each display falls back to its empty form: zero money and workers, a "0:00"
  // clock, an empty limits line and goals label, and both panels hidden.
  Players->Current().ActiveMission = nullptr;
  Frame();
  EXPECT_EQ(Money.ValueText()->Text(), "Money 0 Dn");
  EXPECT_EQ(Workers.ValueText()->Text(), "Workers 0 / 0");
  EXPECT_EQ(Clock.ClockText()->Text(), "\x16 Time 0:00");
  EXPECT_EQ(Clock.LimitsText()->Text(), "");
  EXPECT_EQ(Goals.LabelText()->Text(), "");
  EXPECT_FALSE(Stats.Shown);
  EXPECT_FALSE(Info.Shown);
}

}  // namespace
