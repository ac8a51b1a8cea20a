// GameTests.cpp -- the program's entry, start-up, frame loop and shutdown on the Null platform,
// and its command line.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineGui.h"
#include "EngineInput.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"
#include "EngineTimer.h"
#include "Languages.h"

#include "EngineTestSupport.h"
#include "Game.h"
#include "GameFlags.h"
#include "Mission.h"
#include "NullPlatform.h"
#include "Players.h"
#include "Register.h"
#include "Utils.h"
#include "Widgets/Effects.h"

using Platform::TEvent;
using Platform::TEventKind;
using Platform::TKey;

namespace {

// Fixture for running the whole game on the Null platform for a fresh user. Each test sets Options
// and platform hooks first and then calls Run; tests that need a second run in one test build
// their own TNullPlatform and call InstallGame on it.
class GameTest : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Platform;
  TGameOptions Options;

  void SetUp() override {
    TFreshUserTest::SetUp();
    // The run stops by itself after ten frames. Tests that want a different length or no limit
    // overwrite this before calling Run.
    Options.Frames = 10;
    InstallGame(Platform);
  }

  int Run() { return RunGame(Platform, Options); }
  // The value is empty when the file does not exist, so EXPECT_FALSE on it checks that a file is
  // absent.
  std::optional<std::string> SavedFile(const std::string& Name) {
    return ReadTextFile(SaveFolder() + Name);
  }
  // Presses Key in frame Down and releases it in frame Up.
  void PressDuring(TKey Key, int Down, int Up) {
    // This replaces any earlier OnFrame hook. The key changes at the start of frame Down and is
    // let go at the start of frame Up, so it is held for Up minus Down frames.
    Platform.OnFrame = [this, Key, Down, Up](int Frame) {
      if (Frame == Down) Platform.SetKey(Key, true);
      if (Frame == Up) Platform.SetKey(Key, false);
    };
  }
};

// With no Game.ini the default window is 85 % of the 1080-pixel desktop height at 16 : 10. That
// gives a height of 918 and a width of 1468 (918 × 1.6 = 1468.8). Centring it on 1920 × 1080 puts
// it at (1920 − 1468) / 2 = 226 and (1080 − 918) / 2 = 81.
TEST_F(GameTest, RunsItsFramesInACentredWindowAndEndsInOrder) {
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Platform.Frames, 10);
  EXPECT_EQ(Platform.WindowsCreated, 1);
  EXPECT_EQ(Platform.WindowsDestroyed, 1);
  EXPECT_EQ(Platform.Title, "Calvora");  // the language's title replaces "Game"
  EXPECT_EQ(Platform.CreatedRect.X, 226);
  EXPECT_EQ(Platform.CreatedRect.Y, 81);
  EXPECT_EQ(Platform.CreatedRect.Width, 1468);
  EXPECT_EQ(Platform.CreatedRect.Height, 918);
  EXPECT_TRUE(Platform.FullScreen);  // no Game.ini: full screen
  EXPECT_FALSE(Running);
  EXPECT_EQ(Register.Window, nullptr);
  // A run that saves defaults writes [RENDERER] before [AUDIO]. Compare the start-up failure test,
  // where the order of the file that was read is kept.
  EXPECT_EQ(SavedFile("Game.ini"),
            "[RENDERER]\nFullScreen=1\n\n[AUDIO]\nSfxVolume=10\nMusicVolume=8\n");
  EXPECT_FALSE(SavedFile("Error.log"));
  EXPECT_FALSE(ErrorLog.Exists());
}

// The platform reports another instance, so the run returns 0 at once: no window, no settings
// read, and both existing files are left byte for byte.
TEST_F(GameTest, SecondCopyTouchesNothing) {
  WriteTextFile(SaveFolder() + "Game.ini", "[AUDIO]\nSfxVolume=3\n");
  WriteTextFile(SaveFolder() + "Error.log", "earlier\r\n");
  Platform.Instance = Platform::TInstance::Second;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Platform.SingleInstanceRequests, 1);
  EXPECT_EQ(Platform.WindowsCreated, 0);
  EXPECT_EQ(Platform.Frames, 0);
  EXPECT_FALSE(SettingsLoaded);
  EXPECT_EQ(SavedFile("Game.ini"), "[AUDIO]\nSfxVolume=3\n");
  EXPECT_EQ(SavedFile("Error.log"), "earlier\r\n");
}

