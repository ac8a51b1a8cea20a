// DialogMessagesTests.cpp -- the query, message and input dialogs on the Null platform: their
// controls, the caller's text, the answer run once and before the fade-out by button or key, a
// callback that opens a dialog or frees what it was asked about, and the typed text of the input
// dialog.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs/MessageDialogs.h"
#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

using Platform::TKey;

// Enough frames for a fade (0.3 s at 60 frames a second) with room to spare.
constexpr int kFadeFrames = 25;

// The panel of the three dialogs, white in memory like the fixture's other textures.
void MakePanelTexture() {
  auto Texture = std::make_unique<TTexture>();
  Texture->Name = "Dialog66";
  Texture->Width = Texture->ImageWidth = Texture->Height = Texture->ImageHeight = 8;
  Texture->DeviceTexture =
      Renderer->GraphicsDevice().CreateTexture(8, 8, Platform::TTextureFormat::A8R8G8B8);
  Texture->Segments.push_back(Texture->PixelSegment(0, 0, 8, 8));
  Renderer->Textures.Insert(std::move(Texture), nullptr, TInsertMode::Front);
}

// What the callback saw when it ran.
struct TCall {
  bool DialogCurrent = false;  // its dialog was still the GUI's dialog
  bool DialogVisible = false;  // and had not faded out
  bool TextEntryOn = false;    // the input service was collecting
  std::string Typed;           // Input->InputText
};

class DialogMessagesTest : public TGuiTest {
 protected:
  TGuiForm* Main = nullptr;
  std::vector<TCall> Calls;
  std::function<void()> Answer;  // Main's call for the openings to come; none when empty

  void SetUp() override {
    TGuiTest::SetUp();
    StringTable[sidButtonYes] = "Yes";
    StringTable[sidButtonNo] = "No";
    StringTable[sidButtonOK] = "OK";
    MakePanelTexture();
    Gui->AddDialog(std::make_unique<TGuiDialogQuery>());
    Gui->AddDialog(std::make_unique<TGuiDialogMessage>());
    Gui->AddDialog(std::make_unique<TGuiDialogInput>());
    Main = &ShowForm();
  }
  void TearDown() override {
    ClearStringTable();
    TGuiTest::TearDown();
  }

  TGuiDialog& Dialog(const std::string& Name) { return *Gui->Dialogs.FindAs<TGuiDialog>(Name); }
  TGuiControl& Control(const std::string& DialogName, const std::string& Name) {
    return *Dialog(DialogName).FindControl(Name);
  }
  std::string Shown(const std::string& DialogName) {
    const auto& Label = dynamic_cast<TGuiControlLabel&>(Control(DialogName, "Caption"));
    return Label.CaptionText() ? Label.CaptionText()->Text() : "(hidden)";
  }

  // A call on Main that notes what it saw, for the openings to come.
  void Expect(const std::string& DialogName) {
    Answer = [this, DialogName] {
      TGuiDialog& Asked = Dialog(DialogName);
      Calls.push_back(
          {Gui->Dialog() == &Asked, Asked.Visible, Input->TextInputActive(), Input->InputText()});
    };
  }
  // Opens the dialog Name with Text and Answer as a screen does: Ask, Tell or Prompt (any text).
  void Request(const std::string& Name, const std::string& Text) {
    if (Name == "Query")
      ::Ask(Main, Text, Answer);
    else if (Name == "Message")
      Tell(Main, Text, Answer);
    else
      Prompt(Main, Text, TTextKind::Text, Answer);
  }
  // Opens the dialog with that text and waits until it takes input.
  void Ask(const std::string& Name, const std::string& Text) {
    Request(Name, Text);
    Frames(kFadeFrames);
    ASSERT_TRUE(Dialog(Name).Ready);
    ASSERT_EQ(Gui->ActiveForm(), &Dialog(Name));
  }
  void Press(const std::string& DialogName, const std::string& Button) {
    PointAt(Control(DialogName, Button));
    ClickMouse();
  }
  void Type(const std::string& Text) {
    for (const char C : Text)
      Input->CharInput(static_cast<unsigned char>(C));
  }
};

