// MissionIconsTests.cpp -- the action bar's slots and the licence icons over a campaign mission of
// a scratch profile: their places and round hit test, the jobs and orders a click gives, greyed
// icons that stay silent, the order counts, the pause icon, the hover reported to the mission,
// the restart question, the licence states and badges, and no mission at all.
#include <memory>
#include <string>
#include <vector>

#include "EngineGui.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Widgets/Buttons.h"
#include "Widgets/Icons.h"

namespace {

using TStrings = std::vector<std::string>;

// Fixture for every test here: each test gets a fresh profile file in the scratch home, playing a
// new campaign mission of scenario 1, with the form shown and the restart and exit questions given
// known texts.
class MissionIconsTest : public TGuiTest {
 protected:
  TGuiForm* Screen = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    // The restart test compares the dialog request's text with this entry, so the two strings must
    // match.
    StringTable[sidQueryRestart] = "Restart?";
    StringTable[sidQueryExit] = "Leave?";
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.dat", "t");
    // The scenario is chosen before the mission is made; the restart test checks that the mission
    // still reports scenario 1 afterwards.
    Players->Current().SelectScenario(1);
    Players->Current().NewCampaignMission();
    // Add puts every control on this form, so it must be set before any test adds a slot.
    Screen = &ShowForm();
  }
  void TearDown() override {
    // Teardown undoes the setup in reverse order: the profiles go first, then the strings, then
    // the base fixture.
    Players.reset();
    ClearStringTable();
    TGuiTest::TearDown();
  }

  // ActiveMission is dereferenced without a check, so this is only valid while a mission exists;
  // the no-mission test clears it and then stops calling this.
  TMission& Mission() { return *Players->Current().ActiveMission; }

  template <class T, class... TArgs>
  T& Add(TArgs&&... Args) {
    // The form keeps the control, and the returned reference lives as long as the form does.
    T& Control = *Screen->AddControl(std::make_unique<T>(std::forward<TArgs>(Args)...));
    // The form is already shown when a test adds a control, so each new control is brought up
    // here.
    Control.ShowIfVisible();
    return Control;
  }
  // Every slot here uses the same 10 that the places test gives its reference box.
  TGuiControlActionIcon& Slot(int Number) { return Add<TGuiControlActionIcon>(Number, 10); }

  // Points at the icon, lets it see the pointer, then clicks.
  void ClickOn(const TGuiControl& Icon) {
    PointAt(Icon);
    // The frame between pointing and clicking lets the icon notice the pointer, which is why
    // recorded sounds begin with "Focus" before "Click".
    Frame();
    ClickMouse();
  }

  // The first pane and slot whose action can start now; false when there is none.
  bool FindStartable(int& Row, int& Column, int& Action) {
    // The search runs row by row, then column by column, then slot by slot, and stops at the first
    // match with Row, Column and Action left at that match. GetPane's result is used without a
    // null check.
    for (Row = 0; Row < 5; ++Row)
      for (Column = 0; Column < 5; ++Column)
        for (Action = 0; Action < SlotCount; ++Action) {
          const TPane* Pane = Mission().GetPane(Row, Column);
          // Hidden actions are skipped because a hidden slot is never shown and so cannot be
          // clicked.
          if (!Pane->IsActionHidden(Action) && Pane->CanStartAction(Action)) return true;
        }
    return false;
  }
};

// Full alpha is ORed onto the colour, so 0x6699FF becomes 0xFF6699FF, the form in which sprite
// colours are compared.
TColor Opaque(TColor Rgb) {
  return 0xFF000000 | Rgb;
}

// ---- Places and hit test ------------------------------------------------------------------------

TEST_F(MissionIconsTest, SlotsSitAtTheirPlacesWithTheirNames) {
  struct TCase {
    int Slot;
    float Left, Top;
  } Cases[] = {{0, 875, 605}, {5, 1200, 440}, {6, 940, 635},  {11, 1070, 635}, {14, 1200, 635},
               {15, 50, 720}, {16, 350, 720}, {17, 650, 720}, {18, 950, 720},  {19, 345, 605},
               {20, 20, 440}, {21, 85, 475},  {22, 150, 505}, {23, 215, 540},  {24, 280, 570}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Slot);
    // Each icon is checked against a plain 60 by 60 control at the listed top-left corner, so the
    // icon must place itself exactly as a generic control would.
    const TGuiControlActionIcon Icon(Case.Slot, 10);
    const TGuiControl Box("Box", 10, Case.Left, Case.Top, 60, 60);
    EXPECT_EQ(Icon.Name, "Action" + std::to_string(Case.Slot));
    EXPECT_EQ(Icon.Position.X, Box.Position.X);
    EXPECT_EQ(Icon.Position.Y, Box.Position.Y);
    EXPECT_EQ(Icon.Size.X, 60.0f);
    EXPECT_EQ(Icon.Size.Y, 60.0f);
    EXPECT_EQ(Icon.Texture, "Buttons");
    // A count of -1 is the same "nothing pending" value that the order gauges show without a ring.
    EXPECT_EQ(Icon.Count, -1);
  }
}

