// MissionPanesTests.cpp -- the town's controls on the Null platform: the map, the selector, the 25
// panes and the looping work sounds, on a form that advances the current profile's mission each
// frame as the mission screen does. Covered: the diamond hit test, selecting and deselecting by
// clicks (and the tutorial's recommended pane), the dust and the work loops stopping while paused,
// finishing sounds and effects played once, the happiness number, the picture frame, nothing shown
// without a mission, and a mission replaced between frames.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineAudio.h"
#include "EngineInput.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "GuiTestSupport.h"
#include "MediaSupport.h"
#include "Mission.h"
#include "PaneGrid.h"
#include "Players.h"
#include "Register.h"
#include "TestSupport.h"
#include "Widgets/MissionControls.h"

namespace {

// The town as the mission screen holds it: map, selector, 25 panes diagonal by diagonal from the
// top, and the work sounds. While Ticking, each frame first advances the mission by the frame's
// time, so one-frame events last one frame.
class TTownForm : public TGuiForm {
 public:
  explicit TTownForm(bool Live) : TGuiForm("Town") {
    Map = AddControl(std::make_unique<TGuiControlMap>(-1200));
    Selector = AddControl(std::make_unique<TGuiControlSelector>(-950));
    for (int Diagonal = -4; Diagonal <= 4; ++Diagonal)
      for (int Row = 0; Row < PaneGrid::Rows; ++Row) {
        const int Column = Row + Diagonal;
        if (Column < 0 || Column >= PaneGrid::Columns) continue;
        Panes[Row][Column] = AddControl(
            std::make_unique<TGuiControlPane>(Row, Column, PaneGrid::Z(Row, Column), Live));
      }
    Sounds = AddControl(std::make_unique<TGuiControlPaneSounds>());
  }

  bool Ticking = true;
  TGuiControlMap* Map = nullptr;
  TGuiControlSelector* Selector = nullptr;
  TGuiControlPane* Panes[5][5] = {};
  TGuiControlPaneSounds* Sounds = nullptr;

  void Update() override {
    if (TMission* Mission = ShownMission(); Mission && Ticking) Mission->Update(Input->FrameTime());
    TGuiForm::Update();
  }
};

class MissionPanesTest : public TGuiTest {
 protected:
  TTownForm* Town = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    Randomize(7);
    Register.EffectPool = 32;
    Register.ParticlePool = 64;
    Particles = std::make_unique<TParticles>();
    Particles->DefineEmitter("DustyJob");
    Particles->DefineEmitter("Demolish");
    for (std::string_view Name : TGuiControlPaneSounds::SoundNames) {
      if (Name.empty()) continue;
      WriteTextFile(Register.SamplesFolder + std::string(Name) + ".wav", MonoWav(2205));
      ASSERT_NE(Audio->LoadSample(std::string(Name), true, kChannelEffects, false, 1.0f), nullptr);
    }
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "t");
  }

  void TearDown() override {
    Gui.reset();
    Particles.reset();
    Players.reset();
    TGuiTest::TearDown();
  }

  // A profile playing scenario 1, and the town form shown and taking input.
  TMission& StartMission() {
    Players->Current().SelectScenario(1);
    Players->Current().NewCampaignMission();
    return *Mission();
  }
  TMission* Mission() { return Players->Current().ActiveMission; }
  TTownForm& ShowTown(bool Live = true) {
    Town = Gui->AddForm(std::make_unique<TTownForm>(Live));
    Gui->ShowForm("Town");
    Frame();
    return *Town;
  }
  TGuiControlPane& PaneControl(int Row, int Column) { return *Town->Panes[Row][Column]; }

  // A job on the mission's pane that lasts as long as a test needs.
  static void StartLongJob(TPane& Pane, std::uint8_t Action) {
    Pane.Action = Action;
    Pane.Workers = 1;
    Pane.WorkDone = 0.0f;
    Pane.WorkNeeded = 1.0e9f;
  }

  // The effects a control spawned (one-off effects) still in the particle system.
  static int SpawnedBy(const void* Owner) {
    int Count = 0;
    for (TContainerItem* Item = Particles->Effects.First(); Item; Item = Item->Next()) {
      const auto* Effect = static_cast<const TEffect*>(Item);
      if (Effect->Owner == Owner && !Effect->Persistent) ++Count;
    }
    return Count;
  }
};