// Each kind gets its own platform, so no frame count carries over between the two passes. The
// event is queued in frame 4, and Frames equal to 4 shows that no fifth frame starts after it.
TEST_F(GameTest, CloseAndQuitRequestsEndTheLoopBeforeTheNextFrame) {
  for (TEventKind Kind : {TEventKind::Close, TEventKind::Quit}) {
    SCOPED_TRACE(static_cast<int>(Kind));
    Platform::TNullPlatform Fresh;
    InstallGame(Fresh);
    Fresh.OnFrame = [&Fresh, Kind](int Frame) {
      if (Frame == 4) Fresh.QueueEvent({Kind});
    };
    // The fixture's Options object is shared by both loop passes, so this limit of 0 holds for
    // both.
    Options.Frames = 0;  // no frame limit: only the request ends the run
    EXPECT_EQ(RunGame(Fresh, Options), 0);
    EXPECT_EQ(Fresh.Frames, 4);
    EXPECT_EQ(Fresh.WindowsDestroyed, 1);
    EXPECT_TRUE(SavedFile("Game.ini"));
  }
}

TEST_F(GameTest, NoFramesWhileUnfocusedOrMinimised) {
  struct TCase {
    const char* Name;
    TEvent Away;
  };
  // The two flags after the kind read as focused and minimised. Every case leaves the active,
  // unminimised state, and the second event queued with it brings that state back.
  const TCase Cases[] = {
      {"focus lost", {TEventKind::Activation, false, false, 0}},
      {"minimised", {TEventKind::Activation, true, true, 0}},
      {"minimised and unfocused", {TEventKind::Activation, false, true, 0}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Platform::TNullPlatform Fresh;
    InstallGame(Fresh);
    Fresh.OnFrame = [&](int Frame) {
      if (Frame == 3) {
        Fresh.QueueEvent(Case.Away);
        Fresh.QueueEvent({TEventKind::Activation, true, false, 0});
      }
    };
    EXPECT_EQ(RunGame(Fresh, Options), 0);
    // All ten frames still run, so the away time is one blocking wait and does not use up frames.
    EXPECT_EQ(Fresh.Waits, 1);  // the loop blocked once instead of running frames
    EXPECT_EQ(Fresh.Frames, 10);
  }
}

// The deactivation comes first. The loop must still see the Close queued behind it and end,
// instead of blocking in a wait for focus that never returns.
TEST_F(GameTest, InactiveWindowClosedMeanwhileEndsWithoutAnotherFrame) {
  Platform.OnFrame = [this](int Frame) {
    if (Frame == 2) {
      Platform.QueueEvent({TEventKind::Activation, false, false, 0});
      Platform.QueueEvent({TEventKind::Close});
    }
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Platform.Frames, 2);
}

// An exception thrown from a frame makes RunGame return 1. The message goes to stderr and to
// Error.log with a CRLF ending, and shutdown still destroys the window and saves Game.ini.
TEST_F(GameTest, ErrorInsideAFrameIsLoggedAndEndsInOrder) {
  Platform.OnFrame = [](int Frame) {
    if (Frame == 5) throw std::runtime_error("Texture pool exhausted");
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(), 1);
  std::string Printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Platform.Frames, 5);
  EXPECT_EQ(Platform.WindowsDestroyed, 1);
  EXPECT_EQ(SavedFile("Error.log"), "Texture pool exhausted\r\n");
  EXPECT_TRUE(SavedFile("Game.ini"));
  EXPECT_NE(Printed.find("Texture pool exhausted"), std::string::npos);
}

