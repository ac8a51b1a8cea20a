// FuzzPath.cpp -- a particle path file through the path loader, and the points an emitter asks
// of a path that loaded.
#include <cstddef>
#include <cstdint>

#include "EngineParticles.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  Fuzz::FreshErrorLog();
  TPath Path;
  Path.Name = "Fuzz";
  if (LoadPath(Path, Fuzz::WriteScratch("Fuzz.pth", Data, Size))) {
    (void)Path.RandomPoint();
    for (int Mark = -1; Mark <= static_cast<int>(Path.Marks.size()); ++Mark) {
      (void)Path.RandomMarkPoint(Mark);
      (void)Path.MarkSize(Mark);
      for (int Index = -1; Index <= 2; ++Index)
        (void)Path.MarkPoint(Mark, Index);
    }
  }
  return 0;
}
