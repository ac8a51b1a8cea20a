// GameContentTests.cpp -- the game's content (calvora_content) on its own: the start-up textures
// and their order, the screens' textures they come from, and the splash pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTextures.h"

namespace {

TEST(StartupTextures, LoadsTheFirstScreensPicturesInOrder) {
  const std::vector<std::string> Expected = {
      "Blank",    "DefaultFont", "ActionIcons", "FormMenu",  "FormPanel", "FormMission", "Dialog72",
      "Dialog68", "Dialog66",    "Buttons",     "Particles", "Progress",  "Selector",    "Talk"};
  // Compares the whole vector, so the names and their order must both match; an extra or a missing
  // name fails too.
  EXPECT_EQ(StartupTextureNames(), Expected);
}

TEST(StartupTextures, AreScreenTexturesEachOnce) {
  const std::vector<TTextureNeed> Screens = ScreenTextures();
  const std::vector<std::string>& Startup = StartupTextureNames();
  for (const std::string& Name : Startup) {
    // Each start-up name must occur exactly once in the list and must also name some screen
    // texture; streaming Name labels the name that failed.
    EXPECT_EQ(std::count(Startup.begin(), Startup.end(), Name), 1) << Name;
    EXPECT_TRUE(std::any_of(Screens.begin(), Screens.end(), [&](const TTextureNeed& Need) {
      return Need.Name == Name;
    })) << Name;
  }
}

TEST(ScreenTextures, EndWithTheMapsAndTheTownViews) {
  const std::vector<TTextureNeed> Needs = ScreenTextures();
  constexpr int ViewCount = 13;
  // Guards the subtraction below: with fewer needs than maps plus views, the size_t difference
  // would wrap around.
  ASSERT_GE(Needs.size(), static_cast<std::size_t>(MapPictureCount + ViewCount));
  // The maps and then the views are the last entries: with 40 needs and 5 map pictures, FirstMap
  // is 40 - 5 - 13 = 22, so Map1..Map5 sit at 22..26 and View1..View13 at 27..39.
  const std::size_t FirstMap = Needs.size() - MapPictureCount - ViewCount;
  for (int Map = 1; Map <= MapPictureCount; ++Map)
    EXPECT_EQ(Needs[FirstMap + static_cast<std::size_t>(Map - 1)].Name,
              "Map" + std::to_string(Map));
  for (int View = 1; View <= ViewCount; ++View)
    EXPECT_EQ(Needs[FirstMap + MapPictureCount + static_cast<std::size_t>(View - 1)].Name,
              "View" + std::to_string(View));
}

TEST(SplashPictures, AreTheSplashScreensFourCandidatesInOrder) {
  // Copied into std::vector<std::string> so that it compares against a vector of strings whatever
  // element type SplashPictureNames yields.
  const std::vector<std::string> Names(SplashPictureNames().begin(), SplashPictureNames().end());
  EXPECT_EQ(Names, (std::vector<std::string>{"Splash1", "Splash2", "Splash3", "Splash4"}));
}

}  // namespace
