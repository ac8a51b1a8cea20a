// FuzzSimScript.cpp -- a mission script through calvora-sim's script runner. Scripts that name
// files (save, load, language) are skipped, so that the fuzzer never writes outside its scratch
// folder, and so are long updates, which only take time; the file readers have harnesses of
// their own.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "SimScript.h"

namespace {

// Every line's first word, as the runner splits it (blanks), passes the filter.
bool Allowed(const std::string& Script) {
  std::istringstream Lines(Script);
  std::string Line;
  while (std::getline(Lines, Line)) {
    std::istringstream Words(Line);
    std::string Command;
    std::string Argument;
    Words >> Command >> Argument;
    if (Command == "save" || Command == "load" || Command == "language") return false;
    if (Command == "update" && Argument.size() > 3) return false;  // 999 s at most
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Script = Fuzz::Bytes(Data, Size);
  if (!Allowed(Script)) return 0;
  std::istringstream Input(Script);
  std::ostringstream Output;
  std::ostringstream Errors;
  (void)RunSimScript(Input, Output, Errors);
  return 0;
}
