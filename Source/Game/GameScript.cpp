// GameScript.cpp -- play scripts read line by line and checked whole, written back word by word,
// and their layout points placed on the window.
#include "GameScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "Register.h"

namespace {

using Platform::TKey;

// The layout all screens are placed in, and its centre, which is the view's centre.
constexpr double kLayoutCentreX = 1280.0 / 2;
// The layout is 1280 x 800, so its centre, the point the view is centred on, is (640, 400).
constexpr double kLayoutCentreY = 800.0 / 2;

// The largest numbers a script may give: frames, seconds to wait, and a coordinate either way
// (far outside any window).
constexpr std::uint32_t kMaxFrames = 2147483647;
constexpr double kMaxSeconds = 2147483647.0;
constexpr double kMaxCoordinate = 100000.0;

// The keys a script can name, in the order the recorder writes them.
constexpr std::array<TScriptKey, 46> kKeys = {{
    {"Escape", TKey::Escape}, {"Enter", TKey::Enter},
    {"Space", TKey::Space},   {"Backspace", TKey::Backspace},
    {"Pause", TKey::Pause},   {"F1", TKey::F1},
    {"F11", TKey::F11},       {"Alt", TKey::Alt},
    {"Shift", TKey::Shift},   {"Control", TKey::Control},
    {"A", TKey::A},           {"B", TKey::B},
    {"C", TKey::C},           {"D", TKey::D},
    {"E", TKey::E},           {"F", TKey::F},
    {"G", TKey::G},           {"H", TKey::H},
    {"I", TKey::I},           {"J", TKey::J},
    {"K", TKey::K},           {"L", TKey::L},
    {"M", TKey::M},           {"N", TKey::N},
    {"O", TKey::O},           {"P", TKey::P},
    {"Q", TKey::Q},           {"R", TKey::R},
    {"S", TKey::S},           {"T", TKey::T},
    {"U", TKey::U},           {"V", TKey::V},
    {"W", TKey::W},           {"X", TKey::X},
    {"Y", TKey::Y},           {"Z", TKey::Z},
    {"0", TKey::Digit0},      {"1", TKey::Digit1},
    {"2", TKey::Digit2},      {"3", TKey::Digit3},
    {"4", TKey::Digit4},      {"5", TKey::Digit5},
    {"6", TKey::Digit6},      {"7", TKey::Digit7},
    {"8", TKey::Digit8},      {"9", TKey::Digit9},
}};

// One word of a line: bare, or a quoted text with its escapes undone.
struct TWord {
  std::string Text;      // bare: as written; quoted: the bytes it stands for
  std::string_view Raw;  // as written, quotes and escapes included
  bool Quoted = false;
};

// Only space and tab separate words; a trailing '\r' is cut off before splitting, and any other
// control byte belongs to the word.
bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

// Accepts both cases of hex letters and returns -1 for anything else, which callers test with >=
// 0.
int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// A word for a message: bytes outside printable ASCII as \xHH, and not too long to read.
std::string Shown(std::string_view Word) {
  // Only the first 40 bytes are shown, with "..." after a longer word. Control and non-ASCII bytes
  // appear as escapes, so a tab shows as \x09.
  constexpr std::size_t kLongest = 40;
  std::string Result;
  for (std::size_t I = 0; I < Word.size() && I < kLongest; ++I) {
    const auto Code = static_cast<unsigned char>(Word[I]);
    if (Code >= 0x20 && Code < 0x7F) {
      Result += static_cast<char>(Code);
    } else {
      constexpr char Hex[] = "0123456789ABCDEF";
      Result += {'\\', 'x', Hex[Code >> 4], Hex[Code & 15]};
    }
  }
  if (Word.size() > kLongest) Result += "...";
  return "'" + Result + "'";
}

// The quoted text starting at Line[At] (the opening quote); At ends after the closing quote.
// Empty Reason on success.
std::string ReadQuoted(std::string_view Line, std::size_t& At, std::string& Text) {
  // Start keeps the opening quote's place for messages; At moves past the quote before the loop.
  const std::size_t Start = At++;
  while (At < Line.size()) {
    const char C = Line[At];
    if (C == '"') {
      ++At;
      // After the closing quote only the line's end, a blank or a comment may follow, so "a"b is
      // refused rather than read as two words.
      if (At < Line.size() && !IsBlank(Line[At]) && Line[At] != '#')
        return "a blank must follow the text " + Shown(Line.substr(Start, At - Start));
      return {};
    }
    if (C != '\\') {
      Text += C;
      ++At;
      continue;
    }
    // substr clamps at the line's end, so a backslash ending the line yields a view of size 1 and
    // falls into the bad-escape branch.
    const std::string_view Escape = Line.substr(At, 4);
    if (Escape.size() >= 2 && (Escape[1] == '"' || Escape[1] == '\\')) {
      Text += Escape[1];
      At += 2;
    } else if (Escape.size() == 4 && Escape[1] == 'x' && HexDigit(Escape[2]) >= 0 &&
               HexDigit(Escape[3]) >= 0) {
      Text += static_cast<char>(HexDigit(Escape[2]) * 16 + HexDigit(Escape[3]));
      At += 4;
    } else {
      // A broken \x escape is shown with up to four bytes so the reader sees the digits. Any other
      // escape is shown as the backslash and its next byte.
      const std::string_view Bad =
          Escape.size() >= 2 && Escape[1] == 'x' ? Escape : Escape.substr(0, 2);
      return "bad escape " + Shown(Bad) + " in a text (use \\\", \\\\ or \\xHH)";
    }
  }
  // Reached only when the line ends inside the text.
  return "the text " + Shown(Line.substr(Start)) + " has no closing '\"'";
}

// The words of one line, up to its comment. Empty Reason on success.
std::string SplitWords(std::string_view Line, std::vector<TWord>& Words) {
  // The vector is cleared first because ParseScript reuses one vector for every line.
  Words.clear();
  std::size_t At = 0;
  while (At < Line.size()) {
    if (IsBlank(Line[At])) {
      ++At;
      continue;
    }
    // A '#' outside a text starts a comment; inside quotes, ReadQuoted keeps it as part of the
    // text.
    if (Line[At] == '#') break;
    TWord Word;
    const std::size_t Start = At;
    if (Line[At] == '"') {
      Word.Quoted = true;
      if (std::string Reason = ReadQuoted(Line, At, Word.Text); !Reason.empty()) return Reason;
    } else {
      // A bare word ends at a blank or '#', so "wait 1#x" reads the word "1" and a comment.
      while (At < Line.size() && !IsBlank(Line[At]) && Line[At] != '#') {
        if (Line[At] == '"')
          return "a quote inside the word " + Shown(Line.substr(Start, At + 1 - Start));
        ++At;
      }
      Word.Text = std::string(Line.substr(Start, At - Start));
    }
    // Raw is a view into Line and so into the caller's text; it stays valid only while that text
    // does.
    Word.Raw = Line.substr(Start, At - Start);
    Words.push_back(std::move(Word));
  }
  return {};
}

// A whole number of at most Max, written as decimal digits only.
bool ParseWhole(const TWord& Word, std::uint64_t Max, std::uint64_t& Value) {
  // The digit check refuses signs, blanks and quoted numbers before from_chars runs, leaving only
  // overflow and Max to refuse. With kMaxFrames, "2147483648" is refused by Max.
  if (Word.Quoted || Word.Text.empty()) return false;
  for (char C : Word.Text)
    if (C < '0' || C > '9') return false;
  const char* End = Word.Text.data() + Word.Text.size();
  auto [Stop, Error] = std::from_chars(Word.Text.data(), End, Value);
  return Error == std::errc() && Stop == End && Value <= Max;
}

// Quoted numbers are refused, and both bounds are inclusive.
bool ParseDecimalIn(const TWord& Word, double Low, double High, double& Value) {
  return !Word.Quoted && ParseScriptDecimal(Word.Text, Value) && Value >= Low && Value <= High;
}

// What each command is called and how many words follow it.
struct TCommandForm {
  std::string_view Name;
  TScriptOp Op;
  // The exact count of words that must follow the name; ParseScript refuses any other count.
  std::size_t Arguments;
  // Shown in the wrong-count message.
  std::string_view Usage;
};

// "expect" is the only name for both expect commands. It starts as ExpectForm, and ReadArguments
// switches it to ExpectDialog.
constexpr std::array<TCommandForm, 13> kForms = {{
    {"frames", TScriptOp::Frames, 1, "frames N"},
    {"wait", TScriptOp::Wait, 1, "wait S"},
    {"move", TScriptOp::Move, 2, "move X Y"},
    {"press", TScriptOp::Press, 0, "press"},
    {"release", TScriptOp::Release, 0, "release"},
    {"click", TScriptOp::Click, 2, "click X Y"},
    {"hold", TScriptOp::Hold, 1, "hold KEY"},
    {"let", TScriptOp::Let, 1, "let KEY"},
    {"key", TScriptOp::Key, 1, "key KEY"},
    {"type", TScriptOp::Type, 1, "type TEXT"},
    {"expect", TScriptOp::ExpectForm, 2, "expect form NAME or expect dialog NAME"},
    {"screenshot", TScriptOp::Screenshot, 1, "screenshot FILE"},
    {"quit", TScriptOp::Quit, 0, "quit"},
}};

// Names match exactly, so "Wait" or a quoted "wait" is an unknown command.
const TCommandForm* FormOf(const TWord& Word) {
  if (Word.Quoted) return nullptr;
  for (const TCommandForm& Form : kForms)
    if (Form.Name == Word.Text) return &Form;
  return nullptr;
}

// Fills Command from the words after the command's name. Empty Reason on success.
std::string ReadArguments(const TCommandForm& Form, const std::vector<TWord>& Words,
                          TScriptCommand& Command) {
  // Argument points at the first word after the name. It is read only by commands that take
  // arguments, whose count ParseScript has already checked; press, release and quit reach the
  // default case untouched.
  const TWord* Argument = Words.data() + 1;
  auto ReadPoint = [&]() -> std::string {
    // I = 0 fills X and I = 1 fills Y, each within plus or minus kMaxCoordinate.
    for (int I = 0; I < 2; ++I)
      if (!ParseDecimalIn(Argument[I], -kMaxCoordinate, kMaxCoordinate, I ? Command.Y : Command.X))
        return std::string(Form.Name) + " needs coordinates from -100000 to 100000, not " +
               Shown(Argument[I].Raw);
    return {};
  };
  auto ReadKey = [&]() -> std::string {
    // A quoted key name is refused by setting the same TKey::Count that ScriptKeyOf returns for an
    // unknown name.
    Command.Key = Argument->Quoted ? TKey::Count : ScriptKeyOf(Argument->Text);
    if (Command.Key == TKey::Count)
      return "unknown key " + Shown(Argument->Raw) +
             " (Escape, Enter, Space, Backspace, Pause, F1, F11, Alt, Shift, Control, A..Z, 0..9)";
    return {};
  };
  switch (Form.Op) {
    case TScriptOp::Frames: {
      std::uint64_t Frames = 0;
      // Zero is accepted, so "frames 0" is a valid command.
      if (!ParseWhole(*Argument, kMaxFrames, Frames))
        return "frames needs a whole number from 0 to 2147483647, not " + Shown(Argument->Raw);
      Command.Frames = static_cast<std::uint32_t>(Frames);
      return {};
    }
    case TScriptOp::Wait:
      if (!ParseDecimalIn(*Argument, 0.0, kMaxSeconds, Command.Seconds))
        return "wait needs seconds from 0 to 2147483647, not " + Shown(Argument->Raw);
      return {};
    case TScriptOp::Move:
    case TScriptOp::Click:
      return ReadPoint();
    case TScriptOp::Hold:
    case TScriptOp::Let:
    case TScriptOp::Key:
      return ReadKey();
    case TScriptOp::Type:
      if (!Argument->Quoted)
        return "type needs a text in double quotes, not " + Shown(Argument->Raw);
      Command.Text = Argument->Text;
      return {};
    case TScriptOp::ExpectForm:
    case TScriptOp::ExpectDialog:
      // The first argument picks the kind of expect; anything but a bare "form" or "dialog" is
      // refused.
      if (!Argument[0].Quoted && Argument[0].Text == "dialog") {
        Command.Op = TScriptOp::ExpectDialog;
      } else if (Argument[0].Quoted || Argument[0].Text != "form") {
        return "expect needs 'form' or 'dialog', not " + Shown(Argument[0].Raw);
      }
      // The name may be bare or quoted; only an empty quoted text ("") can be empty here.
      if (Argument[1].Text.empty()) return "expect needs a name ('-' for none)";
      Command.Text = Argument[1].Text;
      return {};
    case TScriptOp::Screenshot:
      // As with expect, an empty file name can only come from "".
      if (Argument->Text.empty()) return "screenshot needs a file name";
      Command.Text = Argument->Text;
      return {};
    default:
      return {};
  }
}

}  // namespace

