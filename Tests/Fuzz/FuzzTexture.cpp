// FuzzTexture.cpp -- a picture file (DDS, PNG or JPEG, chosen at build time by
// CALVORA_FUZZ_EXTENSION) through the texture loader, as the game loads it by name.
#include <cstddef>
#include <cstdint>

#include "EngineTextures.h"
#include "FuzzSupport.h"
#include "NullPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static Platform::TNullGraphicsDevice Device;
  Fuzz::FreshErrorLog();
  const std::string Path = Fuzz::WriteScratch("Fuzz" CALVORA_FUZZ_EXTENSION, Data, Size);
  TTexture Texture;
  Texture.Name = "Fuzz";
  // Both kinds of device: one that takes any size, one that needs powers of two (padding).
  for (const bool AnySize : {true, false}) {
    Device.AnySize = AnySize;
    if (LoadTextureFile(Texture, Device, Path, "")) {
      // What drawing asks of a loaded texture.
      (void)Texture.SegmentSize(0);
      (void)Texture.PixelSegment(0.0f, 0.0f, static_cast<float>(Texture.ImageWidth),
                                 static_cast<float>(Texture.ImageHeight));
    }
    MakeBlankTexture(Texture);
  }
  return 0;
}
