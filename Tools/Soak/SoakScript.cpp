// SoakScript.cpp -- the soak run's play scripts: the known ways to every screen and the random
// input between them.
#include "SoakScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// The layout the game's screens are placed in; points a little outside it are outside the view.
constexpr int kLayoutWidth = 1280;
constexpr int kLayoutHeight = 800;
constexpr int kOutside = 40;

constexpr std::array<std::string_view, 18> kScreens = {
    "Splash",  "Menu",     "Profiles", "Campaign", "Preview", "Sandbox",
    "Mission", "Query",    "Message",  "Input",    "Goal",    "Options",
    "About",   "Licenses", "Help",     "Start",    "End",     "Congratulations",
};

// Every key a play script can hold.
constexpr std::array<std::string_view, 46> kKeys = {
    "Escape", "Enter", "Space", "Backspace", "Pause", "F1", "F11", "Alt", "Shift", "Control",
    "A",      "B",     "C",     "D",         "E",     "F",  "G",   "H",   "I",     "J",
    "K",      "L",     "M",     "N",         "O",     "P",  "Q",   "R",   "S",     "T",
    "U",      "V",     "W",     "X",         "Y",     "Z",  "0",   "1",   "2",     "3",
    "4",      "5",     "6",     "7",         "8",     "9",
};
// The keys the screens give a meaning of their own, chosen more often than the letters.
constexpr std::size_t kSpecialKeys = 10;

// The centres of the controls the screens have: the menu's buttons, the profiles screen's slots
// and buttons, the campaign's scenario icons and buttons, the preview's and sandbox set-up's
// buttons, the mission screen's icons, links and plots, and the dialogs' buttons and arrows.
struct TPoint {
  int X;
  int Y;
};
constexpr TPoint kHotPoints[] = {
    {640, 75},   {640, 520},  {640, 595},  {640, 670},  {640, 745},  {1200, 765}, {640, 400},
    {420, 745},  {860, 745},  {640, 260},  {640, 320},  {640, 380},  {640, 440},  {640, 500},
    {640, 560},  {530, 745},  {750, 745},  {64, 692},   {64, 592},   {64, 492},   {64, 392},
    {64, 292},   {64, 192},   {92, 92},    {192, 64},   {292, 64},   {392, 64},   {492, 64},
    {592, 64},   {692, 64},   {792, 64},   {892, 64},   {992, 64},   {1092, 64},  {1192, 92},
    {1220, 192}, {1220, 292}, {1220, 392}, {1220, 492}, {1220, 592}, {1220, 692}, {320, 750},
    {640, 750},  {960, 750},  {420, 750},  {930, 140},  {180, 535},  {375, 635},  {310, 600},
    {970, 600},  {1100, 600}, {380, 750},  {680, 750},  {640, 526},  {766, 463},  {514, 463},
    {860, 500},  {920, 400},  {970, 450},  {870, 350},  {1020, 405}, {500, 500},  {640, 495},
    {530, 495},  {750, 495},  {880, 499},  {640, 655},  {640, 602},  {370, 650},  {450, 650},
    {360, 200},  {920, 200},  {360, 300},  {920, 300},  {360, 400},  {920, 400},  {640, 370},
    {400, 250},  {880, 250},  {400, 330},  {880, 330},  {400, 410},  {880, 410},  {360, 495},
    {920, 495},  {360, 580},  {920, 580},  {640, 280},  {640, 350},  {640, 420},  {640, 490},
    {640, 560},  {640, 630},
};

// The buttons that close the dialogs: OK, Yes and No of the messages, the speech bubbles' OK,
// Close and Cancel of the large dialogs, the licence shop's Close. Clicked now and then, so that
// the random input does not stay in one dialog for long.
constexpr TPoint kDialogButtons[] = {{640, 495}, {530, 495}, {750, 495},
                                     {880, 499}, {640, 655}, {640, 602}};