TEST_F(DialogMessagesTest, EachDialogHoldsItsControlsInOrderWithTheirBoundsAndKeys) {
  struct TRow {
    const char* Name;
    float Left, Top, Width, Height;
    int Z;
    const char* Texture;
    int CaptionId;
  };
  const TRow Veil = {"", 0, -112, 1280, 1024, -2000, "Blank", 0};
  const TRow Panel = {"", 310, 250, 660, 300, -1000, "Dialog66", 0};
  const struct {
    const char* Dialog;
    std::vector<TRow> Rows;
    float CaptionHeight;
    int CaptionAlignment;
    const char* Enter;  // "" for none
    const char* Escape;
  } Dialogs[] = {
      {"Query",
       {Veil,
        Panel,
        {"Caption", 330, 270, 620, 180, 0, "", 0},
        {"Yes", 430, 465, 200, 60, 0, "Buttons", sidButtonYes},
        {"No", 650, 465, 200, 60, 0, "Buttons", sidButtonNo}},
       180,
       4,
       "Yes",
       "No"},
      {"Message",
       {Veil,
        Panel,
        {"Caption", 330, 270, 620, 180, 0, "", 0},
        {"OK", 540, 465, 200, 60, 0, "Buttons", sidButtonOK}},
       180,
       4,
       "OK",
       "OK"},
      {"Input",
       {Veil,
        Panel,
        {"Caption", 330, 270, 620, 90, 0, "", 0},
        {"", 490, 370, 300, 60, 0, "Buttons", 0},
        {"OK", 540, 465, 200, 60, 0, "Buttons", sidButtonOK}},
       90,
       7,
       "OK",
       ""},  // Escape closes it without the answer, in its Update
  };
  for (const auto& Expected : Dialogs) {
    SCOPED_TRACE(Expected.Dialog);
    TGuiDialog& Shown = Dialog(Expected.Dialog);
    EXPECT_EQ(Shown.ShowTime, 0.3f);
    EXPECT_EQ(Shown.HideTime, 0.3f);
    ASSERT_EQ(Shown.Controls.Count(), static_cast<int>(Expected.Rows.size()));
    const TContainerItem* Item = Shown.Controls.First();
    for (const TRow& Row : Expected.Rows) {
      SCOPED_TRACE(Row.Name);
      const auto& Control = static_cast<const TGuiControl&>(*Item);
      EXPECT_EQ(Control.Name, Row.Name);
      EXPECT_EQ(Control.Position.X, Row.Left - 640 + Row.Width / 2);
      EXPECT_EQ(Control.Position.Y, Row.Top - 400 + Row.Height / 2);
      EXPECT_EQ(Control.Size.X, Row.Width);
      EXPECT_EQ(Control.Size.Y, Row.Height);
      EXPECT_EQ(Control.Z, Row.Z);
      EXPECT_EQ(Control.Texture, Row.Texture);
      EXPECT_EQ(Control.CaptionId, Row.CaptionId);
      Item = Item->Next();
    }
    const auto* First = static_cast<const TGuiControl*>(Shown.Controls.First());
    EXPECT_EQ(First->Alpha, 0.5f);
    const auto& Caption = dynamic_cast<TGuiControlLabel&>(*Shown.FindControl("Caption"));
    EXPECT_EQ(Caption.TextZoom, 0.9375f);
    EXPECT_EQ(Caption.TextAlignment, Expected.CaptionAlignment);
    EXPECT_EQ(Caption.TextColor, 0xFFFFFFu);
    EXPECT_EQ(Shown.EnterControl, *Expected.Enter ? Shown.FindControl(Expected.Enter) : nullptr);
    EXPECT_EQ(Shown.EscapeControl, *Expected.Escape ? Shown.FindControl(Expected.Escape) : nullptr);
    EXPECT_EQ(Shown.HelpControl, nullptr);
    EXPECT_EQ(Shown.PauseControl, nullptr);
  }
  EXPECT_NE(dynamic_cast<TGuiControlInput*>(static_cast<TGuiControl*>(
                Dialog("Input").Controls.First()->Next()->Next()->Next())),
            nullptr);
}

