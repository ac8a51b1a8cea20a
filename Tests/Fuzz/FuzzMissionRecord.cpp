// FuzzMissionRecord.cpp -- a mission's saved record through the mission loader; a record that
// loads is then played for a while, saved again and shown, as the game does with it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzMissionTexts.h"
#include "FuzzSupport.h"
#include "Mission.h"
#include "Streams.h"
#include "Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Record = Fuzz::Bytes(Data, Size);
  TRandom Draws;
  TMission Mission(nullptr, Draws);
  TStreamReader Stream(Record);
  try {
    Mission.LoadFromStream(Stream);
  } catch (const EStreamError&) {
    return 0;  // refused: the profile that held it is not loaded
  }
  std::string Saved;
  TStreamWriter Writer(Saved);
  Mission.SaveToStream(Writer);
  for (int Frame = 0; Frame < 20; ++Frame)
    Mission.Update(0.5f);
  Fuzz::AskTexts(Mission);
  return 0;
}
