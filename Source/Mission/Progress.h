// Progress.h -- a profile's record of the campaign: for each of the 24 scenarios whether it
// was completed and whether its star and trophy were won, with the queries the screens and the
// mission ask of it. The mission reads it through its owner; the profile (TPlayer) is one.
#pragma once

#include <array>
#include <cstdint>

#include "MissionScenarios.h"

// Progress of one campaign scenario; each flag 0 or 1, stored in this order.
struct TScenarioProgress {
  std::uint8_t Completed = 0;
  std::uint8_t Star = 0;
  std::uint8_t Trophy = 0;
};

// The progress of all campaign scenarios, all zero at first. Sandbox maps have no entry.
class TCampaignProgress {
 public:
  // The entry of scenario N (1..24); an all-zero entry for any other N.
  TScenarioProgress GetProgress(int N) const;
  // Replaces the entry of scenario N (1..24); other N are ignored.
  void SetProgress(int N, const TScenarioProgress& Progress);
  // Scenario 1, a completed scenario, or the one after a completed scenario.
  bool IsScenarioOpen(int N) const;
  // The highest completed scenario, 0 when none.
  int HighestCompleted() const;
  // How many scenarios have their star, respectively their trophy.
  int CountStars() const;
  int CountTrophies() const;

 private:
  std::array<TScenarioProgress, CampaignScenarioCount> Progress{};
};
