// SimScript.cpp -- the mission script language of calvora-sim.
#include "SimScript.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Languages.h"
#include "Mission.h"
#include "Platform.h"
#include "Players.h"
#include "Streams.h"
#include "Utils.h"

namespace {

// A script fault: the line number is added where it is caught.
class EScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TWords = std::vector<std::string>;

// Wraps a word in single quotes so the error messages show exactly what the script wrote.
std::string Quoted(const std::string& Word) {
  return "'" + Word + "'";
}

// Returns false when From is at or past the end, so an empty word and a lone "-" both fail. It
// returns true only if every character from From on is an ASCII digit.
bool AllDigits(const std::string& Text, std::size_t From) {
  if (From >= Text.size()) return false;
  for (std::size_t I = From; I < Text.size(); ++I)
    if (Text[I] < '0' || Text[I] > '9') return false;
  return true;
}

// An optional "-" and decimal digits, within Low..High.
long long ParseInteger(const std::string& Word, long long Low, long long High) {
  // Only one leading "-" is skipped. "+5" and "--5" fail because "+" and "-" are not digits.
  std::size_t Start = !Word.empty() && Word[0] == '-' ? 1 : 0;
  if (!AllDigits(Word, Start)) throw EScriptError(Quoted(Word) + " is not a whole number");
  // More digits than any value in range can have: out of range without overflowing. Leading
  // zeros do not count (0000000000007 is 7).
  const std::size_t FirstSignificant = Word.find_first_not_of('0', Start);
  // An all-zero word such as "000" has no significant digit and counts 0.
  const std::size_t Significant =
      FirstSignificant == std::string::npos ? 0 : Word.size() - FirstSignificant;
  // Twelve digits keep any accepted word below 10^12, well inside long long, so stoll never meets
  // a value it cannot hold. This check therefore suits only ranges whose bounds have at most 12
  // digits.
  if (Significant > 12)
    throw EScriptError(Word + " is out of range " + std::to_string(Low) + ".." +
                       std::to_string(High));
  // stoll takes the sign and the leading zeros as they are: "-0007" gives -7, and "-0" gives 0.
  long long Value = std::stoll(Word);
  // Both bounds are inclusive. The message shows the word unquoted, as typed.
  if (Value < Low || Value > High)
    throw EScriptError(Word + " is out of range " + std::to_string(Low) + ".." +
                       std::to_string(High));
  return Value;
}

// The cast cannot change the value, because ParseInteger has already kept it within the int32
// limits.
std::int32_t ParseInt32(const std::string& Word) {
  return static_cast<std::int32_t>(ParseInteger(Word, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()));
}

// Only 0 or 1 is accepted, though in any spelling ParseInteger takes: "001" is true and "-0" is
// false.
bool ParseBool(const std::string& Word) {
  return ParseInteger(Word, 0, 1) != 0;
}

// Checks the form: sign, digits with an optional fraction (or a point and digits), exponent.
bool IsFloatSyntax(const std::string& Word) {
  // Accepts "1.", ".5", "1e5" and "-2.5E-3". Rejects ".", "e5", "1e", "inf", "nan", hex forms and
  // surrounding blanks, which strtof on its own would take or skip.
  std::size_t I = 0;
  auto Digits = [&] {
    std::size_t Start = I;
    while (I < Word.size() && Word[I] >= '0' && Word[I] <= '9')
      ++I;
    return I - Start;
  };
  if (I < Word.size() && (Word[I] == '+' || Word[I] == '-')) ++I;
  std::size_t Whole = Digits();
  std::size_t Fraction = 0;
  if (I < Word.size() && Word[I] == '.') {
    ++I;
    Fraction = Digits();
  }
  // At least one digit is needed before or after the point.
  if (Whole == 0 && Fraction == 0) return false;
  // The exponent is optional, but once "e" is present it needs at least one digit.
  if (I < Word.size() && (Word[I] == 'e' || Word[I] == 'E')) {
    ++I;
    if (I < Word.size() && (Word[I] == '+' || Word[I] == '-')) ++I;
    if (Digits() == 0) return false;
  }
  // Any character left over, such as the "x" in "1.5x", rejects the word.
  return I == Word.size();
}

// The nearest 32-bit float to the decimal number (overflow gives infinity, as rounding does).
float ParseFloat(const std::string& Word) {
  if (!IsFloatSyntax(Word)) throw EScriptError(Quoted(Word) + " is not a number");
  errno = 0;
  // No end pointer is needed: IsFloatSyntax has already made sure the whole word is the number.
  return std::strtof(Word.c_str(), nullptr);
}

// One script run: a profile that owns one mission.
class TSimSession {
 public:
  // Owner, Random and Settings are declared before Mission. So they are built before it and
  // destroyed after it, which matters because every mission is given &Owner. ClearStringTable runs
  // before the first TMission is built.
  explicit TSimSession(std::ostream& Output) : Out(Output) {
    ClearStringTable();
    Mission = std::make_unique<TMission>(&Owner, Random, Settings);
  }

