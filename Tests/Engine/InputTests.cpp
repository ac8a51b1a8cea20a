// InputTests.cpp -- the input service driven frame by frame on the null platform: frame clock,
// mouse, key facts, activation, text entry and the debug chords.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "EngineInput.h"
#include "NullPlatform.h"
#include "Register.h"
#include "RegisterReset.h"

namespace {

using Platform::TKey;
using TFact = bool (TInput::*)() const;

// Both the generic and the left/right modifier keys; the tests expect each of them, held alone, to
// block the key facts and the chords.
constexpr TKey Modifiers[] = {TKey::Control,    TKey::LeftControl, TKey::RightControl,
                              TKey::Alt,        TKey::LeftAlt,     TKey::RightAlt,
                              TKey::LeftSystem, TKey::RightSystem};

// The "went down in this frame" facts, for checking that exactly the expected ones are set.
constexpr TFact PressedFacts[] = {&TInput::MousePressed,   &TInput::EscapePressed,
                                  &TInput::ConfirmPressed, &TInput::HelpPressed,
                                  &TInput::PausePressed,   &TInput::FullScreenPressed};

// A null platform whose counter a test sets directly.
class TClockPlatform : public Platform::TNullPlatform {
 public:
  // Counts per second, returned unchanged by CounterFrequency; setting it to 0 makes the TInput
  // constructor throw.
  std::uint64_t Frequency = 1000000;
  // The raw counter value Counter returns, so a test can place it anywhere, even just below the
  // unsigned wrap-around.
  std::uint64_t Now = 0;
  std::uint64_t CounterFrequency() const override { return Frequency; }
  std::uint64_t Counter() const override { return Now; }
};

// A window of 1280 x 800 at 60 frames a second, with the input service created but not active.
class InputTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so Settings exists before Input is made and is
  // destroyed after it.
  TRegisterReset Settings{TRegisterReset::TMode::Restore};
  Platform::TNullPlatform Platform;  // steps 1/60 s a frame
  // Declared after Platform because TInput is built from it and members are initialised in
  // declaration order.
  TInput Input{Platform};
  // Counts each call of the key-sound callback set in the constructor; the text-entry tests
  // compare it with the number of characters that were taken.
  int KeySounds = 0;

  // Window mode with back buffer and window both 1280 x 800; the mouse tests divide cursor
  // positions by Register.Width and Register.Height.
  InputTest() {
    Register.FullScreen = false;
    Register.Width = Register.WindowWidth = 1280;
    Register.Height = Register.WindowHeight = 800;
    Input.SetKeySound([this] { ++KeySounds; });
  }

  // One frame as the shell runs it while the window has the focus.
  void Frame() {
    // BeginFrame advances the null platform by one step; only then does Update see the new counter
    // and key state.
    Platform.BeginFrame();
    // Activate runs only while inactive, so the first Frame of a test, and the first after a
    // Deactivate, is an activation frame; tests call Frame once before checking facts to get past
    // it.
    if (Input.Inactive()) Input.Activate();
    // Update is what turns the platform's state and queued changes into this frame's facts.
    Input.Update();
  }
  // Sets each key on the platform; Input sees the change only at its next Update, so several Hold
  // and Release calls before one Frame land together.
  void Hold(std::initializer_list<TKey> Keys, bool Down = true) {
    for (TKey Key : Keys)
      Platform.SetKey(Key, Down);
  }
  void Release(std::initializer_list<TKey> Keys) { Hold(Keys, false); }
  // The names of the facts set in this frame other than Expected.
  std::vector<int> OtherFactsSet(TFact Expected) const {
    // Collects positions in PressedFacts, not names, of each fact that is true this frame.
    std::vector<int> Set;
    for (int I = 0; I < static_cast<int>(std::size(PressedFacts)); ++I)
      if (PressedFacts[I] != Expected && (Input.*PressedFacts[I])()) Set.push_back(I);
    return Set;
  }
};

// ---- Construction and the clock ---------------------------------------------------------------

TEST(InputConstruction, NoHighResolutionCounterFails) {
  // A counter frequency of 0 stands for a platform without a high-resolution counter.
  TClockPlatform Platform;
  Platform.Frequency = 0;
  try {
    TInput Input(Platform);
    // Reached only if the constructor returns normally instead of throwing.
    FAIL() << "constructed without a counter";
  } catch (const std::runtime_error& Error) {
    // The exact message text is part of what is checked, number included.
    EXPECT_STREQ(Error.what(), "Failed to create timer - error code 95");
  }
}

// FrameMs truncates the frame time in milliseconds: 1/60 s is 16.67 ms and gives 16, 0.016999 s
// gives 16, 0.0005 s gives 0 and 2 s gives 2000.
TEST_F(InputTest, FrameMsIsTheFrameTimeRoundedDown) {
  struct Case {
    double Step;
    int Ms;
  };
  const Case Cases[] = {{1.0 / 60.0, 16}, {0.016999, 16}, {0.017, 17}, {0.0005, 0},
                        {0.001, 1},       {0.033333, 33}, {0.25, 250}, {2.0, 2000}};
  for (const Case& C : Cases) {
    // Each case gets its own platform whose constructor argument is the seconds added per
    // BeginFrame.
    Platform::TNullPlatform Stepped(C.Step);
    TInput Clock(Stepped);
    // Three frames: the first activates with a near-zero frame time, the other two are whole
    // steps, so the last frame time equals one step.
    for (int I = 0; I < 3; ++I) {
      Stepped.BeginFrame();
      if (Clock.Inactive()) Clock.Activate();
      Clock.Update();
    }
    EXPECT_NEAR(Clock.FrameTime(), C.Step, 1e-6) << C.Step;
    EXPECT_EQ(Clock.FrameMs(), C.Ms) << C.Step;
    // The counter moved by one step in the last frame, and the platform's counter after three
    // equal steps is three of them.
    EXPECT_EQ(Clock.Counter() - Clock.PrevCounter(), Stepped.Counter() / 3) << C.Step;
  }
}

