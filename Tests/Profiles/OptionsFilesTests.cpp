// OptionsFilesTests.cpp -- a profiles file and a settings file read at start-up and written again
// at the end keep their bytes, whatever odd options the profiles hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "EngineTestSupport.h"
#include "NullPlatform.h"
#include "Players.h"
#include "Register.h"
#include "TestSupport.h"

namespace {

const std::string kFixtures = std::string(CALVORA_FIXTURES) + "/";

// A fresh user whose save folder holds Game.ini from Fixtures/Settings.
class OptionsFilesTest : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Host;

  void SetUp() override {
    TFreshUserTest::SetUp();
    std::filesystem::create_directories(GameFolder());
    Host.ProgramFile = GameFolder() + "calvora";
    std::filesystem::create_directories(SaveFolder() + "Saves");
    WriteTextFile(SaveFolder() + "Game.ini", Fixture("Settings/Game.ini"));
  }

  static std::string Fixture(const std::string& Name) {
    return ReadTextFile(kFixtures + Name).value_or("<missing fixture " + Name + ">");
  }
  std::string Saved(const std::string& Name) const {
    return ReadTextFile(SaveFolder() + Name).value_or("<missing " + Name + ">");
  }
};

TEST_F(OptionsFilesTest, ProfilesWithOddOptionsReadAndWrittenAgainKeepTheirBytes) {
  // Volumes out of range and deadlines off (deadline_off), missions in both slots (missions).
  for (const char* Name : {"deadline_off.sav", "missions.sav", "names.sav"}) {
    SCOPED_TRACE(Name);
    const std::string Profiles = Fixture(std::string("Players/") + Name);
    WriteTextFile(SaveFolder() + "Saves/Players.sav", Profiles);
    LoadSettings(Host);
    {
      TPlayers List(Register.SavesFolder + "Players.sav", "fallback");
      EXPECT_EQ(OptionsInEffect(), List.Current().Options.Clamped());
    }
    SaveSettings();
    EXPECT_EQ(Saved("Saves/Players.sav"), Profiles);
  }
}

// Game.ini holds the display mode and volumes of the current profile of missions.sav (Bo), so
// the options in effect at the end are the ones it was read with.
TEST_F(OptionsFilesTest, ProfilesSwitchedThereAndBackKeepBothFilesByteForByte) {
  const std::string Profiles = Fixture("Players/missions.sav");
  WriteTextFile(SaveFolder() + "Saves/Players.sav", Profiles);
  LoadSettings(Host);
  {
    TPlayers List(Register.SavesFolder + "Players.sav", "fallback");
    ASSERT_EQ(List.CurrentIndex(), 1);
    List.Select(0);  // Ada: full screen, other volumes and difficulty
    EXPECT_EQ(OptionsInEffect(), (TOptions{dfEasy, true, true, 7, 3}));
    List.Select(1);
    EXPECT_EQ(OptionsInEffect(), (TOptions{dfHard, true, false, 10, 0}));
  }
  SaveSettings();
  EXPECT_EQ(Saved("Saves/Players.sav"), Profiles);
  EXPECT_EQ(Saved("Game.ini"), Fixture("Settings/Game.ini"));
}

}  // namespace