// The ways from the menu (no dialog open) to each screen; "$NAME" is a profile name typed in.
using TLines = std::vector<std::string_view>;
const TLines kToMenu = {"frames 3", "wait 1", "click 640 400", "wait 2"};
const TLines kProfiles = {"click 640 75", "wait 1"};
const TLines kNewName = {"click 420 745", "wait 0.5", "type $NAME", "click 640 495", "wait 0.5"};
const TLines kCampaign = {"click 640 520", "wait 1"};
const TLines kStartScenario = {"click 530 745", "wait 2"};
const TLines kCloseStart = {"click 880 499", "wait 1", "click 500 500", "wait 1"};
const TLines kWin = {"hold Z", "hold X", "hold S", "frames 2", "let S", "let X", "let Z", "wait 1"};
const TLines kConfirm = {"click 880 499", "wait 2"};
const TLines kSandbox = {"click 640 595", "wait 0.5", "click 530 495", "wait 2"};
const TLines kCloseHelp = {"click 640 655", "wait 0.5"};
const TLines kStartSandbox = {"click 420 750", "wait 2"};
const TLines kLeaveMission = {"click 310 600", "wait 0.5", "click 530 495", "wait 2"};

struct TRoute {
  std::string_view Target;
  std::vector<TLines> Pieces;
};

const std::vector<TRoute>& Routes() {
  static const std::vector<TRoute> Table = {
      {"Splash", {}},
      {"Menu", {}},
      {"About", {{"click 1200 765", "wait 0.5"}}},
      {"Options", {{"click 640 670", "wait 0.5"}}},
      {"Query", {{"click 640 745", "wait 0.5"}}},
      {"Profiles", {kProfiles}},
      {"Input", {kProfiles, {"click 420 745", "wait 0.5"}}},
      {"Message", {kProfiles, kNewName, kNewName, {"wait 1"}}},
      {"Campaign", {kCampaign}},
      {"Mission", {kCampaign, kStartScenario, kCloseStart}},
      {"Start", {kCampaign, kStartScenario}},
      {"Help", {kCampaign, kStartScenario, kCloseStart, {"click 180 535", "wait 0.5"}}},
      {"Licenses", {kCampaign, kStartScenario, kCloseStart, {"click 375 635", "wait 0.5"}}},
      {"End", {kCampaign, kStartScenario, kCloseStart, kWin}},
      {"Congratulations", {kCampaign, kStartScenario, kCloseStart, kWin, kConfirm}},
      {"Sandbox", {kSandbox}},
      {"Goal", {kSandbox, kCloseHelp, {"click 930 140", "wait 0.5"}}},
      {"Preview",
       {kSandbox, kCloseHelp, kStartSandbox, kLeaveMission, {"click 640 595", "wait 2"}}},
      // Further ways, taken once their screens are reached: six new profiles (more than fit),
      // the first profile deleted, the volumes turned, and a stored mission continued or
      // replaced from its preview.
      {"Profiles",
       {kProfiles,
        kNewName,
        kNewName,
        kNewName,
        kNewName,
        kNewName,
        kNewName,
        {"click 860 745", "wait 1"}}},
      {"Profiles",
       {kProfiles,
        {"click 640 280", "wait 0.5", "click 640 745", "wait 0.5", "click 530 495", "wait 1",
         "click 860 745", "wait 1"}}},
      {"Options",
       {{"click 640 670", "wait 0.5", "click 360 495", "click 360 495", "click 920 580",
         "click 920 495", "click 640 655", "wait 0.5"}}},
      {"Preview", {kCampaign, {"click 320 750", "wait 2"}}},
      {"Preview", {kCampaign, {"click 640 750", "wait 2"}}},
  };
  return Table;
}

