// GameStartTests.cpp -- the first screens of a whole run of the game on the Null platform with the
// generated data set: the screens registered in the game's order, the splash pictures first (the
// sounds and start-up textures loaded behind the first one) and then the menu, the menu first
// when there is no splash picture, --play straight into a mission, and quitting from the menu.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EngineAudio.h"
#include "EngineGui.h"
#include "EngineRenderer.h"
#include "EngineTestSupport.h"
#include "Forms/SplashForm.h"
#include "Game.h"
#include "NullPlatform.h"

using Platform::TKey;

namespace {

// The names in a GUI container, in the order they were registered (the container keeps the newest
// first).
std::vector<std::string> Registered(TContainer& List) {
  std::vector<std::string> Names;
  for (TContainerItem* Item = List.Last(); Item; Item = Item->Prev())
    Names.push_back(Item->Name);
  return Names;
}

std::string Named(const TContainerItem* Item) {
  return Item ? Item->Name : "-";
}

// What the GUI showed as a frame began.
struct TSeen {
  std::string Form, Transition, NextForm, Active, Dialog, Cursor;
  int Samples = 0;      // sounds loaded
  std::string Picture;  // the splash picture on screen
};

class GameStartTest : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Platform;
  TGameOptions Options;
  std::vector<TSeen> Seen;  // Seen[I]: as frame I + 1 began

  void SetUp() override {
    TFreshUserTest::SetUp();
    InstallGame(Platform);
    Options.Frames = 400;
  }

  // Runs the game, noting what each frame began with; Drive then sets the input of that frame.
  int Run(const std::function<void(int Frame, const TSeen& Now)>& Drive = {}) {
    Platform.OnFrame = [this, Drive](int Frame) {
      TSeen Now;
      Now.Form = Named(Gui->Form());
      Now.Transition = Named(Gui->Transition());
      Now.NextForm = Named(Gui->NextForm());
      Now.Active = Named(Gui->ActiveForm());
      Now.Dialog = Named(Gui->Dialog());
      Now.Cursor = Named(Gui->Cursor());
      Now.Samples = Audio->Samples().Count();
      if (const auto* Splash = dynamic_cast<TGuiFormSplash*>(Gui->Forms.Find("Splash")))
        if (const TSprite* Sprite = Splash->PictureSprite())
          Now.Picture = Sprite->Texture() ? Sprite->Texture()->Name : "";
      Seen.push_back(Now);
      if (Drive) Drive(Frame, Now);
    };
    return RunGame(Platform, Options);
  }
  // The first frame (1-based) whose beginning met Test, or 0.
  int FirstFrame(const std::function<bool(const TSeen&)>& Test) const {
    const auto Found = std::find_if(Seen.begin(), Seen.end(), Test);
    return Found == Seen.end() ? 0 : static_cast<int>(Found - Seen.begin()) + 1;
  }
  std::optional<std::string> SavedFile(const std::string& Name) {
    return ReadTextFile(SaveFolder() + Name);
  }
};

// The cursor, the eleven dialogs, the two transitions and the forms, in the game's order (forms
// that are not part of this build yet may be missing from the list, never out of place).
TEST_F(GameStartTest, ScreensAreRegisteredInTheGamesOrder) {
  std::vector<std::string> Cursors, Dialogs, Transitions, Forms;
  Options.Frames = 1;
  Platform.OnFrame = [&](int) {
    Cursors = Registered(Gui->Cursors);
    Dialogs = Registered(Gui->Dialogs);
    Transitions = Registered(Gui->Transitions);
    Forms = Registered(Gui->Forms);
  };
  ASSERT_EQ(RunGame(Platform, Options), 0);
  EXPECT_EQ(Cursors, std::vector<std::string>{"Default"});
  EXPECT_EQ(Dialogs,
            (std::vector<std::string>{"Query", "Message", "Input", "Goal", "Options", "About",
                                      "Licenses", "Help", "Start", "End", "Congratulations"}));
  EXPECT_EQ(Transitions, (std::vector<std::string>{"Splash", "Image"}));
  const std::vector<std::string> GameOrder = {"Splash",  "Menu",    "Profiles", "Campaign",
                                              "Preview", "Sandbox", "Mission"};
  std::vector<std::string> Known;
  for (const std::string& Name : GameOrder)
    if (std::find(Forms.begin(), Forms.end(), Name) != Forms.end()) Known.push_back(Name);
  EXPECT_EQ(Forms, Known) << "a form out of the game's order, or one the game does not have";
  for (const char* Needed : {"Splash", "Menu", "Mission"})
    EXPECT_NE(std::find(Forms.begin(), Forms.end(), Needed), Forms.end()) << Needed;
}

