// GameScriptTests.cpp -- play scripts: the language read and written, layout points placed on
// windows of any size, and scripts played through the real game on the Null platform.
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "EngineGui.h"
#include "EngineGuiButtons.h"
#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTestSupport.h"
#include "Game.h"
#include "GameScript.h"
#include "Languages.h"
#include "NullPlatform.h"
#include "Register.h"
#include "Utils.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

using Platform::TEvent;
using Platform::TEventKind;
using Platform::TKey;

namespace {

// The script keyword of each op, used only to build the readable descriptions the tests compare;
// "?" only for a value outside the listed ops.
const char* OpName(TScriptOp Op) {
  switch (Op) {
    case TScriptOp::Frames:
      return "frames";
    case TScriptOp::Wait:
      return "wait";
    case TScriptOp::Move:
      return "move";
    case TScriptOp::Press:
      return "press";
    case TScriptOp::Release:
      return "release";
    case TScriptOp::Click:
      return "click";
    case TScriptOp::Hold:
      return "hold";
    case TScriptOp::Let:
      return "let";
    case TScriptOp::Key:
      return "key";
    case TScriptOp::Type:
      return "type";
    case TScriptOp::ExpectForm:
      return "expect form";
    case TScriptOp::ExpectDialog:
      return "expect dialog";
    case TScriptOp::Screenshot:
      return "screenshot";
    case TScriptOp::Quit:
      return "quit";
  }
  return "?";
}

// A command as "LINE: OP ARGUMENTS", with what the command carries.
std::string Described(const TScriptCommand& Command) {
  std::ostringstream Out;
  Out << Command.Line << ": " << OpName(Command.Op);
  // Only the fields an op uses are printed, so a value left in an unused field never changes a
  // description; Press, Release and Quit print their keyword alone.
  switch (Command.Op) {
    case TScriptOp::Frames:
      Out << " " << Command.Frames;
      break;
    case TScriptOp::Wait:
      Out << " " << Command.Seconds;
      break;
    case TScriptOp::Move:
    case TScriptOp::Click:
      Out << " " << Command.X << " " << Command.Y;
      break;
    case TScriptOp::Hold:
    case TScriptOp::Let:
    case TScriptOp::Key:
      // Keys print as their enum number after '#', the same form KeyCode gives, so the expected
      // lines need no key names.
      Out << " #" << static_cast<int>(Command.Key);
      break;
    case TScriptOp::Type:
    case TScriptOp::ExpectForm:
    case TScriptOp::ExpectDialog:
    case TScriptOp::Screenshot:
      // Brackets make an empty text and leading or trailing blanks visible: type "" gives "1: type
      // []".
      Out << " [" << Command.Text << "]";
      break;
    default:
      break;
  }
  return Out.str();
}

// One description per command, in script order.
std::vector<std::string> Described(const TScript& Script) {
  std::vector<std::string> Lines;
  for (const TScriptCommand& Command : Script.Commands)
    Lines.push_back(Described(Command));
  return Lines;
}

// The "#N" form Described uses for key commands.
std::string KeyCode(TKey Key) {
  return "#" + std::to_string(static_cast<int>(Key));
}

// Scripts the reader must accept, each with the seed and the commands it must give.
TEST(ScriptLanguage, AcceptedForms) {
  struct TCase {
    std::string Text;
    std::optional<std::uint32_t> Seed;
    std::vector<std::string> Commands;
  };
  const TCase Cases[] = {
      {"", {}, {}},
      {"\n\n   \t\n# only a comment\n", {}, {}},
      {"seed 42\nframes 3\n", 42u, {"2: frames 3"}},
      {"# first\n\nseed 0\n", 0u, {}},
      {"seed 4294967295", 4294967295u, {}},
      {"  frames 0 # trailing comment\r\nframes\t007\r\n", {}, {"1: frames 0", "2: frames 7"}},
      {"frames 2147483647#no blank needed", {}, {"1: frames 2147483647"}},
      {"wait 0.5\nwait 0\nwait .25\nwait 3.\nwait 2147483647",
       {},
       {"1: wait 0.5", "2: wait 0", "3: wait 0.25", "4: wait 3", "5: wait 2.14748e+09"}},
      {"move 0 0\nmove -12.5 800.25\nclick 1280 800\nmove 100000 -100000",
       {},
       {"1: move 0 0", "2: move -12.5 800.25", "3: click 1280 800", "4: move 100000 -100000"}},
      {"press\nrelease", {}, {"1: press", "2: release"}},
      {"hold Shift\nlet Shift\nkey 7\nkey F11",
       {},
       {"1: hold " + KeyCode(TKey::Shift), "2: let " + KeyCode(TKey::Shift),
        "3: key " + KeyCode(TKey::Digit7), "4: key " + KeyCode(TKey::F11)}},
      {"type \"Hello, world # no comment\"", {}, {"1: type [Hello, world # no comment]"}},
      {"type \"\"\ntype \"a b\"  # c", {}, {"1: type []", "2: type [a b]"}},
      {"expect form Menu\nexpect dialog -\nexpect form \"Main menu\"",
       {},
       {"1: expect form [Menu]", "2: expect dialog [-]", "3: expect form [Main menu]"}},
      {"screenshot shots/one.png\nscreenshot \"two words.png\"",
       {},
       {"1: screenshot [shots/one.png]", "2: screenshot [two words.png]"}},
      // The whole file is read even after quit: a bad line there is still found.
      {"quit\nframes 5", {}, {"1: quit", "2: frames 5"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    TScriptParse Parsed = ParseScript(Case.Text);
    // A parse error stops this case here with the parser's message shown, since the later checks
    // would only repeat it.
    ASSERT_TRUE(Parsed.Ok()) << Parsed.Error;
    // Seed compares as std::optional, so "seed 0" must give an engaged 0, not an empty optional.
    EXPECT_EQ(Parsed.Script.Seed, Case.Seed);
    EXPECT_EQ(Described(Parsed.Script), Case.Commands);
  }
}

TEST(ScriptLanguage, TextEscapesGiveSingleBytes) {
  TScriptParse Parsed = ParseScript(R"(type "\"\\\x41\xe9\xFF\x00#x")");
  ASSERT_TRUE(Parsed.Ok()) << Parsed.Error;
  ASSERT_EQ(Parsed.Script.Commands.size(), 1u);
  // Eight bytes: quote, backslash, A, 0xE9, 0xFF, NUL, '#', 'x'. The length is given because the
  // embedded NUL would end a C string.
  EXPECT_EQ(Parsed.Script.Commands[0].Text, std::string("\"\\A\xE9\xFF\0#x", 8));
}

TEST(ScriptLanguage, EveryKeyByName) {
  std::set<TKey> Seen;
  std::set<std::string_view> Names;
  // For every name ScriptKeys lists, both the full reader (through a hold line) and ScriptKeyOf
  // must give the listed key.
  for (const TScriptKey& Key : ScriptKeys()) {
    SCOPED_TRACE(std::string(Key.Name));
    TScriptParse Parsed = ParseScript("hold " + std::string(Key.Name));
    ASSERT_TRUE(Parsed.Ok()) << Parsed.Error;
    EXPECT_EQ(Parsed.Script.Commands[0].Key, Key.Key);
    EXPECT_EQ(ScriptKeyOf(Key.Name), Key.Key);
    Seen.insert(Key.Key);
    Names.insert(Key.Name);
  }
  // Escape, Enter, Space, Backspace, Pause, F1, F11, Alt, Shift, Control, 26 letters, 10 digits.
  EXPECT_EQ(Seen.size(), 46u);
  // Equal counts in the two sets mean no key is listed under two names and no name twice.
  EXPECT_EQ(Names.size(), 46u);
  // Only capital letters are key names; each maps to the key Platform::LetterKey gives.
  for (char Letter = 'A'; Letter <= 'Z'; ++Letter)
    EXPECT_EQ(ScriptKeyOf(std::string(1, Letter)), Platform::LetterKey(Letter));
  // Digits rely on TKey::Digit0 to Digit9 being consecutive: "7" is Digit0 + 7.
  for (int Digit = 0; Digit <= 9; ++Digit)
    EXPECT_EQ(ScriptKeyOf(std::to_string(Digit)),
              static_cast<TKey>(static_cast<int>(TKey::Digit0) + Digit));
  // TKey::Count is the not-found result: lower-case letters and names outside the list, such as
  // "LeftAlt", are no keys.
  EXPECT_EQ(ScriptKeyOf("a"), TKey::Count);
  EXPECT_EQ(ScriptKeyOf("LeftAlt"), TKey::Count);
}

// Scripts the reader must refuse, each with the one message it must give.
TEST(ScriptLanguage, EveryErrorNamesItsLine) {
  // The suffix every unknown-key message carries, listing the accepted names.
  const std::string Keys =
      " (Escape, Enter, Space, Backspace, Pause, F1, F11, Alt, Shift, Control, A..Z, 0..9)";
  const std::string Frames = "frames needs a whole number from 0 to 2147483647, not ";
  const std::string Wait = "wait needs seconds from 0 to 2147483647, not ";
  const std::string Seed = "seed needs a whole number from 0 to 4294967295, not ";
  const std::string Escapes = " in a text (use \\\", \\\\ or \\xHH)";
  struct TCase {
    std::string Text;
    std::string Error;
  };
  const TCase Cases[] = {
      // Unknown commands.
      {"jump 3", "line 1: unknown command 'jump'"},
      {"frames 1\n\nFrames 3", "line 3: unknown command 'Frames'"},
      {"\"quit\"", "line 1: unknown command '\"quit\"'"},
      {"\x01\xff", "line 1: unknown command '\\x01\\xFF'"},
      {std::string(50, 'z'), "line 1: unknown command '" + std::string(40, 'z') + "...'"},
      // Wrong numbers of words.
      {"\n\nframes", "line 3: wrong number of words (frames N)"},
      {"frames 1 2", "line 1: wrong number of words (frames N)"},
      {"wait", "line 1: wrong number of words (wait S)"},
      {"move 1", "line 1: wrong number of words (move X Y)"},
      {"click 1 2 3", "line 1: wrong number of words (click X Y)"},
      {"press 1", "line 1: wrong number of words (press)"},
      {"release now", "line 1: wrong number of words (release)"},
      {"hold", "line 1: wrong number of words (hold KEY)"},
      {"let A B", "line 1: wrong number of words (let KEY)"},
      {"key", "line 1: wrong number of words (key KEY)"},
      {"type", "line 1: wrong number of words (type TEXT)"},
      {"type \"a b\" c", "line 1: wrong number of words (type TEXT)"},
      {"type \"a\" \"b\"", "line 1: wrong number of words (type TEXT)"},
      {"expect form", "line 1: wrong number of words (expect form NAME or expect dialog NAME)"},
      {"screenshot a b", "line 1: wrong number of words (screenshot FILE)"},
      {"quit now", "line 1: wrong number of words (quit)"},
      {"seed", "line 1: wrong number of words (seed N)"},
      // Numbers out of range or no numbers at all.
      {"frames -1", "line 1: " + Frames + "'-1'"},
      {"frames 2147483648", "line 1: " + Frames + "'2147483648'"},
      {"frames 99999999999999999999999", "line 1: " + Frames + "'99999999999999999999999'"},
      {"frames 1.5", "line 1: " + Frames + "'1.5'"},
      {"frames +3", "line 1: " + Frames + "'+3'"},
      {"frames \"3\"", "line 1: " + Frames + "'\"3\"'"},
      {"wait -1", "line 1: " + Wait + "'-1'"},
      {"wait 2147483648", "line 1: " + Wait + "'2147483648'"},
      {"wait 1e3", "line 1: " + Wait + "'1e3'"},
      {"wait inf", "line 1: " + Wait + "'inf'"},
      {"wait nan", "line 1: " + Wait + "'nan'"},
      {"wait .", "line 1: " + Wait + "'.'"},
      {"wait 1.2.3", "line 1: " + Wait + "'1.2.3'"},
      {"move 100001 0", "line 1: move needs coordinates from -100000 to 100000, not '100001'"},
      {"move 0 -100000.5",
       "line 1: move needs coordinates from -100000 to 100000, not '-100000.5'"},
      {"click 0 y", "line 1: click needs coordinates from -100000 to 100000, not 'y'"},
      {"click 1,5 2", "line 1: click needs coordinates from -100000 to 100000, not '1,5'"},
      {"seed -1", "line 1: " + Seed + "'-1'"},
      {"seed 4294967296", "line 1: " + Seed + "'4294967296'"},
      {"seed 0x10", "line 1: " + Seed + "'0x10'"},
      // The seed only first.
      {"frames 1\nseed 3", "line 2: seed must come before every other command"},
      {"# a comment first is fine\nseed 1\nseed 2",
       "line 3: seed must come before every other command"},
      {"quit\nseed 3", "line 2: seed must come before every other command"},
      // Keys.
      {"hold Tab", "line 1: unknown key 'Tab'" + Keys},
      {"hold a", "line 1: unknown key 'a'" + Keys},
      {"key F12", "line 1: unknown key 'F12'" + Keys},
      {"let 10", "line 1: unknown key '10'" + Keys},
      {"key \"A\"", "line 1: unknown key '\"A\"'" + Keys},
      // Texts and their escapes.
      {"type Hello", "line 1: type needs a text in double quotes, not 'Hello'"},
      {"type \"abc", "line 1: the text '\"abc' has no closing '\"'"},
      {"type \"abc\\\"", "line 1: the text '\"abc\\\"' has no closing '\"'"},
      {"type \"a\\qb\"", "line 1: bad escape '\\q'" + Escapes},
      {"type \"\\x4g\"", "line 1: bad escape '\\x4g'" + Escapes},
      {"type \"\\x\"", "line 1: bad escape '\\x\"'" + Escapes},
      {"type \"ab\\", "line 1: bad escape '\\'" + Escapes},
      {"type \"\\n\"", "line 1: bad escape '\\n'" + Escapes},
      {"type \"abc\"def", "line 1: a blank must follow the text '\"abc\"'"},
      {"screenshot a\"b", "line 1: a quote inside the word 'a\"'"},
      // What the other commands need.
      {"expect window Menu", "line 1: expect needs 'form' or 'dialog', not 'window'"},
      {"expect \"form\" Menu", "line 1: expect needs 'form' or 'dialog', not '\"form\"'"},
      {"expect form \"\"", "line 1: expect needs a name ('-' for none)"},
      {"screenshot \"\"", "line 1: screenshot needs a file name"},
      // The first bad line is the one reported, counted across CR LF line ends.
      {"frames 1\r\nframes x\r\njump", "line 2: " + Frames + "'x'"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    TScriptParse Parsed = ParseScript(Case.Text);
    EXPECT_FALSE(Parsed.Ok());
    EXPECT_EQ(Parsed.Error, Case.Error);
    // A failed parse returns no commands at all, not even those read before the bad line.
    EXPECT_TRUE(Parsed.Script.Commands.empty());
  }
}

TEST(ScriptLanguage, QuotedTextReadsBackAsTheSameBytes) {
  std::string Every;
  // Every byte value from 0 to 255, NUL included.
  for (int Code = 0; Code < 256; ++Code)
    Every += static_cast<char>(Code);
  const std::string Quoted = QuoteScriptText(Every);
  // Only printable ASCII in the file: nothing a text editor or a terminal could mangle.
  for (char C : Quoted)
    EXPECT_TRUE(C >= 0x20 && C < 0x7F) << static_cast<int>(C);
  // Reading the quoted form back through a type line must give the 256 bytes unchanged.
  TScriptParse Parsed = ParseScript("type " + Quoted);
  ASSERT_TRUE(Parsed.Ok()) << Parsed.Error;
  EXPECT_EQ(Parsed.Script.Commands[0].Text, Every);
  // A quote and a backslash are escaped with a backslash and byte 8 becomes \x08; printable
  // characters, blanks included, stay as they are.
  EXPECT_EQ(QuoteScriptText("say \"hi\" \\ \x08"), R"("say \"hi\" \\ \x08")");
}

TEST(ScriptLanguage, CoordinatesAreWrittenInHundredths) {
  // Values round to hundredths with trailing zeros dropped: -12.345678 gives "-12.35", 99.999
  // gives "100", 0.125 gives "0.13", and -0.004 gives "0" with no minus sign.
  const std::pair<double, const char*> Cases[] = {
      {0.0, "0"},           {-0.004, "0"},        {640.0, "640"},  {12.5, "12.5"},
      {-3.0, "-3"},         {0.125, "0.13"},      {99.999, "100"}, {-12.345678, "-12.35"},
      {1279.99, "1279.99"}, {100000.0, "100000"}, {0.07, "0.07"},
  };
  for (const auto& [Value, Text] : Cases) {
    EXPECT_EQ(FormatScriptCoordinate(Value), Text) << Value;
    double Back = 0.0;
    // Each text read back with ParseScriptDecimal must land within half a hundredth of the value,
    // the most that rounding to hundredths can move it; 1e-12 allows for floating error.
    ASSERT_TRUE(ParseScriptDecimal(FormatScriptCoordinate(Value), Back));
    EXPECT_NEAR(Back, Value, 0.005 + 1e-12);
  }
}

TEST(ScriptLanguage, WaitRunsWholeFramesRoundedUp) {
  struct TCase {
    double Seconds, Step;
    std::uint64_t Frames;
  };
  // WaitFrames gives the whole frames that cover Seconds at Step seconds each, rounded up: 0.51 s
  // at 1/60 s is 30.6 frames, so 31; 2.5 s at 1 s gives 3; 1e-12 s still takes 1 frame; 0 s takes
  // none. 0.1, 0.3 and 0.7 have no exact binary form, yet must give 5, 3 and 7.
  const TCase Cases[] = {
      {0.0, 1.0 / 60, 0},   {0.5, 1.0 / 60, 30}, {1.0, 1.0 / 60, 60},  {0.1, 0.02, 5},
      {0.3, 0.1, 3},        {0.7, 0.1, 7},       {0.001, 1.0 / 60, 1}, {0.51, 1.0 / 60, 31},
      {1e-12, 1.0 / 60, 1}, {2.5, 1.0, 3},       {2.0, 1.0, 2},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(WaitFrames(Case.Seconds, Case.Step), Case.Frames)
        << Case.Seconds << " s at " << Case.Step;
}

TEST(ScriptLanguage, LayoutPointsLandOnTheSameLayoutPointInAnyWindow) {
  // Each view is a client size in pixels and the layout units that size shows; the 1280 x 800
  // layout sits at its centre, so a larger ViewWidth or ViewHeight shows more around it.
  const TViewMetrics Views[] = {
      {1280, 800, 1280.0f, 800.0f},      // the layout's own size
      {1468, 918, 1280.0f, 800.436f},    // a window of the design aspect, rounded
      {1920, 1080, 1422.2222f, 800.0f},  // wider than the layout: the view grows sideways
      {1024, 768, 1280.0f, 960.0f},      // taller: the view grows up and down
      {3840, 1200, 2560.0f, 800.0f},     // very wide
  };
  const std::pair<double, double> Points[] = {{640, 400},      {0, 0},     {1280, 800},
                                              {100.25, 700.5}, {-50, 900}, {1279.99, 0.01}};
  for (const TViewMetrics& View : Views) {
    SCOPED_TRACE(std::to_string(View.Width) + "x" + std::to_string(View.Height));
    for (const auto& [X, Y] : Points) {
      float PixelX = 0, PixelY = 0;
      // LayoutToClient turns a layout point into a client pixel; the next lines undo it as the
      // input service and the GUI do, and ClientToLayout must undo it too.
      LayoutToClient(X, Y, View, PixelX, PixelY);
      // As the input service and then the GUI see that pixel.
      const float MouseX = PixelX / static_cast<float>(View.Width);
      const float MouseY = PixelY / static_cast<float>(View.Height);
      EXPECT_NEAR((MouseX - 0.5f) * View.ViewWidth + 640.0f, X, 1e-3);
      EXPECT_NEAR((MouseY - 0.5f) * View.ViewHeight + 400.0f, Y, 1e-3);
      double BackX = 0, BackY = 0;
      ClientToLayout(PixelX, PixelY, View, BackX, BackY);
      EXPECT_NEAR(BackX, X, 1e-3);
      EXPECT_NEAR(BackY, Y, 1e-3);
    }
  }
  // The layout's centre is the window's centre; its top-left corner lies inside a wide window.
  float PixelX = 0, PixelY = 0;
  // Views[2] is 1920 x 1080 pixels showing 1422.2 x 800 units: the layout centre (640, 400) lands
  // on pixel (960, 540).
  LayoutToClient(640, 400, Views[2], PixelX, PixelY);
  EXPECT_FLOAT_EQ(PixelX, 960.0f);
  EXPECT_FLOAT_EQ(PixelY, 540.0f);
  LayoutToClient(0, 0, Views[2], PixelX, PixelY);
  // For (0, 0): (0 - 640) / 1422.2222 + 0.5 = 0.05, times 1920 gives 96 pixels, the side margin of
  // 71.1 units scaled to pixels.
  EXPECT_NEAR(PixelX, (1422.2222f - 1280.0f) / 2 * 1920 / 1422.2222f, 1e-2);
  EXPECT_NEAR(PixelY, 0.0f, 1e-3);
  // Without a window size there is nothing to scale by.
  LayoutToClient(12.5, 7, TViewMetrics{}, PixelX, PixelY);
  EXPECT_EQ(PixelX, 12.5f);
  EXPECT_EQ(PixelY, 7.0f);
}

// ---- Scripts played through the game ------------------------------------------------------------

// What the engine saw in one frame, as the input service and the GUI read it.
struct TSeen {
  // Worked out exactly as ReadFrame does, so two runs can be compared without knowing their window
  // sizes.
  float LayoutX = 0;  // the pointer turned into layout coordinates as the GUI does
  float LayoutY = 0;
  bool Mouse = false;
  bool Escape = false;
  std::string Text;

  // Defaulted equality compares the floats exactly; the replay tests rely on it to demand
  // identical frames.
  bool operator==(const TSeen&) const = default;
};

// Prints a TSeen in gtest failure messages as "(x, y) mouse escape [text]".
std::ostream& operator<<(std::ostream& Out, const TSeen& Seen) {
  return Out << "(" << Seen.LayoutX << ", " << Seen.LayoutY << ")" << (Seen.Mouse ? " mouse" : "")
             << (Seen.Escape ? " escape" : "") << " [" << Seen.Text << "]";
}

// The pointer and keys of the frame the input service updated last, in the metrics of that frame.
void ReadFrame(TSeen& Seen, const TViewMetrics& View) {
  // The GUI's mapping from the input service's fraction to layout units, with the metrics the
  // frame began with, since a display-mode change alters them.
  Seen.LayoutX = (Input->MouseX() - 0.5f) * View.ViewWidth + 640.0f;
  Seen.LayoutY = (Input->MouseY() - 0.5f) * View.ViewHeight + 400.0f;
  Seen.Mouse = Input->MouseDown();
  // TInputKey::Escape is the engine's key, read through the input service, not the platform's
  // TKey.
  Seen.Escape = Input->KeyDown(TInputKey::Escape);
}

// Runs the game per test on the Null platform in a fresh user home; Watch records what each frame
// saw and Play runs a script.
class ScriptRunTest : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Platform;
  TGameOptions Options;
  // What the engine saw in frames 1, 2, ...: the text typed before the frame, and the pointer and
  // keys of its update (read as the next frame begins, so the last frame has none).
  std::vector<TSeen> Seen;
  std::vector<TViewMetrics> Views;  // the metrics each frame started with

  void SetUp() override {
    TFreshUserTest::SetUp();
    // The game is installed on this test's platform before any test body runs.
    InstallGame(Platform);
  }

  std::string ScratchFile(const std::string& Name) const { return Home.Path() + "/" + Name; }
  std::optional<std::string> SavedFile(const std::string& Name) const {
    // Reads a file from the game's save folder; empty when the game did not write it.
    return ReadTextFile(SaveFolder() + Name);
  }
  // Writes Text as a play script and runs the game with it on the Null platform.
  int Play(const std::string& Text) {
    WriteTextFile(ScratchFile("play.txt"), Text);
    Options.Script = ScratchFile("play.txt");
    // Returns RunGame's exit status: 0 for a run that ended normally, 1 when a check or a write
    // failed, 2 when the script was refused, as the tests below show.
    return RunGame(Platform, Options);
  }
  // Collects Seen; Extra runs after that at the start of each frame.
  void Watch(std::function<void(int Frame)> Extra = {}) {
    // A frame's input is updated during that frame, so it can only be read as the next one begins:
    // frame 2 fills Seen[0]. The read comes before the push so that it lands on the previous
    // entry.
    Platform.OnFrame = [this, Extra](int Frame) {
      if (Frame > 1) ReadFrame(Seen.back(), Views.back());
      Seen.push_back({});
      // Text typed before this frame, as the input service holds it now.
      Seen.back().Text = Input->InputText();
      Views.push_back(CurrentViewMetrics());
      // Extra runs after the recording, so what it sets takes effect in this frame's update.
      if (Extra) Extra(Frame);
    };
  }
};

TEST_F(ScriptRunTest, ScriptDrivesThePointerTheKeysAndTheTextFrameByFrame) {
  std::vector<std::vector<TKey>> Held;  // the platform's keys the engine reads, frame by frame
  bool TextEntry = false;
  Watch([&](int Frame) {
    // Text entry starts only in frame 2, so the "lost" text typed for frame 1 is dropped.
    if (Frame == 2) Input->BeginTextInput(10);
    // Taken each frame from the platform; the test needs it true at the end.
    TextEntry = Platform.TextEntry;  // the engine's request reached the real platform
    Held.emplace_back();
    // Shift shows up together with LeftShift, so the script's Shift holds the left key; RightShift
    // and Alt must stay up.
    for (TKey Key : {TKey::Shift, TKey::LeftShift, TKey::RightShift, TKey::Digit5, TKey::Alt,
                     TKey::MouseLeft, TKey::MouseRight})
      if (Register.Window->KeyDown(Key)) Held.back().push_back(Key);
  });
  // A click spans three frames (move, press and release are seen in frames 3, 4 and 5) and a key
  // two (down, then up); hold, let and move take no frame of their own. wait 0.05 at 1/60 s is 3
  // frames, so 14 frames in all.
  const int Status = Play(
      "type \"lost\"   # frame 1: nobody is typing yet\n"
      "move 640 400\n"
      "frames 1       # frame 2: text entry starts\n"
      "click 100 50   # frames 3, 4, 5\n"
      "hold Shift\n"
      "key 5          # frames 6, 7\n"
      "let Shift\n"
      "type \"Hi\\x08!\" # frame 8\n"
      "wait 0.05      # frames 9, 10, 11\n"
      "key Escape     # frames 12, 13\n"
      "frames 1\n");
  EXPECT_EQ(Status, 0);
  EXPECT_EQ(Platform.Frames, 14);
  const TSeen Start{0, 0, false, false, ""};
  const TSeen Centre{640, 400, false, false, ""};
  const TSeen Up{100, 50, false, false, ""};
  const TSeen Down{100, 50, true, false, ""};
  // "Hi\x08!" types H, i, a backspace that removes the i, then !, leaving "H!".
  const TSeen Typed{100, 50, false, false, "H!"};
  // Escape is seen in frame 12, the key's first frame, and is up again in 13.
  const TSeen Escape{100, 50, false, true, "H!"};
  const std::vector<TSeen> Expected = {Start, Centre, Up,    Down,  Up,     Up,    Up,
                                       Typed, Typed,  Typed, Typed, Escape, Typed, Typed};
  ASSERT_EQ(Seen.size(), Expected.size());
  // Its text is kept; only its pointer and keys, never read, are set to what the check expects.
  Seen.back() = {100, 50, false, false, Seen.back().Text};  // the last frame's update is not read
  for (std::size_t I = 0; I < Seen.size(); ++I) {
    SCOPED_TRACE("frame " + std::to_string(I + 1));
    EXPECT_NEAR(Seen[I].LayoutX, Expected[I].LayoutX, 1e-2);
    EXPECT_NEAR(Seen[I].LayoutY, Expected[I].LayoutY, 1e-2);
    EXPECT_EQ(Seen[I].Mouse, Expected[I].Mouse);
    EXPECT_EQ(Seen[I].Escape, Expected[I].Escape);
    EXPECT_EQ(Seen[I].Text, Expected[I].Text);
  }
  const std::vector<TKey> None, Shift{TKey::Shift, TKey::LeftShift};
  const std::vector<TKey> ShiftFive{TKey::Shift, TKey::LeftShift, TKey::Digit5};
  const std::vector<TKey> Mouse{TKey::MouseLeft};
  // The mouse is down only in frame 4 of the click; 5 is held with Shift in frame 6, and Shift
  // alone in frame 7 until let releases it.
  EXPECT_EQ(Held, (std::vector<std::vector<TKey>>{None, None, None, Mouse, None, ShiftFive, Shift,
                                                  None, None, None, None, None, None, None}));
  EXPECT_TRUE(TextEntry);
}

// Real keys, pointer moves, typed characters and a deactivation all arrive while a script plays;
// none of them may reach the game.
TEST_F(ScriptRunTest, RealInputAndFocusDoNotReachAScriptedGame) {
  Watch([this](int Frame) {
    if (Frame == 1) Input->BeginTextInput(10);
    // F11 is really pressed in frames 2 and 3, yet full screen must stay on, as checked below.
    Platform.SetKey(TKey::F11, Frame >= 2 && Frame < 4);
    Platform.SetKey(TKey::MouseLeft, Frame >= 2);
    Platform.SetKey(TKey::Escape, Frame >= 2);
    Platform.SetCursor(300.0f, 200.0f);
    if (Frame == 3) {
      // A typed character and a window deactivation, both in frame 3.
      Platform.QueueEvent({TEventKind::Char, true, false, 'x'});
      Platform.QueueEvent({TEventKind::Activation, false, true, 0});
    }
  });
  EXPECT_EQ(Play("frames 8"), 0);
  EXPECT_EQ(Platform.Frames, 8);
  EXPECT_EQ(Platform.Waits, 0);      // the minimised window kept running
  EXPECT_TRUE(Platform.FullScreen);  // the real F11 did nothing
  ASSERT_EQ(Seen.size(), 8u);
  Seen.pop_back();  // the last frame's update is not read
  // Every frame read shows the pointer at the origin, nothing held and no text.
  for (const TSeen& Frame : Seen)
    EXPECT_EQ(Frame, (TSeen{0, 0, false, false, ""}));
}

TEST_F(ScriptRunTest, ClosingTheWindowStillEndsTheRun) {
  // A close event in frame 5 ends the run long before the script's 100 frames, and the settings
  // are still saved.
  Platform.OnFrame = [this](int Frame) {
    if (Frame == 5) Platform.QueueEvent({TEventKind::Close});
  };
  EXPECT_EQ(Play("frames 100"), 0);
  EXPECT_EQ(Platform.Frames, 5);
  EXPECT_TRUE(SavedFile("Game.ini"));
}

TEST_F(ScriptRunTest, QuitAndTheLastLineEndTheRunInOrder) {
  struct TCase {
    const char* Script;
    int Frames;
  };
  // Frames each script plays: quit stops at once and the lines after it never play; expect lines,
  // frames 0 and wait 0 take no frame, so 2 + 1 = 3; click 3 + key 2 + type 1 = 6; an empty script
  // plays none.
  const TCase Cases[] = {
      {"frames 3\nquit\nframes 50\n", 3},
      {"frames 4", 4},
      {"", 0},
      {"# nothing but a comment\n", 0},
      {"frames 2\nexpect form -\nexpect dialog -\nframes 0\nwait 0\nframes 1", 3},
      {"click 10 10\nkey Enter\ntype \"ab\"\nquit", 6},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    // A fresh platform per case, so its frame and window counts start at zero.
    Platform::TNullPlatform Fresh;
    Fresh.Desktop = {320, 200};  // a small frame to write at the end
    InstallGame(Fresh);
    // Removing the save folder makes each case's saved files its own.
    std::filesystem::remove_all(SaveFolder());
    const std::string Shot = ScratchFile("last.png");
    std::filesystem::remove(Shot);
    Options.Screenshot = Shot;
    WriteTextFile(ScratchFile("play.txt"), Case.Script);
    Options.Script = ScratchFile("play.txt");
    EXPECT_EQ(RunGame(Fresh, Options), 0);
    EXPECT_EQ(Fresh.Frames, Case.Frames);
    // Every ending destroys the one window the run made.
    EXPECT_EQ(Fresh.WindowsDestroyed, 1);
    EXPECT_TRUE(SavedFile("Game.ini"));
    EXPECT_TRUE(SavedFile("Saves/Players.sav"));
    // A run that ended normally leaves no error log.
    EXPECT_FALSE(SavedFile("Error.log"));
    // The PNG signature begins with byte 0x89 and "PNG"; a missing file reads as empty and fails.
    EXPECT_EQ(ReadTextFile(Shot).value_or("").substr(0, 4), "\x89PNG");
  }
}

TEST_F(ScriptRunTest, FailedCheckEndsTheRunInOrderWithStatusOne) {
  struct TCase {
    const char* Script;
    const char* Message;
    int Frames;
  };
  // The first check fails after frames 2, the second before any frame, the third after key Space's
  // 2 frames, once the two "-" checks (no form, no dialog) have passed.
  const TCase Cases[] = {
      {"frames 2\nexpect form Menu\nframes 5\n", "script line 2: expected form Menu, found -", 2},
      {"\n# the first check\nexpect dialog Quit\nframes 5",
       "script line 3: expected dialog Quit, found -", 0},
      {"expect dialog -\nkey Space\nexpect form -\nexpect form \"Main menu\"",
       "script line 4: expected form Main menu, found -", 2},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    Platform::TNullPlatform Fresh;
    Fresh.Desktop = {320, 200};  // a small frame to write at the end
    InstallGame(Fresh);
    std::filesystem::remove_all(SaveFolder());
    Options.Screenshot = ScratchFile("last.png");
    std::filesystem::remove(Options.Screenshot);
    WriteTextFile(ScratchFile("play.txt"), Case.Script);
    Options.Script = ScratchFile("play.txt");
    testing::internal::CaptureStderr();
    // Status 1, with the message on standard error after the program's prefix and the same message
    // in Error.log ending with CR LF.
    EXPECT_EQ(RunGame(Fresh, Options), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "calvora: " + std::string(Case.Message) + "\n");
    EXPECT_EQ(Fresh.Frames, Case.Frames);
    EXPECT_EQ(Fresh.WindowsDestroyed, 1);
    EXPECT_TRUE(SavedFile("Game.ini"));
    EXPECT_TRUE(SavedFile("Saves/Players.sav"));
    EXPECT_EQ(SavedFile("Error.log"), std::string(Case.Message) + "\r\n");
    // The end screenshot is still written after a failed check.
    EXPECT_TRUE(ReadTextFile(Options.Screenshot));
  }
}

TEST_F(ScriptRunTest, MalformedOrMissingScriptTouchesNothing) {
  struct TCase {
    std::string Script;
    std::string Printed;
  };
  // Each message is the reader's own text with "script line N:" in place of "line N:".
  const TCase Cases[] = {
      {"frames 2\njump", "calvora: script line 2: unknown command 'jump'\n"},
      {"frames 2\nmove 1", "calvora: script line 2: wrong number of words (move X Y)\n"},
      {"\n\nframes -3",
       "calvora: script line 3: frames needs a whole number from 0 to 2147483647, not '-3'\n"},
      {"type \"\\q\"",
       "calvora: script line 1: bad escape '\\q' in a text (use \\\", \\\\ or \\xHH)\n"},
      {"frames 1\nseed 2", "calvora: script line 2: seed must come before every other command\n"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    testing::internal::CaptureStderr();
    // Status 2: the script is refused before anything plays.
    EXPECT_EQ(Play(Case.Script), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Case.Printed);
  }
  // A script file that cannot be read is refused the same way.
  Options.Script = ScratchFile("no such script.txt");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunGame(Platform, Options), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "calvora: cannot read the play script \"" + Options.Script + "\"\n");
  // Refused before the single-instance lock, the settings and the window.
  EXPECT_EQ(Platform.SingleInstanceRequests, 0);
  EXPECT_EQ(Platform.WindowsCreated, 0);
  EXPECT_FALSE(SettingsLoaded);
  EXPECT_FALSE(std::filesystem::exists(SaveFolder()));
}

TEST_F(ScriptRunTest, SeedLineSeedsTheRunInsteadOfTheCommandLine) {
  // The script's seed line wins over the command-line seed 99.
  Options.Seed = 99;
  EXPECT_EQ(Play("seed 1234\nframes 2"), 0);
  EXPECT_EQ(RandomSeed(), 1234u);
}

// Each screenshot line writes the frame drawn last; a failed write prints its reason and makes the
// status 1, yet the script plays to its end: frames 2 + frames 3 = 5.
TEST_F(ScriptRunTest, ScreenshotLinesWriteTheLastFrameAndAFailureFailsTheRun) {
  Platform.Desktop = {320, 200};  // small frames to write
  const std::string Shot = ScratchFile("shots/first.png");
  // The folder of the first shot exists; that of the second does not.
  std::filesystem::create_directories(ScratchFile("shots"));
  const std::string Unwritable = ScratchFile("missing folder/second.png");
  testing::internal::CaptureStderr();
  EXPECT_EQ(
      Play("frames 2\nscreenshot \"" + Shot + "\"\nscreenshot \"" + Unwritable + "\"\nframes 3"),
      1);
  const std::string Printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadTextFile(Shot).value_or("").substr(0, 4), "\x89PNG");
  EXPECT_NE(Printed.find("calvora: Failed to save the screenshot \"" + Unwritable + "\""),
            std::string::npos)
      << Printed;
  EXPECT_EQ(Platform.Frames, 5);  // the script played on to its end
}

// F11 switches from full screen to a window of another size; the pointer must stay on layout point
// (200, 100) in every frame read, so its client pixel has to move.
TEST_F(ScriptRunTest, PointerKeepsItsLayoutPointWhenTheDisplayModeChanges) {
  std::vector<float> PixelsX;
  Watch([&](int) {
    float X = 0, Y = 0;
    Register.Window->CursorPosition(X, Y);
    PixelsX.push_back(X);
  });
  // move takes no frame: frames 2 + key F11 2 + frames 2 gives the 6 frames below.
  EXPECT_EQ(Play("move 200 100\nframes 2\nkey F11\nframes 2"), 0);
  EXPECT_FALSE(Platform.FullScreen);
  ASSERT_EQ(Seen.size(), 6u);
  Seen.pop_back();
  for (const TSeen& Frame : Seen) {
    EXPECT_NEAR(Frame.LayoutX, 200.0f, 1e-2);
    EXPECT_NEAR(Frame.LayoutY, 100.0f, 1e-2);
  }
  // Full screen (1920 wide, a view of 1422.2) and then a window of 1468 (a view of 1280).
  EXPECT_NEAR(PixelsX.front(), ((200.0f - 640.0f) / 1422.2222f + 0.5f) * 1920.0f, 1e-2);
  // ((200 - 640) / 1280 + 0.5) * 1468 = 0.15625 * 1468 = 229.375 pixels in the window; in full
  // screen 0.190625 * 1920 = 366.
  EXPECT_NEAR(PixelsX.back(), ((200.0f - 640.0f) / 1280.0f + 0.5f) * 1468.0f, 1e-2);
}

// ---- Recordings ---------------------------------------------------------------------------------

class RecordingTest : public ScriptRunTest {
 protected:
  // Starts the next run afresh: no settings, no profiles, the settings record as at program start.
  void Afresh() {
    std::filesystem::remove_all(SaveFolder());
    Register = TRegister{};
    SettingsLoaded = false;
    ErrorLog.Free();
    // Cleared so that the replay's frames are compared from frame 1.
    Seen.clear();
    Views.clear();
  }
};

TEST_F(RecordingTest, RecordingWritesWhatChangedFrameByFrame) {
  Platform.Desktop = {1280, 800};  // full screen at the layout's size: pixels are layout units
  // Eight frames and a fixed seed, which the recording must write as its first line.
  Options.Frames = 8;
  Options.Seed = 77;
  Options.Record = ScratchFile("recorded.txt");
  Platform.OnFrame = [this](int Frame) {
    if (Frame == 1) Input->BeginTextInput(10);
    if (Frame == 2) Platform.SetCursor(100.25f, 50.0f);
    if (Frame == 3) {
      Platform.SetKey(TKey::MouseLeft, true);
      Platform.QueueEvent({TEventKind::Char, true, false, 'h'});
      Platform.QueueEvent({TEventKind::Char, true, false, '"'});
      Platform.QueueEvent({TEventKind::Activation, false, false, 0});  // no pause in a recording
    }
    if (Frame == 4) {
      Platform.SetKey(TKey::MouseLeft, false);
      Platform.SetKey(TKey::Alt, true);
      Platform.SetKey(TKey::Digit3, true);
      Platform.SetKey(TKey::LeftSystem, true);  // no script key: the game does not see it
    }
    if (Frame == 5) Platform.SetKey(TKey::Digit3, false);
    if (Frame == 6) Platform.SetKey(TKey::Alt, false);
  };
  EXPECT_EQ(RunGame(Platform, Options), 0);
  EXPECT_EQ(Platform.Waits, 0);
  // The recording starts with the seed line, folds frames with no change into one frames N line
  // and writes each change before the frame it belongs to; the typed quote comes out as \" and
  // LeftSystem is left out.
  EXPECT_EQ(ReadTextFile(Options.Record),
            "seed 77\n"
            "frames 1\n"
            "move 100.25 50\n"
            "frames 1\n"
            "press\n"
            "frames 1\n"
            "release\n"
            "hold Alt\n"
            "hold 3\n"
            "type \"h\\\"\"\n"
            "let 3\n"
            "frames 1\n"
            "let Alt\n"
            "frames 3\n");
}

TEST_F(RecordingTest, AQuickClickAndAKeyTapAreRecordedAndReplayedAsAClickAndATap) {
  Platform.Desktop = {1280, 800};  // full screen at the layout's size: pixels are layout units
  Options.Frames = 7;
  Options.Seed = 5;
  Options.Record = ScratchFile("recorded.txt");
  Watch([this](int Frame) {
    if (Frame != 3) return;
    // Between two frames: a press at one point, a release at another, then Escape tapped.
    Platform.SetCursor(200.0f, 100.0f);
    Platform.SetKey(TKey::MouseLeft, true);
    Platform.SetCursor(300.0f, 150.0f);
    Platform.SetKey(TKey::MouseLeft, false);
    Platform.TapKey(TKey::Escape);
  });
  ASSERT_EQ(RunGame(Platform, Options), 0);
  // Both points survive: move, press, move and release in one gap, and the tap as hold then let
  // with no frame between them.
  EXPECT_EQ(ReadTextFile(Options.Record),
            "seed 5\n"
            "frames 2\n"
            "move 200 100\n"
            "press\n"
            "move 300 150\n"
            "release\n"
            "hold Escape\n"
            "let Escape\n"
            "frames 5\n");
  const std::vector<TSeen> Recorded = Seen;
  // The press is seen where it happened, the release and the tap in the frames after.
  const TSeen Start{0, 0, false, false, ""};
  const std::vector<TSeen> Expected = {Start,
                                       Start,
                                       {200, 100, true, false, ""},
                                       {300, 150, false, true, ""},
                                       {300, 150, false, false, ""},
                                       {300, 150, false, false, ""}};
  // Seven frames run; only the first six have their update read and compared.
  ASSERT_EQ(Recorded.size(), 7u);
  for (std::size_t I = 0; I < Expected.size(); ++I) {
    EXPECT_NEAR(Recorded[I].LayoutX, Expected[I].LayoutX, 1e-2) << "frame " << I + 1;
    EXPECT_NEAR(Recorded[I].LayoutY, Expected[I].LayoutY, 1e-2) << "frame " << I + 1;
    EXPECT_EQ(Recorded[I].Mouse, Expected[I].Mouse) << "frame " << I + 1;
    EXPECT_EQ(Recorded[I].Escape, Expected[I].Escape) << "frame " << I + 1;
  }

  Afresh();
  Platform::TNullPlatform Replay;
  Replay.Desktop = {1280, 800};
  InstallGame(Replay);
  // The replay calls the first run's OnFrame, so Seen is filled the same way; the keys and cursor
  // it sets go to Platform, which no game reads now.
  Replay.OnFrame = [&](int Frame) { Platform.OnFrame(Frame); };
  // Options reset so that only the recording's lines and seed drive the replay.
  Options = {};
  Options.Script = ScratchFile("recorded.txt");
  EXPECT_EQ(RunGame(Replay, Options), 0);
  // Every replayed frame must equal the recorded one exactly, pointer, keys and text.
  ASSERT_EQ(Seen.size(), Recorded.size());
  for (std::size_t I = 0; I < Seen.size(); ++I)
    EXPECT_EQ(Seen[I], Recorded[I]) << "frame " << I + 1;
}

TEST_F(RecordingTest, ReplayingARecordingGivesTheSameFrames) {
  // A player who moves about a full-screen game, switches to a window with F11, types with text
  // entry on, holds Control and Escape, with the mouse buttons swapped, and leaves the pointer
  // outside the window at the end.
  Platform.ButtonsSwapped = true;
  Options.Record = ScratchFile("recorded.txt");
  Options.Frames = 40;
  Watch([this](int Frame) {
    // The cursor moves every frame, so every frame records a move.
    Platform.SetCursor(30.0f + 17.3f * static_cast<float>(Frame), 900.0f - 11.7f * Frame);
    Platform.SetKey(TKey::MouseRight, Frame % 7 < 3);
    Platform.SetKey(TKey::MouseLeft, Frame % 5 == 0);  // the secondary button
    Platform.SetKey(TKey::F11, Frame == 9);
    Platform.SetKey(TKey::Control, Frame >= 12 && Frame < 15);
    Platform.SetKey(TKey::Escape, Frame >= 13 && Frame < 17);
    if (Frame == 3) Input->BeginTextInput(8);
    // Frames 5 and 20 type A, n, a backspace, byte 0xE9 and a backslash, which the recording must
    // quote and read back unchanged.
    if (Frame == 5 || Frame == 20)
      for (int Code : {int{'A'}, int{'n'}, 8, 0xE9, int{'\\'}})
        Platform.QueueEvent({TEventKind::Char, true, false, static_cast<std::uint8_t>(Code)});
    if (Frame == 30) Input->EndTextInput();
    // After text entry ended in frame 30, this 'z' must not reach the game.
    if (Frame == 31) Platform.QueueEvent({TEventKind::Char, true, false, 'z'});
    // From frame 35 the pointer lies outside the window.
    if (Frame >= 35) Platform.SetCursor(-40.0f, 5000.0f);
  });
  ASSERT_EQ(RunGame(Platform, Options), 0);
  const std::vector<TSeen> Recorded = Seen;
  const std::optional<std::string> Ini = SavedFile("Game.ini");
  const std::optional<std::string> Profiles = SavedFile("Saves/Players.sav");
  // The replay must end with this same seed.
  const std::uint32_t RecordedSeed = RandomSeed();
  ASSERT_TRUE(Ini && Profiles);
  EXPECT_NE(Ini->find("FullScreen=0"), std::string::npos);  // F11 reached the game

  Afresh();
  Platform::TNullPlatform Replay;
  InstallGame(Replay);
  Replay.OnFrame = [&](int Frame) {
    Platform.OnFrame(Frame);  // the same engine calls; the real input it sets is ignored
  };
  Options = {};
  Options.Script = ScratchFile("recorded.txt");
  // The recorded Platform's OnFrame sets keys on Platform, not on Replay: only the script drives.
  EXPECT_EQ(RunGame(Replay, Options), 0);
  // The replay plays the same 40 frames though its options set no frame count.
  EXPECT_EQ(Replay.Frames, 40);
  ASSERT_EQ(Seen.size(), Recorded.size());
  for (std::size_t I = 0; I < Seen.size(); ++I)
    EXPECT_EQ(Seen[I], Recorded[I]) << "frame " << I + 1;
  // The replay must save the same settings and profiles, byte for byte.
  EXPECT_EQ(SavedFile("Game.ini"), Ini);
  EXPECT_EQ(SavedFile("Saves/Players.sav"), Profiles);
  EXPECT_EQ(RandomSeed(), RecordedSeed);
}

// What a frame drew on the Null device, with each texture named by the order in which the run
// first drew it (the device's texture objects differ from run to run).
struct TDrawn {
  // -1 for a quad drawn without a texture.
  int Texture = -1;
  std::vector<float> Numbers;  // both matrices
  std::uint32_t Color = 0;
  int Orientation = 0;
  bool operator==(const TDrawn&) const = default;
};

class FormRecordingTest : public RecordingTest {
 protected:
  std::vector<std::vector<TDrawn>> Frames;
  // A device texture pointer to the order in which the run first drew it.
  std::map<const void*, int> TextureOrder;
  // Presses the Count button handled.
  int Clicks = 0;

  // Frame 1 registers a form of buttons, shows it with the game's cursor and a button that opens
  // the help dialog; every later frame keeps what the last frame drew.
  void RunsTheTestForm(Platform::TNullPlatform& Target) {
    // Cleared so that the replay collects its own frames and clicks.
    Frames.clear();
    TextureOrder.clear();
    Clicks = 0;
    Target.OnFrame = [this](int Frame) {
      // Frame 1 only builds and shows the form and records nothing, so Frames holds one entry per
      // later frame.
      if (Frame == 1) {
        auto Form = std::make_unique<TGuiForm>("Test");
        Form->AddControl(
            std::make_unique<TGuiControlPicture>("", -1000, 0, 0, 1280, 800, "FormMenu", 0));
        Form->AddControl(std::make_unique<TGuiControlButtonBump>(
            "Count", 0, 490, 300, [this](TGuiControl&, TClickKind) { ++Clicks; }, sidButtonOK,
            TBumpStyle::Wide));
        Form->AddControl(std::make_unique<TGuiControlButtonBump>(
            "Help", 0, 540, 420, [](TGuiControl&, TClickKind) { Gui->ShowDialog("Help"); },
            sidButtonHelp, TBumpStyle::Narrow));
        Gui->AddForm(std::move(Form));
        Gui->SetCursor("Default");
        Gui->ShowForm("Test");
        return;
      }
      // The quads the Null device holds from the frame drawn last.
      const auto& Device =
          dynamic_cast<const Platform::TNullGraphicsDevice&>(Renderer->GraphicsDevice());
      std::vector<TDrawn> Drawn;
      for (const Platform::TQuad& Quad : Device.Quads) {
        const int Next = static_cast<int>(TextureOrder.size());
        // try_emplace keeps the first number a pointer got: textures drawn as P, Q, P number 0, 1,
        // 0.
        const int Texture =
            Quad.Texture ? TextureOrder.try_emplace(Quad.Texture, Next).first->second : -1;
        // The world and then the texture matrix go into one list.
        std::vector<float> Numbers(std::begin(Quad.World.M), std::end(Quad.World.M));
        Numbers.insert(Numbers.end(), std::begin(Quad.TextureMatrix.M),
                       std::end(Quad.TextureMatrix.M));
        Drawn.push_back({Texture, std::move(Numbers), Quad.Color, Quad.Orientation});
      }
      Frames.push_back(std::move(Drawn));
    };
  }
};

TEST_F(FormRecordingTest, ReplayingARecordedFormGivesTheSameFrames) {
  // A player who points at a button, clicks it twice, opens the help dialog and pages on.
  Options.Record = ScratchFile("recorded.txt");
  Options.Frames = 90;
  RunsTheTestForm(Platform);
  // The form builder is kept and called first in the new handler, so frame 1 still builds the
  // form.
  const auto Player = Platform.OnFrame;
  Platform.OnFrame = [&](int Frame) {
    Player(Frame);
    const float Layout = static_cast<float>(Frame);
    // x creeps half a pixel per frame, so each frame records a move.
    Platform.SetCursor(640.0f + 0.5f * Layout, 330.0f);  // over "Count" (the layout's pixels)
    // Held in frames 10 to 13 and 20 to 21: two clicks on Count.
    Platform.SetKey(TKey::MouseLeft, (Frame >= 10 && Frame < 14) || (Frame >= 20 && Frame < 22));
    if (Frame >= 30) Platform.SetCursor(640.0f, 450.0f);  // over "Help"
    // Keeps the state just set and adds one press in frame 35 over Help, which opens the dialog.
    Platform.SetKey(TKey::MouseLeft, Platform.KeyDown(TKey::MouseLeft) || Frame == 35);
    if (Frame >= 60) Platform.SetCursor(610.0f, 655.0f);  // the dialog's next-page arrow
    // One-frame presses on the next-page arrow in frames 70 and 72; the first SetKey of the next
    // frame releases each.
    if (Frame == 70 || Frame == 72) Platform.SetKey(TKey::MouseLeft, true);
  };
  Platform.Desktop = {1280, 800};
  ASSERT_EQ(RunGame(Platform, Options), 0);
  const std::vector<std::vector<TDrawn>> Recorded = Frames;
  EXPECT_EQ(Clicks, 2);
  // 90 frames minus frame 1, which records none.
  ASSERT_EQ(Recorded.size(), 89u);
  ASSERT_FALSE(Recorded.front().empty());
  EXPECT_NE(Recorded.back(), Recorded.front());  // the dialog is up at the end
  const std::optional<std::string> Profiles = SavedFile("Saves/Players.sav");

  Afresh();
  Platform::TNullPlatform Replay;
  Replay.Desktop = {1280, 800};
  InstallGame(Replay);
  RunsTheTestForm(Replay);
  Options = {};
  Options.Script = ScratchFile("recorded.txt");
  EXPECT_EQ(RunGame(Replay, Options), 0);
  EXPECT_EQ(Clicks, 2);
  ASSERT_EQ(Frames.size(), Recorded.size());
  for (std::size_t I = 0; I < Frames.size(); ++I)
    ASSERT_EQ(Frames[I], Recorded[I]) << "frame " << I + 2;
  EXPECT_EQ(SavedFile("Saves/Players.sav"), Profiles);
}

TEST_F(RecordingTest, RecordingAScriptWritesItInFrames) {
  Platform.OnFrame = [](int Frame) {
    if (Frame == 1) Input->BeginTextInput(10);
  };
  Options.Record = ScratchFile("recorded.txt");
  // A played script is recorded in frames: click becomes move, press and release with a frame
  // after each; key A becomes hold A and let A with a frame after each; wait 0.05 at 1/60 s
  // becomes frames 3.
  EXPECT_EQ(Play("seed 5\nclick 100 200\nhold Shift\nkey A\ntype \"x\\x08\"\nlet Shift\nwait 0.05"),
            0);
  // hold Shift takes no frame of its own, so it is written together with hold A.
  EXPECT_EQ(ReadTextFile(Options.Record),
            "seed 5\nmove 100 200\nframes 1\npress\nframes 1\nrelease\nframes 1\nhold Shift\n"
            "hold A\n"
            "frames 1\nlet A\nframes 1\ntype \"x\\x08\"\nlet Shift\nframes 3\n");
}

TEST_F(RecordingTest, RecordingThatCannotBeWrittenFailsTheRun) {
  Options.Frames = 3;
  Options.Record = ScratchFile("no folder/recorded.txt");
  testing::internal::CaptureStderr();
  // Status 1 when the recording cannot be written.
  EXPECT_EQ(RunGame(Platform, Options), 1);
  const std::string Printed = testing::internal::GetCapturedStderr();
  const std::string Message = "Failed to save the play script \"" + Options.Record + "\"";
  // rfind from position 0 matches only at the start: the printed text and Error.log both begin
  // with the message.
  EXPECT_EQ(Printed.rfind("calvora: " + Message, 0), 0u) << Printed;
  EXPECT_EQ(SavedFile("Error.log").value_or("").rfind(Message, 0), 0u);
  // The settings are still saved after the recording failed.
  EXPECT_TRUE(SavedFile("Game.ini"));
}

}  // namespace
