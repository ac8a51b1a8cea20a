// MissionRecordTests.cpp -- tests of the tutorial stages (tables, moving on, skipping) and of the
// mission's saved record (layout, round trips, damaged and truncated records).
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Streams.h"
#include "Utils.h"

namespace {

// Exercises how a mission builds its tutorial stage list for each scenario, how NextStage and
// SkipStages move through that list, and how SaveToStream and LoadFromStream write and read a
// fixed-size little-endian record. Each test makes its own TPlayer and TMission, and the mission
// draws from the player's MissionRandom, so seeding that generator fixes the mission's draws. The
// record holds the 25 pane records followed by the mission part. The helpers save to a string,
// load from one and report the bytes read, patch bytes at an offset, and print bytes as hex so
// that a failed comparison points at the differing offset. FillBusyMission and PlayBusyScenario
// produce states with every field set, which the layout, round-trip and damage tests then save,
// alter and reload.
constexpr std::size_t PaneRecordSize = 93;
constexpr std::size_t PanePartSize = 25 * PaneRecordSize;  // 2325
// 2526 is the 2325 bytes of panes plus 201 for the mission part, whose last field, NeedsOn, is the
// single byte at offset 200 (see MissionFieldOffsets); the first byte of that part is the
// selection flag.
constexpr std::size_t RecordSize = 2526;                   // without a selected pane
// Eight bytes more than RecordSize, because the row and column of the selected pane follow the
// flag, as MissionPartStartsWithSelectionScenarioTimesAndGoals shows with row 2 and column 4.
constexpr std::size_t SelectedRecordSize = 2534;

// The options a mission is handed, with deadlines on or off (some stage rules read them).
TMissionSettings WithDeadlines(bool On) {
  // The brace list fills the settings in declaration order; only the second member depends on On,
  // and the first is always dfNormal.
  return {dfNormal, On};
}

// Writes the whole mission record into a fresh string, so its size is exactly the record's: 2526
// or 2534 bytes, depending on whether Mission.Selected is set.
std::string Save(const TMission& Mission) {
  std::string Bytes;
  TStreamWriter Writer(Bytes);
  Mission.SaveToStream(Writer);
  return Bytes;
}

// Saves one pane on its own; these bytes equal the first PaneRecordSize bytes of the mission
// record, as PaneRecordBytes checks.
std::string SavePane(const TPane& Pane) {
  std::string Bytes;
  TStreamWriter Writer(Bytes);
  Pane.SaveToStream(Writer);
  return Bytes;
}

// Loads Bytes into Mission and returns how many bytes the record took.
std::size_t Load(TMission& Mission, const std::string& Bytes) {
  TStreamReader Reader(Bytes);
  Mission.LoadFromStream(Reader);
  // The reader's position after loading is the count of bytes read, which lets tests check that
  // loading neither stops short nor reads into bytes appended after the record.
  return Reader.Position();
}

// "0A 1B ..." for the bytes, so that a failing comparison shows where the bytes differ.
std::string Hex(const std::string& Bytes) {
  std::string Text;
  for (const char Byte : Bytes) {
    // Room for two hex digits, the space and the terminator; the cast to unsigned char keeps bytes
    // above 0x7F from printing as sign-extended values.
    char Pair[4];
    std::snprintf(Pair, sizeof Pair, "%02X ", static_cast<unsigned char>(Byte));
    Text += Pair;
  }
  // Drops the trailing space after the last pair; an empty input gives an empty string.
  if (!Text.empty()) Text.pop_back();
  return Text;
}

// Splits Value into four bytes, lowest first, matching how the record stores 32-bit integers:
// 0x7A6B5C4D gives 4D 5C 6B 7A. Going through uint32_t keeps the shifts defined for negatives, so
// INT32_MIN gives 00 00 00 80.
std::string Int32Bytes(std::int32_t Value) {
  std::string Bytes(4, '\0');
  for (int I = 0; I < 4; ++I) {
    Bytes[static_cast<std::size_t>(I)] =
        static_cast<char>(static_cast<std::uint32_t>(Value) >> (8 * I) & 0xFF);
  }
  return Bytes;
}

// Overwrites the record at Offset.
void Patch(std::string& Record, std::size_t Offset, const std::string& Bytes) {
  // Replaces exactly Bytes.size() characters, so the record keeps its length as long as Offset
  // plus that size lies within it.
  Record.replace(Offset, Bytes.size(), Bytes);
}

// Dereferences without a check, so tests pass only rows and columns that lie on the map.
TPane& PaneAt(TMission& Mission, int Row, int Column) {
  return *Mission.GetPane(Row, Column);
}

// A mission in the middle of play, built field by field: every pane has a job and values of its
// own, orders and training are under way, three goals and the trophy goal are set, licences are
// bought and the tutorial of scenario 2 is at its ninth stage.
void FillBusyMission(TMission& M) {
  // Every value depends on the pane index I, so the 25 records differ from each other and a field
  // written at the wrong offset shows up in a byte comparison.
  for (int I = 0; I < 25; ++I) {
    TPane& P = *M.Panes[static_cast<std::size_t>(I)];
    P.Look = I % 4;
    // The modulo keeps Kind, Slots and Action inside the pane kind and action tables, so the
    // record passes the range checks that ValuesOutsideTheTablesAreRefused exercises.
    P.Kind = static_cast<std::uint8_t>(I * 2 % PaneKindCount);
    P.Variant = I % 3;
    P.Upgrades = static_cast<std::uint16_t>(1 | I << 1);
    for (int S = 0; S < SlotCount; ++S) {
      P.Slots[static_cast<std::size_t>(S)] = static_cast<std::uint8_t>((I + S) % ActionKindCount);
    }
    P.Damageable = I % 2 == 0;
    P.DamageDelay = 390.0f + static_cast<float>(I) * 7.25f;
    P.Damaged = I % 3 == 0;
    P.DamagePhase = static_cast<float>(I) * 0.03125f;
    P.Happiness = I - 5;
    P.IncomeBonus = 20 * (I % 4);
    P.Residents = 27 + I;
    P.Religion = I;
    P.Commerce = I + 1;
    P.Healthcare = I + 2;
    P.Culture = I + 3;
    P.Action = static_cast<std::uint8_t>(I * 5 % ActionKindCount);
    P.Workers = I % 9;
    P.WorkNeeded = 160.0f + static_cast<float>(I);
    P.WoodSpent = 40 + I;
    P.StoneSpent = 10 + I;
    P.WorkersStart = 8;
    P.WorkersMax = 16 + I;
    P.WorkDone = 12.5f + static_cast<float>(I) * 0.5f;
  }
  // With a pane selected the record is SelectedRecordSize long; tests that need RecordSize clear
  // Selected afterwards.
  M.Selected = M.GetPane(2, 4);
  M.Scenario = 2;
  M.Time = 123.25f;
  M.StarTime = 240;
  M.DeadlineTime = 690;
  M.DeadlinePassed = true;
  M.IncomeTimer = 3.5f;
  M.GoalsReached = false;
  M.Goals[0] = {gkHouses, false, 5, 2};
  M.Goals[1] = {gkResidents, true, 250, 260};
  M.Goals[2] = {gkHousesUpg1, false, 2, 1};
  M.Goals[3] = {gkHasAppeal1, true, 1, 1};
  M.Money = 5432;
  M.LastIncome = 87;
  M.IncomeAccumulator = 41.75f;
  M.Residents = 135;
  M.Happiness = 4;
  M.Religion = 2;
  M.Commerce = 3;
  M.Healthcare = -1;
  M.Culture = 1;
  M.ServiceCount = {0, 1, 2, 0, 1, 0, 0, 5, 3};
  M.Wood = 90;
  M.WoodOrders = 2;
  M.WoodTimer = 4.5f;
  M.Stone = 30;
  M.StoneOrders = 0;
  M.StoneTimer = 1.25f;
  M.Workers = 11;
  M.FreeWorkers = 3;
  M.Trainees = 1;
  M.TrainTimer = 9.75f;
  // Bit 0 plus the bits of two named licences; LicensesOnSale below sets every bit below
  // LicenseCount.
  M.OwnedLicenses = 1u | 1u << lcHouse2 | 1u << lcSpec2;
  M.LicensesOnSale = (1u << LicenseCount) - 1;
  M.StartShown = true;
  // Stage and StageMark are both 9 with Scenario 2, which the round-trip test reads back as the
  // stage whose text is sidStageTutorial2_5.
  M.Stage = 9;
  M.StageMark = 9;
  M.ShowTrophyGoal = false;
  M.DamageOn = true;
  M.HappinessOn = true;
  M.ResidentsOn = false;
  M.NeedsOn = true;
}

// Every field of a stage, for comparing against a row of a tutorial table.
void ExpectStage(const TStage& Actual, const TStage& Expected, const std::string& Where) {
  // SCOPED_TRACE labels each failing EXPECT with Where, since callers compare many rows in one
  // loop.
  SCOPED_TRACE(Where);
  EXPECT_EQ(Actual.Kind, Expected.Kind);
  EXPECT_EQ(Actual.Text, Expected.Text);
  EXPECT_EQ(Actual.Target.Kind, Expected.Target.Kind);
  EXPECT_EQ(Actual.Target.Index, Expected.Target.Index);
  EXPECT_EQ(Actual.Row, Expected.Row);
  EXPECT_EQ(Actual.Column, Expected.Column);
  EXPECT_EQ(Actual.DamageDelay, Expected.DamageDelay);
  EXPECT_EQ(Actual.OpensLicenses, Expected.OpensLicenses);
}

// Builds a stage field by field, so the tables below can give every field of a row in one call.
TStage MakeStage(std::uint8_t Kind, int Text, TStageTarget Target, int Row, int Column,
                 float DamageDelay, bool OpensLicenses) {
  TStage Stage;
  Stage.Kind = Kind;
  Stage.Text = Text;
  Stage.Target = Target;
  Stage.Row = Row;
  Stage.Column = Column;
  Stage.DamageDelay = DamageDelay;
  Stage.OpensLicenses = OpensLicenses;
  return Stage;
}

// Appends a stage of the given kind with nothing else set but its pane and damage delay.
void AddBareStage(TMission& M, std::uint8_t Kind, int Row = 0, int Column = 0,
                  float DamageDelay = 0.0f) {
  // Uses sidNone and a default target, so these stages carry no text and OpensLicenses is false;
  // only the kind, pane and delay matter to the tests that build lists by hand.
  M.AddStage(MakeStage(Kind, sidNone, {}, Row, Column, DamageDelay, false));
}

// ---- Setting the stages up ---------------------------------------------------------------------

TEST(MissionStagesSetupTest, TutorialLengthsAndMapNames) {
  const TMissionSettings Deadline = WithDeadlines(true);
  struct Case {
    int Scenario;
    std::size_t Stages;  // stage 0 included
    const char* MapName;
  };
  // Scenarios 25 to 48 reuse the maps of 1 to 24 (25 gives Map1, 30 gives Map6, 48 gives Map24).
  // Any scenario outside 1 to 48 gets an empty map name and only stage 0. The lengths for scenario
  // 6 hold because deadlines are on.
  const Case Cases[] = {
      {1, 20, "Map1"},  {2, 27, "Map2"}, {3, 36, "Map3"},  {4, 39, "Map4"}, {5, 5, "Map5"},
      {6, 3, "Map6"},   {7, 1, "Map7"},  {24, 1, "Map24"}, {25, 1, "Map1"}, {30, 1, "Map6"},
      {48, 1, "Map24"}, {0, 1, ""},      {49, 1, ""},      {-3, 1, ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE("scenario " + std::to_string(C.Scenario));
    TPlayer Player;
    TMission M(&Player, Player.MissionRandom, Deadline);
    // The stale name shows that SetupStages always overwrites MapName, even with an empty string
    // for an unknown scenario.
    M.MapName = "Stale";
    M.SetupStages(C.Scenario);
    EXPECT_EQ(M.Stages.size(), C.Stages);
    EXPECT_EQ(M.MapName, C.MapName);
    // Every list starts with a default TStage at index 0, the idle position that NextStage wraps
    // back to.
    ExpectStage(M.Stages[0], TStage{}, "stage 0");
  }
}

TEST(MissionStagesSetupTest, ResetsPauseAndHoverAndKeepsThePosition) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  M.Paused = true;
  M.HoverAction = 4;
  M.HoverLicense = 7;
  M.Stage = 3;
  M.StageMark = 2;
  // SetupStages clears the pause and sets both hover indexes to -1, but leaves Stage and StageMark
  // alone.
  M.SetupStages(1);
  EXPECT_FALSE(M.Paused);
  EXPECT_EQ(M.HoverAction, -1);
  EXPECT_EQ(M.HoverLicense, -1);
  EXPECT_EQ(M.Stage, 3);
  EXPECT_EQ(M.StageMark, 2);
}

TEST(MissionStagesSetupTest, CampaignDrawsStartThenEndTextSandboxDrawsNothing) {
  bool SawDifferentDraws = false;
  // Twelve seeds, so that at least one gives different start and end draws and the order of the
  // two draws is actually tested.
  for (std::uint32_t Seed = 1; Seed <= 12; ++Seed) {
    SCOPED_TRACE("seed " + std::to_string(Seed));
    TRandom Expected(Seed);
    const int StartDraw = Expected.Draw(3);
    const int EndDraw = Expected.Draw(3);
    const int NextDraw = Expected.Draw(1000);
    SawDifferentDraws = SawDifferentDraws || StartDraw != EndDraw;

    TPlayer Player;
    TMission Campaign(&Player, Player.MissionRandom);
    // Seeding after the constructor means the texts come from the draws made inside SetupStages.
    Player.MissionRandom.Seed(Seed);
    Campaign.SetupStages(9);
    // Exactly two Draw(3) calls, start text first: the next Draw(1000) matches the third value of
    // a generator with the same seed.
    EXPECT_EQ(Campaign.StartText, sidScenarioStart1 + StartDraw);
    EXPECT_EQ(Campaign.EndText, sidScenarioEnd1 + EndDraw);
    EXPECT_EQ(Player.MissionRandom.Draw(1000), NextDraw);

    TMission Sandbox(&Player, Player.MissionRandom);
    Sandbox.StartText = sidScenarioStart2;
    Sandbox.EndText = sidScenarioEnd2;
    Player.MissionRandom.Seed(Seed);
    // Scenario 33 lies in the 25 to 48 range; both texts become sidNone and the generator stays
    // where the seed put it.
    Sandbox.SetupStages(33);
    EXPECT_EQ(Sandbox.StartText, sidNone);
    EXPECT_EQ(Sandbox.EndText, sidNone);
    EXPECT_EQ(Player.MissionRandom.Draw(3), StartDraw);  // the generator was not touched
  }
  EXPECT_TRUE(SawDifferentDraws) << "the seeds do not tell the two draws apart";
}

TEST(MissionStagesSetupTest, Scenario5TutorialOnlyUntilItsTrophyIsWon) {
  struct Case {
    TScenarioProgress Progress;
    std::size_t Stages;
  };
  // Only the {1, 0, 1} progress drops the tutorial and leaves stage 0 alone; the failure label
  // prints that progress's Trophy field.
  const Case Cases[] = {
      {{0, 0, 0}, 5},
      {{1, 1, 0}, 5},
      {{1, 0, 1}, 1},
  };
  for (const Case& C : Cases) {
    TPlayer Player;
    Player.SetProgress(5, C.Progress);
    TMission M(&Player, Player.MissionRandom);
    M.SetupStages(5);
    EXPECT_EQ(M.Stages.size(), C.Stages) << "trophy " << int{C.Progress.Trophy};
  }
  // A mission with no player still gets the five stages, so SetupStages handles a null player
  // without reading progress through it.
  TRandom Draws;
  TMission Unowned(nullptr, Draws);
  Unowned.SetupStages(5);
  EXPECT_EQ(Unowned.Stages.size(), 5u);
}

TEST(MissionStagesSetupTest, Scenario6TutorialWithDeadlinesOrWhenAlreadyInside) {
  struct Case {
    bool Deadline;
    std::int32_t Stage;
    std::size_t Stages;
  };
  // Without deadlines the tutorial is built only when the mission is already past stage 0, so a
  // mission inside the tutorial keeps its three stages.
  const Case Cases[] = {
      {false, 0, 1},
      {true, 0, 3},
      {false, 1, 3},
      {false, 2, 3},
  };
  for (const Case& C : Cases) {
    const TMissionSettings Deadline = WithDeadlines(C.Deadline);
    TPlayer Player;
    TMission M(&Player, Player.MissionRandom, Deadline);
    M.Stage = C.Stage;
    M.SetupStages(6);
    EXPECT_EQ(M.Stages.size(), C.Stages) << "deadline " << C.Deadline << ", stage " << C.Stage;
  }
}

TEST(MissionStagesSetupTest, TableRowsAsWritten) {
  const TMissionSettings Deadline = WithDeadlines(true);
  struct Case {
    int Scenario;
    std::size_t Index;
    TStage Expected;
  };
  // Indexes count stage 0, so index 1 is the first stage after the start dialog. Each row is
  // checked in full, including the pane and delay that only the damage stages use.
  const Case Cases[] = {
      {1, 1, MakeStage(skWait, sidStageTutorial1_1, {}, 0, 0, 0, false)},
      {1, 2, MakeStage(skWait, sidStageTutorial1_2, {tkPane, 8}, 0, 0, 0, false)},
      {1, 6, MakeStage(skWait, sidStageTutorial1_5, {}, 0, 0, 0, false)},
      {1, 10, MakeStage(skDamageNow, sidNone, {}, 1, 3, 0, false)},
      {1, 19, MakeStage(skWait, sidStageTutorial1_15, {tkCommand, 1}, 0, 0, 0, false)},
      {2, 3, MakeStage(skWait, sidNone, {tkCommand, 1}, 0, 0, 0, false)},
      {2, 6, MakeStage(skWait, sidStageTutorial2_4, {tkCommand, tcLicenses}, 0, 0, 0, false)},
      {2, 7, MakeStage(skWait, sidNone, {tkLicense, 1}, 0, 0, 0, true)},
      {2, 8, MakeStage(skWaitKey, sidNone, {tkLicensesClose, 0}, 0, 0, 0, false)},
      {2, 26, MakeStage(skSetDamageDelay, sidNone, {}, 3, 3, 50, false)},
      {3, 8, MakeStage(skWait, sidNone, {tkLicense, 6}, 0, 0, 0, true)},
      {3, 18, MakeStage(skWait, sidStageTutorial3_9, {tkPane, 3}, 0, 0, 0, false)},
      {3, 31, MakeStage(skWait, sidStageTutorial3_17, {}, 0, 0, 0, false)},
      {3, 35, MakeStage(skSetDamageDelay, sidNone, {}, 1, 3, 60, false)},
      {4, 2, MakeStage(skWait, sidStageTutorial4_2, {}, 0, 0, 0, false)},
      {4, 24, MakeStage(skWait, sidNone, {tkLicense, 13}, 0, 0, 0, true)},
      {4, 36, MakeStage(skDamageOn, sidNone, {}, 0, 0, 0, false)},
      {4, 38, MakeStage(skSetDamageDelay, sidNone, {}, 2, 3, 180, false)},
      {5, 2, MakeStage(skWait, sidStageTutorial5_2, {}, 0, 0, 0, false)},
      {5, 4, MakeStage(skWait, sidStageTutorial5_4, {}, 0, 0, 0, false)},
      {6, 1, MakeStage(skWait, sidStageTutorial6_1, {}, 0, 0, 0, false)},
      {6, 2, MakeStage(skWait, sidStageTutorial6_2, {}, 0, 0, 0, false)},
  };
  for (const Case& C : Cases) {
    TPlayer Player;
    TMission M(&Player, Player.MissionRandom, Deadline);
    M.SetupStages(C.Scenario);
    // ASSERT ends the case before Stages[Index] would read past a shorter list.
    ASSERT_LT(C.Index, M.Stages.size());
    ExpectStage(M.Stages[C.Index], C.Expected,
                "scenario " + std::to_string(C.Scenario) + " stage " + std::to_string(C.Index));
  }
}

// Each tutorial can be walked from its start back to stage 0 without a bad key stage, and the
// instant stages never leave the walk at a stage that only acts.
TEST(MissionStagesSetupTest, EveryTutorialWalksThroughToTheEnd) {
  const TMissionSettings Deadline = WithDeadlines(true);
  for (int Scenario = 1; Scenario <= 6; ++Scenario) {
    SCOPED_TRACE("scenario " + std::to_string(Scenario));
    TPlayer Player;
    TMission M(&Player, Player.MissionRandom, Deadline);
    M.SetupStages(Scenario);
    std::size_t Waits = 0;
    // Each NextStage must land on a wait or key stage, so an instant stage never stays current;
    // the walk ends when it wraps to 0.
    do {
      ASSERT_NO_THROW(M.NextStage());
      const std::uint8_t Kind = M.GetStage().Kind;
      EXPECT_TRUE(Kind == skWait || Kind == skWaitKey) << "at stage " << M.Stage;
      ++Waits;
    } while (M.Stage != 0 && Waits <= M.Stages.size());
    EXPECT_EQ(M.Stage, 0);
    EXPECT_EQ(M.StageMark, 0);
  }
}

// ---- Moving on --------------------------------------------------------------------------------

TEST(MissionStagesTest, StartDialogEntersStageOneOnlyWhenThereIsATutorial) {
  TPlayer Player;
  TMission Tutorial(&Player, Player.MissionRandom);
  Tutorial.SetupStages(1);
  // From stage 0 the first NextStage enters stage 1 and sets the mark along with it.
  Tutorial.NextStage();
  EXPECT_EQ(Tutorial.Stage, 1);
  EXPECT_EQ(Tutorial.StageMark, 1);
  EXPECT_EQ(Tutorial.GetStage().Text, sidStageTutorial1_1);

  TMission Plain(&Player, Player.MissionRandom);
  // With only stage 0 in the list, moving on stays at 0 and the stage has no text.
  Plain.SetupStages(12);
  Plain.NextStage();
  EXPECT_EQ(Plain.Stage, 0);
  EXPECT_EQ(Plain.GetStage().Text, sidNone);
}

TEST(MissionStagesTest, InstantStagesActAndPassOn) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  M.SetupStages(1);
  TPane& Target = PaneAt(M, 1, 3);
  Target.Damageable = true;
  Target.DamageDelay = 300.0f;
  Target.DamagePhase = 0.5f;
  M.Selected = &PaneAt(M, 2, 2);
  // Stage 9 comes right before the two instant stages under test; StageMark follows Stage to the
  // wait where the walk stops.
  M.Stage = 9;