// Reading stops at the first bad line, and Refuse empties Script, so a failed parse never hands
// back some of the commands.
TScriptParse ParseScript(std::string_view Text) {
  TScriptParse Result;
  std::vector<TWord> Words;
  // The seed line also sets this, so a second seed line is refused as coming after a command.
  bool AnyCommand = false;
  int LineNumber = 0;
  auto Refuse = [&](const std::string& Reason) {
    Result.Script = {};
    Result.Error = "line " + std::to_string(LineNumber) + ": " + Reason;
    return Result;
  };
  std::size_t Start = 0;
  while (Start < Text.size()) {
    ++LineNumber;
    // A last line without '\n' runs to the text's end. A text ending in '\n' gives no extra empty
    // line, since Start then equals the size.
    std::size_t End = Text.find('\n', Start);
    if (End == std::string_view::npos) End = Text.size();
    std::string_view Line = Text.substr(Start, End - Start);
    Start = End + 1;
    // Accepts CRLF line endings.
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);

    if (std::string Reason = SplitWords(Line, Words); !Reason.empty()) return Refuse(Reason);
    // Blank and comment-only lines are skipped but still counted, so reported line numbers match
    // the file.
    if (Words.empty()) continue;
    if (!Words[0].Quoted && Words[0].Text == "seed") {
      // Read apart: the seed is no command to play but a setting of the start.
      if (AnyCommand) return Refuse("seed must come before every other command");
      if (Words.size() != 2) return Refuse("wrong number of words (seed N)");
      std::uint64_t Seed = 0;
      if (!ParseWhole(Words[1], std::numeric_limits<std::uint32_t>::max(), Seed))
        return Refuse("seed needs a whole number from 0 to 4294967295, not " + Shown(Words[1].Raw));
      Result.Script.Seed = static_cast<std::uint32_t>(Seed);
      AnyCommand = true;
      continue;
    }
    const TCommandForm* Form = FormOf(Words[0]);
    if (!Form) return Refuse("unknown command " + Shown(Words[0].Raw));
    if (Words.size() != Form->Arguments + 1)
      return Refuse("wrong number of words (" + std::string(Form->Usage) + ")");
    AnyCommand = true;
    TScriptCommand Command;
    Command.Op = Form->Op;
    // Kept so later failures, such as a failed expect, can name the line.
    Command.Line = LineNumber;
    if (std::string Reason = ReadArguments(*Form, Words, Command); !Reason.empty())
      return Refuse(Reason);
    Result.Script.Commands.push_back(std::move(Command));
  }
  return Result;
}

