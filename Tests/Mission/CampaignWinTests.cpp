// CampaignWinTests.cpp -- what a won campaign scenario earns and how it is recorded in the
// profile: the award and collection messages of a first star or trophy, all stars or trophies and
// the finished campaign; a replay that can only add; the result stored once with the mission
// retired; the pending messages taken one at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "RegisterReset.h"
#include "Utils.h"

namespace {

TScenarioProgress Entry(int Completed, int Star, int Trophy) {
  TScenarioProgress Result;
  Result.Completed = static_cast<std::uint8_t>(Completed);
  Result.Star = static_cast<std::uint8_t>(Star);
  Result.Trophy = static_cast<std::uint8_t>(Trophy);
  return Result;
}

std::string Flags(const TScenarioProgress& Progress) {
  return std::to_string(Progress.Completed) + std::to_string(Progress.Star) +
         std::to_string(Progress.Trophy);
}

// Short stand-ins for the texts, so that every message reads as the ids it joins.
class CampaignWinTest : public ::testing::Test {
 protected:
  TRegisterReset Settings;

  void SetUp() override {
    StringTable[sidAwardStar] = "STAR";
    StringTable[sidAwardTrophy1] = "TROPHY";
    StringTable[sidAwardTrophy2] = "AND TROPHY";
    StringTable[sidCompletedStars] = "ALL STARS";
    StringTable[sidCompletedTrophies] = "ALL TROPHIES";
    StringTable[sidComletedCampaign] = "CAMPAIGN";
  }
  void TearDown() override { ClearStringTable(); }