  M.NextStage();  // 10 damages pane (1, 3), 11 deselects, 12 waits

  EXPECT_EQ(M.Stage, 12);
  EXPECT_EQ(M.StageMark, 12);
  EXPECT_EQ(M.Selected, nullptr);
  EXPECT_TRUE(Target.Damaged);
  // The damage stage zeroes both DamageDelay and DamagePhase of the pane.
  EXPECT_EQ(Target.DamageDelay, 0.0f);
  EXPECT_EQ(Target.DamagePhase, 0.0f);
  EXPECT_TRUE(Target.SoundEvent.empty());  // the stage plays its sound itself
  EXPECT_FALSE(M.DamageOn);                // damaged even with damage off
}

TEST(MissionStagesTest, DamageStagesLeaveUndamageableAndMissingPanesAlone) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  // Stage 0 comes first, as SetupStages would place it; the four instant stages then target an
  // undamageable pane and rows outside the map.
  M.Stages.emplace_back();
  AddBareStage(M, skDamageNow, 1, 3);
  AddBareStage(M, skSetDamageDelay, 1, 3, 25.0f);
  // Row 5 here and row -1 below are outside the map; the stages pass over them without failing.
  AddBareStage(M, skDamageNow, 5, 0);
  AddBareStage(M, skSetDamageDelay, -1, 2, 25.0f);
  AddBareStage(M, skWait);
  TPane& Plain = PaneAt(M, 1, 3);
  Plain.Damageable = false;
  Plain.DamageDelay = 300.0f;

  // All four instant stages pass in one call, which ends at the wait at index 5.
  M.NextStage();

  EXPECT_EQ(M.Stage, 5);
  EXPECT_FALSE(Plain.Damaged);
  // The delay stage leaves the undamageable pane's 300 untouched.
  EXPECT_EQ(Plain.DamageDelay, 300.0f);
}

