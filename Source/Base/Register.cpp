// Register.cpp -- folders, Game.ini and Error.log.
#include "Register.h"

#include <clocale>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "Ini.h"
#include "Platform.h"
#include "Utils.h"

// The one settings record of the program: LoadSettings fills its folders and display fields, the
// rest of the game reads them, and SaveSettings and SaveSettingsFile write parts of it back to
// Game.ini.
TRegister Register;
bool SettingsLoaded = false;
TErrorLog ErrorLog;

namespace {

const char* const kCompanyFolder = "Hollow Fern";
const char* const kGameFolder = "Calvora";
const char* const kSettingsFile = "Game.ini";
const char* const kLogFile = "Error.log";
// The folders of the data set, and where an installed tree keeps it beside its bin/ folder.
const char* const kDataParts[] = {"Branding", "Languages", "Textures", "Paths", "Samples"};
const char* const kInstalledDataFolder = "share/calvora/";
const char* const kWindowSection = "WINDOW";

// Keeps the trailing slash, e.g. "/opt/g/bin/calvora" gives "/opt/g/bin/"; a path with no slash
// gives "", which LoadSettings treats as fatal and FindDataFolder as no prefix.
std::string FolderOf(const std::string& FilePath) {
  std::size_t Slash = FilePath.find_last_of('/');
  return Slash == std::string::npos ? std::string() : FilePath.substr(0, Slash + 1);
}

// An older installation kept its saves in the documents folder; move them to the new place.
void MoveOldSaveFolder(Platform::TPlatform& Platform, const std::string& SaveFolder) {
  std::string Documents = Platform.DocumentsFolder();
  if (Documents.empty()) return;
  std::string MyGames = Documents + "/My Games";
  std::string Old = MyGames + "/" + kGameFolder;
  // The caller has already checked that SaveFolder does not exist, so the move never lands on an
  // existing folder.
  if (Platform::FolderExists(MyGames) && Platform::FolderExists(Old))
    Platform::MoveFolder(Old, SaveFolder);
}

std::string FindSaveFolder(Platform::TPlatform& Platform) {
  std::string DataFolder = Platform.UserDataFolder();
  // ExeFolder ends with "/", so the save folder keeps that rule even without a per-user folder.
  if (DataFolder.empty()) return Register.ExeFolder;
  std::string Company = DataFolder + "/" + kCompanyFolder;
  Platform::CreateFolder(Company);
  std::string SaveFolder = Company + "/" + kGameFolder + "/";
  if (!Platform::FolderExists(SaveFolder)) {
    // The move may create SaveFolder; an empty folder is made only when nothing was moved or the
    // move failed.
    MoveOldSaveFolder(Platform, SaveFolder);
    if (!Platform::FolderExists(SaveFolder)) Platform::CreateFolder(SaveFolder);
  }
  return SaveFolder;
}

// Needs Register.ExeFolder to be set already, which LoadSettings does before calling here.
void SetFolders(const std::string& SaveFolder) {
  SetDataFolders(FindDataFolder(Register.ExeFolder));
  Register.SaveFolder = SaveFolder;
  Register.SettingsFolder = SaveFolder;
  Register.LogFolder = SaveFolder;
  Register.SavesFolder = SaveFolder + "Saves/";
  Platform::CreateFolder(Register.SavesFolder);
}

TIniFile ReadSettingsFile() {
  // A missing or unreadable file gives empty text, so every later read falls back to its default.
  std::optional<std::string> Text = Platform::ReadFile(Register.SettingsFolder + kSettingsFile);
  return TIniFile(Text.value_or(std::string()));
}

// A whole number the file holds under the key; nullopt when it is missing or not a number.
std::optional<int> ReadWhole(const TIniFile& Ini, const char* Section, const char* Key) {
  // Reading the key with two different defaults tells a real number from a fallback: a missing or
  // non-numeric key gives 0 and then 1, which differ; "640" gives 640 both times.
  const int Value = Ini.ReadInteger(Section, Key, 0);
  if (Value != Ini.ReadInteger(Section, Key, 1)) return std::nullopt;
  return Value;
}

// The normal window of the last run, when Game.ini has all of it and it still fits a display.
TWindowPlacement ReadWindowPlacement(const TIniFile& Ini,
                                     const std::vector<Platform::TWindowRect>& Displays) {
  const std::optional<int> X = ReadWhole(Ini, kWindowSection, "X");
  const std::optional<int> Y = ReadWhole(Ini, kWindowSection, "Y");
  const std::optional<int> Width = ReadWhole(Ini, kWindowSection, "Width");
  const std::optional<int> Height = ReadWhole(Ini, kWindowSection, "Height");
  // All four values are needed; a partial record falls back to the default window.
  if (!X || !Y || !Width || !Height) return {};
  const Platform::TWindowRect Client{*X, *Y, *Width, *Height};
  if (!WindowFitsDisplays(Client, Displays)) return {};
  return {true, Client};
}

void ReadSettings(const std::vector<Platform::TWindowRect>& Displays) {
  TIniFile Ini = ReadSettingsFile();
  // The language is fixed here and not read from Game.ini.
  Register.Language = "Spanish";
  Register.FullScreen = Ini.ReadBool("RENDERER", "FullScreen", true);
  Register.StoredFullScreen.reset();
  Register.NormalWindow = ReadWindowPlacement(Ini, Displays);
  if (Register.NormalWindow.Known) {
    Register.WindowWidth = Register.NormalWindow.Client.Width;
    Register.WindowHeight = Register.NormalWindow.Client.Height;
  } else {
    // E.g. a 1920 x 1080 desktop is wider than 1.6, so the window is floor(1080 * 0.85) = 918 high
    // and floor(918 * 1.6) = 1468 wide.
    TWindowSize Windowed = WindowedSize(Register.DesktopWidth, Register.DesktopHeight);
    Register.WindowWidth = Windowed.Width;
    Register.WindowHeight = Windowed.Height;
  }
  Register.PixelScale = 1.0f;  // the window, once open, tells the real one
  // Must follow the window size and PixelScale above, because it derives Width, Height, Aspect and
  // the view size from them.
  ApplyDisplayMode();
  Register.SpritePool = 3072;
  Register.EffectPool = 96;
  Register.ParticlePool = 1536;
  Register.TextPool = 128;
  Register.SourcePool = kSourcePool;
  // A damaged file cannot give an out-of-range volume: 15 becomes 10 and -3 becomes 0.
  Register.SfxVolume = Clamp(Ini.ReadInteger("AUDIO", "SfxVolume", 10), 0, 10);
  Register.MusicVolume = Clamp(Ini.ReadInteger("AUDIO", "MusicVolume", 8), 0, 10);
  SettingsLoaded = true;
}

void ReportWriteFailure(const std::string& What, const std::string& Reason) {
  std::cerr << "calvora: " << What << " was not saved (" << Reason << ")\n";
}

// A settings file that cannot be written keeps its old contents; the failure goes to the error
// log, written right after, and to standard error in case the log cannot be written either.
void ReportSettingsFailure(const std::string& Reason) {
  const std::string Line = "Failed to save settings (" + Reason + ")";
  // ErrorLog.Add drops the line once the log has been freed, so standard error is then the only
  // record.
  ErrorLog.Add(Line);
  std::cerr << "calvora: " << Line << "\n";
}

void WriteSettingsFile() {
  // Starts from the file's current contents rather than an empty one, so only the keys below are
  // replaced.
  TIniFile Ini = ReadSettingsFile();
  // A mode that came from the command line this run is not saved; Game.ini keeps the stored
  // choice.
  Ini.WriteBool("RENDERER", "FullScreen", Register.StoredFullScreen.value_or(Register.FullScreen));
  Ini.WriteInteger("AUDIO", "SfxVolume", Register.SfxVolume);
  Ini.WriteInteger("AUDIO", "MusicVolume", Register.MusicVolume);
  // A window that did not fit any more is forgotten; the next start uses the default one.
  const TWindowPlacement& Window = Register.NormalWindow;
  if (Window.Known) {
    Ini.WriteInteger(kWindowSection, "Width", Window.Client.Width);
    Ini.WriteInteger(kWindowSection, "Height", Window.Client.Height);
    Ini.WriteInteger(kWindowSection, "X", Window.Client.X);
    Ini.WriteInteger(kWindowSection, "Y", Window.Client.Y);
  } else {
    Ini.EraseSection(kWindowSection);
  }
  std::string Path = Register.SettingsFolder + kSettingsFile;
  // An empty string means success; otherwise it holds the reason the write failed.
  std::string Failure = Platform::WriteFileAtomic(Path, Ini.Text());
  if (!Failure.empty()) ReportSettingsFailure(Failure);
}

void WriteErrorLogFile() {
  std::string Path = Register.LogFolder + kLogFile;
  // With no lines, an Error.log left by an earlier run is removed, so the file only ever describes
  // the last run.
  if (ErrorLog.Lines().empty()) {
    if (Platform::FileExists(Path)) Platform::DeleteFile(Path);
    return;
  }
  std::string Text;
  for (const std::string& Line : ErrorLog.Lines())
    Text += Line + "\r\n";
  std::string Failure = Platform::WriteFileAtomic(Path, Text);
  if (Failure.empty()) return;
  // The lines are echoed to standard error so they are not lost along with the file.
  ReportWriteFailure(Path, Failure);
  for (const std::string& Line : ErrorLog.Lines())
    std::cerr << "calvora: " << Line << "\n";
}

}  // namespace

