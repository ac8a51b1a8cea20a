// DialogAboutTests.cpp -- the about dialog on the Null platform: its controls, the version and
// credits it shows in the current language, and closing it.
#include <memory>
#include <string>

#include "Dialogs/AboutDialog.h"
#include "EngineTexts.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

using Platform::TKey;

constexpr int kFadeFrames = 25;  // a fade of 0.3 s at 60 frames a second, with room to spare

// Fixture: sets the strings the dialog reads, assembles the credits, adds the dialog to the GUI
// and then shows the main form beneath it.
class DialogAboutTest : public TGuiTest {
 protected:
  TGuiDialogAbout* About = nullptr;
  TGuiForm* Main = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    StringTable[sidGameTitle] = "Calvora";
    StringTable[sidButtonClose] = "Close";
    StringTable[sidLabelVersion] = "Version";
    StringTable[sidCredits] = "Texts: us\rPictures: our tools";
    // Called once the entries above are in the table.
    AssembleCreditStrings();
    About = Gui->AddDialog(std::make_unique<TGuiDialogAbout>());
    Main = &ShowForm();
  }
  void TearDown() override {
    ClearStringTable();
    TGuiTest::TearDown();
  }

  // The ASSERT stops the test if the dialog has not finished fading in.
  void Open() {
    Gui->ShowDialog("About");
    Frames(kFadeFrames);
    ASSERT_TRUE(About->Ready);
  }
  // The text a label shows; "" names the title, the one label without a name.
  std::string Shown(const std::string& Name) {
    // An empty name picks the third control, the title, by its place after the backdrop and the
    // panel, since it has no name to look up; a label without a text gives "(hidden)".
    TGuiControl* Control = Name.empty()
                               ? static_cast<TGuiControl*>(About->Controls.First()->Next()->Next())
                               : About->FindControl(Name);
    const auto& Label = dynamic_cast<TGuiControlLabel&>(*Control);
    return Label.CaptionText() ? Label.CaptionText()->Text() : "(hidden)";
  }
};

TEST_F(DialogAboutTest, TheDialogHoldsItsControlsInOrderWithTheirBoundsAndLooks) {
  EXPECT_EQ(About->Name, "About");
  EXPECT_EQ(About->ShowTime, 0.3f);
  EXPECT_EQ(About->HideTime, 0.3f);
  const struct {
    const char* Name;
    float Left, Top, Width, Height;
    int Z;
    const char* Texture;
    int CaptionId;
    float Zoom;     // labels only
    int Alignment;  // labels only
  } Rows[] = {
      {"", 0, -112, 1280, 1024, -2000, "Blank", 0, 0, 0},
      {"", 300, 90, 680, 620, -1000, "Dialog68", 0, 0, 0},
      {"", 320, 110, 640, 40, 0, "", sidGameTitle, 1.25f, 4},
      {"Version", 320, 160, 640, 25, 0, "", 0, 0.78125f, 4},
      {"Credits", 320, 200, 640, 410, 0, "", 0, 0.9375f, 1},
      {"Close", 540, 625, 200, 60, 0, "Buttons", sidButtonClose, 0, 0},
  };
  // Each row's position is checked as its centre in screen-centred coordinates; for Close that is
  // (540 + 100 - 640, 625 + 30 - 400) = (0, 255).
  ASSERT_EQ(About->Controls.Count(), 6);
  TContainerItem* Item = About->Controls.First();
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    auto& Control = static_cast<TGuiControl&>(*Item);
    EXPECT_EQ(Control.Name, Row.Name);
    EXPECT_EQ(Control.Position.X, Row.Left - 640 + Row.Width / 2);
    EXPECT_EQ(Control.Position.Y, Row.Top - 400 + Row.Height / 2);
    EXPECT_EQ(Control.Size.X, Row.Width);
    EXPECT_EQ(Control.Size.Y, Row.Height);
    EXPECT_EQ(Control.Z, Row.Z);
    EXPECT_EQ(Control.Texture, Row.Texture);
    EXPECT_EQ(Control.CaptionId, Row.CaptionId);
    if (const auto* Label = dynamic_cast<TGuiControlLabel*>(&Control)) {
      EXPECT_EQ(Label->TextZoom, Row.Zoom);
      EXPECT_EQ(Label->TextAlignment, Row.Alignment);
      EXPECT_EQ(Label->TextColor, 0xFFFFFFu);
    }
    Item = Item->Next();
  }
  // The backdrop lets the form show through at half opacity.
  EXPECT_EQ(static_cast<TGuiControl*>(About->Controls.First())->Alpha, 0.5f);
  EXPECT_NE(dynamic_cast<TGuiControlButtonBump*>(About->FindControl("Close")), nullptr);
  // Close serves as both the enter and the escape control, so those keys act as pressing it.
  EXPECT_EQ(About->EnterControl, About->FindControl("Close"));
  EXPECT_EQ(About->EscapeControl, About->FindControl("Close"));
}

// The version is the language's word for it, a blank and 1.20; the credits are the program's
// notice line, an empty line and the language's credits.
TEST_F(DialogAboutTest, ItShowsTheVersionAndTheCreditsOfTheCurrentLanguage) {
  EXPECT_EQ(GameVersionText(), "1.20");
  Open();
  EXPECT_EQ(Shown("Version"), "Version 1.20");
  EXPECT_EQ(Shown(""), "Calvora");
  // Each \r breaks a line, so two in a row leave an empty line between the notice and the credits.
  EXPECT_EQ(Shown("Credits"),
            "Design and programming: the Calvora team\r\rTexts: us\rPictures: our tools");
  // In another language at the next opening.
  Gui->CloseDialog();
  Frames(kFadeFrames);
  // AssembleCreditStrings is not called again, yet the new credits show at the next opening, so
  // the dialog takes them when it opens.
  StringTable[sidLabelVersion] = "Versi\xF3n";
  StringTable[sidCredits] = "Textos";
  Open();
  EXPECT_EQ(Shown("Version"), "Versi\xF3n 1.20");
  EXPECT_EQ(Shown("Credits"), "Design and programming: the Calvora team\r\rTextos");
}

TEST_F(DialogAboutTest, CloseEscapeEnterAndSpaceFadeTheDialogOut) {
  for (const TKey Key : {TKey::MouseLeft, TKey::Escape, TKey::Enter, TKey::Space}) {
    SCOPED_TRACE(static_cast<int>(Key));
    Open();
    // For the mouse the pointer is put over Close and a frame passes so the hover is seen before
    // the tap.
    if (Key == TKey::MouseLeft) {
      PointAt(*About->FindControl("Close"));
      Frame();
    }
    Tap(Key);
    // Right after the tap the dialog is no longer Ready but stays the current dialog while it
    // fades out.
    EXPECT_FALSE(About->Ready);
    EXPECT_EQ(Gui->Dialog(), About) << "fading out";
    Frames(kFadeFrames);
    EXPECT_EQ(Gui->Dialog(), nullptr);
    EXPECT_EQ(Gui->ActiveForm(), Main);
    // The pointer is moved off so the next round does not begin over Close.
    PointOutside();
    Frame();
  }
}

}  // namespace