TEST(MissionStagesTest, LastStageWrapsToZeroAfterItsInstantStages) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  M.SetupStages(2);
  TPane& Target = PaneAt(M, 3, 3);
  Target.Damageable = true;
  Target.DamageDelay = 400.0f;
  M.Selected = &Target;
  // Stage 23 of scenario 2 is followed only by instant stages, up to the last row (26), which sets
  // pane 3, 3's delay to 50; after that the walk wraps to 0.
  M.Stage = 23;
  M.StageMark = 23;

  M.NextStage();

  EXPECT_EQ(M.Stage, 0);
  EXPECT_EQ(M.StageMark, 0);
  EXPECT_EQ(M.Selected, nullptr);
  EXPECT_TRUE(M.DamageOn);
  EXPECT_EQ(Target.DamageDelay, 50.0f);
  EXPECT_FALSE(Target.Damaged);
}

TEST(MissionStagesTest, KeyStageMarksTheStageAfterIt) {
  struct Case {
    int Scenario;
    std::int32_t From, KeyStage, Mark;
  };
  // Each From is the wait before the licences dialog's key stage; the mark moves past the key
  // stage to the one after it.
  const Case Cases[] = {{2, 7, 8, 9}, {3, 8, 9, 10}, {4, 24, 25, 26}};
  for (const Case& C : Cases) {
    SCOPED_TRACE("scenario " + std::to_string(C.Scenario));
    TPlayer Player;
    TMission M(&Player, Player.MissionRandom);
    M.SetupStages(C.Scenario);
    M.Stage = C.From;
    M.StageMark = C.From;
    M.NextStage();
    EXPECT_EQ(M.Stage, C.KeyStage);
    EXPECT_EQ(M.StageMark, C.Mark);
    EXPECT_EQ(M.GetStage().Target, (TStageTarget{tkLicensesClose, 0}));
  }
}

