// ButtonsTests.cpp -- the button every clickable control derives from, driven frame by frame on
// the Null platform: push buttons pressed, released, left and disabled, radio groups selected on
// the press, shortcut keys, the click event and its handler, and the standard sounds.
#include <memory>
#include <string>
#include <vector>

#include "EngineAudio.h"
#include "EngineGuiButtons.h"
#include "GuiTestSupport.h"

namespace {

using Platform::TKey;
using TStrings = std::vector<std::string>;

// A button as the screens' kinds make it: the sounds on entering and pressing, no visuals.
class TSoundingButton : public TGuiControlButton {
 public:
  using TGuiControlButton::TGuiControlButton;
  void MouseEnter() override {
    TGuiControlButton::MouseEnter();
    FocusSound();
  }
  void MouseDown() override {
    PressSound();
    TGuiControlButton::MouseDown();
  }
  void Refresh() override { ++Refreshes; }
  int Refreshes = 0;
};

class ButtonsTest : public TGuiTest {
 protected:
  TStrings Clicks;  // "Name:Kind" of every click event, in order

  TClickHandler Recorder() {
    return [this](TGuiControl& Sender, TClickKind Kind) {
      Clicks.push_back(Sender.Name + ":" + std::to_string(static_cast<int>(Kind)));
    };
  }
  // A 100 x 40 button centred on (X, Y) of the design space.
  TSoundingButton& AddButton(TGuiForm& Form, const std::string& Name, float X, float Y,
                             const std::string& Group = "", int Z = 0) {
    return *Form.AddControl(std::make_unique<TSoundingButton>(Name, Z, X + 640 - 50, Y + 400 - 20,
                                                              100, 40, Recorder(), Group));
  }
};

TEST_F(ButtonsTest, APushButtonIsDownWhileHeldAndClicksOnTheRelease) {
  TGuiForm& Main = ShowForm();
  TSoundingButton& Ok = AddButton(Main, "Ok", 0, 0);
  Main.Show();
  EXPECT_TRUE(Ok.Interactive);
  EXPECT_TRUE(Ok.Enabled);
  EXPECT_TRUE(Ok.IsPush());
  PointAt(Ok);
  Frame();
  EXPECT_TRUE(Ok.Hot);
  EXPECT_EQ(Sounds(&Ok), TStrings{"Focus"});
  Hold(TKey::MouseLeft);
  Frame();
  EXPECT_TRUE(Ok.Down);
  EXPECT_EQ(Sounds(&Ok), (TStrings{"Focus", "Click"})) << "the press clicks, not the release";
  EXPECT_EQ(Clicks, TStrings{});
  Frames(3);  // held
  EXPECT_TRUE(Ok.Down);
  Hold(TKey::MouseLeft, false);
  Frame();
  EXPECT_FALSE(Ok.Down);
  EXPECT_EQ(Clicks, TStrings{"Ok:2"});
  EXPECT_EQ(Sounds(&Ok), (TStrings{"Focus", "Click"}));
}

TEST_F(ButtonsTest, LeavingWhileHeldLiftsAPushButtonWithoutAClick) {
  TGuiForm& Main = ShowForm();
  TSoundingButton& Ok = AddButton(Main, "Ok", 0, 0);
  Main.Show();
  PointAt(Ok);
  Frame();
  Hold(TKey::MouseLeft);
  Frame();
  PointAt(300, 300);
  Frame();
  EXPECT_FALSE(Ok.Down);
  EXPECT_FALSE(Ok.Hot);
  Hold(TKey::MouseLeft, false);
  Frame();
  EXPECT_EQ(Clicks, TStrings{});
}

// Disabled: pressed and released over it, nothing fires and nothing sounds; it is still the hot
// control, so the button below it (lower Z) does not react either.
TEST_F(ButtonsTest, ADisabledPushButtonIsSilentFiresNothingAndStillCoversTheOneBelow) {
  TGuiForm& Main = ShowForm();
  TSoundingButton& Below = AddButton(Main, "Below", 0, 0, "", -1);
  TSoundingButton& Off = AddButton(Main, "Off", 0, 0);
  Main.Show();
  Off.SetEnabled(false);
  PointAt(Off);
  Frame();
  EXPECT_EQ(Gui->HotControl(), &Off);
  ClickMouse();
  EXPECT_EQ(Clicks, TStrings{});
  EXPECT_EQ(Sounds(), TStrings{});
  EXPECT_FALSE(Below.Hot);
  // Enabled again, the same click fires.
  Off.SetEnabled(true);
  ClickMouse();
  EXPECT_EQ(Clicks, TStrings{"Off:2"});
  EXPECT_EQ(Sounds(), TStrings{"Click"});
}

TEST_F(ButtonsTest, AGroupButtonIsSelectedOnThePressAndStaysSo) {
  TGuiForm& Main = ShowForm();
  TSoundingButton& Slow = AddButton(Main, "Slow", -200, 0, "Speed");
  TSoundingButton& Fast = AddButton(Main, "Fast", 0, 0, "Speed");
  TSoundingButton& Other = AddButton(Main, "Other", 200, 0, "Volume");
  Main.Show();
  Main.SelectInGroup("Slow", "Speed");
  Other.SetDown(true);
  EXPECT_TRUE(Slow.Down);

  PointAt(Fast);
  Frame();
  Hold(TKey::MouseLeft);
  Frame();
  EXPECT_TRUE(Fast.Down);
  EXPECT_FALSE(Slow.Down);
  EXPECT_TRUE(Other.Down) << "another group is left alone";
  EXPECT_EQ(Clicks, TStrings{"Fast:1"});
  EXPECT_EQ(Sounds(&Fast), (TStrings{"Focus", "Switch"}));
  Hold(TKey::MouseLeft, false);
  Frame();
  EXPECT_EQ(Clicks, TStrings{"Fast:1"}) << "no click on the release";
  PointOutside();
  Frame();
  EXPECT_TRUE(Fast.Down) << "leaving keeps the selection";
}

TEST_F(ButtonsTest, PressingTheSelectedRadioButtonAgainIsSilentAndFiresNothing) {
  TGuiForm& Main = ShowForm();
  TSoundingButton& Fast = AddButton(Main, "Fast", 0, 0, "Speed");
  Main.Show();
  PointAt(Fast);
  ClickMouse();
  ASSERT_TRUE(Fast.Down);
  ClearSounds();
  Clicks.clear();
  ClickMouse();
  ClickMouse();
  EXPECT_TRUE(Fast.Down);
  EXPECT_EQ(Clicks, TStrings{});
  EXPECT_EQ(Sounds(), TStrings{});
}

// A shortcut clicks without pressing: a push button fires at once and never goes down; a group
// button, which acts on the press only, does nothing.
TEST_F(ButtonsTest, AShortcutClicksAPushButtonWithoutAPressAndLeavesAGroupButtonAlone) {
  struct TCase {
    const char* Group;
    TStrings Expected;
  };
  for (const TCase& Case : {TCase{"", {"Key:2"}}, TCase{"Speed", {}}}) {
    SCOPED_TRACE(Case.Group);
    Clicks.clear();
    TGuiForm& Main = ShowForm(std::string("Form") + Case.Group);
    TSoundingButton& Key = AddButton(Main, "Key", 0, 0, Case.Group);
    Main.EnterControl = &Key;
    Main.Show();
    Frame();
    const int Refreshes = Key.Refreshes;
    Hold(TKey::Enter);
    Frame();
    EXPECT_EQ(Clicks, Case.Expected);
    EXPECT_FALSE(Key.Down);
    EXPECT_EQ(Key.Refreshes, Refreshes) << "nothing to draw: no press animation";
    Hold(TKey::Enter, false);
    Frame();
    EXPECT_EQ(Sounds(), TStrings{});
  }
}

TEST_F(ButtonsTest, SettersInvalidateOnlyOnAChange) {
  TGuiForm& Main = ShowForm();
  TSoundingButton& Ok = AddButton(Main, "Ok", 0, 0);
  Main.Show();
  Frame();
  struct TStep {
    const char* What;
    void (*Set)(TGuiControlButton&);
    bool Dirty;
  };
  const TStep Steps[] = {
      {"down", [](TGuiControlButton& B) { B.SetDown(true); }, true},
      {"down again", [](TGuiControlButton& B) { B.SetDown(true); }, false},
      {"disabled", [](TGuiControlButton& B) { B.SetEnabled(false); }, true},
      {"disabled again", [](TGuiControlButton& B) { B.SetEnabled(false); }, false},
      {"up", [](TGuiControlButton& B) { B.SetDown(false); }, true},
  };
  for (const TStep& Step : Steps) {
    Ok.Dirty = false;
    Step.Set(Ok);
    EXPECT_EQ(Ok.Dirty, Step.Dirty) << Step.What;
  }
}

TEST_F(ButtonsTest, TheFormFindsButtonsAndNothingElse) {
  TGuiForm& Main = ShowForm();
  TSoundingButton& Ok = AddButton(Main, "Ok", 0, 0);
  Main.AddControl(std::make_unique<TGuiControl>("Plain", 0, 0, 0, 10, 10));
  EXPECT_EQ(Main.FindButton("Ok"), &Ok);
  EXPECT_EQ(Main.FindButton("Plain"), nullptr);
  EXPECT_EQ(Main.FindButton("None"), nullptr);
}

// The handler may replace itself or free its own button; the button touches nothing after it.
TEST_F(ButtonsTest, AHandlerMayReplaceItselfOrFreeItsButton) {
  TGuiForm& Main = ShowForm();
  TSoundingButton& Swap = AddButton(Main, "Swap", -200, 0);
  TSoundingButton& Gone = AddButton(Main, "Gone", 200, 0, "Group");
  Main.Show();
  int Replaced = 0;
  const std::string Padding(64, 'x');  // a capture too large to be kept inside std::function
  Swap.OnClick = [&, Padding](TGuiControl& Sender, TClickKind) {
    static_cast<TGuiControlButton&>(Sender).OnClick = [&](TGuiControl&, TClickKind) { ++Replaced; };
    Clicks.push_back(Padding.substr(0, 1));
  };
  Gone.OnClick = [&, Padding](TGuiControl& Sender, TClickKind) {
    Sender.Remove();
    Clicks.push_back(Padding.substr(0, 2));
  };
  PointAt(-200, 0);
  ClickMouse();
  ClickMouse();
  EXPECT_EQ(Replaced, 1);
  PointAt(200, 0);
  ClickMouse();
  EXPECT_EQ(Clicks, (TStrings{"x", "xx"}));
  EXPECT_EQ(Main.FindControl("Gone"), nullptr);
  EXPECT_EQ(Gui->HotControl(), nullptr);
}

TEST_F(ButtonsTest, ButtonsWorkWithoutAnAudioServiceOrAForm) {
  TGuiForm& Main = ShowForm();
  TSoundingButton& Ok = AddButton(Main, "Ok", 0, 0);
  Main.Show();
  Audio.reset();
  PointAt(Ok);
  ClickMouse();
  EXPECT_EQ(Clicks, TStrings{"Ok:2"});

  TSoundingButton Loose("Loose", 0, 0, 0, 10, 10, Recorder(), "Group");
  Loose.MouseEnter();
  Loose.MouseDown();
  EXPECT_TRUE(Loose.Down);
  EXPECT_EQ(Clicks, (TStrings{"Ok:2", "Loose:1"}));
}

}  // namespace
