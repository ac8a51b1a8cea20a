// ProfilesFormTests.cpp -- the profiles screen on the Null platform over a scratch profile list,
// with the game's own query, message and name dialogs: its controls, the slots for one to six
// profiles, names typed into the name dialog (blanks, a taken name and its other letter case, the
// 20-character box), the chain of dialogs that follows a taken name, deleting the current profile,
// a slot applying its profile's options, and Players.sav after each change.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutSupport.h"
#include "Dialogs/MessageDialogs.h"
#include "EngineGui.h"
#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTextures.h"
#include "Forms/MissionForm.h"
#include "Forms/ProfilesForm.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "TestSupport.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

using Platform::TKey;

// Enough frames for a dialog's fade (0.3 s at 60 frames a second) with room to spare.
constexpr int kFadeFrames = 25;

// A white texture of one segment, made in memory like the fixture's own.
void MakePlainTexture(const std::string& Name) {
  auto Texture = std::make_unique<TTexture>();
  Texture->Name = Name;
  Texture->Width = Texture->ImageWidth = Texture->Height = Texture->ImageHeight = 8;
  Texture->DeviceTexture =
      Renderer->GraphicsDevice().CreateTexture(8, 8, Platform::TTextureFormat::A8R8G8B8);
  Texture->Segments.push_back(Texture->PixelSegment(0, 0, 8, 8));
  Renderer->Textures.Insert(std::move(Texture), nullptr, TInsertMode::Front);
}

class ProfilesFormTest : public TGuiTest {
 protected:
  TGuiFormProfiles* Screen = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    const std::vector<std::pair<int, const char*>> Texts = {
        {sidButtonYes, "Yes"},
        {sidButtonNo, "No"},
        {sidButtonOK, "OK"},
        {sidInputName, "Your name?"},
        {sidMsgTooManyProfiles, "Too many."},
        {sidMsgProfileAlreadyExists, "Taken."},
        {sidMsgCantDeleteProfile, "The last one stays."},
        {sidQueryDeleteProfile, "Delete?"},
    };
    for (const auto& [Id, Text] : Texts)
      StringTable[static_cast<std::size_t>(Id)] = Text;
    for (const char* Name : {"Dialog66", "FormPanel", "FormMission"})
      MakePlainTexture(Name);
    Register.Difficulty = dfNormal;
    Register.Deadline = true;
    Register.SfxVolume = 5;
    Register.MusicVolume = 5;
    Players = std::make_unique<TPlayers>(SavePath(), "Anna");
    Gui->AddDialog(std::make_unique<TGuiDialogQuery>());
    Gui->AddDialog(std::make_unique<TGuiDialogMessage>());
    Gui->AddDialog(std::make_unique<TGuiDialogInput>());
    Gui->AddTransition(std::make_unique<TInstantTransition>());
    Gui->AddForm(std::make_unique<TGuiForm>("Menu"));
    Screen = Gui->AddForm(std::make_unique<TGuiFormProfiles>());
    Gui->AddForm(std::make_unique<TGuiFormMission>());
  }
  void TearDown() override {
    Gui.reset();
    Players.reset();
    ClearStringTable();
    TGuiTest::TearDown();
  }

  std::string SavePath() const { return Home.Path() + "/Players.sav"; }
  // The profiles as Players.sav holds them now.
  TPlayersFile Saved() const {
    const std::optional<std::string> Bytes = ReadTextFile(SavePath());
    if (!Bytes) return {};
    return ReadPlayersFile(*Bytes);
  }
  static std::vector<std::string> NamesOf(const std::vector<std::unique_ptr<TPlayer>>& Items) {
    std::vector<std::string> Names;
    for (const auto& Player : Items)
      Names.push_back(Player->Name);
    return Names;
  }
  // The profile list with these names added after "Anna", and the first one current again.
  void AddProfiles(const std::vector<std::string>& Names) {
    for (const std::string& Name : Names)
      Players->SelectOrCreate(Name);
    Players->Select(0);
  }

  // The screen shown and taking input.
  void Open() {
    Gui->ShowForm("Profiles");
    Frame();
    ASSERT_EQ(Gui->ActiveForm(), Screen);
  }
  void Press(TGuiForm& Form, const std::string& Name) {
    PointAt(*Form.FindControl(Name));
    ClickMouse();
    PointOutside();
  }
  void Press(const std::string& Name) { Press(*Screen, Name); }
  // Runs frames until something takes input again: a dialog that has faded in, or the screen
  // once the last dialog has faded out (a dialog that follows another opens only then).
  void Settle() {
    for (int Count = 0; Count < 4 * kFadeFrames; ++Count) {
      Frame();
      if (Gui->ActiveForm() && (!Gui->Dialog() || Gui->ActiveForm() == Gui->Dialog())) return;
    }
  }

  // The dialog taking input, "" for none (the screen itself takes it).
  std::string OpenDialog() const {
    const TGuiDialog* Dialog = Gui->Dialog();
    if (!Dialog) return Gui->ActiveForm() == Screen ? "" : "(nothing takes input)";
    return Dialog->Ready && Gui->ActiveForm() == Dialog ? Dialog->Name : Dialog->Name + " (fading)";
  }
  // What the open dialog says.
  std::string DialogSays() const {
    return Gui->Dialog() ? Gui->Dialog()->FindControl("Caption")->GetCaption() : "(no dialog)";
  }
  // Answers the open dialog with one of its buttons and lets it fade out.
  void Answer(const std::string& Button) {
    Press(*Gui->Dialog(), Button);
    Settle();
  }
  // Types into the open name dialog and confirms it.
  void TypeName(const std::string& Text) {
    ASSERT_EQ(OpenDialog(), "Input");
    for (const char C : Text)
      Input->CharInput(static_cast<unsigned char>(C));
    Answer("OK");
  }

  // The visible slots' captions, "*" before the selected one's.
  std::vector<std::string> Slots() const {
    std::vector<std::string> Shown;
    for (int Slot = 0; Slot < TGuiFormProfiles::MaxProfiles; ++Slot) {
      TGuiControlButton& Button = *Screen->FindButton(std::to_string(Slot));
      if (Button.Visible && Button.Shown)
        Shown.push_back((Button.Down ? "*" : "") + Button.GetCaption());
    }
    return Shown;
  }
  std::string Recommended() const {
    return Screen->Recommended ? Screen->Recommended->Name : "(none)";
  }
};

