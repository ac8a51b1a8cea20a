// SoakTests.cpp -- the soak run's play scripts: good scripts the game reads, as long as asked,
// the same for the same request, covering every key and every kind of input, and steered
// towards the screens not reached yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameScript.h"
#include "SoakScript.h"

namespace {

// The frames a parsed script runs at Step seconds a frame.
std::uint64_t ScriptFrames(const TScript& Script, double Step) {
  std::uint64_t Frames = 0;
  for (const TScriptCommand& Command : Script.Commands) {
    switch (Command.Op) {
      case TScriptOp::Frames:
        Frames += Command.Frames;
        break;
      case TScriptOp::Wait:
        Frames += WaitFrames(Command.Seconds, Step);
        break;
      case TScriptOp::Click:
        Frames += 3;
        break;
      case TScriptOp::Key:
        Frames += 2;
        break;
      case TScriptOp::Type:
        Frames += 1;
        break;
      default:
        break;
    }
  }
  return Frames;
}

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Result;
  std::istringstream Stream(Text);
  for (std::string Line; std::getline(Stream, Line);)
    Result.push_back(Line);
  return Result;
}

TEST(SoakScript, ScriptsAreGoodAndAsLongAsAsked) {
  struct TCase {
    std::uint32_t Seed;
    std::uint32_t Segment;
    std::uint64_t Frames;
    double Step;
  };
  const TCase Cases[] = {
      {0, 0, 0, 0.05},
      {1, 0, 600, 0.05},
      {1, 1, 3000, 0.1},
      {7, 12, 3000, 0.075},
      {4294967295u, 4294967295u, 20000, 1.0 / 60.0},
  };
  for (const TCase& Case : Cases) {
    TSoakRequest Request;
    Request.Seed = Case.Seed;
    Request.Segment = Case.Segment;
    Request.Frames = Case.Frames;
    Request.Step = Case.Step;
    const std::string Text = SoakScript(Request);
    SCOPED_TRACE(Text.substr(0, 200));
    const TScriptParse Parsed = ParseScript(Text);
    ASSERT_TRUE(Parsed.Ok()) << Parsed.Error;
    EXPECT_TRUE(Parsed.Script.Seed.has_value());
    const std::uint64_t Frames = ScriptFrames(Parsed.Script, Case.Step);
    EXPECT_GE(Frames, Case.Frames);
    // Only the last action may run past the end, and no action is longer than two minutes.
    EXPECT_LE(Frames, Case.Frames + static_cast<std::uint64_t>(121 / Case.Step) + 1);
    // The generator counts frames as the game does.
    std::uint64_t Counted = 0;
    for (const std::string& Line : Lines(Text))
      Counted += SoakLineFrames(Line, Case.Step);
    EXPECT_EQ(Counted, Frames);
    // A soak only plays: it never checks, photographs or quits early.
    for (const TScriptCommand& Command : Parsed.Script.Commands) {
      EXPECT_NE(Command.Op, TScriptOp::ExpectForm);
      EXPECT_NE(Command.Op, TScriptOp::ExpectDialog);
      EXPECT_NE(Command.Op, TScriptOp::Screenshot);
      EXPECT_NE(Command.Op, TScriptOp::Quit);
    }
  }
}

TEST(SoakScript, SameRequestSameScript) {
  TSoakRequest Request;
  Request.Seed = 42;
  Request.Segment = 3;
  Request.Seen = {"Splash", "Menu"};
  const std::string Text = SoakScript(Request);
  EXPECT_EQ(SoakScript(Request), Text);
  TSoakRequest Other = Request;
  Other.Segment = 4;
  EXPECT_NE(SoakScript(Other), Text);
  Other = Request;
  Other.Seed = 43;
  EXPECT_NE(SoakScript(Other), Text);
}

TEST(SoakScript, SegmentsCoverEveryKindOfInput) {
  std::set<Platform::TKey> Keys;
  bool HighByte = false, ControlByte = false, Outside = false, Drag = false, ChordZXS = false;
  bool LongWait = false;
  for (std::uint32_t Segment = 0; Segment < 20; ++Segment) {
    TSoakRequest Request;
    Request.Seed = 5;
    Request.Segment = Segment;
    const std::string Text = SoakScript(Request);
    const TScriptParse Parsed = ParseScript(Text);
    ASSERT_TRUE(Parsed.Ok()) << Parsed.Error;
    const std::vector<TScriptCommand>& Commands = Parsed.Script.Commands;
    for (std::size_t I = 0; I < Commands.size(); ++I) {
      const TScriptCommand& Command = Commands[I];
      if (Command.Op == TScriptOp::Hold || Command.Op == TScriptOp::Key) Keys.insert(Command.Key);
      for (unsigned char Code : Command.Text) {
        if (Command.Op != TScriptOp::Type) break;
        HighByte = HighByte || Code >= 0x80;
        ControlByte = ControlByte || Code < 0x20;
      }
      if (Command.Op == TScriptOp::Move || Command.Op == TScriptOp::Click)
        Outside = Outside || Command.X < 0 || Command.X > 1280 || Command.Y < 0 || Command.Y > 800;
      // A move while the button is down.
      if (Command.Op == TScriptOp::Press && I + 2 < Commands.size())
        Drag = Drag || Commands[I + 2].Op == TScriptOp::Move;
      if (Command.Op == TScriptOp::Wait) LongWait = LongWait || Command.Seconds >= 20;
    }
    ChordZXS = ChordZXS || Text.find("hold Z\nhold X\nhold S\n") != std::string::npos;
  }
  EXPECT_EQ(Keys.size(), ScriptKeys().size());
  EXPECT_TRUE(HighByte);
  EXPECT_TRUE(ControlByte);
  EXPECT_TRUE(Outside);
  EXPECT_TRUE(Drag);
  EXPECT_TRUE(ChordZXS);
  EXPECT_TRUE(LongWait);
}

TEST(SoakScript, SteersTowardsScreensNotSeen) {
  // The way to each screen from the menu, as the segment plays it after the way to the menu.
  struct TCase {
    const char* Screen;
    const char* FirstClick;
  };
  const TCase Cases[] = {
      {"About", "click 1200 765"},
      {"Options", "click 640 670"},
      {"Campaign", "click 640 520"},
      {"Sandbox", "click 640 595"},
  };
  const std::span<const std::string_view> Screens = SoakScreens();
  EXPECT_EQ(Screens.size(), 18u);
  for (const TCase& Case : Cases) {
    int Steered = 0;
    for (std::uint32_t Segment = 0; Segment < 10; ++Segment) {
      TSoakRequest Request;
      Request.Seed = 9;
      Request.Segment = Segment;
      for (std::string_view Screen : Screens)
        if (Screen != Case.Screen) Request.Seen.emplace_back(Screen);
      const std::vector<std::string> Got = Lines(SoakScript(Request));
      // The seed, the four lines to the menu, then the way on.
      ASSERT_GT(Got.size(), 6u);
      if (Got[5] == Case.FirstClick) ++Steered;
    }
    // Now and then a segment takes any way instead, to go on exploring.
    EXPECT_GE(Steered, 6) << Case.Screen;
  }
}

}  // namespace