TEST_F(MissionIconsTest, HitTestIsTheDiscInsideTheBox) {
  const TGuiControlActionIcon Icon(19, 10);
  // C serves as the disc's centre: offsets of 30 along one axis still hit, so the radius is 30.
  const TVector C = Icon.GetScreenPosition();
  struct TCase {
    float Dx, Dy;
    bool Hit;
  } Cases[] = {{0, 0, true},    {30, 0, true},   {0, -30, true},   {21, 21, true},
               {22, 22, false}, {29, 29, false}, {-29, 29, false}, {31, 0, false}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.Dx) + ", " + std::to_string(Case.Dy));
    EXPECT_EQ(Icon.HitTest({C.X + Case.Dx, C.Y + Case.Dy}), Case.Hit);
  }
  const TGuiControlLicenseIcon Licence(3, 0, 490, 206);
  const TVector L = Licence.GetScreenPosition();
  // The licence icon uses the same disc: (21, -21) is inside it and (29, -29), about 41 from the
  // centre, is outside.
  EXPECT_TRUE(Licence.HitTest({L.X + 21, L.Y - 21}));
  EXPECT_FALSE(Licence.HitTest({L.X + 29, L.Y - 29}));
}

// ---- Pane actions -------------------------------------------------------------------------------

TEST_F(MissionIconsTest, ClickStartsTheJobOnTheSelectedPaneButACornerMisses) {
  int Row = 0, Column = 0, Action = 0;
  // The test stops here if no pane of the new mission has an action that can start.
  ASSERT_TRUE(FindStartable(Row, Column, Action));
  Mission().SelectPane(Row, Column);
  TGuiControlActionIcon& Icon = Slot(Action);
  Frame();
  ASSERT_TRUE(Icon.Shown);
  ASSERT_TRUE(Icon.Enabled);
  // An enabled slot shows the selected pane's own picture with no offset; the greyed test shows
  // the +72 variant.
  EXPECT_EQ(Icon.IconSprite()->Segment(), Mission().Selected->GetActionIcon(Action));

  // The corner of the box lies outside the disc: nothing is hit, nothing starts.
  const TVector C = Icon.GetScreenPosition();
  // (29, 29) lies inside the 60 by 60 box but about 41 from the centre, outside the disc.
  PointAt(C.X + 29, C.Y + 29);
  Frame();
  ClickMouse();
  EXPECT_EQ(Mission().Selected->Action, akNone);
  // Not even "Focus" plays, because the pointer never entered the disc.
  EXPECT_EQ(Sounds(&Icon), TStrings{});

  ClickOn(Icon);
  EXPECT_NE(Mission().Selected->Action, akNone);
  EXPECT_EQ(Sounds(&Icon), (TStrings{"Focus", "Click"}));
}

TEST_F(MissionIconsTest, PaneSlotsAreHiddenWithoutASelection) {
  std::vector<TGuiControlActionIcon*> Icons;
  for (int S = 0; S < SlotCount; ++S)
    Icons.push_back(&Slot(S));
  // Row and column -1 clear the selection, and every pane slot disappears with it.
  Mission().SelectPane(-1, -1);
  Frame();
  for (const TGuiControlActionIcon* Icon : Icons)
    EXPECT_FALSE(Icon->Shown) << Icon->Name;

  int Row = 0, Column = 0, Action = 0;
  ASSERT_TRUE(FindStartable(Row, Column, Action));
  Mission().SelectPane(Row, Column);
  Frame();
  for (int S = 0; S < SlotCount; ++S)
    EXPECT_EQ(Icons[S]->Shown, !Mission().Selected->IsActionHidden(S)) << S;
}

// ---- Greyed icons -------------------------------------------------------------------------------