  // Words must not be empty; RunSimScript skips empty lines. The argument count must match
  // exactly: "select 1" fails with "select takes 2 arguments, not 1".
  void Run(const TWords& Words) {
    auto Command = Commands.find(Words[0]);
    if (Command == Commands.end()) throw EScriptError("unknown command " + Quoted(Words[0]));
    std::size_t Given = Words.size() - 1;
    if (Given != Command->second.Arguments)
      throw EScriptError(Words[0] + " takes " + std::to_string(Command->second.Arguments) +
                         " argument" + (Command->second.Arguments == 1 ? "" : "s") + ", not " +
                         std::to_string(Given));
    (this->*Command->second.Handler)(Words);
  }

 private:
  using THandler = void (TSimSession::*)(const TWords&);
  // Arguments is the exact number of words that must follow the command name.
  struct TCommand {
    std::size_t Arguments;
    THandler Handler;
  };

  std::ostream& Out;
  // The profile shared by every mission of the run. Progress entries set on it stay when new or
  // load replaces the mission.
  TPlayer Owner;
  // The generator of every mission of the run, seed 0 until a seed command; a new or loaded
  // mission draws on from where the one before it stopped.
  TRandom Random;
  // The options the missions play under: Normal, deadlines on, until the script says otherwise.
  TMissionSettings Settings{dfNormal, true};
  // Set in the constructor and replaced only by new and a successful load, so it is never null
  // while commands run.
  std::unique_ptr<TMission> Mission;

  // Refusals are printed, not raised: a refused action lets the script go on.
  void PrintOk(bool Done) { Out << (Done ? "ok" : "refused") << "\n"; }