// Clears any lines left over, so the log covers only this run.
void TErrorLog::Create() {
  Alive = true;
  Entries.clear();
}

void TErrorLog::Free() {
  Alive = false;
  Entries.clear();
}

void TErrorLog::Add(const std::string& Line) {
  if (Alive) Entries.push_back(Line);
}

// Example: "/usr/games/bin/" has no data folders, loses its slash to become "/usr/games/bin",
// gives the prefix "/usr/games/" and then "/usr/games/share/calvora/" if that exists.
std::string FindDataFolder(const std::string& ExeFolder) {
  for (const char* Part : kDataParts)
    if (Platform::FolderExists(ExeFolder + Part)) return ExeFolder;
  // "<prefix>/bin/" gives "<prefix>/share/calvora/".
  std::string Bin = ExeFolder;
  while (!Bin.empty() && Bin.back() == '/')
    Bin.pop_back();
  const std::string Prefix = FolderOf(Bin);
  // E.g. ExeFolder "bin/" gives "bin", which has no slash and so no prefix.
  if (Prefix.empty()) return ExeFolder;
  const std::string Installed = Prefix + kInstalledDataFolder;
  return Platform::FolderExists(Installed) ? Installed : ExeFolder;
}

void SetDataFolders(const std::string& DataFolder) {
  Register.BrandingFolder = DataFolder + "Branding/";
  Register.LanguagesFolder = DataFolder + "Languages/";
  Register.TexturesFolder = DataFolder + "Textures/";
  Register.PathsFolder = DataFolder + "Paths/";
  Register.SamplesFolder = DataFolder + "Samples/";
}

