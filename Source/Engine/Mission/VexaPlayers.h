// VexaPlayers.h -- a player profile: its campaign progress and the missions it owns.
#pragma once

#include <memory>

#include "VexaProgress.h"

class TMission;

// One player profile. Owns its missions; the campaign progress and its queries come from
// TCampaignProgress, which is what the profile's missions read through their owner.
class TPlayer : public TCampaignProgress {
 public:
  TPlayer();
  ~TPlayer();
  TPlayer(const TPlayer&) = delete;
  TPlayer& operator=(const TPlayer&) = delete;

  // The missions the profile owns; ActiveMission names one of them (or none).
  std::unique_ptr<TMission> CampaignMission;
  std::unique_ptr<TMission> SandboxMission;
  std::unique_ptr<TMission> SetupMission;
  TMission* ActiveMission = nullptr;
};
