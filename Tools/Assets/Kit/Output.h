// Output.h -- how calvora-assets writes the data set: the output folder that writes DDS, PNG,
// JPEG, segment files and anything else byte for byte the same on every run, the encoders behind
// it, the contact sheet, and the list of generators.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "Kit/Canvas.h"

namespace Assets {

// How a DDS stores its pixels: uncompressed A8R8G8B8, or DXT1 (opaque) / DXT5 (with alpha)
// compressed with libsquish's cluster fit; the Fast kinds use its range fit, many times quicker
// on large pictures, where on textured ground the difference does not show.
enum class TDdsFormat { Argb8888, Dxt1, Dxt5, Dxt1Fast, Dxt5Fast };

// One texture for the contact sheet: its name, pixels and segments (empty: the whole picture).
struct TSheetEntry {
  std::string Name;
  TPicture Picture;
  std::vector<TRect> Segments;
};

// The data folder being written. Every write goes through here so that the files are complete
// (written to a temporary name and renamed), listed, and the same bytes on every run. Safe to use
// from several generators at once.
class TOutput {
 public:
  explicit TOutput(std::filesystem::path Root, bool KeepPictures);

  const std::filesystem::path& Root() const { return Folder; }

  // Writes a texture DDS into Textures/ (Name + ".dds"), and its segment file Name + ".tsg" when
  // Segments is not empty. The texture goes onto the contact sheet.
  void Texture(const std::string& Name, const TPicture& Picture, TDdsFormat Format,
               const std::vector<TRect>& Segments = {});
  // Writes a segment file alone (the shared pane layouts): Textures/ + FileName.
  void SegmentFile(const std::string& FileName, const std::vector<TRect>& Segments);
  // Branding pictures: Branding/ + Name + ".png" or ".jpg".
  void BrandingPng(const std::string& Name, const TPicture& Picture);
  void BrandingJpeg(const std::string& Name, const TPicture& Picture, int Quality = 90);
  // Any other file, by its path relative to the data folder ("Samples/Click.wav").
  void File(const std::string& RelativePath, const std::string& Bytes);

  std::vector<std::string> WrittenFiles() const;
  std::vector<TSheetEntry> SheetEntries() const;

 private:
  void Remember(const std::string& RelativePath);
  void AddToSheet(const std::string& Name, const TPicture& Picture,
                  const std::vector<TRect>& Segments);

  std::filesystem::path Folder;
  bool Keep;
  mutable std::mutex Lock;
  std::vector<std::string> Files;
  std::vector<TSheetEntry> Sheet;
};

// File encoders (pure functions of their input). A compressed DDS of a picture whose sides are
// not whole 4 x 4 blocks holds the picture padded with transparent pixels to the right and below,
// as the game's loader takes only whole blocks; segments stay where they are.
std::string EncodeDds(const TPicture& Picture, TDdsFormat Format);
std::string EncodeTsg(const std::vector<TRect>& Segments);
std::string EncodePng(const TPicture& Picture);
std::string EncodeJpeg(const TPicture& Picture, int Quality);

// A generator writes one family of files. Each registers itself at start-up:
//   const Assets::TGeneratorRegistration Registration("particles", &GenerateParticles);
using TGenerator = void (*)(TOutput& Output);
struct TGeneratorInfo {
  std::string Name;
  TGenerator Run;
};
std::vector<TGeneratorInfo>& Generators();
struct TGeneratorRegistration {
  TGeneratorRegistration(const char* Name, TGenerator Run) { Generators().push_back({Name, Run}); }
};

// Draws every texture of the sheet entries (with its segment grid and name) onto one picture.
TPicture ContactSheet(std::vector<TSheetEntry> Entries);

}  // namespace Assets
