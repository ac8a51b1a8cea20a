// ScreensScreenshotTests.cpp -- the screens' controls drawn for real (Support/ScreensShotSupport.h:
// the generated data set, the English texts, the OpenGL device offscreen), each frame compared
// with its reference picture. The help dialog over the menu's picture, a form of every button
// kind in its normal, pointed-at, held and disabled looks, and the mission screen over the first
// and the last campaign scenario with jobs running and a pane selected.
//
// CALVORA_UPDATE_SCREENSHOTS=1 rewrites the reference pictures instead of comparing with them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs/HelpDialog.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "ScreensShotSupport.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

// The window and its services with the forms a test adds itself.
class ScreensScreenshotTest : public TScreenshotTest {
 protected:
  // A form of that name with a picture behind its controls, over the screen and Margin beyond
  // each edge.
  TGuiForm& AddForm(const std::string& Name, const std::string& Picture, float Margin = 0) {
    TGuiForm& Form = *Gui->AddForm(std::make_unique<TGuiForm>(Name));
    Form.AddControl(std::make_unique<TGuiControlPicture>(
        "", -1000, -Margin, -Margin, 1280 + 2 * Margin, 800 + 2 * Margin, Picture, 0));
    return Form;
  }
};

// The help dialog over the menu, on its first page of the mission's rules: the veil darkens the
// menu, the title and the body sit inside the panel, the counter reads "Page 1/9", the left
// arrow is grey, the right one and Close are red.
TEST_F(ScreensScreenshotTest, TheHelpDialogOverTheMenuMatchesItsReference) {
  AddForm("Menu", "FormMenu");
  Gui->AddDialog(std::make_unique<TGuiDialogHelp>());
  std::vector<std::string> Rules;
  for (int Id = sidHelpRules1; Id <= sidHelpRules9; ++Id)
    Rules.push_back(StringTable[Id]);
  TGuiDialogHelp::SetPages(Rules);
  Gui->ShowForm("Menu");
  Gui->ShowDialog("Help");
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  TGuiForm& Help = *Gui->Dialog();
  EXPECT_EQ(static_cast<TGuiControl*>(Help.FindControl("Caption"))->GetCaption(),
            "Goals and Prizes");
  EXPECT_EQ(Help.FindControl("Pages")->GetCaption(), "Page 1/9");
  const auto Look = [&] { return "; the frame: " + Keep(Frame, "HelpDialog.png"); };
  // Every text is in its box: lit pixels in the boxes of the title, the body and the counter.
  EXPECT_GT(LitPixels(Frame, 320, 115, 640, 40), 200) << "title" << Look();
  EXPECT_GT(LitPixels(Frame, 320, 165, 640, 450), 2000) << "body" << Look();
  EXPECT_GT(LitPixels(Frame, 760, 625, 200, 60), 100) << "counter" << Look();
  // Outside the panel, only the veiled menu: no white text.
  EXPECT_EQ(LitPixels(Frame, 0, 0, 300, 800), 0) << "left of the panel" << Look();
  CompareOrUpdate(Frame, "HelpDialog.png");
}