TEST(MissionStagesTest, KeyStageAtTheEndMarksStageZero) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  // A hand-built list whose key stage is last, so the stage after it would be past the end.
  M.Stages.emplace_back();
  AddBareStage(M, skWait);
  AddBareStage(M, skWaitKey);
  M.Stage = 1;
  M.StageMark = 1;
  M.NextStage();
  EXPECT_EQ(M.Stage, 2);
  // The mark wraps to 0 while Stage stays on the key stage.
  EXPECT_EQ(M.StageMark, 0);
}

TEST(MissionStagesTest, KeyStageNotFollowedByAWaitIsAnError) {
  // Any kind other than skWait after a key stage throws, whether it is a second key stage or an
  // instant stage.
  for (const std::uint8_t Following : {skWaitKey, skDeselect, skDamageOn, skDamageNow}) {
    SCOPED_TRACE("followed by kind " + std::to_string(Following));
    TPlayer Player;
    TMission M(&Player, Player.MissionRandom);
    M.Stages.emplace_back();
    AddBareStage(M, skWaitKey);
    AddBareStage(M, Following);
    AddBareStage(M, skWait);
    try {
      M.NextStage();
      FAIL() << "no error";
    } catch (const std::runtime_error& Error) {
      // The whole message text is compared, so changing the text in the stage code breaks this
      // test.
      EXPECT_STREQ(Error.what(), "Ivalid sequence of mission stage keys");
    }
  }
}

TEST(MissionStagesTest, EmptyStageListDoesNothing) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  // Without SetupStages the list is empty: Stage stays 0, and StageMark and Selected keep their
  // values.
  M.Selected = &PaneAt(M, 0, 0);
  M.StageMark = 4;
  M.NextStage();
  EXPECT_EQ(M.Stage, 0);
  EXPECT_EQ(M.StageMark, 4);
  EXPECT_EQ(M.Selected, &PaneAt(M, 0, 0));
  EXPECT_FALSE(M.StageOpensLicenses());
  // GetStage on an empty list returns a default stage instead of indexing into the list.
  ExpectStage(M.GetStage(), TStage{}, "empty list");
}

TEST(MissionStagesTest, StageOutsideTheListReadsAsNoStageAndMovesToZero) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  M.SetupStages(2);
  // 27 is one past scenario 2's last index, 400 is far beyond it and -1 is below it; each reads as
  // a default stage, and the next move goes to 0.
  for (const std::int32_t Outside : {27, 400, -1}) {
    SCOPED_TRACE("stage " + std::to_string(Outside));
    M.Stage = Outside;
    ExpectStage(M.GetStage(), TStage{}, "outside");
    M.NextStage();
    EXPECT_EQ(M.Stage, 0);
  }
}

TEST(MissionStagesTest, LicencesOpenOnlyAtTheirStages) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  M.SetupStages(3);
  for (std::int32_t Stage = 0; Stage < 36; ++Stage) {
    M.Stage = Stage;
    // Stage 8 is the table row with OpensLicenses set, and stage 7 reports true as well, while
    // stage 9, the key stage that closes the dialog, does not.
    EXPECT_EQ(M.StageOpensLicenses(), Stage == 7 || Stage == 8) << "stage " << Stage;
  }
}

// ---- Skipping --------------------------------------------------------------------------------

