// DataCheckTests.cpp -- calvora-data check on a tiny data folder written by the test: the complete
// folder passes, and each kind of fault gives its own line and status 1.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "EngineTextures.h"
#include "GameTextures.h"
#include "MediaSupport.h"
#include "Mission.h"
#include "Streams.h"
#include "TestSupport.h"

namespace {

// An 8 x 8 A8R8G8B8 picture of opaque white.
std::string WhiteDds() {
  std::string File = "DDS ";
  TStreamWriter Out(File);
  for (std::uint32_t V : {124u, 0x1007u, 8u, 8u, 0u, 0u, 1u})
    Out.Write(V);
  for (int I = 0; I < 11; ++I)
    Out.Write(std::uint32_t{0});
  for (std::uint32_t V : {32u, 0x41u, 0u, 32u, 0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u})
    Out.Write(V);
  Out.Write(std::uint32_t{0x1000});
  for (int I = 0; I < 4; ++I)
    Out.Write(std::uint32_t{0});
  // The pixels follow the header: 8 x 8 x 4 = 256 bytes, every one 0xFF.
  File.append(8 * 8 * 4, '\xFF');
  return File;
}

// A segment file declaring Count segments, each 2 x 2 pixels (segment 0 included).
std::string Segments(int Count) {
  std::string Text = "SEGMENTS = " + std::to_string(Count) + "\n";
  for (int I = 0; I < Count; ++I)
    Text += "SEGMENT" + std::to_string(I) + " = " + std::to_string(I % 4 * 2) + ", 0, 2, 2\n";
  return Text;
}

// A path of Count points whose values run up to Count - 1, without marks.
std::string PathFile(int Count) {
  // The layout as written: an int32 count, then for each point a float and two int16 values, then
  // an int32 zero; PathFile(4) is 4 + 4 * 8 + 4 = 40 bytes.
  std::string File;
  TStreamWriter Out(File);
  Out.Write(static_cast<std::int32_t>(Count));
  for (int I = 0; I < Count; ++I) {
    Out.Write(static_cast<float>(I));
    Out.Write(static_cast<std::int16_t>(I * 10));
    Out.Write(static_cast<std::int16_t>(I * 5));
  }
  Out.Write(std::int32_t{0});
  return File;
}

// Twenty-six names, the 26 sounds the check of the complete folder reports.
const char* const kSounds[] = {"ThemeMenu",      "Theme1",      "Theme2",         "Focus",
                               "Click",          "Switch",      "Select",         "Collected1",
                               "Collected2",     "Collected3",  "DeliveredWood",  "DeliveredStone",
                               "Trained",        "Damage",      "Message",        "Finish1",
                               "Finish2",        "Finish3",     "Horn",           "Demolish",
                               "Constructing",   "Demolishing", "ClearingDebris", "ClearingForest",
                               "ClearingStones", "Applause"};

// A complete data folder: every texture as a DDS with the segments its drawing needs, every
// sound as a WAV, both paths, English texts and one splash picture.
void WriteCompleteFolder(const std::string& Root) {
  const std::string Textures = Root + "/Textures/";
  // One white picture serves every texture.
  const std::string Picture = WhiteDds();
  // Atlases sharing a segment file (the pane pictures) need the same number of segments.
  for (const TTextureNeed& Need : TextureInventory()) {
    WriteTextFile(Textures + Need.Name + ".dds", Picture);
    // Needs that share a segment file write the same file again; with equal counts every write is
    // the same text.
    if (Need.Segments > 1)
      WriteTextFile(Textures + SegmentFileName(Need.Name) + ".tsg", Segments(Need.Segments));
  }

  WriteTextFile(Root + "/Branding/Splash1.dds", Picture);
  for (const char* Sound : kSounds)
    WriteTextFile(Root + "/Samples/" + Sound + ".wav", MonoWav(64, 0x1010));
  WriteTextFile(Root + "/Paths/Final.pth", PathFile(4));
  WriteTextFile(Root + "/Paths/Logo.pth", PathFile(4));
  std::filesystem::create_directories(Root + "/Languages/English");
  // copy_file without options fails when the target exists, so the folder must be fresh.
  std::filesystem::copy_file(CALVORA_ENGLISH_TEXTS, Root + "/Languages/English/Language.txt");
}

// Runs calvora-data check; its standard error goes to a file in Scratch.
TToolRun RunCheck(const TScratchFolder& Scratch, const std::string& Arguments) {
  // Only the tool's path is quoted here; Arguments go in as they are, so callers quote their paths
  // themselves.
  return RunProgram(Quoted(CALVORA_DATA_TOOL) + " check " + Arguments,
                    Scratch.Path() + "/stderr.txt");
}

}  // namespace