  // Accepts the full uint32 range. It affects the missions that draw on Random after it, since
  // they all share one generator.
  void Seed(const TWords& W) {
    Random.Seed(static_cast<std::uint32_t>(ParseInteger(W[1], 0, 4294967295LL)));
  }
  // Stored in Settings for later new and load commands, and copied into the current mission at
  // once. The range runs from dfHard up to dfEasy.
  void Difficulty(const TWords& W) {
    Settings.Difficulty = static_cast<std::int32_t>(ParseInteger(W[1], dfHard, dfEasy));
    Mission->Settings = Settings;
  }
  void Deadline(const TWords& W) {
    Settings.Deadline = ParseBool(W[1]);
    Mission->Settings = Settings;
  }
  // The scenario number runs from 1 to CampaignScenarioCount, followed by three 0/1 flags in the
  // order completed, star, trophy, e.g. "progress 3 1 0 1".
  void Progress(const TWords& W) {
    int N = static_cast<int>(ParseInteger(W[1], 1, CampaignScenarioCount));
    TScenarioProgress Entry;
    Entry.Completed = ParseBool(W[2]);
    Entry.Star = ParseBool(W[3]);
    Entry.Trophy = ParseBool(W[4]);
    Owner.SetProgress(N, Entry);
  }
  // Destroys the current mission. The new one uses the current Settings and goes on drawing from
  // Random without reseeding.
  void New(const TWords&) { Mission = std::make_unique<TMission>(&Owner, Random, Settings); }
  void Setup(const TWords& W) { Mission->Setup(ParseInt32(W[1])); }
  void Update(const TWords& W) { Mission->Update(ParseFloat(W[1])); }
  void Select(const TWords& W) { Mission->SelectPane(ParseInt32(W[1]), ParseInt32(W[2])); }
  // The checks short-circuit in order: no selected pane, or a slot outside 0..SlotCount-1, is
  // refused before any pane method is called.
  void Action(const TWords& W) {
    std::int32_t Slot = ParseInt32(W[1]);
    TPane* Pane = Mission->Selected;
    bool Allowed = Pane && Slot >= 0 && Slot < SlotCount && !Pane->IsActionHidden(Slot) &&
                   Pane->CanStartAction(Slot);
    if (Allowed) Pane->StartAction(Slot);
    PrintOk(Allowed);
  }
  void Wood(const TWords&) {
    bool Allowed = Mission->CanOrderWood();
    if (Allowed) Mission->OrderWood();
    PrintOk(Allowed);
  }
  void Stone(const TWords&) {
    bool Allowed = Mission->CanOrderStone();
    if (Allowed) Mission->OrderStone();
    PrintOk(Allowed);
  }
  void Train(const TWords&) {
    bool Allowed = Mission->CanTrainWorker();
    if (Allowed) Mission->TrainWorker();
    PrintOk(Allowed);
  }
  // Buys only when LicenseState reports 0 for the id; any other state prints "refused".
  void Buy(const TWords& W) {
    std::int32_t Id = ParseInt32(W[1]);
    bool Allowed = Mission->LicenseState(Id) == 0;
    if (Allowed) Mission->BuyLicense(Id);
    PrintOk(Allowed);
  }
  void Goal(const TWords& W) { AddGoal(true, W); }
  void Trophy(const TWords& W) { AddGoal(false, W); }
  // Normal is true for goal and false for trophy. The kind must lie in 0..GoalKindCount-1.
  void AddGoal(bool Normal, const TWords& W) {
    auto Kind = static_cast<std::uint8_t>(ParseInteger(W[1], 0, GoalKindCount - 1));
    Mission->AddGoal(Normal, Kind, ParseInt32(W[2]));
  }
  void Ungoal(const TWords&) { Mission->RemoveGoal(); }
  void Times(const TWords& W) { Mission->SetTimes(ParseFloat(W[1]), ParseFloat(W[2])); }
  void Pause(const TWords& W) { Mission->Paused = ParseBool(W[1]); }
  void Next(const TWords&) { Mission->NextStage(); }
  void Skip(const TWords&) { Mission->SkipStages(); }
  void Debug(const TWords& W) {
    Mission->DebugCommand(static_cast<std::int32_t>(ParseInteger(W[1], dcFillStocks, dcLose)));
  }
  void Hover(const TWords& W) { Mission->SetHoverAction(ParseInt32(W[1])); }
  void HoverLicense(const TWords& W) { Mission->SetHoverLicense(ParseInt32(W[1])); }
  // A language file that cannot be loaded stops the script as an error.
  void Language(const TWords& W) {
    if (!LoadLanguageFile(W[1])) throw EScriptError("cannot read " + W[1]);
  }
  // The whole record is built in memory first. A non-empty string from WriteFileAtomic is the
  // failure reason shown in the error.
  void Save(const TWords& W) {
    std::string Record;
    TStreamWriter Stream(Record);
    Mission->SaveToStream(Stream);
    std::string Failure = Platform::WriteFileAtomic(W[1], Record);
    if (!Failure.empty()) throw EScriptError("cannot write " + W[1] + " (" + Failure + ")");
  }
  // The file is loaded into a separate mission, and the current one is replaced only after
  // LoadFromStream succeeds. Only EStreamError is turned into a message naming the file; other
  // exceptions pass through to RunSimScript.
  void Load(const TWords& W) {
    std::optional<std::string> Record = Platform::ReadFile(W[1]);
    if (!Record) throw EScriptError("cannot read " + W[1]);
    auto Loaded = std::make_unique<TMission>(&Owner, Random, Settings);
    TStreamReader Stream(*Record);
    try {
      Loaded->LoadFromStream(Stream);
    } catch (const EStreamError& Error) {
      throw EScriptError(W[1] + ": " + Error.what());
    }
    Mission = std::move(Loaded);
  }
  // The same bytes save would write, printed as HexBytes on one line, so scripts can compare
  // states without files.
  void State(const TWords&) {
    std::string Record;
    TStreamWriter Stream(Record);
    Mission->SaveToStream(Stream);
    Out << HexBytes(Record) << "\n";
  }
  // GoalsReached is checked first: a mission with both flags set reports "won".
  void Status(const TWords&) {
    Out << (Mission->GoalsReached ? "won" : Mission->DeadlinePassed ? "lost" : "running") << "\n";
  }
  // Prints one line. A pane appears only when it has a sound or an effect event, and Row and
  // Column are printed with no separator, so row 1, column 2 shows as "pane12=".
  void Events(const TWords&) {
    Out << "income=" << Mission->IncomePaid << " wood=" << Mission->WoodDelivered
        << " stone=" << Mission->StoneDelivered << " trained=" << Mission->WorkerTrained;
    for (const auto& Pane : Mission->Panes)
      if (!Pane->SoundEvent.empty() || !Pane->EffectEvent.empty())
        Out << " pane" << Pane->Row << Pane->Column << "=" << Pane->SoundEvent << "/"
            << Pane->EffectEvent;
    Out << "\n";
  }
  // The stats and info lines are numbered from 0 ("stats0", "info0"), one per entry.
  void Texts(const TWords&) {
    Out << "time " << EscapeText(Mission->GetTimeText(), TQuoteEscape::Keep) << "\n";
    Out << "goals " << EscapeText(Mission->GetGoalsText(), TQuoteEscape::Keep) << "\n";
    TStats Stats = Mission->GetStatsTexts();
    for (std::size_t I = 0; I < Stats.size(); ++I)
      Out << "stats" << I << " " << EscapeText(Stats[I], TQuoteEscape::Keep) << "\n";
    TInfo Info = Mission->GetInfoText();
    for (std::size_t I = 0; I < Info.size(); ++I)
      Out << "info" << I << " " << EscapeText(Info[I], TQuoteEscape::Keep) << "\n";
    Out << "license " << EscapeText(Mission->GetLicenseText(), TQuoteEscape::Keep) << "\n";
  }
  // Prints Stage, StageMark and the number of stages, separated by spaces.
  void StageCommand(const TWords&) {
    Out << Mission->Stage << " " << Mission->StageMark << " " << Mission->Stages.size() << "\n";
  }