// Each dialog shows the text it was opened with, line breaks and all, and a new text at its next
// opening.
TEST_F(DialogMessagesTest, TheCaptionShowsTheCallersTextOfEachOpening) {
  for (const char* Name : {"Query", "Message", "Input"}) {
    SCOPED_TRACE(Name);
    Ask(Name, "Start again?\rEverything built is lost.");
    EXPECT_EQ(Shown(Name), "Start again?\rEverything built is lost.");
    Gui->CloseDialog();
    Frames(kFadeFrames);
    Ask(Name, "Go back to the menu?");
    EXPECT_EQ(Shown(Name), "Go back to the menu?");
    Gui->ShowDialog("");
    Frame();
  }
}

// "Yes" on a question that has no callback only fades the dialog out.
TEST_F(DialogMessagesTest, YesWithoutACallbackOnlyCloses) {
  Answer = nullptr;
  Ask("Query", "Quit?");
  Press("Query", "Yes");
  EXPECT_FALSE(Dialog("Query").Ready);
  EXPECT_EQ(Gui->Dialog(), &Dialog("Query")) << "fading out";
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_FALSE(Dialog("Query").Visible);
  EXPECT_EQ(Gui->ActiveForm(), Main);
}

// Every way to answer each dialog: the button or key, whether the callback runs (once, while the
// dialog is still current and shown) and whether the dialog fades out.
TEST_F(DialogMessagesTest, ButtonsAndKeysAnswerAsEachDialogSays) {
  const struct {
    const char* Dialog;
    const char* Button;  // clicked with the mouse, or nullptr
    TKey Key;            // tapped otherwise
    bool Calls;
    bool Closes;
  } Cases[] = {
      {"Query", "Yes", TKey::Count, true, true},
      {"Query", "No", TKey::Count, false, true},
      {"Query", nullptr, TKey::Enter, true, true},
      {"Query", nullptr, TKey::Space, true, true},
      {"Query", nullptr, TKey::Escape, false, true},
      {"Message", "OK", TKey::Count, true, true},
      {"Message", nullptr, TKey::Enter, true, true},
      {"Message", nullptr, TKey::Space, true, true},
      {"Message", nullptr, TKey::Escape, true, true},
      {"Input", "OK", TKey::Count, true, true},
      // Enter answers the input dialog and Escape leaves it; Space is typed, as a space.
      {"Input", nullptr, TKey::Enter, true, true},
      {"Input", nullptr, TKey::Space, false, false},
      {"Input", nullptr, TKey::Escape, false, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Dialog) + " " +
                 (Case.Button ? Case.Button : std::to_string(static_cast<int>(Case.Key))));
    Calls.clear();
    Expect(Case.Dialog);
    Ask(Case.Dialog, "Sure?");
    if (Case.Button)
      Press(Case.Dialog, Case.Button);
    else
      Tap(Case.Key);
    ASSERT_EQ(Calls.size(), Case.Calls ? 1u : 0u);
    if (Case.Calls) {
      EXPECT_TRUE(Calls[0].DialogCurrent);
      EXPECT_TRUE(Calls[0].DialogVisible);
    }
    Frames(kFadeFrames);
    EXPECT_EQ(Gui->Dialog() == nullptr, Case.Closes);
    EXPECT_EQ(Calls.size(), Case.Calls ? 1u : 0u) << "no second call while fading";
    PointOutside();
    Gui->ShowDialog("");
    Frame();
  }
}

