// Output.cpp -- the file encoders (DDS, segment files, PNG, JPEG), the output folder and the list
// of generators of calvora-assets.
#include "Kit/Output.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <squish.h>

#include "Platform.h"
#include "PlatformGraphics.h"
#include "Streams.h"

#include <algorithm>
#include <stdexcept>

namespace Assets {

namespace {

// Creates the parent folders, then compares the wanted bytes with what the file holds now and
// writes only on a difference, so an unchanged file keeps its timestamp; a write failure becomes
// an exception naming the path and carrying the platform's message.
void WriteWhole(const std::filesystem::path& Path, const std::string& Bytes) {
  std::filesystem::create_directories(Path.parent_path());
  // Leave an existing file untouched when its bytes are already right, so a re-run changes nothing.
  if (Platform::ReadFile(Path.string()) == Bytes) return;
  // WriteFileAtomic reports failure by returning a non-empty message; an empty result means the
  // file was written.
  if (const std::string Failure = Platform::WriteFileAtomic(Path.string(), Bytes); !Failure.empty())
    throw std::runtime_error("Cannot write " + Path.string() + ": " + Failure);
}

}  // namespace

// --- encoders ------------------------------------------------------------------------------

namespace {

// Both DXT1 kinds share the DXT1 four-cc, block size and squish mode; only the colour fit differs.
bool IsDxt1(TDdsFormat Format) {
  return Format == TDdsFormat::Dxt1 || Format == TDdsFormat::Dxt1Fast;
}

// The conditional binds before the outer |, so both DXT5 kinds get kDxt5 with colour weighted by
// alpha; Dxt5Fast ends as kDxt5 | kWeightColourByAlpha | kColourRangeFit, Dxt1 as kDxt1 |
// kColourClusterFit.
int SquishFlags(TDdsFormat Format) {
  const bool Fast = Format == TDdsFormat::Dxt1Fast || Format == TDdsFormat::Dxt5Fast;
  return (IsDxt1(Format) ? squish::kDxt1 : squish::kDxt5 | squish::kWeightColourByAlpha) |
         (Fast ? squish::kColourRangeFit : squish::kColourClusterFit);
}

// The picture with transparent pixels added to the right and below up to Width x Height.
TPicture Padded(const TPicture& Picture, int Width, int Height) {
  // Relies on a new picture starting fully transparent, so only the pasted area holds pixels.
  TPicture Result(Width, Height);
  PasteCell(Result, {0, 0, Width, Height}, Picture);
  return Result;
}

}  // namespace

// Builds the whole file in memory: the "DDS " magic, a 124-byte header, then either squish blocks
// or raw B, G, R, A bytes; a compressed 30 x 10 picture is first padded to whole 4 x 4 blocks, so
// header and data describe 32 x 12.
std::string EncodeDds(const TPicture& Original, TDdsFormat Format) {
  // Argb8888 has no blocks, so it is never padded.
  const bool WholeBlocksNeeded =
      Format != TDdsFormat::Argb8888 && (Original.Width % 4 || Original.Height % 4);
  // Only a picture that needs padding is copied.
  TPicture PaddedCopy;
  if (WholeBlocksNeeded)
    PaddedCopy = Padded(Original, WholeBlocks(Original.Width), WholeBlocks(Original.Height));
  // Binds to the original when no padding was needed, so the common case copies nothing.
  const TPicture& Picture = WholeBlocksNeeded ? PaddedCopy : Original;
  const int Width = Picture.Width, Height = Picture.Height;
  std::string Bytes = "DDS ";
  TStreamWriter Out(Bytes);
  const bool Compressed = Format != TDdsFormat::Argb8888;
  // Compressed, this is the size of all blocks (64 x 64 is 256 blocks: 2048 bytes for DXT1 at 8 a
  // block, 4096 for DXT5 at 16); uncompressed it is the row pitch, 256 for a width of 64.
  const std::uint32_t LinearSize = Compressed
                                       ? static_cast<std::uint32_t>(squish::GetStorageRequirements(
                                             Width, Height, SquishFlags(Format)))
                                       : static_cast<std::uint32_t>(Width) * 4;
  // The header size field, which DDS readers check.
  Out.Write(std::uint32_t{124});
  // Caps, height, width, pixel format, and pitch (uncompressed) or linear size (compressed).
  Out.Write(std::uint32_t{0x1 | 0x2 | 0x4 | 0x1000 | (Compressed ? 0x80000u : 0x8u)});
  Out.Write(static_cast<std::uint32_t>(Height));
  Out.Write(static_cast<std::uint32_t>(Width));
  Out.Write(LinearSize);
  Out.Write(std::uint32_t{0});  // depth
  // Only the top level is written, so the count stays at one.
  Out.Write(std::uint32_t{1});  // mipmaps
  for (int Reserved = 0; Reserved < 11; ++Reserved)
    Out.Write(std::uint32_t{0});
  Out.Write(std::uint32_t{32});  // pixel format size
  if (Compressed) {
    Out.Write(std::uint32_t{0x4});  // four-cc
    Bytes += IsDxt1(Format) ? "DXT1" : "DXT5";
    // Bit count and the four masks are unused for four-cc formats and stay zero.
    for (int Field = 0; Field < 5; ++Field)
      Out.Write(std::uint32_t{0});
  } else {
    // RGB with alpha, 32 bits, and the A8R8G8B8 masks.
    for (std::uint32_t Field : {0x41u, 0u, 32u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
      Out.Write(Field);
  }
  Out.Write(std::uint32_t{0x1000});  // caps: a texture
  for (int Reserved = 0; Reserved < 4; ++Reserved)
    Out.Write(std::uint32_t{0});

  // Blocks is sized to exactly the storage squish reported, and squish fills it from the RGBA rows
  // of Picture, padded if needed.
  if (Compressed) {
    std::string Blocks(LinearSize, '\0');
    squish::CompressImage(Picture.Rgba.data(), Width, Height, Blocks.data(), SquishFlags(Format));
    Bytes += Blocks;
  } else {
    // Swaps R and B so each pixel is stored B, G, R, A, which read as a little-endian 32-bit word
    // matches the masks declared above.
    Bytes.reserve(Bytes.size() + Picture.Rgba.size());
    for (std::size_t Pixel = 0; Pixel < Picture.Rgba.size(); Pixel += 4) {
      Bytes.push_back(static_cast<char>(Picture.Rgba[Pixel + 2]));
      Bytes.push_back(static_cast<char>(Picture.Rgba[Pixel + 1]));
      Bytes.push_back(static_cast<char>(Picture.Rgba[Pixel + 0]));
      Bytes.push_back(static_cast<char>(Picture.Rgba[Pixel + 3]));
    }
  }
  return Bytes;
}

// Plain text with CRLF line ends: a count line, then one line per segment numbered from 0; one
// segment {0, 0, 16, 16} gives "SEGMENTS = 1\r\nSEGMENT0 = 0, 0, 16, 16\r\n", and no segments
// gives only the count line with 0.
std::string EncodeTsg(const std::vector<TRect>& Segments) {
  std::string Text = "SEGMENTS = " + std::to_string(Segments.size()) + "\r\n";
  for (std::size_t Index = 0; Index < Segments.size(); ++Index) {
    const TRect& S = Segments[Index];
    Text += "SEGMENT" + std::to_string(Index) + " = " + std::to_string(S.Left) + ", " +
            std::to_string(S.Top) + ", " + std::to_string(S.Width) + ", " +
            std::to_string(S.Height) + "\r\n";
  }
  return Text;
}

// Any non-empty Failure message becomes an exception, so no PNG is written from a failed encoding.
std::string EncodePng(const TPicture& Picture) {
  std::string Failure;
  std::string Encoded = Platform::EncodePng(Picture.Rgba, Picture.Width, Picture.Height, Failure);
  if (!Failure.empty()) throw std::runtime_error("PNG encoding failed: " + Failure);
  return Encoded;
}

// Encodes only the first three channels of each pixel as RGB; libjpeg builds the output in memory
// through jpeg_mem_dest.
std::string EncodeJpeg(const TPicture& Picture, int Quality) {
  jpeg_compress_struct Info{};
  jpeg_error_mgr Errors{};
  Info.err = jpeg_std_error(&Errors);
  jpeg_create_compress(&Info);
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  jpeg_mem_dest(&Info, &Buffer, &Size);
  Info.image_width = static_cast<JDIMENSION>(Picture.Width);
  Info.image_height = static_cast<JDIMENSION>(Picture.Height);
  Info.input_components = 3;
  Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&Info);
  // TRUE limits the quantisation tables to baseline values.
  jpeg_set_quality(&Info, Quality, TRUE);
  jpeg_start_compress(&Info, TRUE);
  // One row buffer is reused for every scanline.
  std::vector<JSAMPLE> Row(std::size_t(Picture.Width) * 3);
  while (Info.next_scanline < Info.image_height) {
    const int Y = static_cast<int>(Info.next_scanline);
    for (int X = 0; X < Picture.Width; ++X)
      for (int Channel = 0; Channel < 3; ++Channel)
        Row[std::size_t(X) * 3 + Channel] = Picture.At(X, Y)[Channel];
    JSAMPROW Rows[1] = {Row.data()};
    jpeg_write_scanlines(&Info, Rows, 1);
  }
  // Finishing sets Buffer and Size to the complete stream; the buffer belongs to the caller and
  // outlives the destroyed compressor, hence the free after copying.
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  std::string Encoded(reinterpret_cast<const char*>(Buffer), Size);
  std::free(Buffer);
  return Encoded;
}

// --- output --------------------------------------------------------------------------------

TOutput::TOutput(std::filesystem::path Root, bool KeepPictures)
    : Folder(std::move(Root)), Keep(KeepPictures) {}

// Writes the DDS first, the segment file only when there are segments, then the sheet entry; a
// failed write throws before the entry is added.
void TOutput::Texture(const std::string& Name, const TPicture& Picture, TDdsFormat Format,
                      const std::vector<TRect>& Segments) {
  File("Textures/" + Name + ".dds", EncodeDds(Picture, Format));
  if (!Segments.empty()) File("Textures/" + Name + ".tsg", EncodeTsg(Segments));
  AddToSheet(Name, Picture, Segments);
}

// FileName is used as given, with no extension added.
void TOutput::SegmentFile(const std::string& FileName, const std::vector<TRect>& Segments) {
  File("Textures/" + FileName, EncodeTsg(Segments));
}

void TOutput::BrandingPng(const std::string& Name, const TPicture& Picture) {
  File("Branding/" + Name + ".png", EncodePng(Picture));
  AddToSheet(Name, Picture, {});
}

void TOutput::BrandingJpeg(const std::string& Name, const TPicture& Picture, int Quality) {
  File("Branding/" + Name + ".jpg", EncodeJpeg(Picture, Quality));
  AddToSheet(Name, Picture, {});
}

// The path is remembered even when WriteWhole found the bytes unchanged, so the list covers every
// file of the run; a write that throws is never listed.
void TOutput::File(const std::string& RelativePath, const std::string& Bytes) {
  WriteWhole(Folder / RelativePath, Bytes);
  Remember(RelativePath);
}

// Several generators may call this at once, hence the lock around the shared list.
void TOutput::Remember(const std::string& RelativePath) {
  std::lock_guard<std::mutex> Guard(Lock);
  Files.push_back(RelativePath);
}

void TOutput::AddToSheet(const std::string& Name, const TPicture& Picture,
                         const std::vector<TRect>& Segments) {
  // With Keep off nothing is stored, so pictures are not copied and SheetEntries stays empty.
  if (!Keep) return;
  std::lock_guard<std::mutex> Guard(Lock);
  Sheet.push_back({Name, Picture, Segments});
}

// A sorted copy, so the listing does not depend on which generator wrote first; repeated paths
// stay repeated.
std::vector<std::string> TOutput::WrittenFiles() const {
  std::lock_guard<std::mutex> Guard(Lock);
  std::vector<std::string> Sorted = Files;
  std::sort(Sorted.begin(), Sorted.end());
  return Sorted;
}

// Returns a copy taken under the lock, so callers never see the vector change.
std::vector<TSheetEntry> TOutput::SheetEntries() const {
  std::lock_guard<std::mutex> Guard(Lock);
  return Sheet;
}

// A function-local static is built on first call, so registration objects in any translation unit
// can add to it during static initialisation, whatever the order of those units.
std::vector<TGeneratorInfo>& Generators() {
  static std::vector<TGeneratorInfo> All;
  return All;
}

}  // namespace Assets
