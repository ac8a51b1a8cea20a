// DialogSpeechTests.cpp -- the speech-bubble dialogs "Start", "End" and "Congratulations" over the
// mission screen of a scratch profile on the Null platform: their controls, the start message
// moving the tutorial on once, the end dialog opened once for a won campaign mission, recording
// the win once however often OK is pressed, its fanfare stopping when it hides, the form it goes
// to (also when that form does not exist), missions replaced while it is open, and the pending
// congratulations shown one per confirmation.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutSupport.h"
#include "Dialogs/SpeechDialogs.h"
#include "EngineAudio.h"
#include "EngineGui.h"
#include "EngineParticles.h"
#include "Forms/MissionForm.h"
#include "GuiTestSupport.h"
#include "Languages.h"
#include "MediaSupport.h"
#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "Screens.h"
#include "TestSupport.h"
#include "Utils.h"
#include "Widgets/Buttons.h"
#include "Widgets/Effects.h"
#include "Widgets/Pictures.h"

namespace {

using Platform::TKey;

// Enough frames for a dialog's fade (0.3 s at 60 frames a second) with room to spare.
constexpr int kFadeFrames = 30;
// Campaign scenarios without a tutorial.
constexpr int kPlainScenario = 10;
constexpr int kLastScenario = 24;

// A form that only counts how often it was shown, standing in for "Campaign" and "Menu".
class TCountingForm : public TGuiForm {
 public:
  explicit TCountingForm(std::string Name) : TGuiForm(std::move(Name)) {}
  int Shows = 0;
  void Show() override {
    ++Shows;
    TGuiForm::Show();
  }
};

class DialogSpeechTest : public TGuiTest {
 protected:
  TGuiFormMission* Screen = nullptr;
  TGuiDialogStart* Start = nullptr;
  TGuiDialogEnd* End = nullptr;
  TGuiDialogCongratulations* Cheers = nullptr;

  void SetUp() override {
    TGuiTest::SetUp();
    Randomize(3);
    for (int Id = sidScenarioStart1; Id <= sidScenarioEnd3; ++Id)
      StringTable[Id] = "Words " + std::to_string(Id);
    StringTable[sidButtonOK] = "OK";
    StringTable[sidAwardStar] = "STAR";
    StringTable[sidAwardTrophy1] = "TROPHY";
    StringTable[sidAwardTrophy2] = "AND TROPHY";
    StringTable[sidCompletedStars] = "ALL STARS";
    StringTable[sidCompletedTrophies] = "ALL TROPHIES";
    StringTable[sidComletedCampaign] = "CAMPAIGN";
    // Five silent seconds each, so that the dialogs' sounds have buffers and really play.
    for (const char* Name : {"Horn", "Applause", "Message"}) {
      WriteTextFile(Register.SamplesFolder + Name + ".wav", MonoWav(5 * 22050));
      ASSERT_NE(Audio->LoadSample(Name, false, kChannelEffects, false, 1.0f), nullptr);
    }
    Register.EffectPool = 8;
    Register.ParticlePool = 256;
    Particles = std::make_unique<TParticles>();
    Particles->DefineEmitter("Final");
    Players = std::make_unique<TPlayers>(Home.Path() + "/Players.sav", "t");
    Start = Gui->AddDialog(std::make_unique<TGuiDialogStart>());
    End = Gui->AddDialog(std::make_unique<TGuiDialogEnd>());
    Cheers = Gui->AddDialog(std::make_unique<TGuiDialogCongratulations>());
    Screen = Gui->AddForm(std::make_unique<TGuiFormMission>());
  }
  void TearDown() override {
    Gui.reset();
    Particles.reset();
    Players.reset();
    ClearStringTable();
    SavedPause = false;
    TGuiTest::TearDown();
  }

 public:
  TPlayer& Player() { return Players->Current(); }
  TMission& Mission() { return *Player().ActiveMission; }