TEST(DataCheck, TheCompleteFolderPasses) {
  TScratchFolder Scratch;
  WriteCompleteFolder(Scratch.Path());
  const TToolRun Run = RunCheck(Scratch, Quoted(Scratch.Path()));
  EXPECT_EQ(Run.Status, 0) << Run.Output;
  // 94 named textures and the one splash picture present.
  EXPECT_EQ(Run.Output, "check: 95 textures, 26 sounds, 2 paths, 0 errors\n");
}

TEST(DataCheck, EachFaultGivesItsLineAndStatusOne) {
  struct TCase {
    const char* What;
    std::function<void(const std::string& Root)> Spoil;
    std::string Line;
    int Errors = 1;
    // With Whole set, Line must be the entire output and not just a part of it.
    bool Whole = false;  // Line is all the output
  };
  // The splash case captures Picture by reference; it outlives the loop that runs the cases.
  const std::string Picture = WhiteDds();
  const std::vector<TCase> Cases = {
      {"missing texture",
       [](const std::string& R) { std::filesystem::remove(R + "/Textures/Dot.dds"); },
       "Failed to create texture \"Dot\" (Missing file)\n"},
      {"broken segment file",
       [](const std::string& R) {
         // Nine segments are declared, but segment 0 has only three numbers and none of the others
         // is given, so the file does not load.
         WriteTextFile(R + "/Textures/Buttons.tsg", "SEGMENTS = 9\nSEGMENT0 = 0, 0, 2\n");
       },
       "Failed to load texture segments \"Buttons.tsg\"\n"},
      {"font with too few segments",
       [](const std::string& R) { WriteTextFile(R + "/Textures/IconsFont.tsg", Segments(128)); },
       "Texture \"IconsFont\" has 128 segments, needs 256\n"},
      {"font without its own segment 0",
       [](const std::string& R) {
         // Only segment 1 is listed, so segment 0 is not the font's own.
         WriteTextFile(R + "/Textures/DefaultFont.tsg", "SEGMENTS = 256\nSEGMENT1 = 0, 0, 2, 2\n");
       },
       "Texture \"DefaultFont\" has no segment 0 of its own\n"},
      {"atlas without segment file",
       [](const std::string& R) { std::filesystem::remove(R + "/Textures/Arrows.tsg"); },
       "Texture \"Arrows\" has 1 segments, needs 4\n"},
      {"pane segment file too short",
       [](const std::string& R) { WriteTextFile(R + "/Textures/Pane2.tsg", Segments(4)); },
       "Texture \"Pane2House1\" has 4 segments, needs 8\n", 5},  // one per house picture
      {"missing sound",
       [](const std::string& R) { std::filesystem::remove(R + "/Samples/Horn.wav"); },
       "Failed to load audio sample \"Horn\" (Missing file)\n"},
      {"truncated path",
       [](const std::string& R) {
         // Keeps 13 of the 40 bytes: the 4-byte count, the first 8-byte point and one byte of the
         // second, so the line is matched only up to its opening bracket.
         WriteTextFile(R + "/Paths/Logo.pth", PathFile(4).substr(0, 13));
       },
       "Failed to create path \"Logo\" ("},
      {"missing path",
       [](const std::string& R) { std::filesystem::remove(R + "/Paths/Final.pth"); },
       "Failed to create path \"Final\" (Missing file)\n"},
      {"path of one point",
       [](const std::string& R) { WriteTextFile(R + "/Paths/Final.pth", PathFile(1)); },
       "Path \"Final\" is unusable"},
      {"splash hidden by a texture of its name",
       [&](const std::string& R) { WriteTextFile(R + "/Textures/Splash1.dds", Picture); },
       "Splash1.dds would be shown in place of "},
      {"no language, which fails as start-up does",
       [](const std::string& R) { std::filesystem::remove_all(R + "/Languages"); },
       "No language found\ncheck: 0 textures, 0 sounds, 0 paths, 1 errors\n", 1, true},
      {"a text missing from the language file",
       [](const std::string& R) {
         const std::string File = R + "/Languages/English/Language.txt";
         std::string Text = ReadTextFile(File).value_or("");
         const std::size_t Line = Text.find("[sidLabelPaused");
         // A failed ASSERT returns only from this lambda, and the case then runs the check on the
         // unchanged file.
         ASSERT_NE(Line, std::string::npos);
         // Replaces the three characters after the bracket: [sidLabelPaused becomes
         // [xyzLabelPaused.
         Text.replace(Line + 1, 3, "xyz");  // the id's text is dropped as unknown
         WriteTextFile(File, Text);
       },
       "Language.txt: no text for 70 sidLabelPaused\n"},
  };
  for (const TCase& Case : Cases) {
    // Each case spoils a folder of its own, so no fault leaks into the next case.
    TScratchFolder Scratch;
    WriteCompleteFolder(Scratch.Path());
    Case.Spoil(Scratch.Path());
    const TToolRun Run = RunCheck(Scratch, Quoted(Scratch.Path()));
    EXPECT_EQ(Run.Status, 1) << Case.What << "\n" << Run.Output;
    // A substring match, so a line given only up to its start matches whatever detail follows.
    EXPECT_NE(Run.Output.find(Case.Line), std::string::npos) << Case.What << "\n" << Run.Output;
    if (Case.Whole) {
      EXPECT_EQ(Run.Output, Case.Line) << Case.What;
    }
    // The error count is read from the summary's tail; the pane case expects 5, one per house
    // picture sharing the short file.
    EXPECT_NE(Run.Output.find(" paths, " + std::to_string(Case.Errors) + " errors\n"),
              std::string::npos)
        << Case.What << "\n"
        << Run.Output;
  }
}