TEST_F(MissionPanesTest, PointsHitThePaneWhoseDiamondHoldsThemOrNone) {
  StartMission();
  TTownForm& Form = ShowTown();
  struct Case {
    float X, Y;
    const char* Pane;  // "" for none
  };
  const Case Cases[] = {
      {0, 0, "Pane22"},       // the centre of the middle diamond
      {0, 55, "Pane22"},      // low in the diamond: the box's centre is 13 units higher
      {0, -60, "Pane22"},     // near its top corner
      {0, -70, "Pane31"},     // above it, still inside pane 22's box: the pane behind
      {-120, -80, "Pane21"},  // top-left corner of pane 22's box
      {100, 50, "Pane23"},    // bottom-right corner of pane 22's box
      {120, -30, "Pane32"},   // right of pane 22's diamond
      {0, -252, "Pane40"},    // the top pane's centre
      {0, -320, ""},          // inside the top pane's box, above its diamond
      {-620, 0, "Pane00"},    // far left
      {-640, 0, ""},          // left of the grid
      {0, 300, "Pane04"},     // the bottom pane
      {0, 330, ""},           // below the grid
      {600, 10, "Pane44"},    // far right
  };
  for (const Case& C : Cases) {
    const TGuiControl* Hit = Form.ControlAt({C.X, C.Y});
    EXPECT_EQ(Hit ? Hit->Name : std::string(), C.Pane) << C.X << ", " << C.Y;
  }
}

TEST_F(MissionPanesTest, TheHitTestIsTheDiamondWithoutTheScale) {
  StartMission();
  ShowTown();
  TGuiControlPane& Pane = PaneControl(1, 3);
  const PaneGrid::TGridPoint C = PaneGrid::Centre(1, 3);
  const float X = static_cast<float>(C.X), Y = static_cast<float>(C.Y);
  Pane.SetScale(2.0f);
  EXPECT_TRUE(Pane.HitTest({X + 125.9f, Y}));
  EXPECT_FALSE(Pane.HitTest({X + 126.5f, Y}));
  EXPECT_TRUE(Pane.HitTest({X, Y + 62.9f}));
  EXPECT_FALSE(Pane.HitTest({X, Y + 63.5f}));
  EXPECT_TRUE(Pane.HitTest({X + 63.0f, Y - 31.0f}));
  EXPECT_FALSE(Pane.HitTest({X + 63.0f, Y - 32.0f}));
}

TEST_F(MissionPanesTest, ClickingAPaneSelectsItAndClickingItAgainDeselectsIt) {
  TMission& M = StartMission();
  TTownForm& Form = ShowTown();
  ClearSounds();
  // The top-left corner of pane 22's box lies in pane 21's diamond.
  PointAt(-120, -80);
  ClickMouse();
  ASSERT_EQ(M.Selected, M.GetPane(2, 1));
  EXPECT_EQ(Sounds(&PaneControl(2, 1)), std::vector<std::string>{"Select"});
  Frame();
  ASSERT_NE(Form.Selector->SelectorSprite(), nullptr);
  EXPECT_EQ(Form.Selector->SelectorSprite()->Position().X, -126.0f);
  EXPECT_EQ(Form.Selector->SelectorSprite()->Position().Y, -63.0f);
  const float Scale = Form.Selector->SelectorSprite()->Scale();
  EXPECT_GE(Scale, 1.035f - 1e-4f);
  EXPECT_LE(Scale, 1.105f + 1e-4f);

  ClickMouse();
  EXPECT_EQ(M.Selected, nullptr);
  Frame();
  EXPECT_FALSE(Form.Selector->Visible);
  EXPECT_EQ(Form.Selector->SelectorSprite(), nullptr);

  // Another pane after a selection moves the selection.
  ClickMouse();
  PointAt(0, 0);
  ClickMouse();
  EXPECT_EQ(M.Selected, M.GetPane(2, 2));
}

TEST_F(MissionPanesTest, ATutorialThatRecommendsAPaneMakesTheOthersDeaf) {
  TMission& M = StartMission();
  TTownForm& Form = ShowTown();
  Form.SetRecommended("Pane13", 0);
  const std::int32_t Stage = M.Stage;
  PointAt(0, 0);
  ClickMouse();
  EXPECT_EQ(M.Selected, nullptr);
  EXPECT_EQ(M.Stage, Stage);
  EXPECT_FALSE(PaneControl(2, 2).Interactive);
  // Clicked directly, too: nothing.
  PaneControl(2, 2).Click();
  EXPECT_EQ(M.Selected, nullptr);

  PointAt(PaneControl(1, 3));
  ClickMouse();
  EXPECT_EQ(M.Selected, M.GetPane(1, 3));
  EXPECT_NE(M.Stage, Stage);
}