// A zero height takes the width-based branch, so nothing divides by zero; e.g. 1280 x 1024 (aspect
// 1.25) gives floor(1088) = 1088 by floor(680) = 680.
TWindowSize WindowedSize(std::int32_t DesktopWidth, std::int32_t DesktopHeight) {
  // The products are formed in extended precision, stored as 32-bit floats, then rounded down.
  const long double W = DesktopWidth;
  const long double H = DesktopHeight;
  if (DesktopHeight > 0 && W / H > 1.6L) {
    return {FloorToInt(static_cast<float>(H * 0.85L * 1.6L)),
            FloorToInt(static_cast<float>(H * 0.85L))};
  }
  return {FloorToInt(static_cast<float>(W * 0.85L)),
          FloorToInt(static_cast<float>(W * 0.85L * 0.625L))};
}

void ApplyDisplayMode() {
  const std::int32_t ModeWidth = Register.FullScreen ? Register.DesktopWidth : Register.WindowWidth;
  const std::int32_t ModeHeight =
      Register.FullScreen ? Register.DesktopHeight : Register.WindowHeight;
  // A zero or negative PixelScale counts as 1.
  const float Scale = Register.PixelScale > 0.0f ? Register.PixelScale : 1.0f;
  Register.Width = static_cast<std::int32_t>(std::lround(static_cast<double>(ModeWidth) * Scale));
  Register.Height = static_cast<std::int32_t>(std::lround(static_cast<double>(ModeHeight) * Scale));
  if (Register.Width <= 0 || Register.Height <= 0) {
    Register.Aspect = 1.6f;  // no usable size: keep the design aspect rather than divide by 0
  } else {
    Register.Aspect = static_cast<float>(static_cast<long double>(Register.Width) /
                                         static_cast<long double>(Register.Height));
  }
  // The virtual screen is at least 1280 x 800. E.g. 1920 x 1080 has aspect 1.778, giving a
  // ViewWidth of 1.778 / 1.6 * 1280 = 1422.2 and a ViewHeight of 800; 1280 x 1024 keeps a width of
  // 1280 and gets a height of 1024.
  Register.ViewWidth =
      Register.Aspect <= 1.6f ? 1280.0f : static_cast<float>(Register.Aspect / 1.6L * 1280.0L);
  Register.ViewHeight = Register.ViewWidth / Register.Aspect;
}