  // Lookup is exact and case-sensitive, so "Seed" is an unknown command. The table is static and
  // shared by every session.
  inline static const std::map<std::string, TCommand> Commands = {
      {"seed", {1, &TSimSession::Seed}},
      {"difficulty", {1, &TSimSession::Difficulty}},
      {"deadline", {1, &TSimSession::Deadline}},
      {"progress", {4, &TSimSession::Progress}},
      {"new", {0, &TSimSession::New}},
      {"setup", {1, &TSimSession::Setup}},
      {"update", {1, &TSimSession::Update}},
      {"select", {2, &TSimSession::Select}},
      {"action", {1, &TSimSession::Action}},
      {"wood", {0, &TSimSession::Wood}},
      {"stone", {0, &TSimSession::Stone}},
      {"train", {0, &TSimSession::Train}},
      {"buy", {1, &TSimSession::Buy}},
      {"goal", {2, &TSimSession::Goal}},
      {"trophy", {2, &TSimSession::Trophy}},
      {"ungoal", {0, &TSimSession::Ungoal}},
      {"times", {2, &TSimSession::Times}},
      {"pause", {1, &TSimSession::Pause}},
      {"next", {0, &TSimSession::Next}},
      {"skip", {0, &TSimSession::Skip}},
      {"debug", {1, &TSimSession::Debug}},
      {"hover", {1, &TSimSession::Hover}},
      {"hoverlicense", {1, &TSimSession::HoverLicense}},
      {"language", {1, &TSimSession::Language}},
      {"save", {1, &TSimSession::Save}},
      {"load", {1, &TSimSession::Load}},
      {"state", {0, &TSimSession::State}},
      {"status", {0, &TSimSession::Status}},
      {"events", {0, &TSimSession::Events}},
      {"texts", {0, &TSimSession::Texts}},
      {"stage", {0, &TSimSession::StageCommand}},
  };
};

// The words of a line: comments cut at "#", split at spaces and tabs.
TWords SplitLine(std::string Line) {
  // "#" cuts the line anywhere, even inside a word: "seed 5#x" becomes "seed 5". Only a trailing
  // "\r" is removed; one inside the line stays part of a word.
  if (std::size_t Comment = Line.find('#'); Comment != std::string::npos) Line.resize(Comment);
  if (!Line.empty() && Line.back() == '\r') Line.pop_back();
  TWords Words;
  std::size_t I = 0;
  while (I < Line.size()) {
    while (I < Line.size() && (Line[I] == ' ' || Line[I] == '\t'))
      ++I;
    std::size_t Start = I;
    while (I < Line.size() && Line[I] != ' ' && Line[I] != '\t')
      ++I;
    // The length check keeps trailing blanks from adding an empty word.
    if (I > Start) Words.push_back(Line.substr(Start, I - Start));
  }
  return Words;
}

}  // namespace

// One session runs the whole input, and the script stops at its first error. Number counts every
// line, blank and comment lines included, so errors point at the script's own lines.
int RunSimScript(std::istream& Input, std::ostream& Output, std::ostream& Errors) {
  TSimSession Session(Output);
  std::string Line;
  int Number = 1;
  for (; std::getline(Input, Line); ++Number) {
    TWords Words = SplitLine(Line);
    if (Words.empty()) continue;
    try {
      Session.Run(Words);
    } catch (const std::exception& Error) {
      // Flushing first puts the results printed so far ahead of the error when both streams go to
      // the same place.
      Output.flush();
      Errors << "line " << Number << ": " << Error.what() << "\n";
      return 2;
    }
  }
  // A script that stops being readable (a folder given as the script, a read error) has not run
  // to its end.
  if (Input.bad()) {
    Output.flush();
    Errors << "line " << Number << ": cannot read the script\n";
    return 2;
  }
  // An empty script also returns 0.
  return 0;
}