// ---- Layout -------------------------------------------------------------------------------------

TEST_F(ProfilesFormTest, HoldsItsControlsInOrderWithTheirBoundsLooksAndKeys) {
  struct TRow {
    std::string Kind, Name;
    float Left, Top, Width, Height;
    int Z;
    std::string Texture;
    int CaptionId;
  };
  std::vector<TRow> Rows = {
      {"Picture", "", 0, 0, 1280, 800, -1000, "FormPanel", 0},
      {"Label", "", 490, 30, 300, 40, 0, "", sidLabelProfiles},
      {"Label", "", 330, 80, 620, 100, 0, "", sidHelpProfiles},
      {"Label", "", 490, 210, 300, 30, 0, "", sidLabelChooseProfile},
  };
  for (int Slot = 0; Slot < 6; ++Slot)
    Rows.push_back(
        {"Radio", std::to_string(Slot), 490, 250.0f + 70.0f * Slot, 300, 60, 0, "Buttons", 0});
  Rows.push_back({"Bump", "New", 320, 715, 200, 60, 0, "Buttons", sidButtonNew});
  Rows.push_back({"Bump", "Delete", 540, 715, 200, 60, 0, "Buttons", sidButtonDelete});
  Rows.push_back({"Bump", "OK", 760, 715, 200, 60, 0, "Buttons", sidButtonOK});
  Rows.push_back({"Arrow", "", 0, 0, 64, 64, 1000, "", 0});

  EXPECT_EQ(Screen->Name, "Profiles");
  // The arrow follows the pointer: its box is its own.
  const auto Box = [](const TRow& Row) {
    return Row.Kind == "Arrow" ? TBoxMatch::Skip : TBoxMatch::Nearly;
  };
  const auto Faces = [](const TGuiControl& Control, const TRow& Row) {
    if (Row.Kind == "Radio") {
      const auto& Radio = static_cast<const TGuiControlButtonBumpSel&>(Control);
      EXPECT_EQ(Radio.Group, "Players");
      EXPECT_EQ(Radio.Frame, ButtonFaceWide);
      EXPECT_EQ(Radio.Color, 0xFF9922u);
    } else if (Row.Kind == "Bump") {
      EXPECT_EQ(Control.Frame, ButtonFaceNarrow);
      EXPECT_EQ(Control.Color, 0xDD0022u);
    }
  };
  ASSERT_NO_FATAL_FAILURE(ExpectControlLayout<TRow>(*Screen, Rows, Box, Faces));
  const auto Label = [this](int Index) -> const TGuiControlLabel& {
    const TContainerItem* At = Screen->Controls.First();
    for (int Step = 0; Step < Index; ++Step)
      At = At->Next();
    return dynamic_cast<const TGuiControlLabel&>(*At);
  };
  const float Zooms[] = {1.25f, 0.78125f, 0.9375f};
  for (int Index = 1; Index <= 3; ++Index) {
    EXPECT_EQ(Label(Index).TextZoom, Zooms[Index - 1]);
    EXPECT_EQ(Label(Index).TextAlignment, 4);
    EXPECT_EQ(Label(Index).TextColor, 0xFFFFFFu);
  }
  EXPECT_EQ(Screen->EnterControl, Screen->FindControl("OK"));
  EXPECT_EQ(Screen->EscapeControl, Screen->FindControl("OK"));
  EXPECT_EQ(Screen->HelpControl, nullptr);
  EXPECT_EQ(Screen->PauseControl, nullptr);
}

