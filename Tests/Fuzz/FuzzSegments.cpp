// FuzzSegments.cpp -- a segment file (.tsg) read for a picture that loads, as the texture loader
// reads it beside the picture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "EngineTextures.h"
#include "FuzzSupport.h"
#include "NullPlatform.h"

namespace {

// A 16 x 8 uncompressed 32-bit DDS picture, written once.
std::string PicturePath() {
  std::string File = "DDS ";
  const auto Put = [&File](std::uint32_t Value) {
    for (int I = 0; I < 4; ++I)
      File += static_cast<char>((Value >> (8 * I)) & 0xFF);
  };
  Put(124);                       // header size
  Put(0x1 | 0x2 | 0x4 | 0x1000);  // caps, height, width, pixel format
  Put(8);                         // height
  Put(16);                        // width
  for (int I = 0; I < 14; ++I)
    Put(0);   // pitch, depth, mipmaps, reserved
  Put(32);    // pixel format size
  Put(0x41);  // RGB with alpha
  Put(0);     // no FourCC
  Put(32);    // bits
  Put(0x00FF0000);
  Put(0x0000FF00);
  Put(0x000000FF);
  Put(0xFF000000);
  Put(0x1000);  // caps: texture
  for (int I = 0; I < 4; ++I)
    Put(0);
  File.append(16 * 8 * 4, '\x7F');
  return Fuzz::WriteScratch("Picture.dds", reinterpret_cast<const std::uint8_t*>(File.data()),
                            File.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static Platform::TNullGraphicsDevice Device;
  static const std::string Picture = PicturePath();
  Fuzz::FreshErrorLog();
  const std::string Segments = Fuzz::WriteScratch("Fuzz.tsg", Data, Size);
  TTexture Texture;
  Texture.Name = "Fuzz";
  if (!LoadTextureFile(Texture, Device, Picture, Segments))
    __builtin_trap();  // the picture is good
  for (int Index = -1; Index <= static_cast<int>(Texture.Segments.size()); ++Index)
    (void)Texture.SegmentSize(Index);
  return 0;
}