TEST_F(MissionIconsTest, GreyedIconsAreDrawnGreyDoNothingAndStaySilent) {
  int Row = 0, Column = 0, Action = 0;
  ASSERT_TRUE(FindStartable(Row, Column, Action));
  Mission().SelectPane(Row, Column);
  // Nothing can be paid and nobody is free.
  Mission().Money = 0;
  // With no money and no free workers, the pane's action and all three order slots (16 to 18) turn
  // greyed.
  Mission().FreeWorkers = 0;
  struct TCase {
    int Slot;
    int Icon;
  } Cases[] = {{Action, -1}, {16, 9}, {17, 10}, {18, 11}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Slot);
    TGuiControlActionIcon& Icon = Slot(Case.Slot);
    Frame();
    ASSERT_TRUE(Icon.Shown);
    ASSERT_FALSE(Icon.Enabled);
    const int Picture = Case.Icon >= 0 ? Case.Icon : Mission().Selected->GetActionIcon(Action);
    // A greyed picture is the normal segment plus 72, so the wood order's 9 becomes 81.
    EXPECT_EQ(Icon.IconSprite()->Segment(), Picture + 72);
    EXPECT_EQ(Icon.FaceSprite()->Color(), Opaque(ButtonGreyTint));
    // Greyed pictures are drawn at half alpha (0x7F) beneath a grey face.
    EXPECT_EQ(Icon.IconSprite()->Color() >> 24, 0x7Fu);

    ClickOn(Icon);
    EXPECT_EQ(Sounds(&Icon), TStrings{});
    EXPECT_EQ(Mission().Selected->Action, akNone);
    // -1 means nothing ordered or in training, so these values show that the greyed click changed
    // nothing.
    EXPECT_EQ(Mission().WoodOrders, -1);
    EXPECT_EQ(Mission().StoneOrders, -1);
    EXPECT_EQ(Mission().Trainees, -1);
    // The pointer is moved away with a frame, so the next slot starts without a hover carried over
    // from this one.
    PointOutside();
    Frame();
  }
}

// Slot 15 is never enabled, yet it keeps a white face, picture 8 and a visible ring; a count of 0
// shows no number.
TEST_F(MissionIconsTest, IncomeGaugeIsFullColourButNeverClicks) {
  TGuiControlActionIcon& Icon = Slot(15);
  Frame();
  EXPECT_FALSE(Icon.Enabled);
  EXPECT_EQ(Icon.Count, 0);
  EXPECT_EQ(Icon.FaceSprite()->Color(), Opaque(0xFFFFFF));
  EXPECT_EQ(Icon.IconSprite()->Segment(), 8);
  EXPECT_TRUE(Icon.GaugeSprite()->Visible());
  EXPECT_EQ(Icon.CountText()->Text(), "");
  ClickOn(Icon);
  EXPECT_EQ(Sounds(&Icon), TStrings{});
}

// ---- Orders -------------------------------------------------------------------------------------

TEST_F(MissionIconsTest, OrderingWoodTwiceCountsTwoOrders) {
  // Enough money to keep the wood order enabled for both clicks.
  Mission().Money = 100000;
  TGuiControlActionIcon& Icon = Slot(16);
  Frame();
  EXPECT_FALSE(Icon.GaugeSprite()->Visible());
  ClickOn(Icon);
  EXPECT_EQ(Mission().WoodOrders, 0);
  EXPECT_TRUE(Icon.GaugeSprite()->Visible());
  EXPECT_EQ(Icon.CountText()->Text(), "");  // one under way: the ring alone
  // The pointer still rests on the icon, so the second click plays only "Click" and no new
  // "Focus".
  ClickMouse();
  EXPECT_EQ(Mission().WoodOrders, 1);
  // The number shown is the pending count plus one: WoodOrders 1 reads "2".
  EXPECT_EQ(Icon.CountText()->Text(), "2");
  EXPECT_EQ(Sounds(&Icon), (TStrings{"Focus", "Click", "Click"}));
}

TEST_F(MissionIconsTest, OrderGaugesFollowCountAndProgress) {
  TGuiControlActionIcon& Wood = Slot(16);
  TGuiControlActionIcon& Stone = Slot(17);
  TGuiControlActionIcon& Workers = Slot(18);
  struct TCase {
    int Pending;
    bool Ring;
    const char* Text;
  } Cases[] = {{-1, false, ""}, {0, true, ""}, {1, true, "2"}, {2, true, "3"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Pending);
    Mission().WoodOrders = Mission().StoneOrders = Mission().Trainees = Case.Pending;
    Frame();
    for (const TGuiControlActionIcon* Icon : {&Wood, &Stone, &Workers}) {
      EXPECT_EQ(Icon->Count, Case.Pending) << Icon->Name;
      EXPECT_EQ(Icon->GaugeSprite()->Visible(), Case.Ring) << Icon->Name;
      EXPECT_EQ(Icon->CountText()->Text(), Case.Text) << Icon->Name;
    }
  }
  // The ring fills as the delivery proceeds: segment 63 empty, 0 full.
  Mission().WoodOrders = 0;
  // Refresh is called directly, without a frame, so only the progress decides the segment; halfway
  // lands on 31, between 63 and 0.
  Wood.SetProgress(0.0f);
  Wood.Refresh();
  EXPECT_EQ(Wood.GaugeSprite()->Segment(), 63);
  Wood.SetProgress(1.0f);
  Wood.Refresh();
  EXPECT_EQ(Wood.GaugeSprite()->Segment(), 0);
  Wood.SetProgress(0.5f);
  Wood.Refresh();
  EXPECT_EQ(Wood.GaugeSprite()->Segment(), 31);
}