TEST(MissionStagesSkipTest, SkippingRunsTheRemainingInstantStages) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  M.SetupStages(4);
  TPane& First = PaneAt(M, 3, 3);
  TPane& Second = PaneAt(M, 2, 3);
  First.Damageable = true;
  Second.Damageable = true;
  First.DamageDelay = 400.0f;
  Second.DamageDelay = 400.0f;
  M.Selected = &First;
  // From stage 3 of scenario 4 the skip runs every instant stage up to the end, including the last
  // rows that set delays on panes 3, 3 and 2, 3, and it never stops at a wait.
  M.Stage = 3;
  M.StageMark = 3;

  M.SkipStages();

  EXPECT_EQ(M.Stage, 0);
  EXPECT_EQ(M.StageMark, 0);
  EXPECT_TRUE(M.ShowTrophyGoal);
  EXPECT_TRUE(M.DamageOn);
  EXPECT_EQ(M.Selected, nullptr);
  // 90 and 180 are the delays those stages carry; the skip overwrites the 400 set above.
  EXPECT_EQ(First.DamageDelay, 90.0f);
  EXPECT_EQ(Second.DamageDelay, 180.0f);
}

TEST(MissionStagesSkipTest, SkippingPassesKeyStages) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  M.SetupStages(2);
  M.Stage = 1;
  // Scenario 2 has a key stage at 8, which would require a following wait; skipping passes it
  // without throwing.
  ASSERT_NO_THROW(M.SkipStages());
  EXPECT_EQ(M.Stage, 0);
  EXPECT_EQ(M.StageMark, 0);
}

TEST(MissionStagesSkipTest, SkippingAtStageZeroOnlyShowsTheTrophyGoal) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  M.SetupStages(4);
  TPane& Target = PaneAt(M, 3, 3);
  Target.Damageable = true;
  Target.DamageDelay = 400.0f;
  M.Selected = &Target;

  // At stage 0 nothing is left to run: damage stays off, and the delay and selection keep their
  // values, so only ShowTrophyGoal changes.
  M.SkipStages();

  EXPECT_TRUE(M.ShowTrophyGoal);
  EXPECT_EQ(M.Stage, 0);
  EXPECT_FALSE(M.DamageOn);
  EXPECT_EQ(Target.DamageDelay, 400.0f);
  EXPECT_EQ(M.Selected, &Target);
}

TEST(MissionStagesSkipTest, SkippingWithoutStagesEndsAtZero) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  // Stage 6 with an empty list: skipping still resets it to 0.
  M.Stage = 6;
  M.SkipStages();
  EXPECT_EQ(M.Stage, 0);
  EXPECT_TRUE(M.ShowTrophyGoal);
}

// ---- Record layout ----------------------------------------------------------------------------

TEST(MissionRecordLayoutTest, SizesWithAndWithoutSelection) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  FillBusyMission(M);
  // Pane 4, 4 is the last of the 25; every pane record has the same size whatever its values.
  EXPECT_EQ(SavePane(PaneAt(M, 4, 4)).size(), PaneRecordSize);
  // FillBusyMission selects pane 2, 4, so this size includes the eight bytes of row and column.
  EXPECT_EQ(Save(M).size(), SelectedRecordSize);
  M.Selected = nullptr;
  EXPECT_EQ(Save(M).size(), RecordSize);
}

TEST(MissionRecordLayoutTest, PaneRecordBytes) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  TPane& P = PaneAt(M, 0, 0);
  P.Look = 2;
  P.Kind = pkHouse1;
  P.Variant = 1;
  P.Upgrades = 0x0007;
  // The slot values include action kinds and plain numbers up to 27, all within the action range
  // the loader accepts (up to 35).
  P.Slots = {akAssignWorker, 23, 24, 25, 26, 27, 0, 0, akRepair, 0, 0, 0, 0, 0, 16};
  P.Damageable = true;
  P.DamageDelay = 450.5f;
  P.Damaged = false;
  P.DamagePhase = 0.25f;
  P.Happiness = -3;
  P.IncomeBonus = 40;
  P.Residents = 27;
  P.Religion = 1;
  P.Commerce = 2;
  P.Healthcare = 3;
  P.Culture = 4;
  P.Action = 24;
  P.Workers = 5;
  P.WorkNeeded = 64.0f;
  P.WoodSpent = 12;
  P.StoneSpent = 3;
  P.WorkersStart = 4;
  P.WorkersMax = 8;
  P.WorkDone = 10.5f;
  // The groups follow the record's field order; the trailing comments name each group.
  const std::string Expected =
      "02 00 00 00 02 01 00 00 00 07 00 "                    // Look, Kind, Variant, Upgrades
      "01 17 18 19 1A 1B 00 00 16 00 00 00 00 00 10 "        // Slots
      "01 00 40 E1 43 00 00 00 80 3E "                       // damage
      "FD FF FF FF 28 00 00 00 1B 00 00 00 "                 // happiness, bonus, residents
      "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 "     // needs
      "18 05 00 00 00 00 00 80 42 0C 00 00 00 03 00 00 00 "  // job
      "04 00 00 00 08 00 00 00 00 00 28 41";                 // workers, work done
  EXPECT_EQ(Hex(SavePane(P)), Expected);
  // Pane 0, 0 is written first, at offset 0 of the mission record.
  EXPECT_EQ(Hex(Save(M).substr(0, PaneRecordSize)), Expected);
}

TEST(MissionRecordLayoutTest, MissionPartStartsWithSelectionScenarioTimesAndGoals) {
  TPlayer Player;
  TMission M(&Player, Player.MissionRandom);
  // SelectPane stores the pane, and the record writes it as a flag byte followed by its row and
  // column.
  M.SelectPane(2, 4);
  M.Scenario = 7;
  M.Time = 90.0f;
  M.StarTime = 390;
  M.DeadlineTime = 705;
  M.IncomeTimer = 2.5f;
  M.GoalsReached = true;
  M.Goals[0] = {gkIncome, true, 3000, 250};
  const std::string Expected =
      "01 02 00 00 00 04 00 00 00 "                       // selected pane (2, 4)
      "07 00 00 00 00 00 B4 42 86 01 00 00 C1 02 00 00 "  // scenario, time, star, deadline
      "00 00 00 20 40 01 "                                // passed, income timer, goals reached
      "05 01 00 00 B8 0B 00 00 FA 00 00 00";              // goal 0
  // 43 bytes: nine for the selection, 22 from Scenario through GoalsReached, and the 12 bytes of
  // goal 0.
  EXPECT_EQ(Hex(Save(M).substr(PanePartSize, 43)), Expected);
}

