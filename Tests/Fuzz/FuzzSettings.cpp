// FuzzSettings.cpp -- a Game.ini through the settings loader at start-up, then the settings
// written back at quit: what was set must read back, and the file must stay readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "Ini.h"
#include "NullPlatform.h"
#include "Platform.h"
#include "Register.h"

namespace {

// The Null platform with its home and program in the scratch folder; settings loaded once so
// that the save folder exists and is known.
Platform::TNullPlatform& Machine() {
  static Platform::TNullPlatform* Made = [] {
    const std::string& Scratch = Fuzz::ScratchFolder();
    ::setenv("HOME", Scratch.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (Scratch + "share").c_str(), 1);
    auto* Platform = new Platform::TNullPlatform();
    Platform->ProgramFile = Scratch + "calvora";
    LoadSettings(*Platform);
    SaveSettings();
    return Platform;
  }();
  return *Made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  Platform::TNullPlatform& Platform = Machine();
  const std::string Path = Register.SettingsFolder + "Game.ini";
  const std::string Text = Fuzz::Bytes(Data, Size);
  if (!Platform::WriteFileAtomic(Path, Text).empty()) __builtin_trap();
  LoadSettings(Platform);
  if (Register.SfxVolume < 0 || Register.SfxVolume > 10 || Register.MusicVolume < 0 ||
      Register.MusicVolume > 10)
    __builtin_trap();
  // The player changes everything the file keeps, and quits.
  Register.FullScreen = !Register.FullScreen;
  Register.SfxVolume = 10 - Register.SfxVolume;
  Register.MusicVolume = 10 - Register.MusicVolume;
  SaveSettings();
  const std::optional<std::string> Written = Platform::ReadFile(Path);
  if (!Written) __builtin_trap();
  const TIniFile Ini(*Written);
  if (Ini.ReadBool("RENDERER", "FullScreen", !Register.FullScreen) != Register.FullScreen ||
      Ini.ReadInteger("AUDIO", "SfxVolume", -1) != Register.SfxVolume ||
      Ini.ReadInteger("AUDIO", "MusicVolume", -1) != Register.MusicVolume)
    __builtin_trap();
  return 0;
}
