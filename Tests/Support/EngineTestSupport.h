// EngineTestSupport.h -- helpers for the tests of the engine and above: a clean per-user
// environment with a fresh settings record, and pixels of textures on the Null device.
#pragma once

#include <cstdint>
#include <string>

#include "NullPlatform.h"
#include "TestSupport.h"

class TTexture;

// The RGBA bytes of pixel (X, Y) of a texture loaded on the Null graphics device (rows of the
// device texture's Width). Throws when the texture has no such pixel.
const std::uint8_t* NullPixel(const TTexture& Texture, int X, int Y);

// A test with an empty home folder, no XDG variables and a settings record as at program start.
class TFreshUserTest : public ::testing::Test {
 protected:
  TScratchFolder Home;
  TEnvironment Environment;

  void SetUp() override;
  void TearDown() override;
  // The save folder the game uses in this home.
  std::string SaveFolder() const;
  // A program folder in this home (ending with "/"), with an English language file beside it.
  std::string GameFolder() const;
  // Lays out GameFolder (the language file, and the build's generated data set linked in) and
  // makes Target's program file live there.
  void InstallGame(Platform::TNullPlatform& Target) const;
};
