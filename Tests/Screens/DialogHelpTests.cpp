// DialogHelpTests.cpp -- the help dialog on the Null platform: its controls, the pages split from
// their texts, turning pages with the arrows, the counter, closing, and which page it opens on.
#include <memory>
#include <string>
#include <vector>

#include "Dialogs/HelpDialog.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

using Platform::TKey;
using TStrings = std::vector<std::string>;

TEST(HelpTexts, TheTitleIsTheFirstLineAndTheBodyStartsAtItsFirstVisibleCharacter) {
  const struct {
    const char* Text;
    const char* Title;
    const char* Body;
  } Cases[] = {
      {"Goals\r\nEach scenario\rhas goals.", "Goals", "Each scenario\rhas goals."},
      {"Goals\rEach", "Goals", "Each"},
      {"Goals\r \t\x01\r\n  Each", "Goals", "Each"},
      {"No title at all", "", "No title at all"},
      {"\rBody only", "", "Body only"},
      {"Title only\r", "Title only", ""},
      {"Title\r\r\n", "Title", ""},
      {"", "", ""},
      {"Money\r\xA3 100", "Money", "\xA3 100"},  // a letter above 127 is no control character
  };
  for (const auto& Case : Cases) {
    const THelpPage Page = SplitHelpText(Case.Text);
    EXPECT_EQ(Page.Title, Case.Title) << Case.Text;
    EXPECT_EQ(Page.Body, Case.Body) << Case.Text;
  }
}

class DialogHelpTest : public TGuiTest {
 protected:
  TGuiForm* Main = nullptr;
  TGuiDialogHelp* Help = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    StringTable[sidButtonClose] = "Close";
    StringTable[sidLabelPage] = "Page";
    Help = Gui->AddDialog(std::make_unique<TGuiDialogHelp>());
    Main = &ShowForm();
  }
  void TearDown() override {
    TGuiDialogHelp::SetPages({});
    ClearStringTable();
    TGuiTest::TearDown();
  }

  // Opens the dialog and waits until it takes input.
  void Open() {
    Gui->ShowDialog("Help");
    Frames(20);
    ASSERT_TRUE(Help->Ready);
  }
  // Clicks and waits until the dialog has closed.
  void CloseAndWait() {
    PointAt(*Control("Close"));
    ClickMouse();
    Frames(20);
    ASSERT_EQ(Gui->Dialog(), nullptr);
  }
  TGuiControl* Control(const std::string& Name) { return Help->FindControl(Name); }
  TGuiControlButtonBump& Button(const std::string& Name) {
    return dynamic_cast<TGuiControlButtonBump&>(*Help->FindControl(Name));
  }
  std::string Shown(const std::string& Name) {
    const auto* Label = dynamic_cast<TGuiControlLabel*>(Control(Name));
    return Label && Label->CaptionText() ? Label->CaptionText()->Text() : "(hidden)";
  }
  void Press(const std::string& Name) {
    PointAt(*Control(Name));
    ClickMouse();
  }
  static std::vector<std::string> Texts(int Count) {
    std::vector<std::string> All;
    for (int I = 1; I <= Count; ++I)
      All.push_back("Title " + std::to_string(I) + "\r\nBody " + std::to_string(I));
    return All;
  }
};

