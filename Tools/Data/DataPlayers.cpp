// DataPlayers.cpp -- calvora-data players FILE [--write OUT]: reads a profiles save file with the
// game's own reader and lists what the game would hold after reading it at start-up; with
// --write, writes the profiles again with the game's own writer.
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataCommands.h"
#include "Mission.h"
#include "Platform.h"
#include "Players.h"
#include "Register.h"
#include "Streams.h"
#include "Utils.h"

namespace {

const char* const kUsage = "players FILE [--write OUT]";

int BadCommandLine(const std::string& Problem) {
  return UsageError("players", kUsage, Problem);
}

// The file could not be read as profiles: one line on standard output, status 1.
int Unreadable(const std::string& Reason) {
  std::cout << "unreadable: " << Reason << "\n";
  return 1;
}

// The mission's state record as it would write it again, in hexadecimal; "none" for an empty
// slot.
std::string MissionText(const std::unique_ptr<TMission>& Mission) {
  if (!Mission) return "none";
  std::string Record;
  TStreamWriter Stream(Record);
  Mission->SaveToStream(Stream);
  return HexBytes(Record);
}

char Flag(bool Value) {
  return Value ? '1' : '0';
}

// The six lines of profile Index.
void PrintProfile(std::size_t Index, const TPlayer& Player) {
  const std::string Head = "profile " + std::to_string(Index) + " ";
  std::cout << Head << "name \"" << EscapeText(Player.Name, TQuoteEscape::Escape) << "\"\n";
  std::cout << Head << "options difficulty " << Player.Options.Difficulty << " deadline "
            << Flag(Player.Options.Deadline) << " fullscreen " << Flag(Player.Options.FullScreen)
            << " sfx " << Player.Options.SfxVolume << " music " << Player.Options.MusicVolume
            << "\n";
  std::cout << Head << "flags sandbox-confirmed " << Flag(Player.SandboxConfirmed)
            << " sandbox-help-shown " << Flag(Player.SandboxHelpShown) << "\n";
  std::cout << Head << "progress";
  for (int N = 1; N <= CampaignScenarioCount; ++N) {
    const TScenarioProgress Entry = Player.GetProgress(N);
    std::cout << ' ' << Flag(Entry.Completed != 0) << Flag(Entry.Star != 0)
              << Flag(Entry.Trophy != 0);
  }
  std::cout << "\n";
  std::cout << Head << "campaign " << MissionText(Player.CampaignMission) << "\n";
  std::cout << Head << "sandbox " << MissionText(Player.SandboxMission) << "\n";
}

int Run(const std::vector<std::string>& Arguments) {
  std::string File;
  std::optional<std::string> Out;
  for (std::size_t I = 0; I < Arguments.size(); ++I) {
    if (Arguments[I] == "--write" && !Out && I + 1 < Arguments.size() && !Arguments[I + 1].empty())
      Out = Arguments[++I];
    else if (File.empty() && !Arguments[I].empty() && !Arguments[I].starts_with("--"))
      File = Arguments[I];
    else
      return BadCommandLine("unexpected argument '" + Arguments[I] + "'");
  }
  if (File.empty()) return BadCommandLine("a profiles file is needed");

  // A fresh settings record, as before Game.ini is read. Every profile starts from it and then
  // takes all its options from the file, so nothing of this machine's settings shows.
  Register = TRegister{};

  if (!Platform::FileExists(File)) return Unreadable("missing file");
  const std::optional<std::string> Bytes = Platform::ReadFile(File);
  if (!Bytes) return Unreadable("cannot read the file");
  TPlayersFile Profiles;
  try {
    Profiles = ReadPlayersFile(*Bytes);
  } catch (const EPlayersFileError& Error) {
    return Unreadable(Error.what());
  }
  const std::int32_t Count = static_cast<std::int32_t>(Profiles.Items.size());
  const std::int32_t Current = ClampProfileIndex(Profiles.CurrentIndex, Count);

  // players COUNT current INDEX, then six lines for each profile.
  std::cout << "players " << Count << " current " << Current << "\n";
  for (std::size_t I = 0; I < Profiles.Items.size(); ++I)
    PrintProfile(I, *Profiles.Items[I]);

  if (!Out) return 0;
  std::cout.flush();
  const std::string Failure =
      Platform::WriteFileAtomic(*Out, WritePlayersFile(Profiles.Items, Current));
  if (!Failure.empty()) {
    std::cerr << "calvora-data players: cannot write " << *Out << " (" << Failure << ")\n";
    return 1;
  }
  return 0;
}

TDataCommandRegistration Registration("players", kUsage, Run);

}  // namespace