// ---- Slots and the limits -----------------------------------------------------------------------

TEST_F(ProfilesFormTest, OneProfileShowsOneSlotRecommendsNewAndRefusesDeletion) {
  Open();
  EXPECT_EQ(Slots(), std::vector<std::string>{"*Anna"});
  EXPECT_EQ(Recommended(), "New");
  Press("Delete");
  Settle();
  EXPECT_EQ(OpenDialog(), "Message");
  EXPECT_EQ(DialogSays(), "The last one stays.");
  Answer("OK");
  EXPECT_EQ(OpenDialog(), "") << "no dialog follows";
  EXPECT_EQ(NamesOf(Players->Items()), std::vector<std::string>{"Anna"});
}

TEST_F(ProfilesFormTest, SixProfilesFillTheSlotsAndNewOnlySaysSo) {
  AddProfiles({"Ben", "Cleo", "Dan", "Eve", "Finn"});
  Players->Select(4);
  Open();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"Anna", "Ben", "Cleo", "Dan", "*Eve", "Finn"}));
  EXPECT_EQ(Recommended(), "(none)");
  Press("New");
  Settle();
  EXPECT_EQ(OpenDialog(), "Message") << "no name dialog";
  EXPECT_EQ(DialogSays(), "Too many.");
  Answer("OK");
  EXPECT_EQ(OpenDialog(), "");
  EXPECT_EQ(Players->Items().size(), 6u);
}

// Slots follow the list each time the screen shows: profiles added elsewhere appear, the selection
// follows the current profile, and a shown screen's flags are cleared.
TEST_F(ProfilesFormTest, ShowingFillsTheSlotsAfreshAndForgetsPendingDialogs) {
  Open();
  AddProfiles({"Ben", "Cleo"});
  Players->Select(2);
  Screen->NameTaken = true;
  Screen->AskNameAgain = true;
  Gui->ShowForm("Menu");
  Open();
  Settle();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"Anna", "Ben", "*Cleo"}));
  EXPECT_EQ(Recommended(), "(none)");
  EXPECT_EQ(OpenDialog(), "");
}

// ---- Naming a new profile -----------------------------------------------------------------------

TEST_F(ProfilesFormTest, ATypedNameIsTrimmedAndOnlyANameLeftCreatesAProfile) {
  const struct {
    const char* Typed;
    const char* Created;  // nullptr: nothing changes
  } Cases[] = {
      {"  Ben  ", "Ben"},
      {"\tBen Luca\x7f", "Ben Luca"},
      {"\xa0 Cleo\xa0", "Cleo"},
      {"Dan", "Dan"},
      {"", nullptr},
      {"     ", nullptr},
      {" \xa0 \x14 ", nullptr},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string("typed \"") + Case.Typed + "\"");
    Players = std::make_unique<TPlayers>(SavePath(), "Anna");
    Open();
    Press("New");
    Settle();
    EXPECT_EQ(DialogSays(), "Your name?");
    TypeName(Case.Typed);
    EXPECT_EQ(OpenDialog(), "") << "no dialog follows";
    const TPlayersFile File = Saved();
    if (Case.Created) {
      EXPECT_EQ(NamesOf(Players->Items()), (std::vector<std::string>{"Anna", Case.Created}));
      EXPECT_EQ(Players->Current().Name, Case.Created);
      EXPECT_EQ(Slots(), (std::vector<std::string>{"Anna", std::string("*") + Case.Created}));
      EXPECT_EQ(Recommended(), "OK");
      EXPECT_EQ(NamesOf(File.Items), (std::vector<std::string>{"Anna", Case.Created}));
      EXPECT_EQ(File.CurrentIndex, 1);
    } else {
      EXPECT_EQ(NamesOf(Players->Items()), std::vector<std::string>{"Anna"});
      EXPECT_EQ(Slots(), std::vector<std::string>{"*Anna"});
      EXPECT_EQ(Recommended(), "New");
    }
    Gui->ShowForm("Menu");
    Players.reset();
    std::filesystem::remove(SavePath());
  }
}