  // The forms a confirmed end dialog goes to.
  std::pair<TCountingForm*, TCountingForm*> AddCampaignAndMenu() {
    return {Gui->AddForm(std::make_unique<TCountingForm>("Campaign")),
            Gui->AddForm(std::make_unique<TCountingForm>("Menu"))};
  }
  // A new campaign mission of Scenario on the mission screen, taking the input; its start message
  // confirmed unless asked otherwise.
  void Play(int Scenario, bool StartConfirmed = true) {
    Player().SelectScenario(Scenario);
    Player().NewCampaignMission();
    Mission().StartShown = StartConfirmed;
    Gui->ShowForm("Mission");
    Frame();
  }
  // The shown mission won (within its star time unless asked otherwise, with its trophy when
  // asked), and frames until the end dialog takes the input.
  void Win(bool InStarTime = true, bool WithTrophy = false) {
    Mission().DebugCommand(InStarTime ? dcWinWithinStar : dcWinAfterStar);
    if (WithTrophy) Mission().Goals[gsTrophy].Reached = true;
    Frames(kFadeFrames);
    ASSERT_EQ(Gui->ActiveForm(), End);
  }
  // Presses the dialog's OK with the mouse, and in the frame of the click also Enter: two
  // confirmations in one frame.
  void PressOkTwice(TGuiDialogSpeech& Dialog) {
    PointAt(*Dialog.Ok);
    Frame();
    Hold(TKey::MouseLeft);
    Frame();
    Hold(TKey::MouseLeft, false);
    Hold(TKey::Enter);
    Frame();
    Hold(TKey::Enter, false);
    PointOutside();
    Frame();
  }
  void PressOk(TGuiDialogSpeech& Dialog) {
    PointAt(*Dialog.Ok);
    Frame();
    ClickMouse();
    PointOutside();
  }
  // The sources of Owner's sounds, oldest first.
  std::vector<const TSource*> SourcesOf(const void* Owner) const {
    std::vector<const TSource*> Found;
    for (TContainerItem* Item = Audio->Sources().Last(); Item; Item = Item->Prev()) {
      const auto* Source = static_cast<const TSource*>(Item);
      if (Source->Owner == Owner) Found.push_back(Source);
    }
    return Found;
  }
  // The profiles as the save file holds them now.
  TPlayersFile Saved() const {
    const std::optional<std::string> Bytes = ReadTextFile(Home.Path() + "/Players.sav");
    EXPECT_TRUE(Bytes);
    return ReadPlayersFile(Bytes.value_or(""));
  }
};

std::string Flags(const TScenarioProgress& Progress) {
  return std::to_string(Progress.Completed) + std::to_string(Progress.Star) +
         std::to_string(Progress.Trophy);
}

// ---- Layout -------------------------------------------------------------------------------------

struct TExpected {
  const char* Kind;
  const char* Name;
  float Left, Top, Width, Height;
  int Z;
  const char* Texture;
  int Frame;
  int CaptionId;
};

TEST_F(DialogSpeechTest, EachDialogHasTheSpeechLayoutOverItsVeil) {
  struct TDialogCase {
    TGuiDialogSpeech* Dialog;
    const char* Name;
    int DimZ;
    bool Effect;
    int Face;
  };
  for (const TDialogCase& Case :
       {TDialogCase{Start, "Start", -2000, false, 0}, TDialogCase{End, "End", -1000, true, 0},
        TDialogCase{Cheers, "Congratulations", -2000, false, 1}}) {
    SCOPED_TRACE(Case.Name);
    std::vector<TExpected> Expected = {
        {"Picture", "", 0, -112, 1280, 1024, Case.DimZ, "Blank", 0, 0}};
    if (Case.Effect) Expected.push_back({"Effect", "Effect", 0, 0, 1280, 800, -500, "Final", 0, 0});
    const std::vector<TExpected> Speech = {
        {"Picture", "", 290, 280, 700, 240, 0, "Talk", 0, 0},
        {"Picture", "", 350, 320, 120, 160, 1, "Faces", Case.Face, 0},
        {"Label", "Content", 450, 320, 480, 160, 2, "", 0, 0},
        {"Link", "OK", 830, 487, 100, 25, 3, "", 0, sidButtonOK},
    };
    Expected.insert(Expected.end(), Speech.begin(), Speech.end());
    TGuiDialogSpeech& Dialog = *Case.Dialog;
    EXPECT_EQ(Dialog.Name, Case.Name);
    EXPECT_FLOAT_EQ(Dialog.ShowTime, 0.3f);
    EXPECT_FLOAT_EQ(Dialog.HideTime, 0.3f);
    ASSERT_NO_FATAL_FAILURE(ExpectControlLayout(Dialog, Expected));
    EXPECT_FLOAT_EQ(Dialog.Dim->Alpha, 0.5f);
    EXPECT_EQ(Dialog.Content->TextAlignment, 4);
    EXPECT_FLOAT_EQ(Dialog.Content->TextZoom, 0.75f);
    EXPECT_EQ(Dialog.Content->TextColor, 0xFFFFFFu);
    EXPECT_FLOAT_EQ(Dialog.Ok->TextZoom, 0.78125f);
    EXPECT_EQ(Dialog.EnterControl, Dialog.Ok);
    EXPECT_EQ(Dialog.EscapeControl, Dialog.Ok);
  }
}

// The game registers the three right after the help dialog (each registration goes in front).
TEST_F(DialogSpeechTest, TheGameRegistersThemAfterTheHelpDialog) {
  TGui Game;
  RegisterScreens(Game, {});
  std::vector<std::string> Order;
  for (TContainerItem* Item = Game.Dialogs.Last(); Item; Item = Item->Prev())
    Order.push_back(Item->Name);
  const std::vector<std::string> Tail = {"Help", "Start", "End", "Congratulations"};
  ASSERT_GE(Order.size(), Tail.size());
  EXPECT_TRUE(std::equal(Tail.begin(), Tail.end(), Order.end() - 4))
      << ::testing::PrintToString(Order);
  EXPECT_NE(dynamic_cast<TGuiDialogEnd*>(Game.Dialogs.Find("End")), nullptr);
}

// ---- Start --------------------------------------------------------------------------------------

TEST_F(DialogSpeechTest, StartShowsTheStartWordsWithTheHornAndOkStartsTheTutorialOnce) {
  Play(1, false);
  EXPECT_EQ(Gui->Dialog(), Start);
  EXPECT_EQ(Start->Content->CaptionId, Mission().StartText);
  EXPECT_EQ(Start->Content->GetCaption(), "Words " + std::to_string(Mission().StartText));
  EXPECT_EQ(Sounds(Start), std::vector<std::string>{"Horn"});
  Frames(kFadeFrames);
  ASSERT_EQ(Gui->ActiveForm(), Start);
  ASSERT_EQ(Mission().Stage, 0);

  // The mouse and Enter in one frame: confirmed once, one stage on.
  PressOkTwice(*Start);
  EXPECT_TRUE(Mission().StartShown);
  EXPECT_EQ(Mission().Stage, 1);
  // Pressed again during the fade-out: nothing more.
  Start->Ok->Click();
  EXPECT_EQ(Mission().Stage, 1);
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), Screen);
  // The screen does not ask for the start message again.
  Frames(10);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Sounds(Start), std::vector<std::string>{"Horn"});
}