// A run opens on the splash picture of the data set, fading in from full cover; the sounds load
// only once it is uncovered; after its two seconds the menu fades in and switches the cursor on.
TEST_F(GameStartTest, ARunOpensOnTheSplashPictureThenTheMenu) {
  ASSERT_EQ(Run(), 0);
  ASSERT_FALSE(Seen.empty());
  const TSeen& First = Seen.front();
  EXPECT_EQ(First.Form, "-");
  EXPECT_EQ(First.Transition, "Splash");
  EXPECT_EQ(First.NextForm, "Splash");
  EXPECT_EQ(First.Samples, 0) << "loaded before the first picture was on screen";

  const int Shown = FirstFrame([](const TSeen& S) { return S.Form == "Splash"; });
  const int Active = FirstFrame([](const TSeen& S) { return S.Active == "Splash"; });
  const int Loaded = FirstFrame([](const TSeen& S) { return S.Samples > 0; });
  const int Menu = FirstFrame([](const TSeen& S) { return S.Form == "Menu"; });
  const int MenuActive = FirstFrame([](const TSeen& S) { return S.Active == "Menu"; });
  ASSERT_GT(Shown, 0);
  EXPECT_EQ(Seen[static_cast<std::size_t>(Shown - 1)].Picture, "Splash1");
  EXPECT_GE(Active, Shown + 45) << "uncovered over 0.75 s";
  EXPECT_EQ(Loaded, Active) << "loaded in the frame the picture took input";
  EXPECT_NEAR(Menu - Active, 120 + 47, 3) << "two seconds, then 0.75 s of covering";
  EXPECT_NEAR(MenuActive - Menu, 48, 3) << "0.75 s of uncovering";
  EXPECT_EQ(FirstFrame([](const TSeen& S) { return S.Cursor == "Default"; }), MenuActive);
  EXPECT_EQ(Seen.back().Picture, "") << "the splash picture was not given back";
  EXPECT_FALSE(SavedFile("Error.log")) << *SavedFile("Error.log");
}

// Without any splash picture the sounds and textures load during start-up and the menu is the
// first screen, faded in from full cover.
TEST_F(GameStartTest, WithoutSplashPicturesTheMenuIsTheFirstScreen) {
  const std::filesystem::path Branding = GameFolder() + "Branding";
  std::filesystem::remove(Branding);
  std::filesystem::create_directory(Branding);
  std::filesystem::create_symlink(std::string(CALVORA_DATA_FOLDER "/Branding/GameLogo.png"),
                                  Branding / "GameLogo.png");
  Options.Frames = 60;
  ASSERT_EQ(Run(), 0);
  const TSeen& First = Seen.front();
  EXPECT_EQ(First.Transition, "Splash");
  EXPECT_EQ(First.NextForm, "Menu");
  EXPECT_GT(First.Samples, 0);
  EXPECT_EQ(FirstFrame([](const TSeen& S) { return S.Form == "Splash"; }), 0);
  EXPECT_NEAR(FirstFrame([](const TSeen& S) { return S.Active == "Menu"; }), 52, 3);
  EXPECT_FALSE(SavedFile("Error.log")) << *SavedFile("Error.log");
}

// --play opens the mission screen at once, with the sounds loaded and no splash on the way.
TEST_F(GameStartTest, PlayOptionSkipsTheSplashButNotTheLoading) {
  Options.Play = 5;
  Options.Frames = 10;
  ASSERT_EQ(Run(), 0);
  for (const TSeen& Now : Seen) {
    EXPECT_EQ(Now.Form, "Mission");
    EXPECT_EQ(Now.Transition, "-");
    EXPECT_GT(Now.Samples, 0);
  }
}

// A click skips the splash once it is uncovered; on the menu, Escape asks whether to quit and
// "Yes" (Enter) ends the run in order, with the profiles and the settings written.
TEST_F(GameStartTest, QuittingFromTheMenuEndsTheRunInOrder) {
  Options.Frames = 2000;
  ASSERT_EQ(Run([this](int Frame, const TSeen& Now) {
              Platform.SetKey(TKey::MouseLeft, Now.Active == "Splash" && Frame % 2 == 0);
              Platform.SetKey(TKey::Escape, Now.Active == "Menu" && Frame % 2 == 0);
              Platform.SetKey(TKey::Enter, Now.Active == "Query" && Frame % 2 == 0);
            }),
            0);
  int Asked = 0;
  for (std::size_t I = 1; I < Seen.size(); ++I)
    Asked += Seen[I].Dialog == "Query" && Seen[I - 1].Dialog != "Query";
  EXPECT_EQ(Asked, 1);
  const int Menu = FirstFrame([](const TSeen& S) { return S.Form == "Menu"; });
  EXPECT_LT(Menu, 130) << "the splash was not skipped";
  EXPECT_LT(Platform.Frames, Menu + 200) << "the run did not end";
  EXPECT_EQ(Platform.WindowsDestroyed, 1);
  EXPECT_TRUE(SavedFile("Saves/Players.sav"));
  EXPECT_TRUE(SavedFile("Game.ini"));
  EXPECT_FALSE(SavedFile("Error.log")) << *SavedFile("Error.log");
}

}  // namespace
