// FuzzMissionTexts.h -- asks a mission for every text its panels show, so that a harness that
// feeds a mission or a language file also runs the code that formats them.
#pragma once

#include "Mission.h"

namespace Fuzz {

// Every panel text of Mission: the middle pane selected, then an edge pane, then none, each with
// every action hovered (and none).
inline void AskTexts(TMission& Mission) {
  (void)Mission.GetTimeText();
  (void)Mission.GetGoalsText();
  (void)Mission.GetStatsTexts();
  (void)Mission.GetLicenseText();
  for (const std::int32_t Pane : {12, 7, -1}) {
    Mission.SelectPane(Pane / 5, Pane % 5);
    for (std::int32_t Slot = -1; Slot <= 25; ++Slot) {
      Mission.SetHoverAction(Slot);
      (void)Mission.GetInfoText();
    }
  }
  Mission.SetHoverAction(-1);
}

}  // namespace Fuzz