TEST_F(GameTest, StartUpFailureWritesErrorLogAndRunsNoFrame) {
  // SfxVolume=25 is out of range. The line expected after the failure shows it clamped to 10, and
  // the [AUDIO] section stays first as in the file that was read.
  WriteTextFile(SaveFolder() + "Game.ini", "[AUDIO]\nSfxVolume=25\n");
  Platform.WindowFails = true;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Platform.Frames, 0);
  EXPECT_FALSE(Running);
  EXPECT_TRUE(Platform.Warnings.empty());  // only unsupported video hardware is shown
  EXPECT_EQ(SavedFile("Error.log"), "Failed to create window\r\n");
  // The settings were read, so they are written back (clamped).
  EXPECT_EQ(SavedFile("Game.ini"),
            "[AUDIO]\nSfxVolume=10\nMusicVolume=8\n\n[RENDERER]\nFullScreen=1\n");
}

// The failure itself is the same window failure as in the test above. Only the UnsupportedVideo
// mark decides that exactly one warning reaches the player.
TEST_F(GameTest, UnsupportedVideoHardwareIsTheOneFailureShownToThePlayer) {
  Register.UnsupportedVideo = true;  // as the renderer marks it when it cannot start
  Platform.WindowFails = true;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(), 1);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(Platform.Warnings.size(), 1u);
  EXPECT_FALSE(Platform.Warnings[0].empty());
  EXPECT_EQ(SavedFile("Error.log"), "Failed to create window\r\n");
}

// Without the program's own path the run gives up before any window exists. It reports only on
// stderr and writes neither Game.ini nor Error.log.
TEST_F(GameTest, UnknownProgramFolderWritesNothing) {
  Platform.NoProgramFile = true;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(), 1);
  std::string Printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(Printed.find("Failed to determine .exe location"), std::string::npos);
  EXPECT_EQ(Platform.WindowsCreated, 0);
  EXPECT_FALSE(SavedFile("Game.ini"));
  EXPECT_FALSE(SavedFile("Error.log"));
}

// Removing the Languages folder makes start-up fail after the window is created. Both counts are
// 1, so the window is still destroyed on this failure path.
TEST_F(GameTest, MissingLanguageEndsStartUp) {
  std::filesystem::remove_all(GameFolder() + "Languages");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Platform.Frames, 0);
  EXPECT_EQ(Platform.WindowsCreated, 1);
  EXPECT_EQ(Platform.WindowsDestroyed, 1);
  EXPECT_EQ(Languages, nullptr);
  EXPECT_EQ(SavedFile("Error.log"), "No language found\r\n");
}

TEST_F(GameTest, LanguageServiceLivesFromStartToShutdown) {
  Platform.OnFrame = [](int) {
    ASSERT_NE(Languages, nullptr);
    EXPECT_EQ(Languages->Current().Name, "English");
    EXPECT_EQ(StringTable[sidGameTitle], "Calvora");
  };
  EXPECT_EQ(Run(), 0);
  // The service itself is gone after shutdown, but the chosen language name stays in Register and
  // the credit strings can still be read.
  EXPECT_EQ(Languages, nullptr);
  EXPECT_EQ(Register.Language, "English");
  EXPECT_FALSE(CreditString(0).empty());
}

// A fixed 1/60 s frame time is expected here. The lerp of 0.05 s therefore spans three frame
// steps.
TEST_F(GameTest, FramesDriveTheInputClockAndTheTimeline) {
  std::vector<float> FrameTimes;
  std::vector<float> Lerped;
  // OnFrame runs as a frame begins, before the services of that frame update.
  Platform.OnFrame = [&](int Frame) {
    ASSERT_NE(Input, nullptr);
    ASSERT_NE(Timer, nullptr);
    // Frames 2 to 7 push six values. The first one is frame 1's time, which is 0 because frame 1
    // only activated the input service.
    if (Frame > 1) FrameTimes.push_back(Input->FrameTime());
    if (Frame == 3)
      Timer->Add(std::make_unique<TPhaseLerpSingle>(nullptr, false, "Fade", 0.05f, 0.0f, 1.0f,
                                                    [&Lerped](float V) { Lerped.push_back(V); }));
  };
  Options.Frames = 7;
  EXPECT_EQ(Run(), 0);
  // The first frame activates the input service: no time has passed for it yet.
  ASSERT_EQ(FrameTimes.size(), 6u);
  EXPECT_EQ(FrameTimes[0], 0.0f);
  for (std::size_t I = 1; I < FrameTimes.size(); ++I)
    EXPECT_NEAR(FrameTimes[I], 1.0f / 60, 1e-6);
  // Started in frame 3 and ticked by that frame's walk: 0 at the start, then a third per frame.
  ASSERT_EQ(Lerped.size(), 4u);
  EXPECT_EQ(Lerped[0], 0.0f);
  EXPECT_NEAR(Lerped[1], 1.0f / 3, 1e-4);
  EXPECT_NEAR(Lerped[2], 2.0f / 3, 1e-4);
  EXPECT_EQ(Lerped[3], 1.0f);
  EXPECT_EQ(Timer, nullptr);
  EXPECT_EQ(Input, nullptr);
}