// The input dialog takes the characters it was opened for: any text, or a number, or hours and
// minutes; each opening starts again with any text. Enter answers with what was kept, and Escape
// leaves without the answer.
TEST_F(DialogMessagesTest, TheInputDialogTakesOnlyTheCharactersItWasOpenedFor) {
  const struct {
    bool Narrowed;
    TTextKind Kind;
    const char* Kept;
  } Cases[] = {
      {false, TTextKind::Text, "Ab -1:2"},
      {true, TTextKind::Number, "12"},
      {true, TTextKind::Duration, "1:2"},
      {false, TTextKind::Text, "Ab -1:2"},  // the narrowing was for one opening only
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(static_cast<int>(Case.Kind));
    Calls.clear();
    Expect("Input");
    if (Case.Narrowed) {
      Prompt(Main, "How many?", Case.Kind, Answer);
    } else {
      // Opened as any dialog is, the input dialog takes any text.
      Gui->SetDialogRequest("How many?", Main, Answer);
      Gui->ShowDialog("Input");
    }
    Frames(kFadeFrames);
    ASSERT_TRUE(Dialog("Input").Ready);
    EXPECT_EQ(Input->InputKind(), Case.Kind);
    Type("Ab -1:2");
    Tap(TKey::Enter);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Typed, Case.Kept);
    Frames(kFadeFrames);
    EXPECT_EQ(Gui->Dialog(), nullptr);
    EXPECT_FALSE(Input->TextInputActive());
  }
  Expect("Input");
  Calls.clear();
  Ask("Input", "Your name:");
  Type("Ann");
  Tap(TKey::Escape);
  Frames(kFadeFrames);
  EXPECT_TRUE(Calls.empty());
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Input->InputText(), "") << "the text went with the dialog";
}

// A click on "Yes" and Enter in the same frame answer once; so do keys pressed while the dialog
// fades in or out.
TEST_F(DialogMessagesTest, TheAnswerRunsOncePerOpening) {
  Expect("Query");
  Ask("Query", "Sure?");
  PointAt(Control("Query", "Yes"));
  Frame();
  Hold(TKey::MouseLeft);
  Frame();
  Hold(TKey::MouseLeft, false);
  Hold(TKey::Enter);
  Frame();
  Hold(TKey::Enter, false);
  Frame();
  Tap(TKey::Space);
  EXPECT_EQ(Calls.size(), 1u);
  Frames(kFadeFrames);
  // Opened again: keys during the fade-in do nothing, the first one after it answers.
  Request("Query", "Again?");
  Tap(TKey::Enter);
  EXPECT_EQ(Calls.size(), 1u);
  Frames(kFadeFrames);
  Tap(TKey::Enter);
  EXPECT_EQ(Calls.size(), 2u);
}

// Escape and Enter together on a question: "No" is taken first, and "Yes" does not follow.
TEST_F(DialogMessagesTest, EscapeAndEnterTogetherAnswerNo) {
  Expect("Query");
  Ask("Query", "Sure?");
  Hold(TKey::Escape);
  Hold(TKey::Enter);
  Frame();
  EXPECT_TRUE(Calls.empty());
  EXPECT_FALSE(Dialog("Query").Ready);
}

// A callback that asks something else keeps that dialog open: a message after a question, or the
// question again with a new text.
TEST_F(DialogMessagesTest, ADialogOpenedByTheCallbackStaysOpen) {
  const struct {
    const char* Next;
    const char* Text;
  } Cases[] = {{"Message", "Done."}, {"Query", "Really sure?"}, {"Input", "Your name:"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Next);
    Answer = [&Case] {
      Gui->SetDialogRequest(Case.Text);
      Gui->ShowDialog(Case.Next);
    };
    Ask("Query", "Sure?");
    Press("Query", "Yes");
    EXPECT_EQ(Gui->Dialog(), &Dialog(Case.Next));
    if (std::string(Case.Next) != "Query") {
      EXPECT_FALSE(Dialog("Query").Visible) << "the question closed at once";
    }
    Frames(kFadeFrames);
    EXPECT_EQ(Gui->Dialog(), &Dialog(Case.Next));
    EXPECT_TRUE(Dialog(Case.Next).Ready);
    EXPECT_EQ(Shown(Case.Next), Case.Text);
    Gui->ShowDialog("");
    PointOutside();
    Frame();
  }
}

