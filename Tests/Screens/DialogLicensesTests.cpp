// DialogLicensesTests.cpp -- the licences dialog over the mission screen of a scratch profile on
// the Null platform: its controls in order, a licence bought through its icon, the tooltip of the
// licence under the pointer, the Close button under the tutorial's rules (blocked while a stage
// waits for a licence, moving the tutorial on when a stage waits for it), the second scenario's
// tutorial through the shop with clicks, and no mission or a mission replaced while it is open.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Dialogs/LicensesDialog.h"
#include "EngineGui.h"
#include "EngineRenderer.h"
#include "Forms/MissionForm.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Widgets/Buttons.h"
#include "Widgets/Icons.h"
#include "Widgets/Pictures.h"
#include "Widgets/StageBubbles.h"

namespace {

using Platform::TKey;
using TStrings = std::vector<std::string>;

// A campaign scenario without a tutorial whose shop sells licences 8, 13 and 14 at the start.
constexpr int kShopScenario = 7;
constexpr int kCheapLicence = 8;
constexpr int kGuildLicence = 13;
constexpr int kLastLicence = 18;
// The second scenario's tutorial: stage 6 waits for the shop's icon on the mission screen, 7 for
// "License1" in the shop (which the screen opens by itself), 8 for the shop's "Close".
constexpr int kTutorialScenario = 2;
constexpr int kStageShopIcon = 6;
constexpr int kStageLicence = 7;
constexpr int kStageClose = 8;
// Frames that surely cover a dialog's fade (0.3 s) or a stage's fade (0.4 s) at 60 a second.
constexpr int kFadeFrames = 30;

// What a control is, most derived first.
std::string KindOf(TGuiControl& Control) {
  if (dynamic_cast<TGuiControlLicenseIcon*>(&Control)) return "Licence";
  if (dynamic_cast<TGuiControlButtonBump*>(&Control)) return "Bump";
  if (dynamic_cast<TGuiControlPicture*>(&Control)) return "Picture";
  if (dynamic_cast<TGuiControlLabel*>(&Control)) return "Label";
  if (dynamic_cast<TGuiControlRecommendedArrow*>(&Control)) return "Arrow";
  if (dynamic_cast<TGuiControlStage*>(&Control)) return "Stage";
  return "?";
}

class DialogLicensesTest : public TGuiTest {
 protected:
  TGuiDialogLicenses* Dialog = nullptr;
  TGuiFormMission* Screen = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    StringTable[sidLabelOwned] = "Owned";
    StringTable[sidLabelLocked] = "Locked";
    StringTable[LicenseInfo[kCheapLicence].NameText] = "Theatre";
    StringTable[LicenseInfo[kGuildLicence].NameText] = "Roofers";
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "t");
    Dialog = Gui->AddDialog(std::make_unique<TGuiDialogLicenses>());
    Screen = Gui->AddForm(std::make_unique<TGuiFormMission>());
  }
  void TearDown() override {
    Gui.reset();
    Players.reset();
    ClearStringTable();
    SavedPause = false;
    TGuiTest::TearDown();
  }

  TPlayer& Player() { return Players->Current(); }
  TMission& Mission() { return *Player().ActiveMission; }

  // A new campaign mission of Scenario, its start message confirmed, at tutorial stage Stage.
  void NewCampaign(int Scenario, int Stage = NoStage) {
    Player().SelectScenario(Scenario);
    Player().NewCampaignMission();
    Mission().StartShown = true;
    for (int Step = 0; Step < 100 && Mission().Stage != Stage; ++Step)
      Mission().NextStage();
    ASSERT_EQ(Mission().Stage, Stage);
  }
  // The mission screen shown and taking input (or under the dialog it opened).
  void OpenScreen() {
    Gui->ShowForm("Mission");
    Frame();
  }
  // The shop opened over the screen, faded in, its tutorial driver settled.
  void OpenShop() {
    Gui->ShowDialog("Licenses");
    Frames(2 * kFadeFrames);
    ASSERT_EQ(Gui->ActiveForm(), Dialog);
  }

  TGuiControlLicenseIcon& Icon(int Id) {
    return *static_cast<TGuiControlLicenseIcon*>(
        Dialog->FindControl("License" + std::to_string(Id)));
  }
  TGuiControl& Close() { return *Dialog->FindControl("Close"); }
  TGuiControl& Info() { return *Dialog->FindControl("Info"); }
  TGuiControlRecommendedArrow& Arrow() {
    for (TContainerItem* Item = Dialog->Controls.First(); Item; Item = Item->Next())
      if (auto* Found = dynamic_cast<TGuiControlRecommendedArrow*>(Item)) return *Found;
    throw std::logic_error("no arrow");
  }

  // Points at the control, lets it see the pointer, then clicks.
  void ClickOn(const TGuiControl& Control) {
    PointAt(Control);
    Frame();
    ClickMouse();
  }
};