// BeginTextInput in frame 2 switches the platform's text entry on by frame 3, and the characters
// queued then are handled before frame 4 reads them.
TEST_F(GameTest, TypedCharactersReachTheInputService) {
  Platform.OnFrame = [this](int Frame) {
    if (Frame == 2) Input->BeginTextInput(4);
    if (Frame == 3) {
      EXPECT_TRUE(Platform.TextEntry);
      // The expected "Abcd" shows how this sequence is handled. 'A', 'b' and 0xE9 are taken, code
      // 8 removes the last of them, and 'c' and 'd' bring the text to four characters. 'e' is then
      // not taken, with 4 passed to BeginTextInput.
      for (int Code : {int{'A'}, int{'b'}, 0xE9, 8, int{'c'}, int{'d'}, int{'e'}})
        Platform.QueueEvent({TEventKind::Char, true, false, static_cast<std::uint8_t>(Code)});
    }
    if (Frame == 4) {
      EXPECT_EQ(Input->EndTextInput(), "Abcd");
    }
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(Platform.TextEntry);
}

TEST_F(GameTest, CleanRunDeletesAnOldErrorLog) {
  WriteTextFile(SaveFolder() + "Error.log", "Failed to load texture \"Logo\"\r\n");
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(SavedFile("Error.log"));
}

// Ctrl, Alt or Super held with F11 blocks the switch. Alt+Enter switches even with Ctrl also held,
// and Enter alone does nothing.
TEST_F(GameTest, DisplayModeKeysSwitchOncePerPress) {
  struct TCase {
    const char* Name;
    std::vector<TKey> Held;
    bool Switches;
  };
  const TCase Cases[] = {
      {"F11", {TKey::F11}, true},
      {"Ctrl+F11", {TKey::LeftControl, TKey::F11}, false},
      {"Alt+F11", {TKey::RightAlt, TKey::F11}, false},
      {"Super+F11", {TKey::LeftSystem, TKey::F11}, false},
      {"Alt+Enter", {TKey::LeftAlt, TKey::Enter}, true},
      {"Ctrl+Alt+Enter", {TKey::Control, TKey::Alt, TKey::Enter}, true},
      {"Enter", {TKey::Enter}, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Platform::TNullPlatform Fresh;
    InstallGame(Fresh);
    Fresh.OnFrame = [&](int Frame) {
      // The keys are held in frames 3 to 6, four frames. A switch on every held frame would toggle
      // an even number of times and end full screen again, so a windowed result proves a single
      // switch.
      for (TKey Key : Case.Held)
        Fresh.SetKey(Key, Frame >= 3 && Frame < 7);  // held 4 frames
    };
    EXPECT_EQ(RunGame(Fresh, Options), 0);
    EXPECT_EQ(Fresh.FullScreen, !Case.Switches);
    EXPECT_EQ(Register.FullScreen, !Case.Switches);
    EXPECT_EQ(SavedFile("Game.ini")->find("FullScreen=0") != std::string::npos, Case.Switches);
    // The next case starts full screen again: the settings and the profile that holds the
    // display mode are both new.
    WriteTextFile(SaveFolder() + "Game.ini", "");
    // Both files are reset because the display mode is kept in the profile as well as in Game.ini.
    // Leaving either would start the next case windowed.
    std::filesystem::remove(SaveFolder() + "Saves/Players.sav");
  }
}

TEST_F(GameTest, SwitchingToWindowUsesTheWindowedSize) {
  PressDuring(TKey::F11, 2, 3);
  EXPECT_EQ(Run(), 0);
  // The windowed size is the default 1468 × 918. Its aspect of about 1.599 is not wider than 16 :
  // 10, so the view stays 1280 units wide.
  EXPECT_EQ(Register.Width, 1468);
  EXPECT_EQ(Register.Height, 918);
  EXPECT_FLOAT_EQ(Register.ViewWidth, 1280.0f);
}

TEST_F(GameTest, KeyHeldWhileTheWindowWasAwayDoesNotSwitch) {
  Platform.OnFrame = [this](int Frame) {
    if (Frame == 3) {
      Platform.QueueEvent({TEventKind::Activation, false, false, 0});
      Platform.QueueEvent({TEventKind::Activation, true, false, 0});
    }
  };
  // F11 goes down while another window has the focus and is still held on coming back.
  Platform.OnWait = [this] { Platform.SetKey(TKey::F11, true); };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Platform.Waits, 1);
  EXPECT_TRUE(Platform.FullScreen);
}

// The windowed option changes only this run: the saved display mode stays FullScreen=1.
TEST_F(GameTest, CommandLineDisplayModeHoldsForThisRunOnly) {
  Options.FullScreen = false;
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(Platform.FullScreen);
  EXPECT_NE(SavedFile("Game.ini")->find("FullScreen=1"), std::string::npos);
}

TEST_F(GameTest, DisplayModeSwitchedDuringACommandLineRunIsKept) {
  Options.FullScreen = false;
  PressDuring(TKey::F11, 2, 4);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Platform.FullScreen);
  EXPECT_NE(SavedFile("Game.ini")->find("FullScreen=1"), std::string::npos);

  // In the second run F11 is down only in frame 2. It switches the full-screen start requested on
  // the command line to a window, and that choice is saved as FullScreen=0.
  WriteTextFile(SaveFolder() + "Game.ini", "[RENDERER]\nFullScreen=1\n");
  Options.FullScreen = true;
  Platform::TNullPlatform Fresh;
  InstallGame(Fresh);
  Fresh.OnFrame = [&Fresh](int Frame) { Fresh.SetKey(TKey::F11, Frame == 2); };
  EXPECT_EQ(RunGame(Fresh, Options), 0);
  EXPECT_NE(SavedFile("Game.ini")->find("FullScreen=0"), std::string::npos);
}