// One row per kind (a link, the bump styles 0 to 3, the radio styles 0 to 2), one column per
// look: normal, under the pointer, held (for a radio button: selected and under the pointer),
// and disabled.
TEST_F(ScreensScreenshotTest, EveryButtonKindInEveryLookMatchesItsReference) {
  // The panel's frame and its top rule lie beyond the screen, so that no button covers them.
  TGuiForm& Form = AddForm("Buttons", "Dialog68", 120);
  const TClickHandler None;
  struct TRow {
    float Height;
    std::function<TGuiControlButton*(const std::string& Name, float Left, float Top)> Make;
  };
  const auto Bump = [&](TBumpStyle Style, int Caption) {
    return [&, Style, Caption](const std::string& Name, float Left, float Top) {
      return Form.AddControl(
          std::make_unique<TGuiControlButtonBump>(Name, 0, Left, Top, None, Caption, Style));
    };
  };
  const auto Radio = [&](TBumpSelStyle Style, int Caption) {
    return [&, Style, Caption](const std::string& Name, float Left, float Top) {
      return Form.AddControl(std::make_unique<TGuiControlButtonBumpSel>(Name, 0, Left, Top, None,
                                                                        Caption, Name, Style));
    };
  };
  const TRow Rows[] = {
      {40,
       [&](const std::string& Name, float Left, float Top) {
         return Form.AddControl(std::make_unique<TGuiControlButtonLink>(
             Name, 0, Left, Top, 300, 40, None, sidWrongProfile, TLinkStyle::Centred));
       }},
      {60, Bump(TBumpStyle::Wide, sidButtonNewScenario)},
      {60, Bump(TBumpStyle::Narrow, sidButtonClose)},
      {60, Bump(TBumpStyle::NarrowOrange, sidButtonOptions)},
      {60, Bump(TBumpStyle::Square, 0)},
      {60, Radio(TBumpSelStyle::WideOrange, sidButtonEasy)},
      {60, Radio(TBumpSelStyle::Wide, sidButtonNormal)},
      {60, Radio(TBumpSelStyle::Narrow, sidButtonHard)},
  };
  float Top = 30;
  int RowNumber = 0;
  for (const TRow& Row : Rows) {
    for (int Look = 0; Look < 4; ++Look) {
      const std::string Name = std::to_string(RowNumber) + "." + std::to_string(Look);
      TGuiControlButton& Button = *Row.Make(Name, 20 + 315.0f * static_cast<float>(Look), Top);
      if (Button.Size.X == 60) Button.SetCaption(Look % 2 ? "\x02" : "\x01");
      switch (Look) {
        case 1:
          Button.MouseEnter();
          break;
        case 2:
          Button.MouseEnter();
          Button.MouseDown();
          break;
        case 3:
          Button.SetEnabled(false);
          break;
        default:
          break;
      }
    }
    Top += Row.Height + 35;
    ++RowNumber;
  }
  Gui->ShowForm("Buttons");
  const TFrame Frame = Draw();
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  const auto Look = [&] { return "; the frame: " + Keep(Frame, "ButtonLooks.png"); };
  // The wide bump button is red on the left of its caption, grey when disabled.
  const std::uint8_t* Red = Frame.At(20 + 30, 105 + 30);
  EXPECT_GT(Red[0], Red[1] + 60) << "a red face" << Look();
  const std::uint8_t* Grey = Frame.At(20 + 3 * 315 + 30, 105 + 30);
  EXPECT_NEAR(Grey[0], Grey[2], 12) << "a grey face" << Look();
  EXPECT_GT(Grey[0], 90) << "a grey face" << Look();
  CompareOrUpdate(Frame, "ButtonLooks.png");
}

// The game's screens over a scratch profile, with the current profile's campaign mission shown on
// the mission screen.
class MissionScreenshotTest : public TGameScreenshotTest {
 protected:
  // The scenario's campaign mission, its start message confirmed and its stocks filled, a job
  // started on every pane that can take one (the first slot whose action can start), the pane at
  // Row, Column selected and Seconds of play on the mission screen; then the frame.
  TFrame Play(int Scenario, float Seconds, int Row, int Column) {
    TMission& Mission = NewCampaignMission(Scenario);
    for (int Fill = 0; Fill < 3; ++Fill)
      Mission.DebugCommand(dcFillStocks);
    for (int R = 0; R < 5; ++R)
      for (int C = 0; C < 5; ++C) {
        TPane& Pane = *Mission.GetPane(R, C);
        for (int Slot = 0; Slot < SlotCount; ++Slot)
          if (!Pane.IsActionHidden(Slot) && Pane.CanStartAction(Slot)) {
            Pane.StartAction(Slot);
            break;
          }
      }
    Mission.SelectPane(Row, Column);
    ShowMissionScreen(Seconds);
    return Draw();
  }

  int Jobs() const {
    int Count = 0;
    for (const auto& Pane : Players->Current().ActiveMission->Panes)
      Count += Pane->Action != akNone;
    return Count;
  }
};

// The first scenario (the tutorial's) after three seconds with its jobs and the centre pane
// selected.
TEST_F(MissionScreenshotTest, TheFirstScenarioAtPlayMatchesItsReference) {
  const TFrame Frame = Play(1, 3, 2, 2);
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  EXPECT_GT(Jobs(), 0);
  CompareOrUpdate(Frame, "MissionScenario1.png");
}

// The last campaign scenario after five seconds with jobs on every pane that can take one and a
// pane selected.
TEST_F(MissionScreenshotTest, TheLastScenarioAtPlayMatchesItsReference) {
  const TFrame Frame = Play(24, 5, 1, 3);
  EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
  EXPECT_GT(Jobs(), 0);
  CompareOrUpdate(Frame, "MissionScenario24.png");
}

}  // namespace