TEST_F(MissionPanesTest, PausingStopsTheDustAndFadesTheLoopOutAndUnpausingBringsThemBack) {
  TMission& M = StartMission();
  StartLongJob(*M.GetPane(2, 2), akDemolishToDebris1);
  TTownForm& Form = ShowTown();
  const TGuiControlPane& Pane = PaneControl(2, 2);
  ASSERT_NE(Pane.WorkEffectRunning(), nullptr);
  EXPECT_TRUE(Pane.WorkEffectRunning()->Active);
  EXPECT_EQ(Pane.WorkEffect, "DustyJob");
  // Panes without a job run nothing.
  EXPECT_EQ(PaneControl(2, 3).WorkEffectRunning(), nullptr);

  const int Step = Input->FrameMs();
  ASSERT_GT(Step, 0);
  const TSource* Loop = Form.Sounds->Loop(wsDemolition);
  ASSERT_NE(Loop, nullptr);
  EXPECT_EQ(Form.Sounds->Volumes[wsDemolition], Step);
  EXPECT_TRUE(Loop->Playing);
  Frames(1000 / Step + 1);
  EXPECT_EQ(Form.Sounds->Volumes[wsDemolition], 1000);
  EXPECT_FLOAT_EQ(Loop->Volume, 1.0f);
  // The other kinds stay silent.
  EXPECT_EQ(Form.Sounds->Volumes[wsBuilding], 0);
  EXPECT_FALSE(Form.Sounds->Loop(wsBuilding)->Playing);

  M.Paused = true;
  Frame();
  ASSERT_NE(Pane.WorkEffectRunning(), nullptr);
  EXPECT_FALSE(Pane.WorkEffectRunning()->Active);
  EXPECT_EQ(Form.Sounds->Volumes[wsDemolition], 1000 - Step);
  EXPECT_TRUE(Loop->Playing);
  // The job keeps its ring.
  EXPECT_TRUE(Pane.RingSprite()->Visible());
  Frames(1000 / Step);
  EXPECT_EQ(Form.Sounds->Volumes[wsDemolition], 0);
  EXPECT_FLOAT_EQ(Loop->Volume, 0.0f);
  EXPECT_FALSE(Loop->Playing);
  EXPECT_FALSE(Pane.WorkEffectRunning()->Active);

  M.Paused = false;
  Frame();
  EXPECT_TRUE(Pane.WorkEffectRunning()->Active);
  EXPECT_EQ(Form.Sounds->Volumes[wsDemolition], Step);
  EXPECT_TRUE(Loop->Playing);
}

TEST_F(MissionPanesTest, PanesThatAreNotLiveNeitherRunDustNorTakeClicks) {
  TMission& M = StartMission();
  StartLongJob(*M.GetPane(2, 2), akDemolishToDebris1);
  ShowTown(false);
  const TGuiControlPane& Pane = PaneControl(2, 2);
  ASSERT_NE(Pane.WorkEffectRunning(), nullptr);
  EXPECT_FALSE(Pane.WorkEffectRunning()->Active);
  PointAt(0, 0);
  ClickMouse();
  EXPECT_EQ(M.Selected, nullptr);
}

TEST_F(MissionPanesTest, AFinishingJobPlaysItsSoundAndEffectOnce) {
  TMission& M = StartMission();
  TTownForm& Form = ShowTown();
  (void)Form;
  ClearSounds();
  TPane& Pane = *M.GetPane(1, 3);
  StartLongJob(Pane, akDemolishToDebris1);
  Pane.WorkNeeded = 1.0e-4f;  // done in the next update
  Frame();
  EXPECT_EQ(Pane.Action, akNone);
  Frames(10);
  const TGuiControlPane& Control = PaneControl(1, 3);
  EXPECT_EQ(Sounds(&Control), std::vector<std::string>{"Demolish"});
  EXPECT_EQ(SpawnedBy(&Control), 1);
  // The job's dust ended with it.
  EXPECT_EQ(Control.WorkEffectRunning(), nullptr);
  for (int Row = 0; Row < 5; ++Row)
    for (int Column = 0; Column < 5; ++Column)
      if (Row != 1 || Column != 3) {
        EXPECT_EQ(SpawnedBy(&PaneControl(Row, Column)), 0);
      }
}