// A view of the static table, valid for the whole program.
std::span<const TScriptKey> ScriptKeys() {
  return kKeys;
}

// Linear, case-sensitive search; TKey::Count is the not-found answer.
Platform::TKey ScriptKeyOf(std::string_view Name) {
  for (const TScriptKey& Key : kKeys)
    if (Key.Name == Name) return Key.Key;
  return TKey::Count;
}

std::string FormatScriptCoordinate(double Value) {
  std::array<char, 64> Buffer{};
  // The value is rounded to hundredths first. For example, 12.499 becomes 1249.9, rounds to 1250,
  // is written "12.50" and trimmed to "12.5"; 3 gives "3.00" and then "3".
  const double Hundredths = std::round(Value * 100.0);
  // A small negative such as -0.001 rounds to -0, which compares equal to 0, so it is written "0"
  // and not "-0".
  if (Hundredths == 0.0) return "0";  // also for what rounds to -0
  auto [End, Error] = std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(),
                                    Hundredths / 100.0, std::chars_format::fixed, 2);
  if (Error != std::errc()) return "0";
  std::string Text(Buffer.data(), End);
  // Fixed format with two decimals always contains '.', so trimming stops there at the latest.
  while (Text.back() == '0')
    Text.pop_back();
  if (Text.back() == '.') Text.pop_back();
  return Text;
}