// ---- Pause, hover and questions -----------------------------------------------------------------

TEST_F(MissionIconsTest, PauseIconTogglesPausedAndSwitchesItsPicture) {
  TGuiControlActionIcon& Icon = Slot(20);
  Frame();
  // Picture 2 shows while the mission runs and picture 1 while it is paused.
  EXPECT_EQ(Icon.IconSprite()->Segment(), 2);
  ClickOn(Icon);
  EXPECT_TRUE(Mission().Paused);
  EXPECT_EQ(Icon.IconSprite()->Segment(), 1);
  ClickMouse();
  EXPECT_FALSE(Mission().Paused);
  EXPECT_EQ(Icon.IconSprite()->Segment(), 2);
  // The pause key clicks the form's pause control.
  Screen->PauseControl = &Icon;
  Tap(Platform::TKey::Pause);
  EXPECT_TRUE(Mission().Paused);
}

TEST_F(MissionIconsTest, HoverIsReportedToTheMissionAndClearedOnLeaving) {
  TGuiControlActionIcon& Licenses = Slot(19);
  TGuiControlActionIcon& Wood = Slot(16);
  // With no money the wood slot is greyed: it still reports the hover (16) but plays no "Focus".
  Mission().Money = 0;  // the wood order is greyed: hovered, yet silent
  Frame();
  PointAt(Licenses);
  Frame();
  EXPECT_EQ(Mission().HoverAction, 19);
  EXPECT_EQ(Sounds(&Licenses), TStrings{"Focus"});
  PointAt(Wood);
  Frame();
  EXPECT_EQ(Mission().HoverAction, 16);
  EXPECT_EQ(Sounds(&Wood), TStrings{});
  PointOutside();
  Frame();
  EXPECT_EQ(Mission().HoverAction, HoverNone);
}

TEST_F(MissionIconsTest, RestartAsksFirstAndSetsTheMissionUpAgain) {
  TGuiControlActionIcon& Icon = Slot(21);
  const std::int32_t StartMoney = Mission().Money;
  Mission().Money = StartMoney + 12345;
  ClickOn(Icon);
  // The click only posts a question, with the icon as sender; the mission is unchanged until
  // RunDialogRequest answers it.
  EXPECT_EQ(Gui->DialogRequest().Text, "Restart?");
  EXPECT_EQ(Gui->DialogRequest().Sender, &Icon);
  EXPECT_EQ(Mission().Money, StartMoney + 12345);  // only asked so far
  ASSERT_TRUE(Gui->RunDialogRequest());
  // After the restart the extra money is gone, so the mission was set up again from the start.
  EXPECT_EQ(Mission().Money, StartMoney);
  EXPECT_EQ(Mission().Scenario, 1);
}

TEST_F(MissionIconsTest, ATutorialStagePointingElsewhereLeavesOnlyTheScreenCommands) {
  Mission().Money = 100000;
  TGuiControlActionIcon& Wood = Slot(16);
  TGuiControlActionIcon& Pause = Slot(20);
  Slot(19);
  // With Action19 recommended, the wood icon still focuses and clicks but orders nothing, while
  // pause still works.
  Screen->SetRecommended("Action19", 0);
  ClickOn(Wood);
  EXPECT_EQ(Mission().WoodOrders, -1);
  EXPECT_EQ(Sounds(&Wood), (TStrings{"Focus", "Click"}));
  ClickOn(Pause);
  EXPECT_TRUE(Mission().Paused);
}

TEST_F(MissionIconsTest, WithoutAMissionIconsHideAndIgnoreClicks) {
  TGuiControlActionIcon& Icon = Slot(20);
  TGuiControlLicenseIcon& Licence = Add<TGuiControlLicenseIcon>(3, 0, 490, 206);
  Frame();
  ASSERT_TRUE(Icon.Shown);
  ASSERT_TRUE(Licence.Shown);
  // Once the mission is gone, the next frame hides both icons, and direct Click calls play no
  // sound at all.
  Players->Current().ActiveMission = nullptr;
  Frame();
  EXPECT_FALSE(Icon.Shown);
  EXPECT_FALSE(Licence.Shown);
  Icon.Click();
  Licence.Click();
  EXPECT_EQ(Sounds(), TStrings{});
}