// Each stored field of the mission part lands at its own offset and nowhere else.
TEST(MissionRecordLayoutTest, MissionFieldOffsets) {
  using TSet = std::function<void(TMission&)>;
  // One stored field: a setter that writes a recognisable value, and the bytes that value must
  // produce at Offset.
  struct Case {
    const char* Field;
    std::size_t Offset;  // from the start of the mission part, no pane selected
    TSet Set;
    std::string Bytes;
  };
  // N has four different bytes, so a field written with the wrong width or byte order shows in the
  // hex.
  const std::int32_t N = 0x7A6B5C4D;
  const std::string IntMark = Int32Bytes(N);
  const std::string FloatMark("\x00\x00\xC0\x3F", 4);  // 1.5f
  const std::string True("\x01", 1);
  // Offsets assume no selected pane, so the flag sits at 0 and Scenario starts at 1. Goals take 12
  // bytes each, with their kinds at 23, 35, 47 and 59. ServiceCount entries 1 to 8 lie four bytes
  // apart from 107 to 135, directly after Culture at 103.
  const std::vector<Case> Cases = {
      {"Scenario", 1, [&](TMission& M) { M.Scenario = N; }, IntMark},
      {"Time", 5, [](TMission& M) { M.Time = 1.5f; }, FloatMark},
      {"StarTime", 9, [&](TMission& M) { M.StarTime = N; }, IntMark},
      {"DeadlineTime", 13, [&](TMission& M) { M.DeadlineTime = N; }, IntMark},
      {"DeadlinePassed", 17, [](TMission& M) { M.DeadlinePassed = true; }, True},
      {"IncomeTimer", 18, [](TMission& M) { M.IncomeTimer = 1.5f; }, FloatMark},
      {"GoalsReached", 22, [](TMission& M) { M.GoalsReached = true; }, True},
      {"Goals[1].Kind", 35, [](TMission& M) { M.Goals[1].Kind = gkWood; }, "\x02"},
      {"Goals[2].Reached", 48, [](TMission& M) { M.Goals[2].Reached = true; }, True},
      {"Goals[3].Target", 63, [&](TMission& M) { M.Goals[3].Target = N; }, IntMark},
      {"Goals[3].Value", 67, [&](TMission& M) { M.Goals[3].Value = N; }, IntMark},
      {"Money", 71, [&](TMission& M) { M.Money = N; }, IntMark},
      {"LastIncome", 75, [&](TMission& M) { M.LastIncome = N; }, IntMark},
      {"IncomeAccumulator", 79, [](TMission& M) { M.IncomeAccumulator = 1.5f; }, FloatMark},
      {"Residents", 83, [&](TMission& M) { M.Residents = N; }, IntMark},
      {"Happiness", 87, [&](TMission& M) { M.Happiness = N; }, IntMark},
      {"Religion", 91, [&](TMission& M) { M.Religion = N; }, IntMark},
      {"Commerce", 95, [&](TMission& M) { M.Commerce = N; }, IntMark},
      {"Healthcare", 99, [&](TMission& M) { M.Healthcare = N; }, IntMark},
      {"Culture", 103, [&](TMission& M) { M.Culture = N; }, IntMark},
      {"ServiceCount[1]", 107, [&](TMission& M) { M.ServiceCount[1] = N; }, IntMark},
      {"ServiceCount[8]", 135, [&](TMission& M) { M.ServiceCount[8] = N; }, IntMark},
      {"Wood", 139, [&](TMission& M) { M.Wood = N; }, IntMark},
      {"WoodOrders", 143, [&](TMission& M) { M.WoodOrders = N; }, IntMark},
      {"WoodTimer", 147, [](TMission& M) { M.WoodTimer = 1.5f; }, FloatMark},
      {"Stone", 151, [&](TMission& M) { M.Stone = N; }, IntMark},
      {"StoneOrders", 155, [&](TMission& M) { M.StoneOrders = N; }, IntMark},
      {"StoneTimer", 159, [](TMission& M) { M.StoneTimer = 1.5f; }, FloatMark},
      {"Workers", 163, [&](TMission& M) { M.Workers = N; }, IntMark},
      {"FreeWorkers", 167, [&](TMission& M) { M.FreeWorkers = N; }, IntMark},
      {"Trainees", 171, [&](TMission& M) { M.Trainees = N; }, IntMark},
      {"TrainTimer", 175, [](TMission& M) { M.TrainTimer = 1.5f; }, FloatMark},
      {"OwnedLicenses", 179, [](TMission& M) { M.OwnedLicenses = 0x00040003; },
       std::string("\x03\x00\x04\x00", 4)},
      {"LicensesOnSale", 183, [](TMission& M) { M.LicensesOnSale = 0x00050001; },
       std::string("\x01\x00\x05\x00", 4)},
      {"StartShown", 187, [](TMission& M) { M.StartShown = true; }, True},
      {"Stage", 188, [&](TMission& M) { M.Stage = N; }, IntMark},
      {"StageMark", 192, [&](TMission& M) { M.StageMark = N; }, IntMark},
      {"ShowTrophyGoal", 196, [](TMission& M) { M.ShowTrophyGoal = true; }, True},
      {"DamageOn", 197, [](TMission& M) { M.DamageOn = true; }, True},
      {"HappinessOn", 198, [](TMission& M) { M.HappinessOn = true; }, True},
      {"ResidentsOn", 199, [](TMission& M) { M.ResidentsOn = true; }, True},
      {"NeedsOn", 200, [](TMission& M) { M.NeedsOn = true; }, True},
  };
  // A fresh mission for each case keeps fields set by earlier cases out of the bytes.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Field);
    TPlayer Player;
    TMission M(&Player, Player.MissionRandom);
    C.Set(M);
    // A default mission with only this field set saves zeros in every other byte of its part, so
    // the expected part is all zeros plus the patch.
    const std::string Part = Save(M).substr(PanePartSize);
    ASSERT_EQ(Part.size(), RecordSize - PanePartSize);
    std::string Expected(Part.size(), '\0');
    Patch(Expected, C.Offset, C.Bytes);
    EXPECT_EQ(Hex(Part), Hex(Expected));
  }
}

// ---- Round trips ------------------------------------------------------------------------------

TEST(MissionRecordRoundTripTest, SaveLoadSaveIsByteIdentical) {
  TPlayer Player;
  TMission Original(&Player, Player.MissionRandom);
  FillBusyMission(Original);
  const std::string Record = Save(Original);
  // FillBusyMission leaves a pane selected, so the full record is 2534 bytes.
  ASSERT_EQ(Record.size(), SelectedRecordSize);

  TMission Loaded(&Player, Player.MissionRandom);
  // The profile record continues after the mission's: loading must stop exactly at its end.
  EXPECT_EQ(Load(Loaded, Record + "next"), Record.size());
  // Saving what was loaded must give the same bytes, so every stored field is read back into the
  // field it came from.
  EXPECT_EQ(Hex(Save(Loaded)), Hex(Record));

  // The selection is stored as a row and column and resolved back to a pointer into the loaded
  // mission's own panes.
  EXPECT_EQ(Loaded.Selected, Loaded.GetPane(2, 4));
  EXPECT_EQ(Loaded.Stage, 9);
  // The stage list, map name and texts are not in the record; loading rebuilds them from the
  // stored scenario 2 and draws the texts again, which is why the texts are checked against
  // ranges.
  EXPECT_EQ(Loaded.Stages.size(), 27u);
  EXPECT_EQ(Loaded.GetStage().Text, sidStageTutorial2_5);
  EXPECT_EQ(Loaded.MapName, "Map2");
  EXPECT_GE(Loaded.StartText, sidScenarioStart1);
  EXPECT_LE(Loaded.StartText, sidScenarioStart3);
  EXPECT_GE(Loaded.EndText, sidScenarioEnd1);
  EXPECT_LE(Loaded.EndText, sidScenarioEnd3);
}