bool ParseScriptDecimal(std::string_view Word, double& Value) {
  // One leading '-' is allowed, but no '+', no exponent and at most one '.'. A lone "-" or "." has
  // no digits and is refused.
  std::size_t At = Word.size() > 0 && Word[0] == '-' ? 1 : 0;
  std::size_t Digits = 0;
  bool Point = false;
  for (; At < Word.size(); ++At) {
    if (Word[At] >= '0' && Word[At] <= '9') {
      ++Digits;
    } else if (Word[At] == '.' && !Point) {
      Point = true;
    } else {
      return false;
    }
  }
  if (Digits == 0) return false;
  const char* End = Word.data() + Word.size();
  auto [Stop, Error] = std::from_chars(Word.data(), End, Value, std::chars_format::fixed);
  return Error == std::errc() && Stop == End && std::isfinite(Value);
}

std::string QuoteScriptText(std::string_view Codes) {
  // This is the reverse of ReadQuoted: '"' and '\' are escaped, printable ASCII stays as is, and
  // other bytes become \xHH, so reading the result gives back the same bytes.
  std::string Result = "\"";
  for (char C : Codes) {
    const auto Code = static_cast<unsigned char>(C);
    if (C == '"' || C == '\\') {
      Result += {'\\', C};
    } else if (Code >= 0x20 && Code < 0x7F) {
      Result += C;
    } else {
      constexpr char Hex[] = "0123456789ABCDEF";
      Result += {'\\', 'x', Hex[Code >> 4], Hex[Code & 15]};
    }
  }
  return Result + "\"";
}