TEST_F(MissionPanesTest, HappinessReadsSignedWithItsGlyphAndOnlyOnAnIdleUndamagedPane) {
  TMission& M = StartMission();
  TTownForm& Form = ShowTown();
  Form.Ticking = false;  // the mission would recompute the happiness
  TPane& Pane = *M.GetPane(3, 1);
  const TGuiControlPane& Control = PaneControl(3, 1);
  struct Case {
    int Happiness;
    bool Working, Damaged;
    std::string Shown;
  };
  const Case Cases[] = {
      {3, false, false, "+3\x09"},   {-2, false, false, "-2\x0A"},   {0, false, false, ""},
      {12, false, false, "+12\x09"}, {-15, false, false, "-15\x0A"}, {3, true, false, ""},
      {3, false, true, ""},          {-2, false, true, ""},
  };
  for (const Case& C : Cases) {
    Pane.Happiness = C.Happiness;
    Pane.Damaged = C.Damaged;
    if (C.Working)
      StartLongJob(Pane, akDemolishToDebris1);
    else
      Pane.Action = akNone;
    Frame();
    ASSERT_NE(Control.HappinessText(), nullptr);
    EXPECT_EQ(Control.HappinessText()->Text(), C.Shown) << C.Happiness;
    EXPECT_EQ(GlyphCodes(*Control.HappinessText()), C.Shown) << C.Happiness;
    EXPECT_EQ(Control.DamageSprite()->Visible(), C.Damaged && !C.Working);
    EXPECT_EQ(Control.FaceSprite()->Visible(), C.Working);
  }
}

TEST_F(MissionPanesTest, TheDamageSignWobblesWithThePhase) {
  TMission& M = StartMission();
  TTownForm& Form = ShowTown();
  Form.Ticking = false;
  TPane& Pane = *M.GetPane(0, 0);
  Pane.Damaged = true;
  struct Case {
    float Phase, Scale, Angle;
  };
  const Case Cases[] = {
      {0.0f, 1.0f, 5.0f},    {0.2f, 1.125f, -2.5f}, {0.4f, 1.25f, -10.0f},
      {0.7f, 1.125f, -2.5f}, {1.0f, 1.0f, 5.0f},
  };
  for (const Case& C : Cases) {
    Pane.DamagePhase = C.Phase;
    Frame();
    const TSprite* Sign = PaneControl(0, 0).DamageSprite();
    EXPECT_NEAR(Sign->Scale(), C.Scale, 1e-4f) << C.Phase;
    EXPECT_NEAR(Sign->Angle(), C.Angle, 1e-3f) << C.Phase;
  }
}

TEST_F(MissionPanesTest, ThePictureFrameIsVariantTimesFourPlusLook) {
  TMission& M = StartMission();
  TTownForm& Form = ShowTown();
  Form.Ticking = false;
  TPane& Pane = *M.GetPane(4, 4);
  const TGuiControlPane& Control = PaneControl(4, 4);
  struct Case {
    int Variant, Look, Frame;
  };
  const Case Cases[] = {{0, 0, 0}, {0, 3, 3}, {1, 0, 4}, {1, 2, 6}, {2, 1, 9}, {3, 3, 15}};
  for (const Case& C : Cases) {
    Pane.Variant = C.Variant;
    Pane.Look = C.Look;
    Frame();
    EXPECT_EQ(Control.PictureFrame, C.Frame) << C.Variant << ", " << C.Look;
    EXPECT_EQ(Control.PictureSprite()->Segment(), C.Frame) << C.Variant << ", " << C.Look;
    EXPECT_EQ(Control.Texture, Pane.GetTextureName());
  }
}

TEST_F(MissionPanesTest, ARunningJobShowsItsFaceIconAndRing) {
  TMission& M = StartMission();
  TTownForm& Form = ShowTown();
  Form.Ticking = false;
  TPane& Pane = *M.GetPane(2, 0);
  StartLongJob(Pane, akClearForest);
  Pane.WorkNeeded = 4.0f;
  Pane.WorkDone = 1.0f;
  Frame();
  const TGuiControlPane& Control = PaneControl(2, 0);
  const TVector Place = Control.GetScreenPosition();
  EXPECT_EQ(Control.FaceSprite()->Position().Y, Place.Y - 15.0f);
  EXPECT_EQ(Control.IconSprite()->Segment(), ActionInfo[akClearForest].Icon);
  EXPECT_EQ(Control.RingSprite()->Segment(), 63 - 16);  // a quarter done
  EXPECT_TRUE(Control.RingSprite()->FlipX());
  EXPECT_EQ(Control.RingSprite()->Color() >> 24, 102u);
  EXPECT_TRUE(Control.OverlaySprite()->Visible());
  Pane.WorkDone = 4.0f;
  Frame();
  EXPECT_EQ(Control.RingSprite()->Segment(), 0);
}