// A given seed replaces the clock seed, and RandomSeed reports it back after the run.
TEST_F(GameTest, SeedOptionReplacesTheClockSeed) {
  Options.Seed = 1234;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(RandomSeed(), 1234u);
}

TEST_F(GameTest, StartUpDefinesTheParticlePresetsAndRegistersTheCursor) {
  std::vector<std::string> Emitters;
  bool PresetsDrawn = false;
  const TGuiCursor* Registered = nullptr;
  const TGuiCursor* Current = nullptr;
  Platform.OnFrame = [&](int Frame) {
    if (Frame != 1) return;
    // Only frame 1 is inspected, so this shows what start-up itself set up before any later frame
    // could add emitters.
    for (TContainerItem* Item = Particles->Emitters.First(); Item; Item = Item->Next())
      Emitters.push_back(Item->Name);
    const TEmiter* Logo = Particles->FindEmitter("Logo");
    PresetsDrawn =
        Logo && Logo->Texture && Logo->Texture->DeviceTexture && Logo->Path && Logo->Path->Usable;
    Registered = dynamic_cast<TGuiCursorStandard*>(Gui->Cursors.Find("Default"));
    Current = Gui->Cursor();
  };
  EXPECT_EQ(Run(), 0);
  // Emitters are listed newest first, so "ClickWave" was defined first and "Logo" last.
  EXPECT_EQ(Emitters, (std::vector<std::string>{"Logo", "Final", "Upgrade", "Demolish", "DustyJob",
                                                "ClickWave"}));  // newest first
  EXPECT_TRUE(PresetsDrawn);
  EXPECT_NE(Registered, nullptr);
  EXPECT_EQ(Current, nullptr);  // the menu switches it on
  EXPECT_FALSE(SavedFile("Error.log"));
}

