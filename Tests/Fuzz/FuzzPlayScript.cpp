// FuzzPlayScript.cpp -- a play script's text through the script reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "GameScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  (void)ParseScript(std::string_view(reinterpret_cast<const char*>(Data), Size));
  return 0;
}