// The callback frees the control it was asked for, and the form below gives way to another: the
// dialog closes as usual, and the freed sender is never called again.
TEST_F(DialogMessagesTest, ACallbackThatFreesItsSenderIsSafe) {
  auto* Sender =
      Main->AddControl(std::make_unique<TGuiControlLabel>("Asker", 0, 0, 0, 10, 10, 0, 1, 4, 0));
  int Ran = 0;
  Tell(Sender, "Leaving.", [Sender, &Ran] {
    ++Ran;
    Sender->Remove();
    Gui->ShowForm("");
  });
  Frames(kFadeFrames);
  ASSERT_TRUE(Dialog("Message").Ready);
  Tap(TKey::Enter);
  EXPECT_EQ(Ran, 1);
  EXPECT_EQ(Gui->DialogRequest().Sender, nullptr);
  EXPECT_EQ(Main->FindControl("Asker"), nullptr);
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->Form(), nullptr);
  // Opened again without a new callback: OK only closes.
  Ask("Message", "Again.");
  Tap(TKey::Enter);
  Frames(kFadeFrames);
  EXPECT_EQ(Ran, 1);
  EXPECT_EQ(Gui->Dialog(), nullptr);
}

// The input dialog collects typed text only while it takes input; the callback of "OK" reads it
// while collecting is on, and hiding the dialog stops collecting and drops the text.
TEST_F(DialogMessagesTest, TheInputDialogCollectsTextWhileItTakesInput) {
  Expect("Input");
  Request("Input", "Your name:");
  Frame();
  EXPECT_FALSE(Input->TextInputActive()) << "not while fading in";
  Type("x");
  EXPECT_EQ(Input->InputText(), "");
  Frames(kFadeFrames);
  EXPECT_TRUE(Input->TextInputActive());
  EXPECT_TRUE(Platform.TextEntry);
  EXPECT_EQ(Input->MaxInputLength(), TGuiDialogInput::MaxTyped);
  Type("Mira\b\bx Hale");
  Frame();
  EXPECT_EQ(Input->InputText(), "Mix Hale");
  const auto& Box = static_cast<const TGuiControlInput&>(
      *Dialog("Input").Controls.First()->Next()->Next()->Next());
  ASSERT_NE(Box.CaptionText(), nullptr);
  EXPECT_EQ(Box.CaptionText()->Text().substr(0, 8), "Mix Hale");
  Press("Input", "OK");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_TRUE(Calls[0].TextEntryOn);
  EXPECT_EQ(Calls[0].Typed, "Mix Hale");
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_FALSE(Input->TextInputActive());
  EXPECT_FALSE(Platform.TextEntry);
  EXPECT_EQ(Input->InputText(), "");
  // Opened again, the box starts empty.
  Ask("Input", "Your name:");
  EXPECT_EQ(Input->InputText(), "");
  EXPECT_TRUE(Input->TextInputActive());
}

// More than 20 characters: the box keeps the first 20, and the callback reads those.
TEST_F(DialogMessagesTest, TheInputDialogTakesTwentyCharactersAtMost) {
  Expect("Input");
  Ask("Input", "Your name:");
  Type("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(Input->InputText(), "abcdefghijklmnopqrst");
  Type("\b!");
  EXPECT_EQ(Input->InputText(), "abcdefghijklmnopqrs!");
  Press("Input", "OK");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Typed, "abcdefghijklmnopqrs!");
}

// Another dialog opened over the input dialog ends its text entry at once, dropping the text.
TEST_F(DialogMessagesTest, ReplacingTheInputDialogDropsTheText) {
  Ask("Input", "Your name:");
  Type("Mira");
  Gui->ShowDialog("Message");
  EXPECT_FALSE(Input->TextInputActive());
  EXPECT_EQ(Input->InputText(), "");
  EXPECT_FALSE(Platform.TextEntry);
}

}  // namespace