TEST_F(DialogSpeechTest, StartWithoutAMissionShowsNothingAndOkOnlyCloses) {
  Gui->ShowDialog("Start");
  EXPECT_EQ(Start->Content->GetCaption(), "");
  Frames(kFadeFrames);
  PressOk(*Start);
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
}

// ---- End ----------------------------------------------------------------------------------------

TEST_F(DialogSpeechTest, AWonCampaignMissionOpensEndOnceWithItsWordsAndFanfare) {
  AddCampaignAndMenu();
  Play(kPlainScenario);
  Mission().DebugCommand(dcWinWithinStar);
  Frame();
  EXPECT_EQ(Gui->Dialog(), End);
  Frames(60);
  // One showing: one horn and one applause, however many frames pass.
  EXPECT_EQ(Sounds(End), (std::vector<std::string>{"Horn", "Applause"}));
  for (const TSource* Source : SourcesOf(End))
    EXPECT_TRUE(Source->Playing) << Source->Name;
  EXPECT_EQ(End->Content->CaptionId, Mission().EndText);
  EXPECT_EQ(End->Content->GetCaption(), "Words " + std::to_string(Mission().EndText));
  // The petals run above the veil while the dialog shows.
  auto* Effect = static_cast<TGuiControlEffect*>(End->FindControl("Effect"));
  ASSERT_NE(Effect->Effect, nullptr);
  EXPECT_EQ(Effect->GetLayer(), DialogLayer - 500);
  // Shown, the win is worked out but not stored.
  EXPECT_EQ(End->Scenario, kPlainScenario);
  EXPECT_EQ(Flags(End->Result), "010");
  EXPECT_EQ(Player().AwardMessage, "STAR");
  EXPECT_EQ(Flags(Player().GetProgress(kPlainScenario)), "000");
  EXPECT_TRUE(Player().HasCampaignMission());
}

