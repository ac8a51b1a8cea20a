// FuzzLanguage.cpp -- a language file's text through the language loader (with the report the
// data checker asks for), then every text a mission formats with what it loaded.
#include <cstddef>
#include <cstdint>

#include "FuzzMissionTexts.h"
#include "FuzzSupport.h"
#include "Languages.h"
#include "Mission.h"
#include "Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  ClearStringTable();
  TLanguageFileReport Report;
  LoadLanguageText(Fuzz::Bytes(Data, Size), &Report);
  // The last scenario has every building, goal and licence the texts speak of.
  TRandom Draws;
  TMission Mission(nullptr, Draws);
  Mission.Setup(24);
  Fuzz::AskTexts(Mission);
  (void)FormatMoney(-1234567);
  return 0;
}