// ---- Layout -------------------------------------------------------------------------------------

struct TExpected {
  std::string Kind;
  std::string Name;
  float Left, Top, Width, Height;
  int Z;
  int CaptionId = 0;
};

std::vector<TExpected> ExpectedLayout() {
  std::vector<TExpected> Out = {
      {"Picture", "", 0, -112, 1280, 1024, -2000},
      {"Picture", "", 280, 144, 720, 512, -1000},
      {"Label", "", 320, 166, 640, 30, 0, sidLabelBlueprints},
  };
  auto Row = [&](int First, int Last, float Left, float Top) {
    for (int Id = First; Id <= Last; ++Id)
      Out.push_back({"Licence", "License" + std::to_string(Id),
                     Left + 80.0f * static_cast<float>(Id - First), Top, 60, 60, 0});
  };
  Row(1, 4, 490, 206);
  Row(5, 12, 330, 286);
  Out.push_back({"Label", "", 320, 356, 640, 30, 0, sidLabelLicenses});
  Row(13, 18, 410, 396);
  Out.push_back({"Label", "Info", 320, 474, 640, 90, 0});
  Out.push_back({"Bump", "Close", 540, 572, 200, 60, 0, sidButtonClose});
  Out.push_back({"Arrow", "", 0, 0, 64, 64, 1000});
  Out.push_back({"Stage", "Stage", 0, 0, 1280, 800, 0});
  return Out;
}

TEST_F(DialogLicensesTest, AddsItsControlsInOrderWithNamesBoxesAndDepths) {
  const std::vector<TExpected> Expected = ExpectedLayout();
  ASSERT_EQ(Dialog->Controls.Count(), static_cast<int>(Expected.size()));
  int Index = 0;
  for (TContainerItem* Item = Dialog->Controls.First(); Item; Item = Item->Next(), ++Index) {
    auto& Control = static_cast<TGuiControl&>(*Item);
    const TExpected& Want = Expected[static_cast<std::size_t>(Index)];
    SCOPED_TRACE(std::to_string(Index) + " " + Want.Name);
    EXPECT_EQ(KindOf(Control), Want.Kind);
    EXPECT_EQ(Control.Name, Want.Name);
    EXPECT_EQ(Control.Position.X, Want.Left - 640 + Want.Width / 2);
    EXPECT_EQ(Control.Position.Y, Want.Top - 400 + Want.Height / 2);
    EXPECT_EQ(Control.Size.X, Want.Width);
    EXPECT_EQ(Control.Size.Y, Want.Height);
    EXPECT_EQ(Control.Z, Want.Z);
    EXPECT_EQ(Control.CaptionId, Want.CaptionId);
  }
  EXPECT_EQ(Dialog->Name, "Licenses");
  EXPECT_EQ(Dialog->ShowTime, 0.3f);
  EXPECT_EQ(Dialog->HideTime, 0.3f);
  EXPECT_EQ(Dialog->EscapeControl, &Close());
  EXPECT_EQ(Dialog->EnterControl, nullptr);
  auto& Veil = static_cast<TGuiControl&>(*Dialog->Controls.First());
  EXPECT_EQ(Veil.Texture, "Blank");
  EXPECT_EQ(Veil.Alpha, 0.5f);
  EXPECT_EQ(static_cast<TGuiControl&>(*Veil.Next()).Texture, "Dialog72");
  for (TContainerItem* Item = Dialog->Controls.First(); Item; Item = Item->Next())
    if (auto* Label = dynamic_cast<TGuiControlLabel*>(Item)) {
      EXPECT_EQ(Label->TextAlignment, 4);
      EXPECT_EQ(Label->TextZoom, 0.9375f);
      EXPECT_EQ(Label->TextColor, 0xFFFFFFu);
    }
}

// ---- Buying -------------------------------------------------------------------------------------

TEST_F(DialogLicensesTest, AClickOnALicenceForSaleBuysItAndMarksItOwned) {
  NewCampaign(kShopScenario);
  OpenScreen();
  OpenShop();
  TGuiControlLicenseIcon& Licence = Icon(kCheapLicence);
  ASSERT_EQ(Licence.State, lsForSale);
  ASSERT_TRUE(Licence.Enabled);
  EXPECT_FALSE(Licence.BadgeSprite()->Visible());
  const std::int32_t Money = Mission().Money;
  const std::int32_t Price = LicenseInfo[kCheapLicence].Price;
  ASSERT_GE(Money, Price);
  ClearSounds();

  ClickOn(Licence);
  EXPECT_TRUE(Mission().OwnsLicense(kCheapLicence));
  EXPECT_EQ(Mission().Money, Money - Price);
  EXPECT_EQ(Sounds(&Licence), (TStrings{"Focus", "Click", "Message"}));
  Frame();
  EXPECT_EQ(Licence.State, lsOwned);
  EXPECT_FALSE(Licence.Enabled);
  EXPECT_TRUE(Licence.BadgeSprite()->Visible());
  EXPECT_EQ(Licence.BadgeSprite()->Segment(), TGuiControlLicenseIcon::OwnedBadge);
  // The shop stays open for more, and an owned licence is not sold twice.
  EXPECT_EQ(Gui->ActiveForm(), Dialog);
  ClickMouse();
  EXPECT_EQ(Mission().Money, Money - Price);
}