TEST_F(DialogSpeechTest, OkRecordsOnceStopsTheFanfareAndGoesToTheCampaign) {
  auto [Campaign, Menu] = AddCampaignAndMenu();
  Play(kPlainScenario);
  TMission* Won = Player().ActiveMission;
  Win(true, true);
  ASSERT_EQ(Player().AwardMessage, "STAR\rAND TROPHY");

  PressOkTwice(*End);
  EXPECT_EQ(Flags(Player().GetProgress(kPlainScenario)), "111");
  EXPECT_FALSE(Player().HasCampaignMission());
  EXPECT_EQ(Player().SpareMission.get(), Won);
  EXPECT_EQ(Campaign->Shows, 1);
  EXPECT_EQ(Menu->Shows, 0);
  EXPECT_EQ(Gui->Form(), Campaign);
  // Saved: the progress and no stored campaign mission.
  TPlayersFile File = Saved();
  EXPECT_EQ(Flags(File.Items.front()->GetProgress(kPlainScenario)), "111");
  EXPECT_EQ(File.Items.front()->CampaignMission, nullptr);

  // Still fading: the fanfare plays on, and another press records nothing and goes nowhere else.
  EXPECT_EQ(Gui->Dialog(), End);
  for (const TSource* Source : SourcesOf(End))
    EXPECT_TRUE(Source->Playing) << Source->Name;
  Player().AwardMessage.clear();
  End->Ok->Click();
  EXPECT_EQ(Campaign->Shows, 1);
  EXPECT_EQ(Player().AwardMessage, "");
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  // Hidden: its sounds have stopped, and no new one started.
  EXPECT_EQ(Sounds(End), (std::vector<std::string>{"Horn", "Applause"}));
  for (const TSource* Source : SourcesOf(End))
    EXPECT_FALSE(Source->Playing) << Source->Name;
  EXPECT_EQ(static_cast<TGuiControlEffect*>(End->FindControl("Effect"))->Effect, nullptr);
}

