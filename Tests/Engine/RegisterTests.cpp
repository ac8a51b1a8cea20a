// RegisterTests.cpp -- tests of the settings record: window sizes, display mode, the folders,
// reading and writing Game.ini, Error.log and moving an older save folder into place.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "Ini.h"
#include "NullPlatform.h"
#include "Register.h"

namespace fs = std::filesystem;

namespace {

// symlink_status inspects the link itself, so a symbolic link that points at a folder does not
// count as a folder here.
bool IsFolder(const std::string& Path) {
  return fs::is_directory(fs::symlink_status(Path));
}
// As with IsFolder, a symbolic link to a regular file is not reported as a file.
bool IsFile(const std::string& Path) {
  return fs::is_regular_file(fs::symlink_status(Path));
}

// ---- Window size and display mode ----

TEST(RegisterWindowedSizeTest, MatchesTable) {
  // One row per desktop: the desktop size in, then the windowed size WindowedSize must return.
  struct Case {
    int DesktopWidth, DesktopHeight;
    int Width, Height;
  };
  // Each expected size is the largest 16:10 rectangle inside 85% of the desktop, cut down to whole
  // pixels. For 1280x1024, 85% of the width is 1088, and 1088 / 1.6 = 680 fits under 870.4, so the
  // width limits. For 1920x1080, 85% of the height is 918, and 918 * 1.6 = 1468.8 truncates to
  // 1468.
  const Case Cases[] = {
      {1920, 1080, 1468, 918},   // 16:9, height limits: 1080*0.85*1.6 = 1468.8
      {1280, 1024, 1088, 680},   // 5:4, width limits
      {1680, 1050, 1428, 892},   // exactly 16:10: width limits, 892.5 rounds down
      {1440, 900, 1224, 765},    // exactly 16:10
      {2560, 1600, 2176, 1360},  // exactly 16:10
      {2560, 1440, 1958, 1224},  // 1958.4
      {1366, 768, 1044, 652},    // 1044.48 x 652.8
      {1600, 900, 1224, 765},
      {1024, 768, 870, 544},  // 870.4 x 544
      {800, 600, 680, 425},
      {3840, 2160, 2937, 1836},  // 2937.6
      {3440, 1440, 1958, 1224},  // ultra-wide
      {768, 1366, 652, 408},     // portrait: 652.8 x 408
      // 1142.4 x 714 and 707.2 x 442: the height is a whole number and must not come out one less.
      {1344, 1008, 1142, 714},
      {832, 624, 707, 442},
  };
  for (const Case& C : Cases) {
    // The trace names the desktop size in any failure, so a bad row can be found among the many.
    SCOPED_TRACE(std::to_string(C.DesktopWidth) + "x" + std::to_string(C.DesktopHeight));
    const TWindowSize Size = WindowedSize(C.DesktopWidth, C.DesktopHeight);
    EXPECT_EQ(Size.Width, C.Width);
    EXPECT_EQ(Size.Height, C.Height);
  }
}

// Derives from TFreshUserTest so each display-mode test starts from that fixture's fresh setup.
class RegisterDisplayModeTest : public TFreshUserTest {};

// Full screen draws at the desktop size and windowed at the window size, both multiplied by
// PixelScale. Aspect and the virtual view come from the unscaled size. The view keeps 1280 wide
// when the aspect is below 1.6, otherwise 800 high, and it stretches the other side. For windowed
// 1468x918, the aspect is 1.5991, so ViewHeight = 1280 / 1.5991 = 800.436.
TEST_F(RegisterDisplayModeTest, SizesAspectAndVirtualScreen) {
  struct Case {
    bool FullScreen;
    int DesktopWidth, DesktopHeight;
    int WindowWidth, WindowHeight;
    int Width, Height;
    float Aspect, ViewWidth, ViewHeight;
    float PixelScale = 1.0f;  // a high-density screen: the back buffer has more pixels, the view
                              // stays
  };
  // The last two rows check that PixelScale grows Width and Height, from 1000 to 2000 and from
  // 1920x1080 to 2880x1620, while Aspect and the view stay as at scale 1.
  const Case Cases[] = {
      {true, 1920, 1080, 1468, 918, 1920, 1080, 1920.0f / 1080.0f, 1422.2222f, 800.0f},
      {true, 1280, 1024, 1088, 680, 1280, 1024, 1.25f, 1280.0f, 1024.0f},
      {true, 1680, 1050, 1428, 892, 1680, 1050, 1.6f, 1280.0f, 800.0f},
      {true, 2560, 1080, 1468, 918, 2560, 1080, 2560.0f / 1080.0f, 1896.2963f, 800.0f},
      {false, 1920, 1080, 1468, 918, 1468, 918, 1468.0f / 918.0f, 1280.0f, 800.43597f},
      {false, 1280, 1024, 1088, 680, 1088, 680, 1.6f, 1280.0f, 800.0f},
      {false, 1680, 1050, 1000, 500, 1000, 500, 2.0f, 1600.0f, 800.0f},
      {false, 1920, 1080, 1000, 1000, 1000, 1000, 1.0f, 1280.0f, 1280.0f},
      {false, 1920, 1080, 1000, 1000, 2000, 2000, 1.0f, 1280.0f, 1280.0f, 2.0f},
      {true, 1920, 1080, 1468, 918, 2880, 1620, 1920.0f / 1080.0f, 1422.2222f, 800.0f, 1.5f},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.FullScreen ? "full screen " : "windowed ") +
                 std::to_string(C.DesktopWidth) + "x" + std::to_string(C.DesktopHeight));
    // The record is reset for each row so that no field set by an earlier row changes the result.
    Register = TRegister{};
    Register.FullScreen = C.FullScreen;
    Register.DesktopWidth = C.DesktopWidth;
    Register.DesktopHeight = C.DesktopHeight;
    Register.WindowWidth = C.WindowWidth;
    Register.WindowHeight = C.WindowHeight;
    Register.PixelScale = C.PixelScale;
    // Width, Height, Aspect and the view fields are all derived from the fields assigned just
    // above.
    ApplyDisplayMode();
    EXPECT_EQ(Register.Width, C.Width);
    EXPECT_EQ(Register.Height, C.Height);
    // The aspect gets the tight float comparison. The view values are written to four decimals, so
    // they are checked within 1e-3.
    EXPECT_FLOAT_EQ(Register.Aspect, C.Aspect);
    EXPECT_NEAR(Register.ViewWidth, C.ViewWidth, 1e-3);
    EXPECT_NEAR(Register.ViewHeight, C.ViewHeight, 1e-3);
  }
}