std::uint64_t WaitFrames(double Seconds, double Step) {
  // Written as !(x > 0) so NaN, as well as zero and negatives, gives 0 frames.
  if (!(Seconds > 0.0) || !(Step > 0.0)) return 0;
  const double Quotient = Seconds / Step;
  // 0.1 / 0.02 comes out a hair above 5: such a quotient means exactly 5 frames.
  const double Whole = std::round(Quotient);
  // The tolerance is relative to the whole number. For example, 0.1 / 0.02 is a hair over 5 and
  // counts as 5, while 0.03 / 0.02 = 1.5 rounds up to 2. A tiny positive quotient has Whole 0 and
  // so still gives 1 frame.
  const double Frames = std::abs(Quotient - Whole) <= 1e-9 * Whole ? Whole : std::ceil(Quotient);
  // Caps the result so the cast to an integer stays in range.
  constexpr double kMost = 9007199254740992.0;  // 2^53: far more frames than any run
  return static_cast<std::uint64_t>(Frames < kMost ? Frames : kMost);
}

TViewMetrics CurrentViewMetrics() {
  return {Register.Width, Register.Height, Register.ViewWidth, Register.ViewHeight};
}

void LayoutToClient(double X, double Y, const TViewMetrics& View, float& PixelX, float& PixelY) {
  // With any size zero or negative, the point passes through unchanged.
  if (View.Width <= 0 || View.Height <= 0 || View.ViewWidth <= 0.0f || View.ViewHeight <= 0.0f) {
    PixelX = static_cast<float>(X);
    PixelY = static_cast<float>(Y);
    return;
  }
  // With Width 1920 and ViewWidth 1280, layout X 640 maps to (0 + 0.5) * 1920 = 960 and X 0 maps
  // to 0. With a wider view, say ViewWidth 1600 and Width 1600, X 0 maps to 160.
  PixelX = static_cast<float>(((X - kLayoutCentreX) / View.ViewWidth + 0.5) * View.Width);
  PixelY = static_cast<float>(((Y - kLayoutCentreY) / View.ViewHeight + 0.5) * View.Height);
}

void ClientToLayout(float PixelX, float PixelY, const TViewMetrics& View, double& X, double& Y) {
  if (View.Width <= 0 || View.Height <= 0 || View.ViewWidth <= 0.0f || View.ViewHeight <= 0.0f) {
    X = PixelX;
    Y = PixelY;
    return;
  }
  // This is the reverse of LayoutToClient: with Width 1920 and ViewWidth 1280, pixel 960 gives
  // (0.5 - 0.5) * 1280 + 640 = 640.
  X = (static_cast<double>(PixelX) / View.Width - 0.5) * View.ViewWidth + kLayoutCentreX;
  Y = (static_cast<double>(PixelY) / View.Height - 0.5) * View.ViewHeight + kLayoutCentreY;
}
