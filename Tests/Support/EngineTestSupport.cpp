// EngineTestSupport.cpp -- helpers for the tests of the engine and above.
#include "EngineTestSupport.h"

#include <filesystem>
#include <stdexcept>

#include "EngineTextures.h"
#include "Register.h"

void TFreshUserTest::SetUp() {
  Environment.Set("HOME", Home.Path());
  for (const char* Name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
    Environment.Set(Name, std::nullopt);
  Register = TRegister{};
  SettingsLoaded = false;
  ErrorLog.Free();
}

void TFreshUserTest::TearDown() {
  Register = TRegister{};
  SettingsLoaded = false;
  ErrorLog.Free();
}

std::string TFreshUserTest::SaveFolder() const {
  return Home.Path() + "/.local/share/Hollow Fern/Calvora/";
}

std::string TFreshUserTest::GameFolder() const {
  return Home.Path() + "/game/";
}

void TFreshUserTest::InstallGame(Platform::TNullPlatform& Target) const {
  WriteTextFile(GameFolder() + "Languages/English/Language.txt", "[sidGameTitle]\nCalvora\n");
  // The generated data set, as the build lays it out beside the real program: the game reads
  // textures and particle paths at start-up (missing ones would fill the error log).
  for (const char* Folder : {"Branding", "Textures", "Paths", "Samples"}) {
    const std::filesystem::path Link = GameFolder() + Folder;
    if (!std::filesystem::exists(std::filesystem::symlink_status(Link)))
      std::filesystem::create_directory_symlink(std::string(CALVORA_DATA_FOLDER "/") + Folder,
                                                Link);
  }
  Target.ProgramFile = GameFolder() + "calvora";
}

const std::uint8_t* NullPixel(const TTexture& Texture, int X, int Y) {
  const auto* Made = dynamic_cast<const Platform::TNullTexture*>(Texture.DeviceTexture.get());
  if (!Made) throw std::runtime_error("no texture of the Null device");
  if (X < 0 || Y < 0 || X >= Texture.Width || Y >= Texture.Height)
    throw std::out_of_range("no pixel " + std::to_string(X) + "," + std::to_string(Y));
  const std::size_t Index = (static_cast<std::size_t>(Y) * static_cast<std::size_t>(Texture.Width) +
                             static_cast<std::size_t>(X)) *
                            4;
  return &Made->Rgba.at(Index);
}