TEST_F(MissionPanesTest, WithoutAMissionNothingIsShownAndClicksDoNothing) {
  ASSERT_EQ(Mission(), nullptr);
  TTownForm& Form = ShowTown();
  Frame();
  EXPECT_EQ(Form.Map->Texture, "Blank");
  EXPECT_FALSE(Form.Selector->Visible);
  for (int Row = 0; Row < 5; ++Row)
    for (int Column = 0; Column < 5; ++Column) {
      const TGuiControlPane& Pane = PaneControl(Row, Column);
      EXPECT_EQ(Pane.Texture, "");
      EXPECT_FALSE(Pane.FaceSprite()->Visible());
      EXPECT_FALSE(Pane.DamageSprite()->Visible());
      EXPECT_EQ(Pane.HappinessText()->Text(), "");
      EXPECT_EQ(Pane.MarksText()->Text(), "");
      EXPECT_EQ(Pane.WorkEffectRunning(), nullptr);
    }
  for (int Kind = 1; Kind < WorkSoundCount; ++Kind)
    EXPECT_EQ(Form.Sounds->Volumes[static_cast<std::size_t>(Kind)], 0);
  ClearSounds();
  PointAt(0, 0);
  ClickMouse();
  EXPECT_TRUE(Sounds(&PaneControl(2, 2)).empty());
}

TEST_F(MissionPanesTest, AMissionReplacedBetweenFramesIsReadAfresh) {
  TMission& First = StartMission();
  StartLongJob(*First.GetPane(2, 2), akDemolishToDebris1);
  First.Selected = First.GetPane(2, 2);
  TTownForm& Form = ShowTown();
  Frames(30);
  ASSERT_NE(PaneControl(2, 2).WorkEffectRunning(), nullptr);
  ASSERT_TRUE(Form.Selector->Visible);
  ASSERT_GT(Form.Sounds->Volumes[wsDemolition], 0);

  // The old mission is freed here; no control may still point into it.
  Players->Current().NewCampaignMission();
  TMission& Second = *Mission();
  Frame();
  EXPECT_EQ(Second.Selected, nullptr);
  EXPECT_FALSE(Form.Selector->Visible);
  EXPECT_EQ(PaneControl(2, 2).WorkEffectRunning(), nullptr);
  EXPECT_EQ(PaneControl(2, 2).Action, akNone);
  EXPECT_EQ(Form.Map->Texture, Second.MapName);
  PointAt(0, 0);
  ClickMouse();
  EXPECT_EQ(Second.Selected, Second.GetPane(2, 2));

  // And with the mission gone altogether the loops fade out.
  Frames(5);
  Players->Current().ActiveMission = nullptr;
  Frames(1000 / Input->FrameMs() + 1);
  EXPECT_EQ(Form.Sounds->Volumes[wsDemolition], 0);
  EXPECT_EQ(Form.Map->Texture, "Blank");
}

TEST_F(MissionPanesTest, HidingTheFormStopsTheDustAndGivesTheLoopsBack) {
  TMission& M = StartMission();
  StartLongJob(*M.GetPane(2, 2), akDemolishToDebris1);
  TTownForm& Form = ShowTown();
  ASSERT_NE(PaneControl(2, 2).WorkEffectRunning(), nullptr);
  const int SourcesShown = Audio->Sources().Count();
  Form.Hide();
  EXPECT_EQ(PaneControl(2, 2).WorkEffectRunning(), nullptr);
  EXPECT_EQ(PaneControl(2, 2).PictureSprite(), nullptr);
  EXPECT_EQ(Form.Sounds->Loop(wsDemolition), nullptr);
  EXPECT_EQ(Audio->Sources().Count(), SourcesShown - (WorkSoundCount - 1));
  // An update while hidden starts nothing.
  Form.Update();
  EXPECT_EQ(PaneControl(2, 2).WorkEffectRunning(), nullptr);
  Form.Show();
  Form.Update();
  EXPECT_NE(PaneControl(2, 2).WorkEffectRunning(), nullptr);
  EXPECT_EQ(Form.Sounds->Volumes[wsDemolition], Input->FrameMs());
}

}  // namespace