TEST_F(DialogHelpTest, TheDialogHoldsItsControlsInOrderWithTheirBoundsAndLooks) {
  EXPECT_EQ(Help->Name, "Help");
  EXPECT_EQ(Help->ShowTime, 0.3f);
  EXPECT_EQ(Help->HideTime, 0.3f);
  const struct {
    const char* Name;
    float Left, Top, Width, Height;
    int Z;
    const char* Texture;
  } Rows[] = {
      {"", 0, -112, 1280, 1024, -2000, "Blank"},    {"", 300, 90, 680, 620, -1000, "Dialog68"},
      {"Caption", 320, 115, 640, 40, 0, ""},        {"Content", 320, 165, 640, 450, 0, ""},
      {"Pages", 760, 625, 200, 60, 0, ""},          {"PrevPage", 330, 625, 60, 60, 0, "Buttons"},
      {"NextPage", 410, 625, 60, 60, 0, "Buttons"}, {"Close", 540, 625, 200, 60, 0, "Buttons"},
  };
  ASSERT_EQ(Help->Controls.Count(), 8);
  const TContainerItem* Item = Help->Controls.First();
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    const auto& Shown = static_cast<const TGuiControl&>(*Item);
    EXPECT_EQ(Shown.Name, Row.Name);
    EXPECT_EQ(Shown.Position.X, Row.Left - 640 + Row.Width / 2);
    EXPECT_EQ(Shown.Position.Y, Row.Top - 400 + Row.Height / 2);
    EXPECT_EQ(Shown.Size.X, Row.Width);
    EXPECT_EQ(Shown.Size.Y, Row.Height);
    EXPECT_EQ(Shown.Z, Row.Z);
    EXPECT_EQ(Shown.Texture, Row.Texture);
    Item = Item->Next();
  }
  EXPECT_EQ(static_cast<TGuiControl*>(Help->Controls.First())->Alpha, 0.5f);
  const struct {
    const char* Name;
    float Zoom;
    int Alignment;
  } Labels[] = {{"Caption", 1.25f, 4}, {"Content", 0.78125f, 1}, {"Pages", 0.9375f, 4}};
  for (const auto& Row : Labels) {
    const auto& Label = dynamic_cast<TGuiControlLabel&>(*Control(Row.Name));
    EXPECT_EQ(Label.TextZoom, Row.Zoom) << Row.Name;
    EXPECT_EQ(Label.TextAlignment, Row.Alignment) << Row.Name;
    EXPECT_EQ(Label.TextColor, 0xFFFFFFu) << Row.Name;
  }
  EXPECT_EQ(Button("PrevPage").Caption, "\x01");
  EXPECT_EQ(Button("NextPage").Caption, "\x02");
  EXPECT_EQ(Button("Close").CaptionId, sidButtonClose);
  EXPECT_EQ(Help->EscapeControl, Control("Close"));
  EXPECT_EQ(Help->EnterControl, Control("Close"));
}

// A text whose title line ends with CR LF: the title alone above, the body without the line feed.
TEST_F(DialogHelpTest, OnePageShowsItsTitleAndBodyAndNeitherCounterNorArrows) {
  TGuiDialogHelp::SetPages({"Goals and Prizes\r\nEach scenario has goals.\rReach them."});
  Open();
  EXPECT_EQ(Shown("Caption"), "Goals and Prizes");
  EXPECT_EQ(Shown("Content"), "Each scenario has goals.\rReach them.");
  for (const char* Hidden : {"Pages", "PrevPage", "NextPage"}) {
    EXPECT_FALSE(Control(Hidden)->Visible) << Hidden;
    EXPECT_FALSE(Control(Hidden)->Shown) << Hidden;
  }
  EXPECT_TRUE(Control("Close")->Shown);
}