TEST_F(DialogLicensesTest, ALicenceTooDearOrNotForSaleCannotBeBought) {
  NewCampaign(kShopScenario);
  OpenScreen();
  OpenShop();
  Mission().Money = LicenseInfo[kGuildLicence].Price - 1;
  // The last licence neither owned nor sold here.
  Mission().OwnedLicenses &= ~(1u << kLastLicence);
  Mission().LicensesOnSale &= ~(1u << kLastLicence);
  Frame();
  struct TCase {
    int Id;
    std::int32_t State;
  } Cases[] = {{kGuildLicence, lsTooDear}, {kLastLicence, lsLocked}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Id);
    TGuiControlLicenseIcon& Licence = Icon(Case.Id);
    EXPECT_EQ(Licence.State, Case.State);
    EXPECT_FALSE(Licence.Enabled);
    const std::int32_t Money = Mission().Money;
    ClickOn(Licence);
    EXPECT_FALSE(Mission().OwnsLicense(Case.Id));
    EXPECT_EQ(Mission().Money, Money);
  }
}

// ---- The tooltip --------------------------------------------------------------------------------

TEST_F(DialogLicensesTest, InfoNamesTheLicenceUnderThePointer) {
  NewCampaign(kShopScenario);
  OpenScreen();
  OpenShop();
  EXPECT_EQ(Info().GetCaption(), "");

  PointAt(Icon(kCheapLicence));
  Frame();
  EXPECT_EQ(Mission().HoverLicense, kCheapLicence);
  EXPECT_EQ(Info().GetCaption().rfind("Theatre\r", 0), 0u) << Info().GetCaption();
  EXPECT_EQ(Info().GetCaption(), Mission().GetLicenseText());

  PointAt(Icon(kGuildLicence));
  Frame();
  EXPECT_EQ(Info().GetCaption().rfind("Roofers\r", 0), 0u) << Info().GetCaption();

  // Bought under the pointer: the next frame says so.
  PointAt(Icon(kCheapLicence));
  Frame();
  ClickMouse();
  EXPECT_EQ(Info().GetCaption(), "Theatre\rOwned");

  PointOutside();
  Frame();
  EXPECT_EQ(Mission().HoverLicense, HoverNone);
  EXPECT_EQ(Info().GetCaption(), "");
}

// ---- Close and the tutorial ---------------------------------------------------------------------

TEST_F(DialogLicensesTest, CloseIsIgnoredWhileAStageWaitsForALicence) {
  NewCampaign(kTutorialScenario, kStageLicence);
  // The screen opens the shop by itself while the stage asks for it.
  OpenScreen();
  ASSERT_EQ(Gui->Dialog(), Dialog);
  Frames(2 * kFadeFrames);
  ASSERT_EQ(Gui->ActiveForm(), Dialog);
  EXPECT_EQ(Dialog->Recommended, &Icon(1));
  EXPECT_TRUE(Arrow().Shown);

  ClickOn(Close());
  Tap(TKey::Escape);
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), Dialog);
  EXPECT_TRUE(Dialog->Visible);
  EXPECT_EQ(Gui->ActiveForm(), Dialog);
  EXPECT_EQ(Mission().Stage, kStageLicence);
}

TEST_F(DialogLicensesTest, CloseClosesAndMovesOnOnlyAStageThatWaitsForIt) {
  struct TCase {
    const char* Name;
    int Scenario;
    int Stage;
    bool ByEscape;
    int StageAfter;
  } Cases[] = {
      {"stage waits for Close, clicked", kTutorialScenario, kStageClose, false, kStageClose + 1},
      {"stage waits for Close, Escape", kTutorialScenario, kStageClose, true, kStageClose + 1},
      {"no tutorial, clicked", kShopScenario, NoStage, false, NoStage},
      {"no tutorial, Escape", kShopScenario, NoStage, true, NoStage},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    NewCampaign(Case.Scenario, Case.Stage);
    OpenScreen();
    OpenShop();
    EXPECT_EQ(Dialog->Recommended, Case.Stage == NoStage ? nullptr : &Close());
    if (Case.ByEscape) {
      Tap(TKey::Escape);
    } else {
      ClickOn(Close());
    }
    EXPECT_EQ(Mission().Stage, Case.StageAfter);
    Frames(kFadeFrames);
    EXPECT_EQ(Gui->Dialog(), nullptr);
    EXPECT_EQ(Gui->ActiveForm(), Screen);
    PointOutside();
    Gui->CloseForm();
  }
}