// Play numbers 3 and 24 lead to campaign missions and 25 and 48 to sandbox ones. Thirty frames
// give the mission screen time to open.
TEST_F(GameTest, PlayOptionOpensTheMissionScreenOnANewMission) {
  struct TCase {
    int Play;
    bool Campaign;
  };
  for (const TCase Case : {TCase{3, true}, TCase{24, true}, TCase{25, false}, TCase{48, false}}) {
    SCOPED_TRACE(Case.Play);
    Options.Play = Case.Play;
    Options.Frames = 30;
    std::string Form, Cursor, Dialog;
    int Scenario = 0, Goals = -1;
    // The variables start opposite to, or apart from, the expected values. A mission that never
    // appears therefore fails the checks instead of passing by default.
    bool Campaign = !Case.Campaign, Stored = false;
    float Time = 0;
    // What the last frame of the run saw.
    Platform.OnFrame = [&](int) {
      Form = Gui->Form() ? Gui->Form()->Name : "-";
      Cursor = Gui->Cursor() ? Gui->Cursor()->Name : "-";
      Dialog = Gui->Dialog() ? Gui->Dialog()->Name : "-";
      const TPlayer& Player = Players->Current();
      if (const TMission* Mission = Player.ActiveMission) {
        Scenario = Mission->Scenario;
        Campaign = Mission->IsCampaign();
        Goals = Mission->GoalCount();
        Time = Mission->Time;
        // The active mission must be the very object held in the slot of its kind, not a copy.
        Stored = Mission == (Case.Campaign ? Player.CampaignMission : Player.SandboxMission).get();
      }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Form, "Mission");
    EXPECT_EQ(Cursor, "Default");
    EXPECT_EQ(Scenario, Case.Play);
    EXPECT_EQ(Campaign, Case.Campaign);
    EXPECT_TRUE(Stored);
    if (!Case.Campaign) {
      EXPECT_EQ(Goals, 0);
    }
    if (Case.Campaign) {
      // A campaign mission waits under its start message until the player confirms it.
      EXPECT_EQ(Dialog, "Start");
      EXPECT_EQ(Time, 0.0f);
    } else {
      EXPECT_EQ(Dialog, "-");
      EXPECT_GT(Time, 0.0f);  // the screen runs the mission
    }
    EXPECT_FALSE(SavedFile("Error.log"));
  }
}

// -- Command line ---------------------------------------------------------------------------

TFlagsResult Parse(std::vector<std::string> Arguments) {
  return ParseGameFlags(Arguments);
}