// ---- Loading and saving ----

// Changes the current folder for the life of the object.
class TCurrentFolder {
 public:
  // The old folder is taken in the initialiser list before the switch, so the destructor can
  // always go back to it.
  explicit TCurrentFolder(const std::string& Path) : Old(fs::current_path()) {
    fs::current_path(Path);
  }
  ~TCurrentFolder() { fs::current_path(Old); }
  // Copying is deleted so the old folder is restored exactly once, by the single owner.
  TCurrentFolder(const TCurrentFolder&) = delete;
  TCurrentFolder& operator=(const TCurrentFolder&) = delete;

 private:
  fs::path Old;
};

// A fresh user whose game is installed in <home>/game/.
class RegisterTest : public TFreshUserTest {
 protected:
  // The tests set ProgramFile, Desktop or NoProgramFile on this platform before calling
  // LoadSettings with it.
  Platform::TNullPlatform Host;

  // Only the folder is created. The program file "calvora" is just a path and is never written,
  // which is why DefaultsWithoutGameIni can expect the game folder to be empty.
  void SetUp() override {
    TFreshUserTest::SetUp();
    fs::create_directories(GameFolder());
    Host.ProgramFile = GameFolder() + "calvora";
  }

  // The trailing slash lets callers append file names directly. Documents is a parameter for the
  // user-dirs tests, which place the folder under Papers.
  std::string OldSaveFolder(const std::string& Documents = "Documents") const {
    return Home.Path() + "/" + Documents + "/My Games/Calvora/";
  }

  // Game.ini is put in the per-user save folder before loading, so LoadSettings reads it as an
  // existing user's settings.
  void LoadWithIni(const std::string& Text) {
    WriteTextFile(SaveFolder() + "Game.ini", Text);
    LoadSettings(Host);
  }
  std::optional<std::string> SavedIni() const { return ReadTextFile(SaveFolder() + "Game.ini"); }

  // An older save folder with its own settings, a player file and an error log.
  void MakeOldSaveFolder(const std::string& Folder, int SfxVolume) {
    // The volumes differ from the defaults of 10 and 8, so a test can tell that these settings
    // were read from the old folder.
    WriteTextFile(Folder + "Game.ini", "[RENDERER]\nFullScreen=0\n[AUDIO]\nSfxVolume=" +
                                           std::to_string(SfxVolume) + "\nMusicVolume=3\n");
    WriteTextFile(Folder + "Saves/Players.sav", "players of the old folder");
    WriteTextFile(Folder + "Error.log", "old problem\r\n");
  }
};