// A small generator whose numbers are the same on every platform and library (SplitMix64).
class TSoakRandom {
 public:
  explicit TSoakRandom(std::uint64_t Seed) : State(Seed) {}
  std::uint64_t Next() {
    std::uint64_t Z = (State += 0x9E3779B97F4A7C15ull);
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
  }
  // 0 <= result < N (N > 0).
  std::uint64_t Below(std::uint64_t N) { return Next() % N; }
  // Lo <= result <= Hi.
  int Between(int Lo, int Hi) {
    return Lo + static_cast<int>(Below(static_cast<std::uint64_t>(Hi - Lo + 1)));
  }
  // True once in N times.
  bool OneIn(std::uint64_t N) { return Below(N) == 0; }

 private:
  std::uint64_t State;
};

// Writes one segment's script, counting its frames as it goes.
class TSoakWriter {
 public:
  TSoakWriter(const TSoakRequest& Request)
      : Request(Request),
        Random((static_cast<std::uint64_t>(Request.Seed) << 32 | Request.Segment) *
                   0xD1B54A32D192ED03ull +
               1) {}

  std::string Write();

 private:
  const TSoakRequest& Request;
  TSoakRandom Random;
  std::string Text;
  std::uint64_t Frames = 0;
  std::vector<std::string_view> Held;  // keys held down at the moment
  bool Pressed = false;                // the mouse button is down

  void Line(const std::string& Command) {
    Text += Command;
    Text += '\n';
    Frames += SoakLineFrames(Command, Request.Step);
  }
  bool Seen(std::string_view Screen) const {
    return std::find(Request.Seen.begin(), Request.Seen.end(), Screen) != Request.Seen.end();
  }
  const TRoute& ChooseRoute();
  // Plays a route; Noisy: random actions slip in between its lines now and then.
  void PlayRoute(const TRoute& Route, bool Noisy);

  std::string Coordinate(int Lo, int Hi);
  std::string AnyPoint();
  std::string Key();
  std::string TypedText(bool Name);

  void RandomAction(bool Short);
  void Click();
  void Drag();
  void Chord();
  void HoldWhileClicking();
  void Burst();
  void LetEverythingGo();
};

std::string TSoakWriter::Coordinate(int Lo, int Hi) {
  std::string Word = std::to_string(Random.Between(Lo, Hi));
  if (Random.OneIn(8)) Word += Random.OneIn(2) ? ".5" : ".25";
  return Word;
}

// A point anywhere: on a control, in a dialog's box, or anywhere in or a little outside the view.
std::string TSoakWriter::AnyPoint() {
  const std::uint64_t Kind = Random.Below(10);
  if (Kind < 5) {
    const TPoint& Hot = kHotPoints[Random.Below(std::size(kHotPoints))];
    return std::to_string(Hot.X + Random.Between(-12, 12)) + " " +
           std::to_string(Hot.Y + Random.Between(-8, 8));
  }
  if (Kind < 7) return Coordinate(300, 980) + " " + Coordinate(90, 710);
  return Coordinate(-kOutside, kLayoutWidth + kOutside) + " " +
         Coordinate(-kOutside, kLayoutHeight + kOutside);
}

std::string TSoakWriter::Key() {
  const std::size_t Count = Random.OneIn(2) ? kSpecialKeys : kKeys.size();
  return std::string(kKeys[Random.Below(Count)]);
}

// Typed text: letters and blanks mostly, then any byte of the code page (control characters, the
// quote and the backslash included).
std::string TSoakWriter::TypedText(bool Name) {
  const int Length = Name ? Random.Between(1, 12) : Random.Between(0, 30);
  std::string Quoted = "\"";
  constexpr char Hex[] = "0123456789ABCDEF";
  for (int I = 0; I < Length; ++I) {
    unsigned Code;
    const std::uint64_t Kind = Random.Below(10);
    if (Kind < 6)
      Code = static_cast<unsigned>('a' + Random.Below(26)) - (Random.OneIn(3) ? 32u : 0u);
    else if (Kind < 7)
      Code = ' ';
    else
      Code = static_cast<unsigned>(Name ? 0x80 + Random.Below(0x80) : Random.Below(0x100));
    if (Code == '"' || Code == '\\') {
      Quoted += '\\';
      Quoted += static_cast<char>(Code);
    } else if (Code >= 0x20 && Code < 0x7F) {
      Quoted += static_cast<char>(Code);
    } else {
      Quoted += {'\\', 'x', Hex[Code >> 4], Hex[Code & 15]};
    }
  }
  return Quoted + "\"";
}

