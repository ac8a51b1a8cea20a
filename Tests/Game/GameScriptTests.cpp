// GameScriptTests.cpp -- play scripts: the language read and written, and layout points placed on
// windows of any size.
#include <set>
#include <sstream>

#include "GameScript.h"
#include "TestSupport.h"

using Platform::TKey;

namespace {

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
      Out << " #" << static_cast<int>(Command.Key);
      break;
    case TScriptOp::Type:
    case TScriptOp::ExpectForm:
    case TScriptOp::ExpectDialog:
    case TScriptOp::Screenshot:
      Out << " [" << Command.Text << "]";
      break;
    default:
      break;
  }
  return Out.str();
}

std::vector<std::string> Described(const TScript& Script) {
  std::vector<std::string> Lines;
  for (const TScriptCommand& Command : Script.Commands)
    Lines.push_back(Described(Command));
  return Lines;
}

std::string KeyCode(TKey Key) {
  return "#" + std::to_string(static_cast<int>(Key));
}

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
    ASSERT_TRUE(Parsed.Ok()) << Parsed.Error;
    EXPECT_EQ(Parsed.Script.Seed, Case.Seed);
    EXPECT_EQ(Described(Parsed.Script), Case.Commands);
  }
}

TEST(ScriptLanguage, TextEscapesGiveSingleBytes) {
  TScriptParse Parsed = ParseScript(R"(type "\"\\\x41\xe9\xFF\x00#x")");
  ASSERT_TRUE(Parsed.Ok()) << Parsed.Error;
  ASSERT_EQ(Parsed.Script.Commands.size(), 1u);
  EXPECT_EQ(Parsed.Script.Commands[0].Text, std::string("\"\\A\xE9\xFF\0#x", 8));
}

TEST(ScriptLanguage, EveryKeyByName) {
  std::set<TKey> Seen;
  std::set<std::string_view> Names;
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
  EXPECT_EQ(Names.size(), 46u);
  for (char Letter = 'A'; Letter <= 'Z'; ++Letter)
    EXPECT_EQ(ScriptKeyOf(std::string(1, Letter)), Platform::LetterKey(Letter));
  for (int Digit = 0; Digit <= 9; ++Digit)
    EXPECT_EQ(ScriptKeyOf(std::to_string(Digit)),
              static_cast<TKey>(static_cast<int>(TKey::Digit0) + Digit));
  EXPECT_EQ(ScriptKeyOf("a"), TKey::Count);
  EXPECT_EQ(ScriptKeyOf("LeftAlt"), TKey::Count);
}

TEST(ScriptLanguage, EveryErrorNamesItsLine) {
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
    EXPECT_TRUE(Parsed.Script.Commands.empty());
  }
}

TEST(ScriptLanguage, QuotedTextReadsBackAsTheSameBytes) {
  std::string Every;
  for (int Code = 0; Code < 256; ++Code)
    Every += static_cast<char>(Code);
  const std::string Quoted = QuoteScriptText(Every);
  // Only printable ASCII in the file: nothing a text editor or a terminal could mangle.
  for (char C : Quoted)
    EXPECT_TRUE(C >= 0x20 && C < 0x7F) << static_cast<int>(C);
  TScriptParse Parsed = ParseScript("type " + Quoted);
  ASSERT_TRUE(Parsed.Ok()) << Parsed.Error;
  EXPECT_EQ(Parsed.Script.Commands[0].Text, Every);
  EXPECT_EQ(QuoteScriptText("say \"hi\" \\ \x08"), R"("say \"hi\" \\ \x08")");
}

TEST(ScriptLanguage, CoordinatesAreWrittenInHundredths) {
  const std::pair<double, const char*> Cases[] = {
      {0.0, "0"},           {-0.004, "0"},        {640.0, "640"},  {12.5, "12.5"},
      {-3.0, "-3"},         {0.125, "0.13"},      {99.999, "100"}, {-12.345678, "-12.35"},
      {1279.99, "1279.99"}, {100000.0, "100000"}, {0.07, "0.07"},
  };
  for (const auto& [Value, Text] : Cases) {
    EXPECT_EQ(FormatScriptCoordinate(Value), Text) << Value;
    double Back = 0.0;
    ASSERT_TRUE(ParseScriptDecimal(FormatScriptCoordinate(Value), Back));
    EXPECT_NEAR(Back, Value, 0.005 + 1e-12);
  }
}

TEST(ScriptLanguage, WaitRunsWholeFramesRoundedUp) {
  struct TCase {
    double Seconds, Step;
    std::uint64_t Frames;
  };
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
  LayoutToClient(640, 400, Views[2], PixelX, PixelY);
  EXPECT_FLOAT_EQ(PixelX, 960.0f);
  EXPECT_FLOAT_EQ(PixelY, 540.0f);
  LayoutToClient(0, 0, Views[2], PixelX, PixelY);
  EXPECT_NEAR(PixelX, (1422.2222f - 1280.0f) / 2 * 1920 / 1422.2222f, 1e-2);
  EXPECT_NEAR(PixelY, 0.0f, 1e-3);
  // Without a window size there is nothing to scale by.
  LayoutToClient(12.5, 7, TViewMetrics{}, PixelX, PixelY);
  EXPECT_EQ(PixelX, 12.5f);
  EXPECT_EQ(PixelY, 7.0f);
}

}  // namespace