// Quarter-second steps sample the fraction of the current second and the pulse: 0.25 gives 0.5,
// 0.5 gives 1, 0.75 gives 0.5 and a whole second gives 0, a wave rising to 1 at mid-second and
// back to 0.
TEST(InputClock, SecondFractionAndPulseAtQuarterSeconds) {
  Platform::TNullPlatform Platform(0.25);
  TInput Input(Platform);
  struct Case {
    float Fraction, Pulse;
  };
  const Case Cases[] = {{0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {0.0f, 0.0f}, {0.25f, 0.5f}};
  // The platform steps once before activation; the loop updates before stepping again, so its
  // first check sees one step of 0.25 s and the fifth sees 1.25 s, fraction 0.25 again.
  Platform.BeginFrame();
  Input.Activate();
  for (const Case& C : Cases) {
    Input.Update();
    EXPECT_FLOAT_EQ(Input.SecondFraction(), C.Fraction) << Input.Counter();
    EXPECT_FLOAT_EQ(Input.Pulse(), C.Pulse) << Input.Counter();
    Platform.BeginFrame();
  }
}

// 180 frames at 60 a second cover three seconds of the null platform's clock.
TEST_F(InputTest, SixtyFramesASecondGiveSixteenMsAndOnePulsePerSecond) {
  float Previous = 0.0f;
  std::uint64_t PreviousSecond = 0;
  float Lowest = 1.0f, Highest = 0.0f;
  // The activation frame is not counted, so every frame in the loop is a full 1/60 s step.
  Frame();  // the activation frame
  for (int F = 0; F < 180; ++F) {
    Frame();
    ASSERT_EQ(Input.FrameMs(), 16) << F;
    const float Pulse = Input.Pulse();
    ASSERT_GE(Pulse, 0.0f);
    ASSERT_LE(Pulse, 1.0f);
    // Whole seconds of the counter, used to spot the frame where a new second begins.
    const std::uint64_t Second = Input.Counter() / Input.Frequency();
    // A change of second closes the previous one; from the boundary at two seconds on, the closed
    // second must have come within 0.04 of both 0 and 1.
    if (Second != PreviousSecond) {
      if (Second > 1) {
        EXPECT_LE(Lowest, 0.04f) << "second " << PreviousSecond;
        EXPECT_GE(Highest, 0.96f) << "second " << PreviousSecond;
      }
      Lowest = 1.0f, Highest = 0.0f;
    } else if (Input.SecondFraction() < 0.5f) {
      EXPECT_GT(Pulse, Previous) << "rises in the first half, frame " << F;
    } else if (Input.SecondFraction() - 1.0f / 60.0f >= 0.5f) {
      EXPECT_LT(Pulse, Previous) << "falls in the second half, frame " << F;
    }
    Lowest = std::min(Lowest, Pulse);
    Highest = std::max(Highest, Pulse);
    Previous = Pulse;
    PreviousSecond = Second;
  }
}

// The counter starts 999999 counts below the top of a 64-bit value, so the next reading has
// wrapped to a small number.
TEST(InputClock, FastCounterStaysBelowOneSecondAndSurvivesWrapAround) {
  TClockPlatform Platform;
  Platform.Frequency = 1000000000;  // nanoseconds
  Platform.Now = std::numeric_limits<std::uint64_t>::max() - 999999;
  TInput Input(Platform);
  Input.Activate();
  // Unsigned subtraction gives (5e9 - 1) - (2^64 - 1 - 999999) mod 2^64 = 5000999999 ns, the 5.001
  // s checked below.
  Platform.Now = 5000000000 - 1;  // the last count of a second, after the counter wrapped
  Input.Update();
  // 999999999 of 1e9 counts rounds to 1.0f in float, yet the fraction must stay below 1.
  EXPECT_LT(Input.SecondFraction(), 1.0f);
  EXPECT_GT(Input.SecondFraction(), 0.99f);
  EXPECT_NEAR(Input.FrameTime(), 5.001, 1e-6);
}

// ---- Activation -------------------------------------------------------------------------------

TEST_F(InputTest, UpdateDoesNothingWhileInactive) {
  // A new input service is inactive until Activate, and Update leaves it untouched: counter 0,
  // frame time 0, no mouse, though keys are held.
  EXPECT_TRUE(Input.Inactive());
  Hold({TKey::MouseLeft, TKey::Enter});
  Platform.SetCursor(640, 400);
  Platform.BeginFrame();
  Input.Update();
  EXPECT_EQ(Input.Counter(), 0u);
  EXPECT_EQ(Input.FrameTime(), 0.0f);
  EXPECT_FALSE(Input.MouseDown());
  EXPECT_EQ(Input.MouseX(), 0.0f);

  // The first Frame activates with the mouse and Enter already held; Enter is let go and Escape
  // pressed so that a real press fact exists before the deactivation.
  Frame();
  Release({TKey::Enter});
  Frame();
  Hold({TKey::Escape});
  Frame();
  ASSERT_TRUE(Input.EscapePressed());
  Input.Deactivate();
  EXPECT_TRUE(Input.Inactive());
  // Everything below changes while inactive; counter, facts, mouse state and position must keep
  // the values of the last active frame.
  const std::uint64_t Counter = Input.Counter();
  Release({TKey::MouseLeft, TKey::Escape});
  Hold({TKey::F1});
  Platform.SetCursor(-5, -5);
  Platform.BeginFrame();
  Input.Update();
  EXPECT_EQ(Input.Counter(), Counter);
  EXPECT_TRUE(Input.EscapePressed()) << "the last frame's facts stay as they were";
  EXPECT_FALSE(Input.HelpPressed());
  EXPECT_TRUE(Input.MouseDown());
  // 640 of 1280 from the cursor set before activation.
  EXPECT_FLOAT_EQ(Input.MouseX(), 0.5f);
}

// Ten seconds of platform frames pass with no Update, then six keys and the mouse are held before
// the window comes back.
TEST_F(InputTest, ActivationAfterALongPauseGivesANearZeroFrameAndNoStaleFacts) {
  for (int F = 0; F < 10; ++F)
    Frame();
  Input.Deactivate();
  for (int F = 0; F < 600; ++F)  // ten seconds away from the game
    Platform.BeginFrame();
  Hold({TKey::MouseLeft, TKey::Enter, TKey::Escape, TKey::F1, TKey::F11, TKey::Pause});

  // The activation frame restarts the clock, so its frame time is near zero, and keys already down
  // count as held, not pressed; the mouse is both down and was down.
  Frame();
  EXPECT_FALSE(Input.Inactive());
  EXPECT_LT(Input.FrameTime(), 0.001f);
  EXPECT_EQ(Input.FrameMs(), 0);
  EXPECT_TRUE(Input.MouseDown());
  EXPECT_TRUE(Input.MouseWasDown());
  EXPECT_EQ(OtherFactsSet(nullptr), std::vector<int>{});

  // The frame after activation is a normal 1/60 s step.
  Frame();
  EXPECT_NEAR(Input.FrameTime(), 1.0 / 60.0, 1e-6);
  // A key held through activation gives its fact only after being let go and pressed again.
  Release({TKey::Escape});
  Frame();
  Hold({TKey::Escape});
  Frame();
  EXPECT_TRUE(Input.EscapePressed());
}

// Each case sets the platform's swap setting, then deactivates so the next Frame reactivates and
// reads it.
TEST_F(InputTest, PrimaryButtonFollowsTheSwapSettingTakenAtActivation) {
  struct Case {
    bool Swapped;
    TKey Button;
    bool Primary;
  };
  const Case Cases[] = {{false, TKey::MouseLeft, true},
                        {false, TKey::MouseRight, false},
                        {true, TKey::MouseRight, true},
                        {true, TKey::MouseLeft, false}};
  for (const Case& C : Cases) {
    Platform.ButtonsSwapped = C.Swapped;
    Input.Deactivate();
    Frame();
    // The swap setting is the one read at the activation just done.
    EXPECT_EQ(Input.SwapButtons(), C.Swapped);
    Hold({C.Button});
    // The primary button is the left one unswapped and the right one swapped; pressing the other
    // button gives neither MouseDown nor MousePressed.
    Frame();
    EXPECT_EQ(Input.MouseDown(), C.Primary) << C.Swapped;
    EXPECT_EQ(Input.MousePressed(), C.Primary) << C.Swapped;
    // MouseWasDown reports the previous frame, false in the press frame and true in the one after.
    EXPECT_FALSE(Input.MouseWasDown());
    Frame();
    EXPECT_EQ(Input.MouseWasDown(), C.Primary);
    EXPECT_FALSE(Input.MousePressed());
    Release({C.Button});
    Frame();
  }
  // A change of the setting counts only from the next activation.
  Platform.ButtonsSwapped = false;
  Hold({TKey::MouseLeft});
  Frame();
  EXPECT_FALSE(Input.MouseDown());
}

// ---- Mouse position ---------------------------------------------------------------------------

TEST_F(InputTest, MousePositionIsRelativeToTheBackBuffer) {
  // Positions are the cursor divided by the back buffer size, 640 / 1280 = 0.5; windowed, inside
  // means 0 <= x < Width and 0 <= y < Height, so 1279 is inside and 1280 is not, while full screen
  // counts every position as inside.
  struct Case {
    bool FullScreen;
    float X, Y;
    bool Inside;
  };
  const Case Cases[] = {
      {false, 0, 0, true},      {false, 1279, 799, true},   {false, 640, 400, true},
      {false, -1, 400, false},  {false, 640, -0.5f, false}, {false, 1280, 400, false},
      {false, 640, 800, false}, {false, 2560, -800, false}, {true, -10, -10, true},
      {true, 1500, 900, true},  {true, 4000, 3000, true},
  };
  for (const Case& C : Cases) {
    // Register is read in each Frame, so switching full screen and size needs no reactivation.
    Register.FullScreen = C.FullScreen;
    Register.Width = C.FullScreen ? 1920 : 1280;
    Register.Height = C.FullScreen ? 1080 : 800;
    Platform.SetCursor(C.X, C.Y);
    Frame();
    EXPECT_EQ(Input.MouseInside(), C.Inside) << C.X << ", " << C.Y;
    // Outside positions keep their sign and size: -10 / 1920 in full screen, 2560 / 1280 = 2
    // windowed.
    EXPECT_FLOAT_EQ(Input.MouseX(), C.X / Register.Width) << C.X;
    EXPECT_FLOAT_EQ(Input.MouseY(), C.Y / Register.Height) << C.Y;
  }
}

// A back buffer of 0 x 0 gives a position of 0, not a division by zero.
TEST_F(InputTest, BackBufferWithoutSizeGivesZeroPosition) {
  Register.Width = Register.Height = 0;
  Platform.SetCursor(100, 100);
  Frame();
  EXPECT_EQ(Input.MouseX(), 0.0f);
  EXPECT_EQ(Input.MouseY(), 0.0f);
}

// ---- Quick taps and clicks --------------------------------------------------------------------
// Keys and buttons that go down and up between two frames (a tap, a fast click, a touchpad's
// tap-to-click) still count: each change is latched for a frame of its own.

TEST_F(InputTest, AClickWithinOneFrameIsOnePress) {
  // A tap queues the button going down and up between two frames; the next Frame shows only the
  // down.
  Frame();
  Platform.SetCursor(640, 400);
  Platform.TapKey(TKey::MouseLeft);
  Frame();
  EXPECT_TRUE(Input.MousePressed());
  EXPECT_TRUE(Input.MouseDown());
  EXPECT_EQ(OtherFactsSet(&TInput::MousePressed), std::vector<int>{});
  // The queued up arrives in the following frame, so MouseWasDown is true while MouseDown is
  // false.
  Frame();
  EXPECT_FALSE(Input.MousePressed());
  EXPECT_FALSE(Input.MouseDown()) << "released in the frame after";
  EXPECT_TRUE(Input.MouseWasDown());
  for (int F = 0; F < 3; ++F) {
    Frame();
    EXPECT_FALSE(Input.MousePressed());
    EXPECT_FALSE(Input.MouseDown());
  }
}

// Two taps queue down, up, down, up; each change gets a frame of its own, so frames one to four
// alternate and the rest stay up.
TEST_F(InputTest, TwoClicksWithinOneFrameAreTwoPressesOnTwoFrames) {
  Frame();
  Platform.TapKey(TKey::MouseLeft);
  Platform.TapKey(TKey::MouseLeft);
  std::vector<bool> Down, Pressed;
  for (int F = 0; F < 6; ++F) {
    Frame();
    Down.push_back(Input.MouseDown());
    Pressed.push_back(Input.MousePressed());
  }
  EXPECT_EQ(Down, (std::vector<bool>{true, false, true, false, false, false}));
  EXPECT_EQ(Pressed, (std::vector<bool>{true, false, true, false, false, false}));
}

// Each key's tap must set exactly one fact, in the first frame after it, over four frames.
TEST_F(InputTest, AKeyTapWithinOneFrameIsOnePress) {
  Frame();
  for (const TKey Key :
       {TKey::Escape, TKey::Enter, TKey::Space, TKey::F1, TKey::H, TKey::Pause, TKey::F11}) {
    Platform.TapKey(Key);
    int Facts = 0;
    for (int F = 0; F < 4; ++F) {
      Frame();
      // nullptr as Expected counts every set fact.
      Facts += static_cast<int>(OtherFactsSet(nullptr).size());
      if (F == 0) {
        EXPECT_EQ(OtherFactsSet(nullptr).size(), 1u) << static_cast<int>(Key);
      }
    }
    EXPECT_EQ(Facts, 1) << static_cast<int>(Key);
  }
}

// Each queued change carries the cursor position it happened at: the press at A is reported with
// A's position and the release with B's.
TEST_F(InputTest, APressIsWhereItHappenedNotWhereThePointerIsAtTheFrame) {
  Frame();
  Platform.SetCursor(100, 200);  // A
  Platform.SetKey(TKey::MouseLeft, true);
  Platform.SetCursor(900, 600);  // B
  Platform.SetKey(TKey::MouseLeft, false);
  Platform.SetCursor(1000, 700);  // where it rests
  Frame();
  EXPECT_TRUE(Input.MousePressed());
  EXPECT_FLOAT_EQ(Input.MouseX(), 100.0f / 1280.0f);
  EXPECT_FLOAT_EQ(Input.MouseY(), 200.0f / 800.0f);
  Frame();
  EXPECT_FALSE(Input.MouseDown());
  EXPECT_FLOAT_EQ(Input.MouseX(), 900.0f / 1280.0f) << "released at B";
  EXPECT_FLOAT_EQ(Input.MouseY(), 600.0f / 800.0f);
  // Once the queue is empty the position is the live cursor again.
  Frame();
  EXPECT_FLOAT_EQ(Input.MouseX(), 1000.0f / 1280.0f) << "then the pointer as it is";
  EXPECT_FLOAT_EQ(Input.MouseY(), 700.0f / 800.0f);

  // A press that stays down, the pointer moved on before the frame: the press is still at A.
  Platform.SetCursor(100, 200);
  Platform.SetKey(TKey::MouseLeft, true);
  Platform.SetCursor(500, 500);
  Frame();
  EXPECT_TRUE(Input.MousePressed());
  EXPECT_FLOAT_EQ(Input.MouseX(), 100.0f / 1280.0f);
  Frame();
  EXPECT_TRUE(Input.MouseDown());
  EXPECT_FLOAT_EQ(Input.MouseX(), 500.0f / 1280.0f);
}

// The tap queues Escape down and up, then Enter down; Escape's press takes one frame and Enter's
// press lands in the next.
TEST_F(InputTest, ChangesAfterAHeldOverOneKeepTheirOrder) {
  Frame();
  // Escape tapped, then Enter pressed, all between two frames: Enter comes after Escape.
  Platform.TapKey(TKey::Escape);
  Hold({TKey::Enter});
  Frame();
  EXPECT_TRUE(Input.EscapePressed());
  EXPECT_FALSE(Input.ConfirmPressed());
  Frame();
  EXPECT_FALSE(Input.EscapePressed());
  EXPECT_TRUE(Input.ConfirmPressed());
  EXPECT_TRUE(Input.KeyDown(TInputKey::Enter));
}

// All four changes come before one Frame; over four frames they give one display-mode switch and
// no confirm, so Enter is judged with Alt still held.
TEST_F(InputTest, AQuickAltEnterSwitchesTheDisplayModeAndConfirmsNothing) {
  Frame();
  // As a tool types alt+Return: Alt down, Enter down, Enter up, Alt up.
  Hold({TKey::LeftAlt, TKey::Enter});
  Release({TKey::Enter, TKey::LeftAlt});
  int Switches = 0, Confirms = 0;
  for (int F = 0; F < 4; ++F) {
    Frame();
    Switches += Input.FullScreenPressed();
    Confirms += Input.ConfirmPressed();
  }
  EXPECT_EQ(Switches, 1);
  EXPECT_EQ(Confirms, 0);
}

// Alt goes down a frame early, then Enter down and both up before one Frame; the switch still
// fires once and Enter still does not confirm.
TEST_F(InputTest, AKeyLetGoRightAfterAPressIsStillHeldForThatPress) {
  // A tool's alt+Return lets Alt go before Enter; Alt may go down a frame before the rest.
  Frame();
  Hold({TKey::LeftAlt});
  Frame();
  Hold({TKey::Enter});
  Release({TKey::LeftAlt, TKey::Enter});
  int Switches = 0, Confirms = 0;
  for (int F = 0; F < 4; ++F) {
    Frame();
    Switches += Input.FullScreenPressed();
    Confirms += Input.ConfirmPressed();
  }
  EXPECT_EQ(Switches, 1);
  EXPECT_EQ(Confirms, 0);
  // Shift held for a click: the click is seen with Shift down, then both go up.
  Hold({TKey::LeftShift});
  Frame();
  Platform.TapKey(TKey::MouseLeft);
  Release({TKey::LeftShift});
  Frame();
  EXPECT_TRUE(Input.MousePressed());
  // The platform already reports the button up while Input still delivers the queued press.
  EXPECT_TRUE(Platform.KeyDown(TKey::MouseLeft) == false);
  Frame();
  EXPECT_FALSE(Input.MouseDown());
}

// The taps and the Enter press happen while inactive; reactivation drops the queued changes and
// takes only the current state, so Enter is held without a press and the mouse is up.
TEST_F(InputTest, WhatHappenedWhileInactiveIsDropped) {
  Frame();
  Input.Deactivate();
  Platform.TapKey(TKey::Escape);
  Platform.TapKey(TKey::MouseLeft);
  Hold({TKey::Enter});  // still held when the window comes back
  Frame();
  Frame();
  EXPECT_EQ(OtherFactsSet(nullptr), std::vector<int>{});
  EXPECT_TRUE(Input.KeyDown(TInputKey::Enter));
  EXPECT_FALSE(Input.MouseDown());
}

// ---- Keys -------------------------------------------------------------------------------------

struct TKeyCase {
  // The platform key pressed for a case.
  TKey Key;
  // The fact the key must set, called through a member-function pointer.
  TFact Fact;
  // Label for failure messages.
  const char* Name;
};
// Enter and Space share the confirm fact, F1 and H the help fact.
const TKeyCase KeyCases[] = {
    {TKey::Escape, &TInput::EscapePressed, "Escape"},
    {TKey::Enter, &TInput::ConfirmPressed, "Enter"},
    {TKey::Space, &TInput::ConfirmPressed, "Space"},
    {TKey::F1, &TInput::HelpPressed, "F1"},
    {TKey::H, &TInput::HelpPressed, "H"},
    {TKey::Pause, &TInput::PausePressed, "Pause"},
    {TKey::F11, &TInput::FullScreenPressed, "F11"},
};

// A fact is set only in the frame its key goes down: not while held for three frames, not on
// release, and again on a new press.
TEST_F(InputTest, KeyGivesItsFactOnlyInTheFrameItGoesDown) {
  Frame();
  for (const TKeyCase& C : KeyCases) {
    Hold({C.Key});
    Frame();
    EXPECT_TRUE((Input.*C.Fact)()) << C.Name;
    EXPECT_EQ(OtherFactsSet(C.Fact), std::vector<int>{}) << C.Name;
    for (int F = 0; F < 3; ++F) {
      Frame();
      EXPECT_FALSE((Input.*C.Fact)()) << C.Name << " held";
    }
    Release({C.Key});
    Frame();
    EXPECT_FALSE((Input.*C.Fact)()) << C.Name << " released";
    Hold({C.Key});
    Frame();
    EXPECT_TRUE((Input.*C.Fact)()) << C.Name << " again";
    Release({C.Key});
    Frame();
  }
}

// Every modifier is tried with every key: the modifier goes down a frame before the key.
TEST_F(InputTest, AnyModifierSuppressesTheKeyFacts) {
  Frame();
  for (TKey Modifier : Modifiers) {
    for (const TKeyCase& C : KeyCases) {
      const std::string What =
          std::string(C.Name) + " with modifier " + std::to_string(static_cast<int>(Modifier));
      Hold({Modifier});
      Frame();
      Hold({C.Key});
      Frame();
      // Alt with Enter is the display-mode key, checked on its own.
      if (C.Key != TKey::Enter) {
        EXPECT_EQ(OtherFactsSet(nullptr), std::vector<int>{}) << What;
      }
      EXPECT_FALSE((Input.*C.Fact)()) << What;
      // Letting go of the modifier first does not turn the held key into a new press.
      Release({Modifier});
      Frame();
      EXPECT_FALSE((Input.*C.Fact)()) << What << ", modifier released first";
      Release({C.Key});
      Frame();
    }
  }
}

// Any Alt with Enter sets the display-mode fact and the raw AltEnter state, whatever other
// modifiers are held; Control or a system key alone gives neither, and confirm is never set.
TEST_F(InputTest, AltEnterSwitchesTheDisplayModeWhateverElseIsHeld) {
  struct Case {
    std::initializer_list<TKey> Modifiers;
    bool FullScreen;
  };
  const Case Cases[] = {
      {{TKey::Alt}, true},
      {{TKey::LeftAlt}, true},
      {{TKey::RightAlt}, true},
      {{TKey::LeftAlt, TKey::Control}, true},
      {{TKey::RightAlt, TKey::LeftControl, TKey::RightSystem}, true},
      {{TKey::Control}, false},
      {{TKey::LeftSystem}, false},
  };
  Frame();
  for (const Case& C : Cases) {
    Hold(C.Modifiers);
    Frame();
    Hold({TKey::Enter});
    Frame();
    EXPECT_EQ(Input.FullScreenPressed(), C.FullScreen);
    EXPECT_EQ(Input.KeyDown(TInputKey::AltEnter), C.FullScreen);
    EXPECT_FALSE(Input.ConfirmPressed());
    Frame();
    // The switch is a press fact: holding the keys another frame does not repeat it.
    EXPECT_FALSE(Input.FullScreenPressed()) << "held";
    Release(C.Modifiers);
    Release({TKey::Enter});
    Frame();
  }
  // Enter first, then Alt: Enter confirms, and adding Alt switches the display mode.
  Hold({TKey::Enter});
  Frame();
  EXPECT_TRUE(Input.ConfirmPressed());
  EXPECT_FALSE(Input.FullScreenPressed());
  Hold({TKey::RightAlt});
  Frame();
  EXPECT_TRUE(Input.FullScreenPressed());
  EXPECT_FALSE(Input.ConfirmPressed());
}

// Enter and Space together give one confirm; letting one go while the other is held gives none,
// and Enter going down again gives a new one.
TEST_F(InputTest, EnterAndSpaceTogetherGiveOneConfirm) {
  Frame();
  Hold({TKey::Enter, TKey::Space});
  Frame();
  EXPECT_TRUE(Input.ConfirmPressed());
  Frame();
  EXPECT_FALSE(Input.ConfirmPressed());
  Release({TKey::Enter});
  Frame();
  EXPECT_FALSE(Input.ConfirmPressed()) << "Space is still held";
  Hold({TKey::Enter});
  Frame();
  EXPECT_TRUE(Input.ConfirmPressed()) << "Enter went down again";
}

// KeyDown and KeyWasDown read this frame's and the previous frame's state; Z is read through
// Letter1.
TEST_F(InputTest, RawKeyStatesOfThisAndThePreviousFrame) {
  Frame();
  Hold({TKey::Escape, TKey::Z});
  Frame();
  EXPECT_TRUE(Input.KeyDown(TInputKey::Escape));
  EXPECT_TRUE(Input.KeyDown(TInputKey::Letter1));
  EXPECT_FALSE(Input.KeyWasDown(TInputKey::Escape));
  // With LeftControl down the keyboard reads are blocked, but the primary mouse button is still
  // reported.
  Hold({TKey::LeftControl, TKey::MouseLeft});
  Frame();
  EXPECT_FALSE(Input.KeyDown(TInputKey::Escape)) << "a modifier is held";
  EXPECT_FALSE(Input.KeyDown(TInputKey::Letter1));
  EXPECT_TRUE(Input.KeyDown(TInputKey::Primary)) << "the mouse ignores modifiers";
  EXPECT_TRUE(Input.KeyWasDown(TInputKey::Escape));
}

// ---- Text entry -------------------------------------------------------------------------------

TEST_F(InputTest, TextEntryKeepsToItsLengthAndPlaysKeyForAcceptedKeys) {
  // Starting entry with a length of 3 switches the platform's text entry on.
  Input.BeginTextInput(3);
  EXPECT_TRUE(Input.TextInputActive());
  EXPECT_TRUE(Platform.TextEntry);
  EXPECT_EQ(Input.MaxInputLength(), 3);
  // Code 8 removes one character; on an empty text nothing changes and no sound plays.
  Input.CharInput(8);  // backspace on an empty text
  EXPECT_EQ(KeySounds, 0);
  // The fourth character is refused at the length of 3 and plays no sound, so three sounds for
  // "abc".
  for (char C : std::string("abcd"))
    Input.CharInput(static_cast<unsigned char>(C));
  EXPECT_EQ(Input.InputText(), "abc");
  EXPECT_EQ(KeySounds, 3);
  // One removal and one typed character: "abz" and two more sounds, 5.
  Input.CharInput(8);
  Input.CharInput('z');
  EXPECT_EQ(Input.InputText(), "abz");
  EXPECT_EQ(KeySounds, 5);
  // Three removals empty the text and sound; the fourth finds nothing and stays silent, so 8.
  for (int I = 0; I < 4; ++I)
    Input.CharInput(8);
  EXPECT_EQ(Input.InputText(), "");
  EXPECT_EQ(KeySounds, 8);
  Input.CharInput('q');

  // EndTextInput returns the text typed, "q", then clears it, sets the length to 0 and switches
  // platform text entry off.
  EXPECT_EQ(Input.EndTextInput(), "q");
  EXPECT_FALSE(Input.TextInputActive());
  EXPECT_FALSE(Platform.TextEntry);
  EXPECT_EQ(Input.MaxInputLength(), 0);
  EXPECT_EQ(Input.InputText(), "");
  // Outside text entry a character is neither kept nor sounded: KeySounds stays 9.
  Input.CharInput('x');
  EXPECT_EQ(Input.InputText(), "") << "no text entry";
  EXPECT_EQ(KeySounds, 9);
}

// Only codes 20 to 255 are typed; 0 to 19 other than backspace, 256 and negative codes are
// dropped.
TEST_F(InputTest, OnlyPrintableCodesAndBackspaceAreTyped) {
  struct Case {
    int Code;
    bool Typed;
  };
  const Case Cases[] = {{0, false},  {1, false},  {7, false},  {9, false},   {10, false},
                        {13, false}, {19, false}, {20, true},  {32, true},   {'A', true},
                        {127, true}, {233, true}, {255, true}, {256, false}, {-1, false}};
  for (const Case& C : Cases) {
    // A fresh entry of 20 each case, so nothing carries over.
    Input.BeginTextInput(20);
    Input.CharInput(C.Code);
    const std::string Expected = C.Typed ? std::string(1, static_cast<char>(C.Code)) : "";
    EXPECT_EQ(Input.EndTextInput(), Expected) << C.Code;
  }
}

// During text entry Space goes to the text instead of confirming, while Enter still confirms;
// after EndTextInput Space confirms again.
TEST_F(InputTest, WhileTextEntryIsOnOnlyEnterConfirmsAndSpaceIsTyped) {
  Frame();
  Input.BeginTextInput(5);
  for (const TKey Key : {TKey::Space, TKey::Enter}) {
    Platform.TapKey(Key);
    Frame();
    EXPECT_EQ(Input.ConfirmPressed(), Key == TKey::Enter) << static_cast<int>(Key);
    Frame();
  }
  Input.EndTextInput();
  Platform.TapKey(TKey::Space);
  Frame();
  EXPECT_TRUE(Input.ConfirmPressed());
}

// The same input "a-1:2 b" is fed to each kind: Text keeps it all, Number only the digits "12",
// Duration the digits and colon "1:2".
TEST_F(InputTest, NumberAndDurationEntriesTakeOnlyTheirCharacters) {
  const struct {
    TTextKind Kind;
    const char* Kept;
  } Cases[] = {
      {TTextKind::Text, "a-1:2 b"}, {TTextKind::Number, "12"}, {TTextKind::Duration, "1:2"}};
  for (const auto& Case : Cases) {
    Input.BeginTextInput(10, Case.Kind);
    KeySounds = 0;
    for (const char C : std::string("a-1:2 b"))
      Input.CharInput(static_cast<unsigned char>(C));
    EXPECT_EQ(Input.InputText(), Case.Kept);
    // A sound plays only for characters kept.
    EXPECT_EQ(KeySounds, static_cast<int>(std::string(Case.Kept).size())) << "only what is taken";
    Input.CharInput(8);
    // Backspace removes one character whatever the kind.
    EXPECT_EQ(Input.InputText().size(), std::string(Case.Kept).size() - 1) << "backspace";
    Input.EndTextInput();
    // Ending an entry sets the kind back to Text.
    EXPECT_EQ(Input.InputKind(), TTextKind::Text);
  }
}

// BeginTextInput clears any earlier text and takes the length's magnitude: -5 gives 5, and
// INT_MIN, whose magnitude does not fit in int, gives INT_MAX; a length of 0 takes no characters.
TEST_F(InputTest, BeginTextInputStartsEmptyWithTheLengthsMagnitude) {
  struct Case {
    int MaxLength, Expected;
  };
  const Case Cases[] = {{20, 20}, {-5, 5}, {0, 0}, {INT_MIN, INT_MAX}};
  for (const Case& C : Cases) {
    Input.BeginTextInput(4);
    Input.CharInput('a');
    Input.BeginTextInput(C.MaxLength);
    EXPECT_EQ(Input.MaxInputLength(), C.Expected);
    EXPECT_EQ(Input.InputText(), "");
    Input.CharInput('b');
    EXPECT_EQ(Input.InputText(), C.Expected > 0 ? "b" : "");
    Input.EndTextInput();
  }
}

// Destroying a TInput that is in text entry switches the platform's text entry off.
TEST(InputTextEntry, EndsThePlatformsTextEntryWhenFreed) {
  Platform::TNullPlatform Platform;
  {
    TInput Input(Platform);
    Input.BeginTextInput(5);
    ASSERT_TRUE(Platform.TextEntry);
  }
  EXPECT_FALSE(Platform.TextEntry);
}

// ---- Chords -----------------------------------------------------------------------------------

struct TChordCase {
  // Letters that must all be down at once.
  std::initializer_list<TKey> Letters;
  // The value CheatCode must give in the frame the chord completes.
  int Code;
};
// Chords share their first letters, so a later letter decides which one fires.
const TChordCase ChordCases[] = {
    {{TKey::Z, TKey::X, TKey::M}, 1}, {{TKey::Z, TKey::X, TKey::W}, 2},
    {{TKey::Z, TKey::X, TKey::S}, 3}, {{TKey::Z, TKey::X, TKey::T}, 4},
    {{TKey::Z, TKey::Q, TKey::L}, 5},
};

// Each chord fires twice: once when held, then again only after every letter was released;
// ChordReady is false from the firing until then.
TEST_F(InputTest, ChordFiresOnceAndAgainOnlyAfterAllLettersWereReleased) {
  Frame();
  EXPECT_TRUE(Input.ChordReady());
  for (const TChordCase& C : ChordCases) {
    for (int Round = 0; Round < 2; ++Round) {
      Hold(C.Letters);
      Frame();
      EXPECT_EQ(Input.CheatCode(), C.Code);
      EXPECT_FALSE(Input.ChordReady());
      for (int F = 0; F < 3; ++F) {
        Frame();
        EXPECT_EQ(Input.CheatCode(), 0) << "held, chord " << C.Code;
      }
      // Releasing one letter and pressing it again is not enough.
      Release({*C.Letters.begin()});
      Frame();
      Hold({*C.Letters.begin()});
      Frame();
      EXPECT_EQ(Input.CheatCode(), 0) << "not all released, chord " << C.Code;
      Release(C.Letters);
      Frame();
      EXPECT_EQ(Input.CheatCode(), 0);
      EXPECT_TRUE(Input.ChordReady());
    }
  }
}

// The chord fires in the frame its last letter goes down; a key outside any chord, here A, does
// not stop it, and a part-held chord keeps ChordReady true.
TEST_F(InputTest, ChordFiresWhenItsLastLetterGoesDown) {
  Frame();
  Hold({TKey::Z});
  Frame();
  Hold({TKey::Q, TKey::A});  // A is no chord letter
  Frame();
  EXPECT_EQ(Input.CheatCode(), 0);
  EXPECT_TRUE(Input.ChordReady());
  Hold({TKey::L});
  Frame();
  EXPECT_EQ(Input.CheatCode(), 5);
}

// Holding Z, X, T and W completes both 2 and 4; the code given is 2, the one listed first in
// ChordCases.
TEST_F(InputTest, FirstCompleteChordWinsWhenSeveralAreHeld) {
  Frame();
  Hold({TKey::Z, TKey::X, TKey::T, TKey::W});
  Frame();
  EXPECT_EQ(Input.CheatCode(), 2);
}

// A held Control blocks a chord; letters already down at activation neither fire it nor leave
// ChordReady set, even a frame later.
TEST_F(InputTest, NoChordWithAModifierOrWhenHeldAtActivation) {
  Frame();
  Hold({TKey::LeftControl, TKey::Z, TKey::X, TKey::M});
  Frame();
  EXPECT_EQ(Input.CheatCode(), 0);
  Release({TKey::LeftControl, TKey::Z, TKey::X, TKey::M});
  Frame();

  Input.Deactivate();
  Hold({TKey::Z, TKey::X, TKey::M});
  Frame();
  EXPECT_EQ(Input.CheatCode(), 0);
  EXPECT_FALSE(Input.ChordReady());
  Frame();
  EXPECT_EQ(Input.CheatCode(), 0);
}

// ---- Cost -------------------------------------------------------------------------------------

TEST_F(InputTest, UpdateAllocatesNothing) {
  // Keys going down and up every other frame, several at once, and taps that hold changes over to
  // the next frame: the queue stays short and keeps its memory.
  const auto Play = [this] {
    // Mouse, Enter, Z and X go down two frames in four and M with Alt three in six, so chords,
    // Alt+Enter and clicks happen many times, with an Escape tap every seventh frame.
    for (int F = 0; F < 1000; ++F) {
      Hold({TKey::MouseLeft, TKey::Enter, TKey::Z, TKey::X}, F % 4 < 2);
      Hold({TKey::M, TKey::LeftAlt}, F % 6 < 3);
      if (F % 7 == 0) Platform.TapKey(TKey::Escape);
      // The cursor moves each frame, including to negative y.
      Platform.SetCursor(static_cast<float>(F), static_cast<float>(-F));
      Frame();
    }
  };
  Frame();
  // The first run may grow buffers; the next two runs must allocate nothing further.
  Play();  // the platform's queue grows to the longest burst once
  const std::size_t Before = AllocationCount();
  Play();
  Play();
  EXPECT_EQ(AllocationCount(), Before);
}

}  // namespace