bool WindowFitsDisplays(const Platform::TWindowRect& Client,
                        const std::vector<Platform::TWindowRect>& Displays) {
  if (Client.Width < Platform::kMinimumWindowSize.Width ||
      Client.Height < Platform::kMinimumWindowSize.Height)
    return false;
  // 64-bit sums: a damaged file may hold numbers near the limits of 32 bits.
  const auto Right = static_cast<std::int64_t>(Client.X) + Client.Width;
  const auto Bottom = static_cast<std::int64_t>(Client.Y) + Client.Height;
  for (const Platform::TWindowRect& Display : Displays) {
    // The window must lie wholly inside a single display; one that straddles two displays is
    // rejected.
    if (Client.X >= Display.X && Client.Y >= Display.Y &&
        Right <= static_cast<std::int64_t>(Display.X) + Display.Width &&
        Bottom <= static_cast<std::int64_t>(Display.Y) + Display.Height)
      return true;
  }
  return false;
}

void LoadSettings(Platform::TPlatform& Platform) {
  // The C library then reads and writes numbers with "." as the decimal point, whatever the user's
  // locale.
  std::setlocale(LC_NUMERIC, "C");
  Randomize(static_cast<std::uint32_t>(Platform.Counter()));
  // Created before anything that may add lines to the log.
  ErrorLog.Create();
  Platform::TDisplaySize Desktop = Platform.DesktopSize();
  Register.DesktopWidth = Desktop.Width;
  Register.DesktopHeight = Desktop.Height;
  Register.ExeFolder = FolderOf(Platform.ProgramPath());
  // Throws before SettingsLoaded is set, so a later SaveSettings writes no Game.ini and no
  // Error.log, since LogFolder is still unset.
  if (Register.ExeFolder.empty()) throw std::runtime_error("Failed to determine .exe location");
  // The save, settings and log folders must be set before ReadSettings opens Game.ini.
  SetFolders(FindSaveFolder(Platform));
  std::vector<Platform::TWindowRect> Displays = Platform.DisplayBounds();
  // Displays that cannot be told apart count as the desktop alone.
  if (Displays.empty()) Displays.push_back({0, 0, Desktop.Width, Desktop.Height});
  ReadSettings(Displays);
}

void SaveSettingsFile() {
  if (!Register.ExeFolder.empty() && SettingsLoaded) WriteSettingsFile();
}

void SaveSettings() {
  if (!Register.ExeFolder.empty() && SettingsLoaded) WriteSettingsFile();
  // The log is absent when LoadSettings never ran or SaveSettings already freed it; Game.ini is
  // still written above.
  if (!ErrorLog.Exists()) return;
  if (!Register.ExeFolder.empty()) WriteErrorLogFile();
  // After this, any further ErrorLog.Add call is dropped.
  ErrorLog.Free();
}
