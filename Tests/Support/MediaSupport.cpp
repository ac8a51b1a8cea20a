// MediaSupport.cpp -- sound and picture files a test writes as fixtures.
#include "MediaSupport.h"

#include <cstdio>  // jpeglib.h wants FILE declared first
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "PlatformSound.h"

std::string MonoWav(std::size_t Frames, std::int16_t Value, int Rate) {
  // The samples as little-endian bytes, as the file holds them whatever the machine's order.
  const auto Bits = static_cast<std::uint16_t>(Value);
  std::vector<std::uint8_t> Bytes;
  // Each frame is one 16-bit sample, so two bytes per frame.
  Bytes.reserve(Frames * 2);
  for (std::size_t Frame = 0; Frame < Frames; ++Frame) {
    Bytes.push_back(static_cast<std::uint8_t>(Bits & 0xFF));
    Bytes.push_back(static_cast<std::uint8_t>(Bits >> 8));
  }
  // One channel of 16 bits at Rate; the platform encoder adds the header to the data.
  return Platform::EncodeWav(Platform::TSoundFormat::Pcm(1, 16, Rate), Bytes.data(), Bytes.size());
}

std::string FlatJpeg(int Width, int Height, int Components, std::uint8_t R, std::uint8_t G,
                     std::uint8_t B, int Quality) {
  jpeg_compress_struct Info{};
  jpeg_error_mgr Errors{};
  Info.err = jpeg_std_error(&Errors);
  jpeg_create_compress(&Info);
  unsigned char* Out = nullptr;  // libjpeg's buffer, freed below
  unsigned long Size = 0;
  jpeg_mem_dest(&Info, &Out, &Size);
  Info.image_width = static_cast<JDIMENSION>(Width);
  Info.image_height = static_cast<JDIMENSION>(Height);
  // Any Components other than 3 is written as greyscale, and only R is used.
  Info.input_components = Components == 3 ? 3 : 1;
  Info.in_color_space = Components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, Quality, TRUE);
  jpeg_start_compress(&Info, TRUE);
  std::vector<std::uint8_t> Row;
  Row.reserve(static_cast<std::size_t>(Width) * 3);
  // One scanline serves every row of a flat image: Width copies of R, or of R, G, B.
  for (int X = 0; X < Width; ++X) {
    Row.push_back(R);
    if (Components == 3) Row.insert(Row.end(), {G, B});
  }
  // jpeg_write_scanlines advances next_scanline, which ends the loop after Height rows.
  while (Info.next_scanline < Info.image_height) {
    JSAMPROW Rows[1] = {Row.data()};
    jpeg_write_scanlines(&Info, Rows, 1);
  }
  jpeg_finish_compress(&Info);
  // The bytes are copied out before libjpeg is torn down; its memory destination allocated Out
  // with malloc, so it is freed with free.
  std::string File(reinterpret_cast<const char*>(Out), Size);
  jpeg_destroy_compress(&Info);
  std::free(Out);
  return File;
}