// "=value" and a separate value are both accepted. Options left out keep their defaults:
// FrameLimit true, Frames 0, and FullScreen and Seed unset.
TEST(GameFlags, AcceptedOptions) {
  TFlagsResult Result = Parse({"--headless", "--frames", "60", "--fixed-step=0.02", "--seed",
                               "4294967295", "--windowed", "--screenshot", "last frame.png",
                               "--script=tour.txt", "--record", "mine.txt", "--no-frame-limit"});
  ASSERT_TRUE(Result.Run) << Result.Output;
  EXPECT_FALSE(Result.Options.FrameLimit);
  EXPECT_EQ(Result.Options.Screenshot, "last frame.png");
  EXPECT_EQ(Result.Options.Script, "tour.txt");
  EXPECT_EQ(Result.Options.Record, "mine.txt");
  EXPECT_TRUE(Result.Options.Headless);
  EXPECT_EQ(Result.Options.Frames, 60);
  EXPECT_DOUBLE_EQ(Result.Options.FixedStep, 0.02);
  // 4294967295 is the largest value accepted for --seed; the bad-line cases reject 4294967296 and
  // -1.
  EXPECT_EQ(Result.Options.Seed, 4294967295u);
  EXPECT_EQ(Result.Options.FullScreen, false);

  TFlagsResult Plain = Parse({});
  EXPECT_TRUE(Plain.Run);
  EXPECT_FALSE(Plain.Options.Headless);
  EXPECT_TRUE(Plain.Options.FrameLimit);
  EXPECT_FALSE(Plain.Options.FullScreen.has_value());
  EXPECT_FALSE(Plain.Options.Seed.has_value());
  EXPECT_EQ(Plain.Options.Frames, 0);
  EXPECT_EQ(Plain.Options.Screenshot, "");
  EXPECT_EQ(Plain.Options.Script, "");
  EXPECT_EQ(Plain.Options.Record, "");

  // A later display flag overrides an earlier one instead of being an error.
  EXPECT_EQ(Parse({"--windowed", "--fullscreen"}).Options.FullScreen, true);  // the last wins
  EXPECT_EQ(Plain.Options.Play, 0);
  for (int N : {1, 24, 25, 48}) {
    EXPECT_EQ(Parse({"--play", std::to_string(N)}).Options.Play, N);
    EXPECT_EQ(Parse({"--play=" + std::to_string(N)}).Options.Play, N);
  }
  EXPECT_NE(Parse({"--help"}).Output.find("--play N"), std::string::npos);
}

TEST(GameFlags, HelpAndVersionExitSuccessfully) {
  for (const char* Flag : {"--help", "--version"}) {
    // --help or --version stops the parse with exit code 0 even with a valid option before it and
    // an unknown one after it.
    TFlagsResult Result = Parse({"--frames", "3", Flag, "--bogus"});
    EXPECT_FALSE(Result.Run);
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_FALSE(Result.Output.empty());
  }
  EXPECT_NE(Parse({"--help"}).Output.find("--fixed-step SECONDS"), std::string::npos);
  EXPECT_NE(Parse({"--help"}).Output.find("--no-frame-limit"), std::string::npos);
  EXPECT_EQ(Parse({"--version"}).Output, std::string("calvora ") + CALVORA_VERSION + "\n");
}

// Each bad line must fail with status 2. The cases include a missing value, an empty "=" value, a
// value on a switch that takes none, --play outside 1 to 48, non-integer numbers, --frames of 0 or
// beyond the int range, and --fixed-step values of 0, negative, 1.5, infinite, NaN or with
// trailing text.
TEST(GameFlags, BadCommandLinesExitWithStatusTwo) {
  const std::vector<std::vector<std::string>> Cases = {
      {"--bogus"},
      {"-h"},
      {"level1"},
      {"--frames"},
      {"--frames", "0"},
      {"--frames", "-1"},
      {"--frames", "1e3"},
      {"--frames", "99999999999"},
      {"--fixed-step", "0"},
      {"--fixed-step", "-0.1"},
      {"--fixed-step", "1.5"},
      {"--fixed-step", "inf"},
      {"--fixed-step", "nan"},
      {"--fixed-step", "0.1s"},
      {"--seed", "-1"},
      {"--seed", "4294967296"},
      {"--seed", ""},
      {"--headless=yes"},
      {"--no-frame-limit=1"},
      {"--screenshot"},
      {"--screenshot="},
      {"--script"},
      {"--script="},
      {"--record"},
      {"--record="},
      {"--play"},
      {"--play", "0"},
      {"--play", "49"},
      {"--play", "-3"},
      {"--play", "x"},
      {"--play", "2.0"},
      {"--play="},
  };
  for (const auto& Arguments : Cases) {
    TFlagsResult Result = Parse(Arguments);
    std::string Line;
    for (const auto& Argument : Arguments)
      Line += Argument + " ";
    SCOPED_TRACE(Line);
    EXPECT_FALSE(Result.Run);
    EXPECT_EQ(Result.ExitCode, 2);
    ASSERT_FALSE(Result.Output.empty());
    // The message must be exactly one line, so the only newline is its last character.
    EXPECT_EQ(Result.Output.find('\n'), Result.Output.size() - 1);  // one line
  }
}

}  // namespace