TEST(DataCheck, ProblemsAreCountedAndAllListed) {
  TScratchFolder Scratch;
  WriteCompleteFolder(Scratch.Path());
  // One fault of each kind; the expected output fixes the order textures, sounds, paths and shows
  // that the totals count what is looked up, since Map7 missing still gives 95 textures.
  std::filesystem::remove(Scratch.Path() + "/Textures/Map7.dds");
  std::filesystem::remove(Scratch.Path() + "/Samples/Click.wav");
  std::filesystem::remove(Scratch.Path() + "/Paths/Logo.pth");
  const TToolRun Run = RunCheck(Scratch, Quoted(Scratch.Path()));
  EXPECT_EQ(Run.Status, 1);
  EXPECT_EQ(Run.Output,
            "Failed to create texture \"Map7\" (Missing file)\n"
            "Failed to load audio sample \"Click\" (Missing file)\n"
            "Failed to create path \"Logo\" (Missing file)\n"
            "check: 95 textures, 26 sounds, 2 paths, 3 errors\n");
}

// The check looks up every pane picture of the game's pane table, with four segments for
// each of its looks: Pane1 pictures have one look, Pane2 two and Pane4 four.
TEST(DataCheck, EveryPanePictureOfTheGameIsLookedUp) {
  std::set<std::string> Looked;
  for (const TTextureNeed& Need : TextureInventory()) {
    if (!Need.Name.starts_with("Pane")) continue;
    Looked.insert(Need.Name);
    const std::string Shared = SegmentFileName(Need.Name);
    // Names whose shared file is none of the three want 0 segments, so any other Pane name fails
    // here.
    const int Wanted = Shared == "Pane1" ? 4 : Shared == "Pane2" ? 8 : Shared == "Pane4" ? 16 : 0;
    EXPECT_EQ(Need.Segments, Wanted) << Need.Name;
  }
  // Every Pane need is counted once by name, and 36 distinct names are expected.
  EXPECT_EQ(Looked.size(), 36u);
  for (const TPaneInfo& Info : PaneInfo) {
    // Table entries with an empty texture name are skipped; every other entry must be one of the
    // names looked up.
    if (std::string(Info.Texture).empty()) continue;
    EXPECT_EQ(Looked.count(Info.Texture), 1u) << Info.Texture;
  }
}

TEST(DataCheck, ABadCommandLineExitsWithTwo) {
  TScratchFolder Scratch;
  // Four bad command lines: no folder, an extra argument, a folder that does not exist and --help.
  for (const std::string& Arguments : {std::string(), Quoted(Scratch.Path()) + " extra",
                                       Quoted(Scratch.Path() + "/none"), std::string("--help")}) {
    const TToolRun Run = RunCheck(Scratch, Arguments);
    EXPECT_EQ(Run.Status, 2) << Arguments;
    // A bad command line writes nothing to standard output; its message goes to standard error,
    // which RunProgram reads back from the scratch file.
    EXPECT_EQ(Run.Output, "") << Arguments;
    EXPECT_NE(Run.Errors.find("calvora-data check: "), std::string::npos) << Arguments;
  }
}