// The first page greys the left arrow and the last the right one: pressed, they are silent and
// turn nothing. The counter reads "Page n/m".
TEST_F(DialogHelpTest, TheArrowsTurnThePagesAndAreGreyAndSilentAtEitherEnd) {
  TGuiDialogHelp::SetPages(Texts(3));
  Open();
  const struct {
    const char* Press;  // nothing for the opening page
    const char* Title;
    const char* Counter;
    bool PreviousOn, NextOn;
    TStrings Sounds;  // of the arrow pressed
  } Steps[] = {
      {nullptr, "Title 1", "Page 1/3", false, true, {}},
      {"PrevPage", "Title 1", "Page 1/3", false, true, {}},
      {"NextPage", "Title 2", "Page 2/3", true, true, {"Focus", "Click"}},
      {"NextPage", "Title 3", "Page 3/3", true, false, {"Click"}},
      {"NextPage", "Title 3", "Page 3/3", true, false, {}},
      {"PrevPage", "Title 2", "Page 2/3", true, true, {"Focus", "Click"}},
  };
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.Press ? Step.Press : "opened");
    ClearSounds();
    if (Step.Press) Press(Step.Press);
    EXPECT_EQ(Shown("Caption"), Step.Title);
    EXPECT_EQ(Shown("Pages"), Step.Counter);
    EXPECT_TRUE(Button("PrevPage").Shown);
    EXPECT_TRUE(Button("NextPage").Shown);
    EXPECT_EQ(Button("PrevPage").Enabled, Step.PreviousOn);
    EXPECT_EQ(Button("NextPage").Enabled, Step.NextOn);
    EXPECT_EQ(Button("PrevPage").FaceSprite()->Color() & 0xFFFFFF,
              Step.PreviousOn ? 0xDD0022u : ButtonGreyTint);
    EXPECT_EQ(Button("NextPage").FaceSprite()->Color() & 0xFFFFFF,
              Step.NextOn ? 0xDD0022u : ButtonGreyTint);
    if (Step.Press) {
      EXPECT_EQ(Sounds(Control(Step.Press)), Step.Sounds);
    }
  }
}

// Closed on a page and opened again, the dialog shows that page; once a screen has loaded the
// pages again, it opens on the first.
TEST_F(DialogHelpTest, ReopeningKeepsThePageAndSetPagesGoesBackToTheFirst) {
  TGuiDialogHelp::SetPages(Texts(9));
  Open();
  for (int I = 0; I < 3; ++I)
    Press("NextPage");
  EXPECT_EQ(Shown("Pages"), "Page 4/9");
  CloseAndWait();
  Open();
  EXPECT_EQ(Shown("Caption"), "Title 4");
  EXPECT_EQ(Shown("Content"), "Body 4");
  EXPECT_EQ(Shown("Pages"), "Page 4/9");
  CloseAndWait();
  TGuiDialogHelp::SetPages(Texts(9));
  EXPECT_EQ(TGuiDialogHelp::Pages().Current, 0);
  Open();
  EXPECT_EQ(Shown("Caption"), "Title 1");
  EXPECT_EQ(Shown("Pages"), "Page 1/9");
  EXPECT_FALSE(Button("PrevPage").Enabled);
}

// SetPages leaves an open dialog's controls as they are: they follow at its next showing.
TEST_F(DialogHelpTest, SetPagesTouchesNoControl) {
  TGuiDialogHelp::SetPages(Texts(2));
  Open();
  TGuiDialogHelp::SetPages({"Other\rText"});
  Frames(2);
  EXPECT_EQ(Shown("Caption"), "Title 1");
  EXPECT_EQ(Shown("Pages"), "Page 1/2");
}

TEST_F(DialogHelpTest, CloseEscapeEnterAndSpaceFadeTheDialogOut) {
  TGuiDialogHelp::SetPages(Texts(2));
  for (const TKey Key : {TKey::MouseLeft, TKey::Escape, TKey::Enter, TKey::Space}) {
    SCOPED_TRACE(static_cast<int>(Key));
    Open();
    if (Key == TKey::MouseLeft) {
      PointAt(*Control("Close"));
      Frame();
    }
    Tap(Key);
    EXPECT_FALSE(Help->Ready);
    EXPECT_EQ(Gui->Dialog(), Help) << "still fading out";
    Frames(20);
    EXPECT_EQ(Gui->Dialog(), nullptr);
    EXPECT_FALSE(Help->Visible);
    PointOutside();
    Frame();
  }
}

// With no pages loaded at all the dialog opens empty instead of reading past its lists.
TEST_F(DialogHelpTest, NoPagesOpenAnEmptyDialog) {
  TGuiDialogHelp::SetPages({});
  Open();
  EXPECT_EQ(Shown("Caption"), "");
  EXPECT_EQ(Shown("Content"), "");
  EXPECT_FALSE(Control("Pages")->Shown);
  EXPECT_TRUE(Control("Close")->Shown);
}

}  // namespace