// With no Game.ini, every setting keeps its default. The 2560x1440 desktop gives the window 1224
// high (85% of 1440) and 1224 * 1.6 = 1958.4 wide, truncated to 1958.
TEST_F(RegisterTest, DefaultsWithoutGameIni) {
  Host.Desktop = {2560, 1440};
  LoadSettings(Host);

  EXPECT_TRUE(SettingsLoaded);
  // Loading opens the error log even when there is nothing in it yet.
  EXPECT_TRUE(ErrorLog.Exists());
  EXPECT_TRUE(ErrorLog.Lines().empty());
  EXPECT_TRUE(Register.FullScreen);
  EXPECT_EQ(Register.SfxVolume, 10);
  EXPECT_EQ(Register.MusicVolume, 8);
  EXPECT_EQ(Register.Language, "Spanish");
  EXPECT_EQ(Register.SpritePool, 3072);
  EXPECT_EQ(Register.EffectPool, 96);
  EXPECT_EQ(Register.ParticlePool, 1536);
  EXPECT_EQ(Register.TextPool, 128);
  EXPECT_EQ(Register.SourcePool, 24);
  EXPECT_EQ(Register.DesktopWidth, 2560);
  EXPECT_EQ(Register.DesktopHeight, 1440);
  // Full screen is the default, so the drawing size is the whole desktop. Its aspect of 1.78 is
  // above 1.6, so the view is 800 high and 800 * 1.7778 wide.
  EXPECT_EQ(Register.Width, 2560);
  EXPECT_EQ(Register.Height, 1440);
  EXPECT_EQ(Register.WindowWidth, 1958);
  EXPECT_EQ(Register.WindowHeight, 1224);
  EXPECT_FLOAT_EQ(Register.Aspect, 2560.0f / 1440.0f);
  EXPECT_NEAR(Register.ViewWidth, 1422.2222f, 1e-3);
  EXPECT_NEAR(Register.ViewHeight, 800.0f, 1e-3);

  // Neither the program's folder nor a share tree holds any data folder here, so every data folder
  // falls back to the program's own folder.
  const std::string Exe = GameFolder();
  EXPECT_EQ(Register.ExeFolder, Exe);
  EXPECT_EQ(Register.BrandingFolder, Exe + "Branding/");
  EXPECT_EQ(Register.LanguagesFolder, Exe + "Languages/");
  EXPECT_EQ(Register.TexturesFolder, Exe + "Textures/");
  EXPECT_EQ(Register.PathsFolder, Exe + "Paths/");
  EXPECT_EQ(Register.SamplesFolder, Exe + "Samples/");
  // Settings, log and the Saves folder all live in the one per-user save folder, and Saves is
  // created by the load.
  EXPECT_EQ(Register.SaveFolder, SaveFolder());
  EXPECT_EQ(Register.SettingsFolder, SaveFolder());
  EXPECT_EQ(Register.LogFolder, SaveFolder());
  EXPECT_EQ(Register.SavesFolder, SaveFolder() + "Saves/");
  EXPECT_TRUE(IsFolder(SaveFolder() + "Saves"));
  // Nothing of the user's goes next to the program.
  EXPECT_FALSE(fs::exists(Exe + "Saves"));
  // An empty program folder shows that loading wrote nothing there.
  EXPECT_TRUE(fs::is_empty(Exe));
}

// An empty ProgramFile makes the register fall back to the running binary, here the test
// executable itself.
TEST_F(RegisterTest, ExeFolderDefaultsToTheRunningProgramsFolder) {
  Host.ProgramFile.clear();
  LoadSettings(Host);
  // On Linux, /proc/self/exe links to the running executable; its parent plus a slash is the
  // folder the register must report.
  const std::string Expected = fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(Register.ExeFolder, Expected);
  EXPECT_EQ(Register.TexturesFolder, Expected + "Textures/");
  EXPECT_EQ(Register.SaveFolder, SaveFolder());
}