  // A profile whose campaign mission of scenario N is the active one.
  static TMission& Play(TPlayer& Player, int N) {
    Player.SelectScenario(N);
    Player.NewCampaignMission();
    return *Player.ActiveMission;
  }
};

// Count scenarios other than Except get a star (a trophy), from scenario 1 up.
void GiveOthers(TPlayer& Player, int Except, int Stars, int Trophies) {
  for (int N = 1; N <= CampaignScenarioCount; ++N) {
    if (N == Except) continue;
    TScenarioProgress Progress = Player.GetProgress(N);
    if (Stars > 0) Progress.Star = 1, Progress.Completed = 1, --Stars;
    if (Trophies > 0) Progress.Trophy = 1, Progress.Completed = 1, --Trophies;
    Player.SetProgress(N, Progress);
  }
}

TEST_F(CampaignWinTest, AwardRulesSetTheResultAndTheMessages) {
  struct TCase {
    const char* What;
    int Scenario;
    TScenarioProgress Stored;  // the scenario's entry before the win
    int OtherStars, OtherTrophies;
    bool StarWon, TrophyWon;
    const char* Result;  // Completed, Star, Trophy of the entry to store
    std::string Award, Collection, Campaign;
  };
  // Before every case the profile holds older messages: the award and collection ones are always
  // replaced, the campaign one only by a first win of the last scenario.
  const TCase Cases[] = {
      {"first win with the star", 3, {}, 0, 0, true, false, "010", "STAR", "", "OLD"},
      {"first win with the trophy", 3, {}, 0, 0, false, true, "001", "TROPHY", "", "OLD"},
      {"first win with both", 3, {}, 0, 0, true, true, "011", "STAR\rAND TROPHY", "", "OLD"},
      {"first win with neither", 3, {}, 5, 5, false, false, "000", "", "", "OLD"},
      {"the 24th star", 7, {}, 23, 3, true, false, "010", "STAR", "ALL STARS", "OLD"},
      {"the 23rd star only", 7, {}, 22, 0, true, false, "010", "STAR", "", "OLD"},
      {"the 24th trophy", 7, {}, 0, 23, false, true, "001", "TROPHY", "ALL TROPHIES", "OLD"},
      {"the 24th star and trophy",
       7,
       {},
       23,
       23,
       true,
       true,
       "011",
       "STAR\rAND TROPHY",
       "ALL STARS\rALL TROPHIES",
       "OLD"},
      {"the last scenario, all at once",
       24,
       {},
       23,
       23,
       true,
       true,
       "011",
       "STAR\rAND TROPHY",
       "ALL STARS\rALL TROPHIES",
       "CAMPAIGN"},
      {"the last scenario, nothing else", 24, {}, 0, 0, false, false, "000", "", "", "CAMPAIGN"},
      {"the last scenario replayed", 24, Entry(1, 0, 0), 0, 0, false, false, "100", "", "", "OLD"},
      {"a replay adding the trophy", 5, Entry(1, 1, 0), 23, 0, false, true, "111", "TROPHY", "",
       "OLD"},
      // A star or trophy held already is neither announced again nor counted twice.
      {"a replay reporting what is held", 5, Entry(1, 1, 1), 23, 23, true, true, "111", "", "",
       "OLD"},
      {"a replay adding the star to the trophy", 5, Entry(1, 0, 1), 0, 23, true, false, "111",
       "STAR", "", "OLD"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TPlayer Player("p");
    GiveOthers(Player, Case.Scenario, Case.OtherStars, Case.OtherTrophies);
    Player.SetProgress(Case.Scenario, Case.Stored);
    Player.AwardMessage = "OLD";
    Player.CollectionMessage = "OLD";
    Player.CampaignMessage = "OLD";
    const TScenarioProgress Result =
        Player.AwardCampaignWin(Case.Scenario, Case.StarWon, Case.TrophyWon);
    EXPECT_EQ(Flags(Result), Case.Result);
    EXPECT_EQ(Player.AwardMessage, Case.Award);
    EXPECT_EQ(Player.CollectionMessage, Case.Collection);
    EXPECT_EQ(Player.CampaignMessage, Case.Campaign);
    // Nothing is stored before the player confirms.
    EXPECT_EQ(Flags(Player.GetProgress(Case.Scenario)), Flags(Case.Stored));
  }
}

TEST_F(CampaignWinTest, OnlyCampaignScenariosEarnAnything) {
  for (int N : {0, 25, 48}) {
    TPlayer Player("p");
    Player.AwardMessage = "OLD";
    EXPECT_EQ(Flags(Player.AwardCampaignWin(N, true, true)), "000") << N;
    EXPECT_EQ(Player.AwardMessage, "OLD") << N;
    EXPECT_EQ(Player.CampaignMessage, "") << N;
  }
}

TEST_F(CampaignWinTest, StoringAddsToWhatIsHeldAndNeverTakesItBack) {
  struct TCase {
    TScenarioProgress Stored;
    TScenarioProgress Result;
    const char* After;
  };
  const TCase Cases[] = {
      {Entry(0, 0, 0), Entry(0, 0, 0), "100"}, {Entry(0, 0, 0), Entry(0, 1, 1), "111"},
      {Entry(1, 1, 1), Entry(0, 0, 0), "111"}, {Entry(1, 1, 0), Entry(0, 0, 1), "111"},
      {Entry(0, 0, 1), Entry(1, 0, 0), "101"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Flags(Case.Stored) + " + " + Flags(Case.Result));
    TPlayer Player("p");
    Player.SetProgress(9, Case.Stored);
    Player.StoreCampaignWin(9, Case.Result);
    EXPECT_EQ(Flags(Player.GetProgress(9)), Case.After);
  }
}

// A mission of the first scenario won in its star time with its trophy, from award to record.
TEST_F(CampaignWinTest, AWonMissionIsRecordedOnceAndRetired) {
  TPlayer Player("p");
  TMission& Mission = Play(Player, 1);
  ASSERT_GT(Mission.StarTime, 0);
  ASSERT_NE(Mission.Goals[gsTrophy].Kind, 0);
  Mission.Goals[gsTrophy].Reached = true;
  Mission.GoalsReached = true;
  ASSERT_EQ(Player.WonCampaignMission(), &Mission);

  const TScenarioProgress Result =
      Player.AwardCampaignWin(1, Mission.InStarTime(), Mission.TrophyWon());
  EXPECT_EQ(Player.AwardMessage, "STAR\rAND TROPHY");
  EXPECT_TRUE(Player.RecordCampaignWin(1, Result));
  EXPECT_EQ(Flags(Player.GetProgress(1)), "111");
  // Retired: no longer stored, still alive and shown for the dialog that reads it.
  EXPECT_EQ(Player.CampaignMission, nullptr);
  EXPECT_EQ(Player.SpareMission.get(), &Mission);
  EXPECT_EQ(Player.ActiveMission, &Mission);
  EXPECT_EQ(Player.WonCampaignMission(), nullptr);

  // A second confirmation finds nothing left to record, and leaves the retired mission alive.
  EXPECT_FALSE(Player.RecordCampaignWin(1, Entry(0, 0, 0)));
  EXPECT_EQ(Flags(Player.GetProgress(1)), "111");
  EXPECT_EQ(Player.SpareMission.get(), &Mission);
  EXPECT_EQ(Player.ActiveMission, &Mission);
}

// Replaying a scenario whose star and trophy are held: no star time, no trophy goal, nothing
// announced, and recording changes nothing but the stored mission, which is gone.
TEST_F(CampaignWinTest, AReplayWithoutStarOrTrophyOnlyRetiresTheMission) {
  TPlayer Player("p");
  Player.SetProgress(4, Entry(1, 1, 1));
  TMission& Mission = Play(Player, 4);
  EXPECT_EQ(Mission.StarTime, 0);
  EXPECT_EQ(Mission.Goals[gsTrophy].Kind, 0);
  Mission.DebugCommand(dcWinWithinStar);
  ASSERT_EQ(Player.WonCampaignMission(), &Mission);
  const TScenarioProgress Result =
      Player.AwardCampaignWin(4, Mission.InStarTime(), Mission.TrophyWon());
  EXPECT_EQ(Player.PendingMessage(), "");
  EXPECT_TRUE(Player.RecordCampaignWin(4, Result));
  EXPECT_EQ(Flags(Player.GetProgress(4)), "111");
  EXPECT_FALSE(Player.HasCampaignMission());
  for (int N = 1; N <= CampaignScenarioCount; ++N) {
    if (N != 4) {
      EXPECT_EQ(Flags(Player.GetProgress(N)), "000") << N;
    }
  }
}

// Only the won campaign mission in front of the player awaits its record.
TEST_F(CampaignWinTest, OnlyTheActiveCampaignMissionWonAwaitsItsRecord) {
  TPlayer Player("p");
  TMission& Campaign = Play(Player, 8);
  EXPECT_EQ(Player.WonCampaignMission(), nullptr);
  Campaign.GoalsReached = true;
  EXPECT_EQ(Player.WonCampaignMission(), &Campaign);
  Player.NewSandboxSetup();
  Player.SetSandboxMap(32);
  Player.StartSandbox();
  Player.ActiveMission->GoalsReached = true;
  EXPECT_EQ(Player.WonCampaignMission(), nullptr);
  Player.ContinueCampaign();
  Player.RetireCampaignMission();
  EXPECT_EQ(Player.WonCampaignMission(), nullptr);
}

// A confirmation that no longer finds the campaign mission of its scenario in front of the
// player records nothing and leaves the stored mission where it is.
TEST_F(CampaignWinTest, NothingIsRecordedOnceTheCampaignMissionIsNotShown) {
  struct TCase {
    const char* What;
    void (*Arrange)(TPlayer&);
  };
  const TCase Cases[] = {
      {"no active mission",
       [](TPlayer& Player) {
         Play(Player, 8).GoalsReached = true;
         Player.ActiveMission = nullptr;
       }},
      {"a sandbox shown",
       [](TPlayer& Player) {
         Play(Player, 8).GoalsReached = true;
         Player.NewSandboxSetup();
         Player.SetSandboxMap(32);
         Player.StartSandbox();
       }},
      {"another scenario in the slot",
       [](TPlayer& Player) { Play(Player, 9).GoalsReached = true; }},
      {"no campaign mission", [](TPlayer&) {}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TPlayer Player("p");
    Case.Arrange(Player);
    TMission* Stored = Player.CampaignMission.get();
    EXPECT_FALSE(Player.RecordCampaignWin(8, Entry(0, 1, 1)));
    EXPECT_EQ(Flags(Player.GetProgress(8)), "000");
    EXPECT_EQ(Player.CampaignMission.get(), Stored);
  }
}

TEST_F(CampaignWinTest, PendingMessagesAreTakenInOrderOneAtATime) {
  TPlayer Player("p");
  EXPECT_FALSE(Player.HasPendingMessage());
  Player.DropPendingMessage();
  Player.AwardMessage = "a";
  Player.CollectionMessage = "";
  Player.CampaignMessage = "c";
  std::vector<std::string> Seen;
  while (Player.HasPendingMessage()) {
    Seen.push_back(Player.PendingMessage());
    Player.DropPendingMessage();
  }
  EXPECT_EQ(Seen, (std::vector<std::string>{"a", "c"}));
  Player.CollectionMessage = "b";
  Player.CampaignMessage = "c";
  EXPECT_EQ(Player.PendingMessage(), "b");
  Player.DropPendingMessage();
  EXPECT_EQ(Player.PendingMessage(), "c");
  EXPECT_EQ(Player.CollectionMessage, "");
}

}  // namespace