const TRoute& TSoakWriter::ChooseRoute() {
  const std::vector<TRoute>& Table = Routes();
  std::vector<const TRoute*> Unseen;
  for (const TRoute& Route : Table)
    if (!Seen(Route.Target)) Unseen.push_back(&Route);
  // Mostly towards a screen not reached yet, now and then any way, to go on exploring near them.
  if (!Unseen.empty() && !Random.OneIn(5)) return *Unseen[Random.Below(Unseen.size())];
  return Table[Random.Below(Table.size())];
}

void TSoakWriter::PlayRoute(const TRoute& Route, bool Noisy) {
  const std::string Name = TypedText(true);
  for (const TLines& Piece : Route.Pieces)
    for (std::string_view Command : Piece) {
      if (Noisy && Random.OneIn(12)) RandomAction(true);
      std::string Written(Command);
      if (const std::size_t At = Written.find("$NAME"); At != std::string::npos)
        Written.replace(At, 5, Name);
      Line(Written);
    }
}

void TSoakWriter::Click() {
  const std::string Point = AnyPoint();
  if (Random.OneIn(4)) {
    // A double click, or a click held down for a while.
    Line("move " + Point);
    Line("press");
    Line("frames " + std::to_string(Random.Between(0, 30)));
    Line("release");
    if (Random.OneIn(2)) {
      Line("frames 1");
      Line("press");
      Line("frames 1");
      Line("release");
    }
    Line("frames 1");
    Pressed = false;
    return;
  }
  Line("click " + Point);
}

void TSoakWriter::Drag() {
  Line("move " + AnyPoint());
  Line("press");
  Pressed = true;
  for (int Step = Random.Between(1, 8); Step > 0; --Step) {
    Line("frames " + std::to_string(Random.Between(0, 4)));
    Line("move " + (Random.OneIn(3) ? AnyPoint()
                                    : Coordinate(-kOutside, kLayoutWidth + kOutside) + " " +
                                          Coordinate(-kOutside, kLayoutHeight + kOutside)));
  }
  Line("frames " + std::to_string(Random.Between(1, 3)));
  if (!Random.OneIn(10)) {
    Line("release");
    Pressed = false;
  }
}

// Two or three keys down together (now and then the debug chord Z+X+S), let go in any order.
void TSoakWriter::Chord() {
  std::vector<std::string> Keys;
  if (Random.OneIn(6)) {
    Keys = {"Z", "X", "S"};
  } else {
    for (int N = Random.Between(2, 3); N > 0; --N)
      Keys.push_back(Key());
    if (Random.OneIn(3)) Keys[0] = Random.OneIn(2) ? "Alt" : "Control";
  }
  for (const std::string& K : Keys)
    Line("hold " + K);
  Line("frames " + std::to_string(Random.Between(1, 6)));
  for (std::size_t I = Keys.size(); I > 0; --I)
    Line("let " + Keys[Random.Below(Keys.size())]);
  for (const std::string& K : Keys)
    Line("let " + K);
  Line("frames 1");
}

// A modifier held over a few clicks and keys.
void TSoakWriter::HoldWhileClicking() {
  const std::string Modifier = std::string(kKeys[7 + Random.Below(3)]);
  Line("hold " + Modifier);
  for (int N = Random.Between(1, 4); N > 0; --N)
    if (Random.OneIn(2))
      Line("click " + AnyPoint());
    else
      Line("key " + Key());
  Line("let " + Modifier);
}