TEST(MissionRecordRoundTripTest, LoadingResetsWhatIsNotStored) {
  TPlayer Player;
  TMission Original(&Player, Player.MissionRandom);
  FillBusyMission(Original);
  // Without a selection the record is RecordSize long, and the selection that Loaded is given
  // below must be cleared by loading.
  Original.Selected = nullptr;
  const std::string Record = Save(Original);

  TMission Loaded(&Player, Player.MissionRandom);
  // The pause, hover indexes, map name, event flags and the panes' sound and effect events are not
  // stored, so loading must reset them rather than keep these leftovers.
  Loaded.Selected = &PaneAt(Loaded, 1, 1);
  Loaded.Paused = true;
  Loaded.HoverAction = 3;
  Loaded.HoverLicense = 5;
  Loaded.MapName = "Stale";
  Loaded.IncomePaid = true;
  Loaded.WoodDelivered = true;
  Loaded.StoneDelivered = true;
  Loaded.WorkerTrained = true;
  PaneAt(Loaded, 0, 0).SoundEvent = "Finish3";
  PaneAt(Loaded, 0, 0).EffectEvent = "Upgrade";
  Load(Loaded, Record);

  EXPECT_EQ(Loaded.Selected, nullptr);
  EXPECT_FALSE(Loaded.Paused);
  EXPECT_EQ(Loaded.HoverAction, -1);
  EXPECT_EQ(Loaded.HoverLicense, -1);
  EXPECT_EQ(Loaded.MapName, "Map2");
  EXPECT_FALSE(Loaded.IncomePaid);
  EXPECT_FALSE(Loaded.WoodDelivered);
  EXPECT_FALSE(Loaded.StoneDelivered);
  EXPECT_FALSE(Loaded.WorkerTrained);
  EXPECT_TRUE(PaneAt(Loaded, 0, 0).SoundEvent.empty());
  EXPECT_TRUE(PaneAt(Loaded, 0, 0).EffectEvent.empty());
  // The reset fields leave no trace in the saved bytes.
  EXPECT_EQ(Save(Loaded), Record);
}

TEST(MissionRecordRoundTripTest, SelectionOutsideTheMapSelectsNothing) {
  TPlayer Player;
  TMission Original(&Player, Player.MissionRandom);
  Original.SelectPane(2, 4);
  std::string Record = Save(Original);
  // Offset 1 of the mission part is the row, right after the selection flag; 7 is outside the map.
  Patch(Record, PanePartSize + 1, Int32Bytes(7));  // row 7
  TMission Loaded(&Player, Player.MissionRandom);
  // The column is still read, so loading uses the whole selected record length even though nothing
  // ends up selected.
  EXPECT_EQ(Load(Loaded, Record), SelectedRecordSize);
  EXPECT_EQ(Loaded.Selected, nullptr);
}

TEST(MissionRecordRoundTripTest, AnyNonZeroByteIsTrue) {
  TPlayer Player;
  TMission Original(&Player, Player.MissionRandom);
  std::string Record = Save(Original);
  // Offset 197 of the mission part is DamageOn, as listed in MissionFieldOffsets.
  Patch(Record, PanePartSize + 197, "\x7F");  // DamageOn
  Patch(Record, 31, "\xFF");                  // pane 0, Damaged
  TMission Loaded(&Player, Player.MissionRandom);
  Load(Loaded, Record);
  EXPECT_TRUE(Loaded.DamageOn);
  EXPECT_TRUE(PaneAt(Loaded, 0, 0).Damaged);
  const std::string Again = Save(Loaded);
  // Saving writes 1 for every true value, so the stray bytes 7F and FF do not survive a round
  // trip.
  EXPECT_EQ(Again[PanePartSize + 197], '\x01');
  EXPECT_EQ(Again[31], '\x01');
}

// A real scenario with jobs, orders and training under way goes on after a reload exactly as it
// would have gone on without one.
TEST(MissionRecordRoundTripTest, ReloadedBusyScenarioPlaysOnIdentically) {
  TPlayer Player;
  // Seeding before the constructor and Setup makes the scenario's starting state repeatable.
  Player.MissionRandom.Seed(11);
  TMission Original(&Player, Player.MissionRandom);
  Original.Setup(24);
  Original.Money = 200000;
  Original.Wood = 5000;
  Original.Stone = 5000;
  Original.Workers = 80;
  Original.FreeWorkers = 80;
  // Ample money, materials, workers and every licence, so jobs can start on as many panes as
  // possible.
  Original.OwnedLicenses = (1u << LicenseCount) - 1;
  int Jobs = 0;
  // Starts at most one job per pane, in the first slot after slot 0 that can start.
  for (auto& Pane : Original.Panes) {
    for (int Slot = 1; Slot < SlotCount; ++Slot) {
      if (!Pane->CanStartAction(Slot)) continue;
      Pane->StartAction(Slot);
      ++Jobs;
      break;
    }
  }
  ASSERT_TRUE(Original.CanOrderWood());
  Original.OrderWood();
  ASSERT_TRUE(Original.CanOrderStone());
  Original.OrderStone();
  ASSERT_TRUE(Original.CanTrainWorker());
  Original.TrainWorker();
  Original.SelectPane(1, 2);
  // Three seconds of frames leave jobs, orders and training part done, so the record holds running
  // timers.
  for (int Frame = 0; Frame < 30; ++Frame)
    Original.Update(0.1f);
  ASSERT_GE(Jobs, 5);

  const std::string AtSave = Save(Original);
  TMission Loaded(&Player, Player.MissionRandom);
  Load(Loaded, AtSave);
  // Both missions share the player's generator; reseeding it to 99 before each run gives them the
  // same draws.
  for (TMission* M : {&Original, &Loaded}) {
    Player.MissionRandom.Seed(99);
    for (int Frame = 0; Frame < 200; ++Frame)
      M->Update(0.1f);
  }
  EXPECT_EQ(Hex(Save(Loaded)), Hex(Save(Original)));
  // Guards against a mission that stood still, which would make the equality above hold trivially.
  EXPECT_NE(Save(Original), AtSave) << "the mission did not move on";
}

// A busy campaign scenario played from seed 5: every job started that can be, damage running,
// 300 frames. With InterleaveDraws the program-wide generator (the pictures' and sounds') is drawn
// from before the set-up and between all frames. Returns the mission's record at the end.
std::string PlayBusyScenario(bool InterleaveDraws, std::uint32_t& SeedAfterSetup,
                             std::uint32_t& SeedAtEnd) {
  // Randomize seeds the program-wide generator, while the mission's own generator is seeded
  // separately on the next lines.
  Randomize(3);
  TPlayer Player;
  Player.MissionRandom.Seed(5);
  TMission M(&Player, Player.MissionRandom, WithDeadlines(true));
  // The extra draw before Setup shifts the program-wide sequence, so any use of it in Setup would
  // change the record.
  if (InterleaveDraws) Random(1000);
  M.Setup(24);
  // Recorded so the caller can check that the frames themselves drew from the mission's generator.
  SeedAfterSetup = Player.MissionRandom.CurrentSeed();
  M.DamageOn = true;
  M.Money = 200000;
  M.Wood = M.Stone = 5000;
  M.Workers = M.FreeWorkers = 80;
  M.OwnedLicenses = (1u << LicenseCount) - 1;
  for (int Frame = 0; Frame < 300; ++Frame) {
    for (auto& Pane : M.Panes) {
      for (int Slot = 1; Slot < SlotCount; ++Slot) {
        // Slot 0 is skipped, as are hidden actions and actions that cannot start; each frame, the
        // first allowed slot of each pane starts.
        if (Pane->IsActionHidden(Slot) || !Pane->CanStartAction(Slot)) continue;
        Pane->StartAction(Slot);
        break;
      }
    }
    if (InterleaveDraws) {
      // An integer draw and a float draw from the program-wide generator between every two frames.
      Random(7);
      RandomFloat();
    }
    // 300 frames of half a second, 150 seconds of play in all.
    M.Update(0.5f);
  }
  SeedAtEnd = Player.MissionRandom.CurrentSeed();
  return Save(M);
}