TEST_F(ProfilesFormTest, TheNameBoxRefusesATwentyFirstCharacter) {
  Open();
  Press("New");
  Settle();
  for (const char C : std::string("ABCDEFGHIJKLMNOPQRSTU"))
    Input->CharInput(static_cast<unsigned char>(C));
  EXPECT_EQ(Input->InputText(), "ABCDEFGHIJKLMNOPQRST");
  Answer("OK");
  EXPECT_EQ(Players->Current().Name, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(Slots(), (std::vector<std::string>{"Anna", "*ABCDEFGHIJKLMNOPQRST"}));
  EXPECT_EQ(Saved().Items.back()->Name, "ABCDEFGHIJKLMNOPQRST");
}

// A taken name (blanks around it do not make it new) brings its message once the name dialog has
// gone, then the name dialog again once the message has gone; the same letters in another case
// are a new name.
TEST_F(ProfilesFormTest, ATakenNameBringsItsMessageThenTheNameDialogAgain) {
  AddProfiles({"Ben"});
  Open();
  Press("New");
  Settle();
  for (const char C : std::string(" Ben "))
    Input->CharInput(static_cast<unsigned char>(C));
  Press(*Gui->Dialog(), "OK");
  EXPECT_EQ(OpenDialog(), "Input (fading)") << "the message waits for the name dialog to go";
  Settle();
  EXPECT_EQ(OpenDialog(), "Message");
  EXPECT_EQ(DialogSays(), "Taken.");
  EXPECT_EQ(NamesOf(Players->Items()), (std::vector<std::string>{"Anna", "Ben"}));
  EXPECT_EQ(Players->Current().Name, "Anna");

  Press(*Gui->Dialog(), "OK");
  EXPECT_EQ(OpenDialog(), "Message (fading)");
  Settle();
  EXPECT_EQ(OpenDialog(), "Input");
  EXPECT_EQ(DialogSays(), "Your name?");
  EXPECT_EQ(Input->InputText(), "") << "a fresh box";

  TypeName("BEN");
  EXPECT_EQ(OpenDialog(), "");
  EXPECT_EQ(Slots(), (std::vector<std::string>{"Anna", "Ben", "*BEN"}));
  EXPECT_EQ(NamesOf(Saved().Items), (std::vector<std::string>{"Anna", "Ben", "BEN"}));
}

// The chain ends with an empty name in the reopened dialog, and the message's Escape answers it
// like its OK.
TEST_F(ProfilesFormTest, AnEmptyNameEndsTheChain) {
  Open();
  Press("New");
  Settle();
  TypeName("Anna");
  ASSERT_EQ(OpenDialog(), "Message");
  Tap(TKey::Escape);
  Settle();
  TypeName("  ");
  Settle();
  EXPECT_EQ(OpenDialog(), "");
  EXPECT_EQ(NamesOf(Players->Items()), std::vector<std::string>{"Anna"});
}

// ---- Deleting and choosing ----------------------------------------------------------------------

// "No" keeps everything; "Yes" deletes the current profile with its missions, the first profile
// becomes current and the screens find its mission, never the deleted one's.
TEST_F(ProfilesFormTest, DeletingTheCurrentOfThreeSelectsTheFirst) {
  AddProfiles({"Ben", "Cleo"});
  TPlayer& First = *Players->Items()[0];
  First.SelectScenario(2);
  First.NewCampaignMission();
  Players->Select(1);
  Players->Current().SelectScenario(1);
  Players->Current().NewCampaignMission();
  Open();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"Anna", "*Ben", "Cleo"}));

  Press("Delete");
  Settle();
  EXPECT_EQ(DialogSays(), "Delete?");
  Answer("No");
  EXPECT_EQ(NamesOf(Players->Items()), (std::vector<std::string>{"Anna", "Ben", "Cleo"}));

  Press("Delete");
  Settle();
  Answer("Yes");
  EXPECT_EQ(OpenDialog(), "");
  EXPECT_EQ(Slots(), (std::vector<std::string>{"*Anna", "Cleo"}));
  EXPECT_EQ(Recommended(), "(none)");
  EXPECT_EQ(&Players->Current(), &First);
  const TPlayersFile File = Saved();
  EXPECT_EQ(NamesOf(File.Items), (std::vector<std::string>{"Anna", "Cleo"}));
  EXPECT_EQ(File.CurrentIndex, 0);

  // The mission screen now shows the first profile's mission.
  EXPECT_EQ(ShownMission(), First.CampaignMission.get());
  First.ActiveMission->StartShown = true;
  Gui->ShowForm("Mission");
  Frames(5);
  ASSERT_NE(ShownMission(), nullptr);
  EXPECT_EQ(ShownMission()->Scenario, 2);
}