TEST_F(DialogSpeechTest, OkGoesToTheMenuOnlyAfterTheLastScenarioWithNothingToSay) {
  struct TCase {
    const char* What;
    int Scenario;
    TScenarioProgress Stored;
    bool InStarTime;
    bool ToMenu;
  };
  const TCase Cases[] = {
      {"a scenario before the last, nothing to say", kPlainScenario, {}, false, false},
      {"the last, first time (campaign message)", kLastScenario, {}, false, false},
      {"the last again, with a new star", kLastScenario, {1, 0, 1}, true, false},
      {"the last again, nothing new", kLastScenario, {1, 1, 1}, true, true},
      {"the last again, no star in time", kLastScenario, {1, 0, 1}, false, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    auto [Campaign, Menu] = AddCampaignAndMenu();
    Player().SetProgress(Case.Scenario, Case.Stored);
    Play(Case.Scenario);
    Win(Case.InStarTime);
    PressOk(*End);
    EXPECT_EQ(Gui->Form(), Case.ToMenu ? static_cast<TGuiForm*>(Menu) : Campaign);
    // After the last scenario, only the pending messages keep the player on the campaign.
    if (Case.Scenario == kLastScenario) {
      EXPECT_EQ(Player().HasPendingMessage(), !Case.ToMenu);
    }
    EXPECT_TRUE(Player().GetProgress(Case.Scenario).Completed);
    Frames(kFadeFrames);
    Gui->CloseForm();
    Campaign->Remove();
    Menu->Remove();
    Player().AwardMessage.clear();
    Player().CollectionMessage.clear();
    Player().CampaignMessage.clear();
  }
}

// Neither "Campaign" nor "Menu" exists yet: the win is recorded and saved regardless, and the
// game runs on without a form.
TEST_F(DialogSpeechTest, WithoutTheNextFormTheWinIsStillRecordedAndSaved) {
  Play(kPlainScenario);
  Win(false);
  PressOk(*End);
  EXPECT_EQ(Gui->Form(), nullptr);
  EXPECT_FALSE(Player().HasCampaignMission());
  EXPECT_EQ(Flags(Saved().Items.front()->GetProgress(kPlainScenario)), "100");
  Frames(kFadeFrames);
  EXPECT_EQ(Gui->Dialog(), nullptr);
  EXPECT_EQ(Gui->ActiveForm(), nullptr);
  Frames(5);
}

// Showing the dialog again over the retired mission announces and records nothing twice.
TEST_F(DialogSpeechTest, EndShownAgainAfterTheRecordAddsNothing) {
  auto [Campaign, Menu] = AddCampaignAndMenu();
  Play(kPlainScenario);
  Win(true);
  PressOk(*End);
  Frames(kFadeFrames);
  ASSERT_EQ(Flags(Player().GetProgress(kPlainScenario)), "110");
  Player().AwardMessage.clear();

  Gui->ShowDialog("End");
  EXPECT_EQ(End->Scenario, 0);
  EXPECT_EQ(Player().AwardMessage, "");
  Frames(kFadeFrames);
  PressOk(*End);
  EXPECT_EQ(Flags(Player().GetProgress(kPlainScenario)), "110");
  EXPECT_NE(Player().ActiveMission, nullptr);
  EXPECT_EQ(Campaign->Shows, 2);
  (void)Menu;
}

// The mission in front of the player changes while the dialog is open: the confirmation records
// nothing that is not the won campaign mission, and never frees or retires another one.
TEST_F(DialogSpeechTest, AMissionReplacedWhileEndIsOpenIsLeftAlone) {
  struct TCase {
    const char* What;
    std::function<void(DialogSpeechTest&)> Replace;
  };
  const TCase Cases[] = {
      {"a new campaign mission",
       [](DialogSpeechTest& T) {
         T.Player().SelectScenario(12);
         T.Player().NewCampaignMission();
       }},
      {"a sandbox",
       [](DialogSpeechTest& T) {
         T.Player().NewSandboxSetup();
         T.Player().SetSandboxMap(30);
         T.Player().StartSandbox();
       }},
      {"no mission", [](DialogSpeechTest& T) { T.Player().ActiveMission = nullptr; }},
      {"another profile", [](DialogSpeechTest&) { Players->SelectOrCreate("u"); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Players->SelectOrCreate("t");
    Player().SetProgress(kPlainScenario, {});
    Play(kPlainScenario);
    Win(true);
    Case.Replace(*this);
    TMission* Stored = Player().CampaignMission.get();
    TMission* Shown = Player().ActiveMission;
    PressOk(*End);
    Frames(kFadeFrames);
    EXPECT_EQ(Gui->Dialog(), nullptr);
    EXPECT_EQ(Player().CampaignMission.get(), Stored);
    EXPECT_EQ(Player().ActiveMission, Shown);
    EXPECT_EQ(Flags(Player().GetProgress(kPlainScenario)), "000");
  }
}

// ---- Congratulations ----------------------------------------------------------------------------

TEST_F(DialogSpeechTest, CongratulationsShowThePendingMessagesInOrderOnePerOk) {
  Player().AwardMessage = "STAR\rAND TROPHY";
  Player().CollectionMessage = "ALL STARS";
  Player().CampaignMessage = "CAMPAIGN";
  std::vector<std::string> Shown;
  while (Player().HasPendingMessage() && Shown.size() < 5) {
    const std::size_t Played = Sounds(Cheers).size();
    Gui->ShowDialog("Congratulations");
    Shown.push_back(Cheers->Content->GetCaption());
    EXPECT_EQ(Sounds(Cheers).size(), Played + 1);
    EXPECT_EQ(Sounds(Cheers).back(), "Message");
    Frames(kFadeFrames);
    // Twice in one frame, and again while it fades: one message goes.
    PressOkTwice(*Cheers);
    Cheers->Ok->Click();
    Frames(kFadeFrames);
    EXPECT_EQ(Gui->Dialog(), nullptr);
  }
  EXPECT_EQ(Shown, (std::vector<std::string>{"STAR\rAND TROPHY", "ALL STARS", "CAMPAIGN"}));
  EXPECT_EQ(Cheers->FindControl("Content"), Cheers->Content);
  EXPECT_EQ(Cheers->Content->CaptionId, 0);
}

}  // namespace