// The mission draws only from its own generator: drawing from the program-wide one in between
// moves none of its numbers.
TEST(MissionRecordRoundTripTest, OtherDrawsBetweenFramesMoveNoNumberOfTheMission) {
  std::uint32_t QuietSetup = 0, QuietEnd = 0, BusySetup = 0, BusyEnd = 0;
  const std::string Quiet = PlayBusyScenario(false, QuietSetup, QuietEnd);
  const std::string Busy = PlayBusyScenario(true, BusySetup, BusyEnd);
  // Identical records and end seeds show that the program-wide draws reached neither the mission's
  // state nor its generator.
  EXPECT_EQ(Hex(Busy), Hex(Quiet));
  EXPECT_EQ(BusyEnd, QuietEnd);
  // The frames themselves drew (new buildings and damage delays), so the comparison means
  // something.
  EXPECT_NE(QuietEnd, QuietSetup);
}

// ---- Tutorial position after loading ----------------------------------------------------------

TEST(MissionRecordStageTest, ResumesAtTheMarkAfterAKeyStage) {
  struct Case {
    std::int32_t Current;  // stage 7 waits, stage 8 is the key stage of the licences dialog
    std::int32_t Resumed;
  };
  // Stage 8 of scenario 2 is the key stage, whose mark is 9; stage 7 is a wait whose mark is
  // itself.
  for (const Case C : {Case{7, 7}, Case{8, 9}}) {
    TPlayer Player;
    TMission Original(&Player, Player.MissionRandom);
    Original.Scenario = 2;
    Original.SetupStages(2);
    // Moving on from the stage before sets both Stage and StageMark as play would.
    Original.Stage = C.Current - 1;
    Original.NextStage();
    ASSERT_EQ(Original.Stage, C.Current);

    TMission Loaded(&Player, Player.MissionRandom);
    Load(Loaded, Save(Original));
    // Loading restores Stage from StageMark, so a save made on the key stage resumes after it.
    EXPECT_EQ(Loaded.Stage, C.Resumed) << "saved at stage " << C.Current;
    EXPECT_EQ(Loaded.StageMark, C.Resumed);
  }
}

TEST(MissionRecordStageTest, MarkOutsideTheRebuiltListEndsTheTutorial) {
  struct Case {
    int Scenario;
    std::int32_t Mark;
    bool Trophy5Won;  // won after the mission was saved
    std::int32_t Stage;
  };
  // Scenario 1's list has 20 stages, so mark 19 is kept and mark 20 is not; scenario 30 has only
  // stage 0, and mark -1 is never valid. Scenario 6 without deadlines keeps mark 2 because it is
  // past stage 0.
  const Case Cases[] = {
      {5, 3, false, 3},  {5, 3, true, 0},   {6, 2, false, 2},  {1, 19, false, 19},
      {1, 20, false, 0}, {1, -1, false, 0}, {30, 1, false, 0},
  };
  const TMissionSettings Deadline = WithDeadlines(false);
  for (const Case& C : Cases) {
    SCOPED_TRACE("scenario " + std::to_string(C.Scenario) + " mark " + std::to_string(C.Mark));
    TPlayer Player;
    TMission Original(&Player, Player.MissionRandom, Deadline);
    Original.Scenario = C.Scenario;
    // Stage and mark are saved equal; the mark decides where loading resumes.
    Original.Stage = C.Mark;
    Original.StageMark = C.Mark;
    const std::string Record = Save(Original);
    // With the trophy won, scenario 5's rebuilt list shrinks to stage 0 alone, which puts mark 3
    // outside it.
    if (C.Trophy5Won) Player.SetProgress(5, {1, 0, 1});

    TMission Loaded(&Player, Player.MissionRandom, Deadline);
    Load(Loaded, Record);
    EXPECT_EQ(Loaded.Stage, C.Stage);
    EXPECT_EQ(Loaded.StageMark, C.Stage);
    // Whatever the mark was, the loaded stage is a valid index into the rebuilt list.
    EXPECT_LT(static_cast<std::size_t>(Loaded.Stage), Loaded.Stages.size());
  }
}

// ---- Damaged records --------------------------------------------------------------------------

TEST(MissionRecordDamageTest, TruncatedRecordIsRefusedAtEveryLength) {
  TPlayer Player;
  TMission Original(&Player, Player.MissionRandom);
  FillBusyMission(Original);
  const std::string Record = Save(Original);
  // Every prefix from empty up to one byte short, so the read of each field is cut off somewhere.
  for (std::size_t Length = 0; Length < Record.size(); ++Length) {
    TMission Loaded(&Player, Player.MissionRandom);
    // Each shortened record must raise EStreamError.
    EXPECT_THROW(Load(Loaded, Record.substr(0, Length)), EStreamError) << "length " << Length;
  }
}

TEST(MissionRecordDamageTest, ValuesOutsideTheTablesAreRefused) {
  struct Case {
    const char* What;
    std::size_t Offset;
    std::string Bytes;
    const char* Message;  // part of the error's text; nullptr = the record is good
  };
  const std::size_t Mission = PanePartSize;
  // Pane fields sit at the pane index times 93, plus 4 for Kind, 11 plus the slot for Slots, and
  // 64 for the running Action; goal kinds sit at 23 and 59 of the mission part. The accepted rows
  // are the highest allowed values: pane kind 52, action 35, goal kind 32 and licence bit 18.
  // INT32_MIN sets licence bit 31.
  const Case Cases[] = {
      {"pane 0 kind 53", 4, "\x35", "pane kind"},
      {"pane 24 kind 255", 24 * PaneRecordSize + 4, "\xFF", "pane kind"},
      {"pane 0 kind 52", 4, "\x34", nullptr},
      {"pane 3 slot 14 action 36", 3 * PaneRecordSize + 11 + 14, "\x24", "pane action"},
      {"pane 3 slot 0 action 35", 3 * PaneRecordSize + 11, "\x23", nullptr},
      {"pane 7 running action 36", 7 * PaneRecordSize + 64, "\x24", "pane action"},
      {"pane 7 running action 35", 7 * PaneRecordSize + 64, "\x23", nullptr},
      {"goal 0 kind 33", Mission + 23, "\x21", "goal kind"},
      {"goal 3 kind 200", Mission + 59, "\xC8", "goal kind"},
      {"goal 3 kind 32", Mission + 59, "\x20", nullptr},
      {"owned licence 19", Mission + 179, Int32Bytes(1 | 1 << 19), "licence"},
      {"owned licence 18", Mission + 179, Int32Bytes(1 | 1 << 18), nullptr},
      {"licence 31 on sale", Mission + 183, Int32Bytes(INT32_MIN), "licence"},
  };
  TPlayer Player;
  TMission Original(&Player, Player.MissionRandom);
  FillBusyMission(Original);
  // No selection, so the mission-part offsets match MissionFieldOffsets and a good record is
  // RecordSize long.
  Original.Selected = nullptr;
  const std::string Good = Save(Original);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    std::string Record = Good;
    Patch(Record, C.Offset, C.Bytes);
    TMission Loaded(&Player, Player.MissionRandom);
    if (C.Message == nullptr) {
      // An accepted edge value must load in full and save back unchanged, so the loader neither
      // clamps nor rewrites it.
      EXPECT_EQ(Load(Loaded, Record), RecordSize);
      EXPECT_EQ(Save(Loaded), Record);
      continue;
    }
    try {
      Load(Loaded, Record);
      ADD_FAILURE() << "accepted";
    } catch (const EStreamError& Error) {
      // Only a fragment of the message is required, naming the table the value fell outside.
      EXPECT_NE(std::string(Error.what()).find(C.Message), std::string::npos) << Error.what();
    }
  }
}

}  // namespace
