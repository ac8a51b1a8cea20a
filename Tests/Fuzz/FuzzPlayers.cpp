// FuzzPlayers.cpp -- a profiles save file through the profiles reader; what it reads is written
// again and read back, as a load, a save and the next start would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Players.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TPlayersFile File;
  try {
    File = ReadPlayersFile(Fuzz::Bytes(Data, Size));
  } catch (const EPlayersFileError&) {
    return 0;  // refused: the game keeps the file aside and starts afresh
  }
  const std::int32_t Current =
      ClampProfileIndex(File.CurrentIndex, static_cast<std::int32_t>(File.Items.size()));
  const std::string Written = WritePlayersFile(File.Items, Current);
  // What the game writes it must read back.
  try {
    (void)ReadPlayersFile(Written);
  } catch (const EPlayersFileError&) {
    __builtin_trap();
  }
  return 0;
}