// Many changes of input within one frame or a few.
void TSoakWriter::Burst() {
  for (int N = Random.Between(5, 40); N > 0; --N) {
    switch (Random.Below(7)) {
      case 0:
        Line("move " + AnyPoint());
        break;
      case 1:
        Line("press");
        Pressed = true;
        break;
      case 2:
        Line("release");
        Pressed = false;
        break;
      case 3: {
        std::string K = Key();
        Line("hold " + K);
        Held.push_back(std::string_view(*std::find(kKeys.begin(), kKeys.end(), K)));
        break;
      }
      case 4:
        Line("let " + Key());
        break;
      case 5:
        Line("type " + TypedText(false));
        break;
      default:
        Line("frames " + std::to_string(Random.Between(0, 1)));
        break;
    }
  }
  LetEverythingGo();
}

void TSoakWriter::LetEverythingGo() {
  // Letting go of a key that is up already changes nothing.
  for (std::string_view K : Held)
    Line("let " + std::string(K));
  Held.clear();
  if (Pressed) Line("release");
  Pressed = false;
  Line("frames 1");
}

void TSoakWriter::RandomAction(bool Short) {
  const std::uint64_t Roll = Random.Below(100);
  if (Roll < 28) {
    Click();
  } else if (Roll < 32) {
    const TPoint& Button = kDialogButtons[Random.Below(std::size(kDialogButtons))];
    Line("click " + std::to_string(Button.X) + " " + std::to_string(Button.Y));
  } else if (Roll < 38) {
    Line("move " + AnyPoint());
    Line("frames " + std::to_string(Random.Between(0, 5)));
  } else if (Roll < 45) {
    Drag();
  } else if (Roll < 60) {
    Line("key " + Key());
  } else if (Roll < 66) {
    Chord();
  } else if (Roll < 69) {
    HoldWhileClicking();
  } else if (Roll < 77) {
    Line("type " + TypedText(false));
  } else if (Roll < 90) {
    Line("frames " + std::to_string(Random.Between(1, 25)));
  } else if (Roll < 95) {
    Burst();
  } else if (!Short) {
    // A long wait: missions go on, transitions and fades end, effects run out.
    const int Seconds = Random.OneIn(4) ? Random.Between(20, 120) : Random.Between(2, 20);
    Line("wait " + std::to_string(Seconds));
  } else {
    Line("wait 0.5");
  }
}

std::string TSoakWriter::Write() {
  Line("seed " + std::to_string(Random.Next() & 0xFFFFFFFFu));
  PlayRoute({"", {kToMenu}}, false);
  PlayRoute(ChooseRoute(), Random.OneIn(4));
  while (Frames < Request.Frames) {
    if (Random.OneIn(40)) {
      // Another known way, from wherever the game is now: it may lead elsewhere, which is fine.
      PlayRoute(ChooseRoute(), Random.OneIn(3));
    } else {
      RandomAction(false);
    }
  }
  return Text;
}

}  // namespace

std::span<const std::string_view> SoakScreens() {
  return kScreens;
}

std::string SoakScript(const TSoakRequest& Request) {
  return TSoakWriter(Request).Write();
}

std::uint64_t SoakLineFrames(std::string_view Line, double Step) {
  const std::size_t Blank = Line.find(' ');
  const std::string_view Command = Line.substr(0, Blank);
  const std::string Argument(Blank == std::string_view::npos ? "" : Line.substr(Blank + 1));
  if (Command == "click") return 3;
  if (Command == "key") return 2;
  if (Command == "type") return 1;
  if (Command == "frames") return std::stoull(Argument);
  if (Command == "wait" && Step > 0) {
    const double Quotient = std::stod(Argument) / Step;
    const double Whole = std::round(Quotient);
    return static_cast<std::uint64_t>(std::abs(Quotient - Whole) < 1e-9 ? Whole
                                                                        : std::ceil(Quotient));
  }
  return 0;
}