// The second scenario's tutorial as the player goes through it: the screen's shop icon, the
// licence the stage asks for, then Close, each a click.
TEST_F(DialogLicensesTest, TheSecondScenarioGoesThroughTheShopWithClicks) {
  NewCampaign(kTutorialScenario, kStageShopIcon);
  OpenScreen();
  Frames(kFadeFrames);
  ASSERT_EQ(Screen->Recommended, Screen->FindControl("Action19"));
  ClickOn(*Screen->FindControl("Action19"));
  EXPECT_EQ(Mission().Stage, kStageLicence);
  ASSERT_EQ(Gui->Dialog(), Dialog);
  Frames(2 * kFadeFrames);
  ASSERT_EQ(Gui->ActiveForm(), Dialog);
  ASSERT_EQ(Dialog->Recommended, &Icon(1));
  // The arrow stands above left of the licence and bobs towards it.
  const TVector Target = Icon(1).Position;
  EXPECT_TRUE(Arrow().Shown);
  EXPECT_LE(Arrow().Position.X, Target.X - 30);
  EXPECT_GE(Arrow().Position.X, Target.X - 40);
  EXPECT_LE(Arrow().Position.Y, Target.Y - 30);

  // Another licence for sale does not sell while the stage waits for the first.
  Mission().LicensesOnSale |= 1u << 2;
  Frame();
  ASSERT_TRUE(Icon(2).Enabled);
  ClickOn(Icon(2));
  EXPECT_FALSE(Mission().OwnsLicense(2));

  ClickOn(Icon(1));
  EXPECT_TRUE(Mission().OwnsLicense(1));
  EXPECT_EQ(Mission().Stage, kStageClose);
  // While the licence's stage fades out Close stays blocked.
  ClickOn(Close());
  EXPECT_EQ(Gui->ActiveForm(), Dialog);
  EXPECT_EQ(Mission().Stage, kStageClose);
  EXPECT_FALSE(Arrow().Shown);

  Frames(2 * kFadeFrames);
  ASSERT_EQ(Dialog->Recommended, &Close());
  EXPECT_TRUE(Arrow().Shown);
  ClickOn(Close());
  EXPECT_EQ(Mission().Stage, kStageClose + 1);
  Frames(2 * kFadeFrames);
  // Back on the screen, which does not open the shop again and shows the next message.
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), Screen);
  EXPECT_EQ(Screen->Recommended, Screen->FindControl("StageContinue"));
}

// ---- No mission, and missions replaced under the shop -------------------------------------------

TEST_F(DialogLicensesTest, WithoutAMissionTheShopIsEmptyAndCloses) {
  OpenScreen();
  OpenShop();
  for (int Id = 1; Id <= TGuiDialogLicenses::LicenceCount; ++Id)
    EXPECT_FALSE(Icon(Id).Shown) << Id;
  PointAt(Icon(1));
  Frame();
  ClickMouse();
  EXPECT_EQ(Info().GetCaption(), "");
  EXPECT_EQ(Dialog->Recommended, nullptr);
  EXPECT_FALSE(Arrow().Shown);
  ClickOn(Close());
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
}

TEST_F(DialogLicensesTest, AMissionTakenAwayWhileTheShopIsOpenLeavesItEmpty) {
  NewCampaign(kShopScenario);
  OpenScreen();
  OpenShop();
  PointAt(Icon(kCheapLicence));
  Frame();
  ASSERT_NE(Info().GetCaption(), "");
  Player().ActiveMission = nullptr;
  Frame();
  EXPECT_EQ(Info().GetCaption(), "");
  EXPECT_FALSE(Icon(kCheapLicence).Shown);
  ClickMouse();
  ClickOn(Close());
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
}

TEST_F(DialogLicensesTest, AMissionReplacedAsCloseIsClickedKeepsItsOwnStage) {
  NewCampaign(kTutorialScenario, kStageClose);
  OpenScreen();
  OpenShop();
  ASSERT_EQ(Dialog->Recommended, &Close());
  PointAt(Close());
  Frame();
  Hold(TKey::MouseLeft);
  Frame();
  // Between the press and the release another mission comes, before its tutorial has begun.
  NewCampaign(1);
  Hold(TKey::MouseLeft, false);
  Frame();
  EXPECT_EQ(Mission().Scenario, 1);
  EXPECT_EQ(Mission().Stage, NoStage);
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
}

}  // namespace