// The same program finds its data beside itself (a build folder) or, when there is none, in the
// share folder of the tree it is installed in.
TEST_F(RegisterTest, DataFolderIsBesideTheProgramOrInTheInstalledTree) {
  // Folders and Files are created fresh for each row, and Expected is where all five data folders
  // must point.
  struct Case {
    const char* Name;
    std::vector<std::string> Folders;  // made under the home folder
    std::string Expected;              // relative to the home folder
    std::vector<std::string> Files = {};
  };
  // A program folder counts when any one of its data folders exists as a real folder. Otherwise,
  // share/calvora beside the bin folder is used when that is a folder, even an empty one. Failing
  // both, the program's folder is used again.
  const Case Cases[] = {
      {"build folder", {"usr/bin/Languages", "usr/bin/Textures"}, "usr/bin/"},
      {"one data folder beside is enough", {"usr/bin/Samples"}, "usr/bin/"},
      {"installed tree", {"usr/share/calvora/Languages"}, "usr/share/calvora/"},
      {"beside wins over the installed tree",
       {"usr/bin/Textures", "usr/share/calvora/Textures"},
       "usr/bin/"},
      {"neither: beside, where the missing files are reported", {"usr/share/other"}, "usr/bin/"},
      {"a file beside is not a data folder",
       {"usr/share/calvora"},
       "usr/share/calvora/",
       {"usr/bin/Languages"}},
      {"a file in the tree is not a data folder", {"usr/share"}, "usr/bin/", {"usr/share/calvora"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The whole usr tree is removed for each row, so folders from an earlier row cannot decide a
    // later one.
    fs::remove_all(Home.Path() + "/usr");
    fs::create_directories(Home.Path() + "/usr/bin");
    for (const std::string& Folder : C.Folders)
      fs::create_directories(Home.Path() + "/" + Folder);
    for (const std::string& File : C.Files)
      WriteTextFile(Home.Path() + "/" + File, "not a folder");
    // A program in <home>/usr/bin makes <home>/usr the installed tree, so its share folder is
    // <home>/usr/share/calvora/.
    Host.ProgramFile = Home.Path() + "/usr/bin/calvora";
    LoadSettings(Host);
    const std::string Data = Home.Path() + "/" + C.Expected;
    // ExeFolder is always the program's own folder; only the data folders move to the share tree.
    EXPECT_EQ(Register.ExeFolder, Home.Path() + "/usr/bin/");
    EXPECT_EQ(Register.BrandingFolder, Data + "Branding/");
    EXPECT_EQ(Register.LanguagesFolder, Data + "Languages/");
    EXPECT_EQ(Register.TexturesFolder, Data + "Textures/");
    EXPECT_EQ(Register.PathsFolder, Data + "Paths/");
    EXPECT_EQ(Register.SamplesFolder, Data + "Samples/");
    EXPECT_EQ(Register.SaveFolder, SaveFolder());
  }
}

TEST(RegisterDataFolderTest, ProgramAtTheRootKeepsItsOwnFolder) {
  // A program at the root has no tree above it, so the folder is returned exactly as given,
  // doubled slash included.
  EXPECT_EQ(FindDataFolder("/"), "/");
  EXPECT_EQ(FindDataFolder("//"), "//");
}

// An absolute XDG_DATA_HOME gets "Hollow Fern/Calvora/" appended, and repeated trailing slashes
// collapse to one. Relative or empty values fall back to the default save folder.
TEST_F(RegisterTest, DataHomeChoosesTheSaveFolder) {
  struct Case {
    const char* Name;
    std::string DataHome;
    std::string Expected;
  };
  const Case Cases[] = {
      {"absolute, not yet there", Home.Path() + "/xdg/data",
       Home.Path() + "/xdg/data/Hollow Fern/Calvora/"},
      {"absolute with trailing slashes", Home.Path() + "/other//",
       Home.Path() + "/other/Hollow Fern/Calvora/"},
      {"relative is ignored", "relative/data", SaveFolder()},
      {"empty is ignored", "", SaveFolder()},
  };
  // Working from the home folder means a relative XDG_DATA_HOME, if it were used, would create
  // <home>/relative; the last check proves it was not.
  const TCurrentFolder InHome(Home.Path());
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Each row overwrites the variable left by the one before, and the first row's folder is
    // created by the load.
    Environment.Set("XDG_DATA_HOME", C.DataHome);
    LoadSettings(Host);
    EXPECT_EQ(Register.SaveFolder, C.Expected);
    EXPECT_EQ(Register.SettingsFolder, C.Expected);
    EXPECT_EQ(Register.LogFolder, C.Expected);
    EXPECT_EQ(Register.SavesFolder, C.Expected + "Saves/");
    EXPECT_TRUE(IsFolder(C.Expected + "Saves"));
  }
  EXPECT_FALSE(fs::exists(Home.Path() + "/relative"));
}

// A data home below a regular file cannot be created, so the save folder falls back to the
// program's folder, and later saves must go there too.
TEST_F(RegisterTest, WithoutAUsableDataFolderSavesGoNextToTheProgram) {
  const std::string File = Home.Path() + "/not-a-folder";
  WriteTextFile(File, "x");
  Environment.Set("XDG_DATA_HOME", File + "/data");
  LoadSettings(Host);
  EXPECT_EQ(Register.SaveFolder, GameFolder());
  EXPECT_EQ(Register.SettingsFolder, GameFolder());
  EXPECT_EQ(Register.LogFolder, GameFolder());
  EXPECT_EQ(Register.SavesFolder, GameFolder() + "Saves/");
  EXPECT_TRUE(IsFolder(GameFolder() + "Saves"));

  Register.SfxVolume = 4;
  ErrorLog.Add("problem");
  SaveSettings();
  const std::optional<std::string> Ini = ReadTextFile(GameFolder() + "Game.ini");
  ASSERT_TRUE(Ini);
  EXPECT_EQ(TIniFile(*Ini).ReadInteger("AUDIO", "SfxVolume", -1), 4);
  // Error log lines are written with CRLF endings.
  EXPECT_EQ(ReadTextFile(GameFolder() + "Error.log"), "problem\r\n");
}

// Name is used both for printing the parameter and as the suffix of each instantiated test's name.
struct TSettingsCase {
  const char* Name;
  std::string Ini;
  bool FullScreen;
  int SfxVolume;
  int MusicVolume;
};

// GoogleTest finds this overload by argument-dependent lookup and prints only the name instead of
// the raw bytes of the struct.
void PrintTo(const TSettingsCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class RegisterFileTest : public RegisterTest, public testing::WithParamInterface<TSettingsCase> {};

// The 1920x1080 desktop fixes the window at 1468x918 whatever Game.ini says. Only the full-screen
// choice decides whether the drawing size is the desktop or the window.
TEST_P(RegisterFileTest, ReadsGameIni) {
  const TSettingsCase& C = GetParam();
  Host.Desktop = {1920, 1080};
  LoadWithIni(C.Ini);
  EXPECT_EQ(Register.FullScreen, C.FullScreen);
  EXPECT_EQ(Register.SfxVolume, C.SfxVolume);
  EXPECT_EQ(Register.MusicVolume, C.MusicVolume);
  EXPECT_EQ(Register.WindowWidth, 1468);
  EXPECT_EQ(Register.WindowHeight, 918);
  EXPECT_EQ(Register.Width, C.FullScreen ? 1920 : 1468);
  EXPECT_EQ(Register.Height, C.FullScreen ? 1080 : 918);
  EXPECT_FLOAT_EQ(Register.Aspect, C.FullScreen ? 1920.0f / 1080.0f : 1468.0f / 918.0f);
  EXPECT_NEAR(Register.ViewWidth, C.FullScreen ? 1422.2222f : 1280.0f, 1e-3);
  EXPECT_TRUE(SettingsLoaded);
  EXPECT_TRUE(ErrorLog.Exists());
}

// The rows show how values are read. Any non-zero integer means full screen, and a non-number
// keeps the default of true. Volumes are clamped to 0..10, and empty, non-numeric, overflowing or
// decimal volumes keep the defaults of 10 and 8. Section and key names match in any case with
// spaces trimmed, CRLF lines are read, and a key under the wrong section is ignored.
INSTANTIATE_TEST_SUITE_P(
    Values, RegisterFileTest,
    testing::Values(
        TSettingsCase{"Empty", "", true, 10, 8},
        TSettingsCase{"AllSet", "[RENDERER]\nFullScreen=1\n[AUDIO]\nSfxVolume=3\nMusicVolume=4\n",
                      true, 3, 4},
        TSettingsCase{"Windowed", "[RENDERER]\r\nFullScreen=0\r\n", false, 10, 8},
        TSettingsCase{"AnyNonZeroIsFullScreen", "[RENDERER]\nFullScreen=7\n", true, 10, 8},
        TSettingsCase{"FullScreenNotANumber", "[RENDERER]\nFullScreen=no\n", true, 10, 8},
        TSettingsCase{"Clamped", "[AUDIO]\nSfxVolume=25\nMusicVolume=-3\n", true, 10, 0},
        TSettingsCase{"Limits", "[AUDIO]\nSfxVolume=0\nMusicVolume=10\n", true, 0, 10},
        TSettingsCase{"JustOver", "[AUDIO]\nSfxVolume=-1\nMusicVolume=11\n", true, 0, 10},
        TSettingsCase{"Extremes", "[AUDIO]\nSfxVolume=-2147483648\nMusicVolume=2147483647\n", true,
                      0, 10},
        TSettingsCase{"NotNumbers", "[AUDIO]\nSfxVolume=loud\nMusicVolume=\n", true, 10, 8},
        TSettingsCase{"TooLarge", "[AUDIO]\nSfxVolume=99999999999\nMusicVolume=1.5\n", true, 10, 8},
        TSettingsCase{"AnyCase", "[renderer]\nfullscreen = 0\n[Audio]\n sfxvolume = 2 \n", false, 2,
                      8},
        TSettingsCase{"WrongSection", "[RENDERER]\nSfxVolume=1\n[AUDIO]\nFullScreen=0\n", true, 10,
                      8}),
    [](const testing::TestParamInfo<TSettingsCase>& Info) { return Info.param.Name; });

TEST_F(RegisterTest, WindowedSizeFollowsTheDesktop) {
  // 85% of 1280 is 1088, and 1088 / 1.6 = 680 fits in 870.4, so the window is 1088x680.
  Host.Desktop = {1280, 1024};
  LoadWithIni("[RENDERER]\nFullScreen=0\n");
  EXPECT_FALSE(Register.FullScreen);
  EXPECT_EQ(Register.Width, 1088);
  EXPECT_EQ(Register.Height, 680);
  EXPECT_EQ(Register.DesktopWidth, 1280);
  EXPECT_EQ(Register.DesktopHeight, 1024);
}

// When the program's location cannot be found, LoadSettings throws and the register stays
// unloaded. The later SaveSettings must then write nothing: not the existing Game.ini, not an
// error log, and nothing in the current folder.
TEST_F(RegisterTest, UnknownProgramFolderThrowsAndNothingIsWritten) {
  const std::string OldIni = "[AUDIO]\nSfxVolume=4\n";
  WriteTextFile(SaveFolder() + "Game.ini", OldIni);
  // Working from home means any file written with a relative path would appear in home, where the
  // final checks look.
  const TCurrentFolder InHome(Home.Path());
  Host.NoProgramFile = true;
  try {
    LoadSettings(Host);
    // Reached only if LoadSettings returned normally.
    FAIL() << "LoadSettings did not throw";
  } catch (const std::runtime_error& Error) {
    EXPECT_STREQ(Error.what(), "Failed to determine .exe location");
  }
  // A line added after the failed load must not cause an Error.log to be written.
  ErrorLog.Add("a problem");
  SaveSettings();
  EXPECT_FALSE(ErrorLog.Exists());
  EXPECT_EQ(ReadTextFile(SaveFolder() + "Game.ini"), OldIni);
  EXPECT_FALSE(fs::exists(SaveFolder() + "Error.log"));
  EXPECT_FALSE(fs::exists(Home.Path() + "/Game.ini"));
  EXPECT_FALSE(fs::exists(Home.Path() + "/Error.log"));
}

// Saving changes only the values of the three known keys. Comments starting with ";" or "#", blank
// lines, unknown keys and whole unknown sections keep their place, and CRLF endings come out as
// LF.
TEST_F(RegisterTest, SaveKeepsEverythingElseInGameIni) {
  LoadWithIni(
      "; Calvora settings\r\n"
      "[RENDERER]\r\n"
      "FullScreen=1\r\n"
      "Gamma=2\r\n"
      "\r\n"
      "[AUDIO]\r\n"
      "SfxVolume=4\r\n"
      "# music too\r\n"
      "MusicVolume=5\r\n"
      "\r\n"
      "[MODS]\r\n"
      "Enabled=yes\r\n");
  EXPECT_EQ(Register.SfxVolume, 4);
  Register.FullScreen = false;
  Register.SfxVolume = 6;
  Register.MusicVolume = 0;
  SaveSettings();
  EXPECT_EQ(SavedIni(),
            "; Calvora settings\n"
            "[RENDERER]\n"
            "FullScreen=0\n"
            "Gamma=2\n"
            "\n"
            "[AUDIO]\n"
            "SfxVolume=6\n"
            "# music too\n"
            "MusicVolume=0\n"
            "\n"
            "[MODS]\n"
            "Enabled=yes\n");
  // No Game.ini.tmp may remain once the save has finished.
  EXPECT_FALSE(fs::exists(SaveFolder() + "Game.ini.tmp"));
}

// Keys and sections the file lacks are added after the existing text. FullScreen and SfxVolume are
// written with their defaults of true and 10.
TEST_F(RegisterTest, SaveAddsMissingKeysAndSections) {
  LoadWithIni("[MODS]\nEnabled=yes\n\n[AUDIO]\nVoices=2\n");
  Register.MusicVolume = 1;
  SaveSettings();
  const std::optional<std::string> Text = SavedIni();
  ASSERT_TRUE(Text);
  // rfind with position 0 matches only at the start, so this checks that the old text is kept
  // unchanged as a prefix.
  EXPECT_EQ(Text->rfind("[MODS]\nEnabled=yes\n\n[AUDIO]\nVoices=2\n", 0), 0u) << *Text;
  const TIniFile Ini(*Text);
  EXPECT_TRUE(Ini.ReadBool("RENDERER", "FullScreen", false));
  EXPECT_EQ(Ini.ReadInteger("AUDIO", "SfxVolume", -1), 10);
  EXPECT_EQ(Ini.ReadInteger("AUDIO", "MusicVolume", -1), 1);
  EXPECT_EQ(Ini.ReadString("MODS", "Enabled"), "yes");
}

TEST_F(RegisterTest, SaveWritesANewGameIniThatLoadsBack) {
  LoadSettings(Host);
  ASSERT_FALSE(fs::exists(SaveFolder() + "Game.ini"));
  Register.FullScreen = false;
  Register.SfxVolume = 2;
  Register.MusicVolume = 9;
  SaveSettings();
  EXPECT_TRUE(IsFile(SaveFolder() + "Game.ini"));
  EXPECT_FALSE(fs::exists(SaveFolder() + "Game.ini.tmp"));

  // The record and the loaded flag are reset so the second load works as a fresh start and reads
  // everything from the saved file.
  Register = TRegister{};
  SettingsLoaded = false;
  LoadSettings(Host);
  EXPECT_FALSE(Register.FullScreen);
  EXPECT_EQ(Register.SfxVolume, 2);
  EXPECT_EQ(Register.MusicVolume, 9);
}

// A save with no logged lines removes the Error.log left from an earlier run rather than keeping
// it.
TEST_F(RegisterTest, EmptyErrorLogDeletesTheOldFile) {
  WriteTextFile(SaveFolder() + "Error.log", "old problem\r\n");
  LoadSettings(Host);
  SaveSettings();
  EXPECT_FALSE(fs::exists(SaveFolder() + "Error.log"));
  EXPECT_FALSE(ErrorLog.Exists());
}

// The old file's lines are dropped; only this run's lines are written, each ending in CRLF.
TEST_F(RegisterTest, ErrorLogLinesReplaceTheOldFile) {
  WriteTextFile(SaveFolder() + "Error.log", "old problem\r\nanother old one\r\n");
  LoadSettings(Host);
  ErrorLog.Add("a");
  ErrorLog.Add("b");
  SaveSettings();
  EXPECT_EQ(ReadTextFile(SaveFolder() + "Error.log"), "a\r\nb\r\n");
  EXPECT_FALSE(fs::exists(SaveFolder() + "Error.log.tmp"));
  EXPECT_FALSE(fs::exists(SaveFolder() + "Game.ini.tmp"));
}

// SaveSettings closes the error log, so lines added afterwards are dropped and a later save writes
// no Error.log.
TEST_F(RegisterTest, ErrorLogEndsWithSaveSettings) {
  LoadSettings(Host);
  SaveSettings();
  EXPECT_FALSE(ErrorLog.Exists());
  ErrorLog.Add("too late");
  EXPECT_TRUE(ErrorLog.Lines().empty());
  SaveSettings();
  EXPECT_FALSE(fs::exists(SaveFolder() + "Error.log"));
}

// ---- Moving an older save folder ----

TEST_F(RegisterTest, MovesTheOldSaveFolderIntoPlace) {
  // The whole old folder is moved: it is gone afterwards, its Game.ini supplies the values
  // (windowed, 2, 3), and its Saves and Error.log appear in the new folder.
  MakeOldSaveFolder(OldSaveFolder(), 2);
  LoadSettings(Host);
  EXPECT_FALSE(fs::exists(OldSaveFolder()));
  EXPECT_EQ(Register.SaveFolder, SaveFolder());
  EXPECT_FALSE(Register.FullScreen);
  EXPECT_EQ(Register.SfxVolume, 2);
  EXPECT_EQ(Register.MusicVolume, 3);
  EXPECT_EQ(ReadTextFile(SaveFolder() + "Saves/Players.sav"), "players of the old folder");
  EXPECT_EQ(ReadTextFile(SaveFolder() + "Error.log"), "old problem\r\n");
}

// The move targets the folder chosen from XDG_DATA_HOME, created under the data home.
TEST_F(RegisterTest, MovesIntoTheDataHome) {
  MakeOldSaveFolder(OldSaveFolder(), 6);
  Environment.Set("XDG_DATA_HOME", Home.Path() + "/data");
  LoadSettings(Host);
  const std::string New = Home.Path() + "/data/Hollow Fern/Calvora/";
  EXPECT_EQ(Register.SaveFolder, New);
  EXPECT_FALSE(fs::exists(OldSaveFolder()));
  EXPECT_EQ(Register.SfxVolume, 6);
  EXPECT_EQ(ReadTextFile(New + "Saves/Players.sav"), "players of the old folder");
}

// An existing Game.ini in the new folder stops the move. MusicVolume 8 and full screen are the
// defaults, so the old settings were not read, and every old file stays in place.
TEST_F(RegisterTest, LeavesTheOldSaveFolderWhenTheNewOneExists) {
  MakeOldSaveFolder(OldSaveFolder(), 2);
  WriteTextFile(SaveFolder() + "Game.ini", "[AUDIO]\nSfxVolume=7\n");
  LoadSettings(Host);
  EXPECT_EQ(Register.SfxVolume, 7);
  EXPECT_EQ(Register.MusicVolume, 8);
  EXPECT_TRUE(Register.FullScreen);
  EXPECT_TRUE(IsFile(OldSaveFolder() + "Game.ini"));
  EXPECT_EQ(ReadTextFile(OldSaveFolder() + "Saves/Players.sav"), "players of the old folder");
  EXPECT_EQ(ReadTextFile(OldSaveFolder() + "Error.log"), "old problem\r\n");
  EXPECT_FALSE(fs::exists(SaveFolder() + "Saves/Players.sav"));
}

// The bool parameter chooses whether XDG_CONFIG_HOME is set; without it, ~/.config is searched.
class RegisterUserDirsTest : public RegisterTest, public testing::WithParamInterface<bool> {};

// The documents folder named in user-dirs.dirs is the one searched, not ~/Documents.
TEST_P(RegisterUserDirsTest, DocumentsFolderFromUserDirs) {
  const bool OwnConfigHome = GetParam();
  const std::string Config = OwnConfigHome ? Home.Path() + "/cfg" : Home.Path() + "/.config";
  if (OwnConfigHome) Environment.Set("XDG_CONFIG_HOME", Config);
  // The documents folder is given as $HOME/Papers, which must expand to the fixture's home for the
  // old Papers folder to be found.
  WriteTextFile(Config + "/user-dirs.dirs",
                "# This file is written by xdg-user-dirs-update\n"
                "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"
                "XDG_MUSIC_DIR=\"$HOME/Music\"\n");
  // The two candidate folders carry volumes of 1 and 9, so SfxVolume shows which one was moved;
  // the Documents one must be left alone.
  MakeOldSaveFolder(OldSaveFolder("Papers"), 1);
  MakeOldSaveFolder(OldSaveFolder("Documents"), 9);
  LoadSettings(Host);
  EXPECT_EQ(Register.SfxVolume, 1);
  EXPECT_FALSE(fs::exists(OldSaveFolder("Papers")));
  EXPECT_TRUE(IsFile(OldSaveFolder("Documents") + "Game.ini"));
  EXPECT_EQ(ReadTextFile(SaveFolder() + "Saves/Players.sav"), "players of the old folder");
}

INSTANTIATE_TEST_SUITE_P(ConfigHome, RegisterUserDirsTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& Info) {
                           // These names become the instantiated tests' suffixes.
                           return Info.param ? "XdgConfigHome" : "DotConfig";
                         });

// ---- Write failures ----

TEST_F(RegisterTest, GameIniThatCannotBeWrittenIsReported) {
  LoadSettings(Host);
  const std::string Blocked = SaveFolder() + "Game.ini";
  // A folder named Game.ini, with a file inside, cannot be replaced by the saved settings.
  WriteTextFile(Blocked + "/inside.txt", "untouched");
  ErrorLog.Add("still logged");
  testing::internal::CaptureStderr();
  // The failure must be reported rather than thrown.
  EXPECT_NO_THROW(SaveSettings());
  const std::string Errors = testing::internal::GetCapturedStderr();
  // The message ends with ": " followed by a system reason that varies, so only this prefix is
  // compared.
  const std::string Line = "Failed to save settings (cannot replace " + Blocked + ": ";
  EXPECT_EQ(Errors.rfind("calvora: " + Line, 0), 0u) << Errors;
  EXPECT_TRUE(IsFolder(Blocked));
  std::vector<std::string> Inside;
  for (const auto& Entry : fs::directory_iterator(Blocked))
    Inside.push_back(Entry.path().filename().string());
  EXPECT_EQ(Inside, std::vector<std::string>{"inside.txt"});
  EXPECT_EQ(ReadTextFile(Blocked + "/inside.txt"), "untouched");
  EXPECT_FALSE(fs::exists(Blocked + ".tmp"));
  // The error log, written after Game.ini, keeps the failure with the earlier lines.
  const std::optional<std::string> Log = ReadTextFile(SaveFolder() + "Error.log");
  ASSERT_TRUE(Log);
  EXPECT_EQ(Log->rfind("still logged\r\n" + Line, 0), 0u) << *Log;
  // Two newlines mean exactly two lines: the earlier logged one and the single-line failure.
  EXPECT_EQ(std::count(Log->begin(), Log->end(), '\n'), 2) << *Log;
  EXPECT_FALSE(ErrorLog.Exists());
}

TEST_F(RegisterTest, ErrorLogThatCannotBeWrittenGoesToStandardError) {
  LoadSettings(Host);
  // A folder named Error.log makes the log impossible to write.
  fs::create_directories(SaveFolder() + "Error.log");
  ErrorLog.Add("first problem");
  ErrorLog.Add("second problem");
  Register.SfxVolume = 5;
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(SaveSettings());
  const std::string Errors = testing::internal::GetCapturedStderr();
  // The log's lines are sent to standard error instead, along with the log's path, so nothing
  // logged is lost.
  EXPECT_NE(Errors.find("Error.log"), std::string::npos) << Errors;
  EXPECT_NE(Errors.find("first problem"), std::string::npos) << Errors;
  EXPECT_NE(Errors.find("second problem"), std::string::npos) << Errors;
  EXPECT_TRUE(IsFolder(SaveFolder() + "Error.log"));
  EXPECT_FALSE(fs::exists(SaveFolder() + "Error.log.tmp"));
  // Game.ini is still written with the new volume, even though the log write failed.
  const std::optional<std::string> Ini = SavedIni();
  ASSERT_TRUE(Ini);
  EXPECT_EQ(TIniFile(*Ini).ReadInteger("AUDIO", "SfxVolume", -1), 5);
  EXPECT_FALSE(ErrorLog.Exists());
}

// A save with no failure prints nothing to standard error and writes both files.
TEST_F(RegisterTest, SuccessfulSaveSaysNothing) {
  LoadSettings(Host);
  ErrorLog.Add("logged");
  testing::internal::CaptureStderr();
  SaveSettings();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(IsFile(SaveFolder() + "Game.ini"));
  EXPECT_TRUE(IsFile(SaveFolder() + "Error.log"));
}

}  // namespace