// ---- Licences -----------------------------------------------------------------------------------

TEST_F(MissionIconsTest, LicenceStatesGiveTintPictureAndBadge) {
  constexpr int Id = lcService1;
  TGuiControlLicenseIcon& Icon = Add<TGuiControlLicenseIcon>(Id, 0, 490, 206);
  EXPECT_EQ(Icon.Name, "License5");
  // Each licence has its own tint: 0x6699FF here, 0x33FF66 for id 13.
  EXPECT_EQ(Icon.Color, 0x6699FFu);
  EXPECT_EQ(TGuiControlLicenseIcon(13, 0, 0, 0).Color, 0x33FF66u);
  const std::int32_t Price = LicenseInfo[Id].Price;
  struct TCase {
    const char* Name;
    bool Owned, OnSale;
    std::int32_t Money;
    int State;
    TColor Tint;
    int Picture;
    // Owned and for-sale licences show their tinted picture at Id + 44, while locked and too-dear
    // ones are grey at Id + 116. Only owned (43) and locked (44) licences carry a badge.
    int Badge;  // -1: hidden
  } Cases[] = {
      {"owned", true, true, Price, lsOwned, 0x6699FF, Id + 44, 43},
      {"locked", false, false, Price, lsLocked, ButtonGreyTint, Id + 116, 44},
      {"too dear", false, true, Price - 1, lsTooDear, ButtonGreyTint, Id + 116, -1},
      {"for sale", false, true, Price, lsForSale, 0x6699FF, Id + 44, -1},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Bit 0 is set in every case; the tested licence's bit is added only when it is owned.
    Mission().OwnedLicenses = Case.Owned ? 1u | 1u << Id : 1u;
    Mission().LicensesOnSale = Case.OnSale ? 1u << Id : 0u;
    // One unit below the price is enough to turn a licence on sale into "too dear".
    Mission().Money = Case.Money;
    Frame();
    EXPECT_EQ(Icon.State, Case.State);
    EXPECT_EQ(Icon.Enabled, Case.State == lsForSale);
    EXPECT_EQ(Icon.FaceSprite()->Color(), Opaque(Case.Tint));
    EXPECT_EQ(Icon.IconSprite()->Segment(), Case.Picture);
    EXPECT_EQ(Icon.BadgeSprite()->Visible(), Case.Badge >= 0);
    if (Case.Badge >= 0) {
      EXPECT_EQ(Icon.BadgeSprite()->Segment(), Case.Badge);
      const TVector C = Icon.GetScreenPosition();
      // The badge sits 20 right of the icon's centre and 17 above it.
      EXPECT_EQ(Icon.BadgeSprite()->Position().X, C.X + 20);
      EXPECT_EQ(Icon.BadgeSprite()->Position().Y, C.Y - 17);
    }
  }
}

TEST_F(MissionIconsTest, OnlyALicenceForSaleIsBoughtAndHoverIsReported) {
  constexpr int Id = lcExtra1;
  TGuiControlLicenseIcon& Icon = Add<TGuiControlLicenseIcon>(Id, 0, 490, 206);
  const std::int32_t Price = LicenseInfo[Id].Price;
  Mission().OwnedLicenses = 1u;
  Mission().LicensesOnSale = 1u << Id;
  // One below the price: the click still reports the hover but buys nothing and plays no sound.
  Mission().Money = Price - 1;
  Frame();
  ClickOn(Icon);
  EXPECT_EQ(Mission().HoverLicense, Id);
  EXPECT_FALSE(Mission().OwnsLicense(Id));
  EXPECT_EQ(Sounds(&Icon), TStrings{});

  Mission().Money = Price;
  Frame();
  // The pointer still rests on the icon; at exactly the price, buying spends the money down to 0
  // and plays "Click" then "Message".
  ClickMouse();
  EXPECT_TRUE(Mission().OwnsLicense(Id));
  EXPECT_EQ(Mission().Money, 0);
  EXPECT_EQ(Sounds(&Icon), (TStrings{"Click", "Message"}));
  EXPECT_EQ(Icon.State, lsOwned);
  // An owned licence is no longer enabled, so it cannot be bought twice.
  EXPECT_FALSE(Icon.Enabled);
  PointOutside();
  Frame();
  EXPECT_EQ(Mission().HoverLicense, HoverNone);
}

}  // namespace