// Each slot makes its profile current with its options at once: difficulty, deadlines, display
// mode and both volumes; pressing the selected slot again changes nothing.
TEST_F(ProfilesFormTest, ChoosingASlotAppliesItsProfilesOptions) {
  AddProfiles({"Ben", "Cleo"});
  const struct {
    int Difficulty;
    bool Deadline, FullScreen;
    int Sfx, Music;
  } Options[] = {
      {dfNormal, true, false, 5, 5}, {dfEasy, false, true, 2, 9}, {dfHard, true, false, 10, 0}};
  for (std::size_t Index = 0; Index < 3; ++Index) {
    TPlayer& Player = *Players->Items()[Index];
    Player.Options.Difficulty = Options[Index].Difficulty;
    Player.Options.Deadline = Options[Index].Deadline;
    Player.Options.FullScreen = Options[Index].FullScreen;
    Player.Options.SfxVolume = Options[Index].Sfx;
    Player.Options.MusicVolume = Options[Index].Music;
  }
  Open();
  for (const int Slot : {1, 2, 0, 1}) {
    SCOPED_TRACE("slot " + std::to_string(Slot));
    Press(std::to_string(Slot));
    const auto& Want = Options[Slot];
    EXPECT_EQ(Players->CurrentIndex(), Slot);
    EXPECT_EQ(Register.Difficulty, Want.Difficulty);
    EXPECT_EQ(Register.Deadline, Want.Deadline);
    EXPECT_EQ(Register.FullScreen, Want.FullScreen);
    EXPECT_EQ(Platform.FullScreen, Want.FullScreen);
    EXPECT_EQ(Register.SfxVolume, Want.Sfx);
    EXPECT_EQ(Register.MusicVolume, Want.Music);
    EXPECT_EQ(Recommended(), "OK");
    EXPECT_EQ(Saved().CurrentIndex, Slot);
    EXPECT_EQ(Slots()[static_cast<std::size_t>(Slot)].front(), '*');
  }
  Screen->SetRecommended("", 0);
  Press("1");
  EXPECT_EQ(Recommended(), "(none)") << "the selected slot fires nothing";
}

// OK, Enter, Space and Escape go to the menu through the "Image" transition.
TEST_F(ProfilesFormTest, OkAndItsKeysGoToTheMenu) {
  for (const TKey Key : {TKey::Count, TKey::Enter, TKey::Space, TKey::Escape}) {
    SCOPED_TRACE(static_cast<int>(Key));
    Open();
    if (Key == TKey::Count)
      Press("OK");
    else
      Tap(Key);
    ASSERT_NE(Gui->Transition(), nullptr);
    EXPECT_EQ(Gui->Transition()->Name, "Image");
    Frames(10);
    ASSERT_NE(Gui->Form(), nullptr);
    EXPECT_EQ(Gui->Form()->Name, "Menu");
  }
}

TEST(ProfileNameFromInput, TrimsBlanksControlsAndNoBreakSpacesAtBothEndsOnly) {
  EXPECT_EQ(ProfileNameFromInput("  Ann  Lee \r\n"), "Ann  Lee");
  EXPECT_EQ(ProfileNameFromInput("\xa0\x7f\x01Zoe\xa0"), "Zoe");
  EXPECT_EQ(ProfileNameFromInput("A\xa0"
                                 "B"),
            "A\xa0"
            "B");
  EXPECT_EQ(ProfileNameFromInput(" \xa0\t "), "");
  EXPECT_EQ(ProfileNameFromInput("\xe9lise"), "\xe9lise") << "letters above 127 stay";
}

}  // namespace
