// Widgets/StageLayouts.h -- where the tutorial's messages and arrows stand on the mission screen,
// and the names of the controls its stages wait for. The mission's stage tables say what a stage
// points at; these tables, one per tutorial in the same stage order, say where.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Mission.h"

// The diagonal arrows of the tutorial: the side of the pointed-at place on which the arrow
// stands, pointing from there at the place (y grows downward). The value is also the arrow's
// segment in the "Arrows" texture and the form's RecommendedDirection.
enum TArrowDirection : std::int32_t {
  adAboveLeft = 0,
  adAboveRight = 1,
  adBelowRight = 2,
  adBelowLeft = 3,
};

// Where one stage shows on screen, in design units (origin at the screen's centre, y downward).
struct TStageLayout {
  std::int32_t X = 0, Y = 0;                  // the message's centre; the links sit from it
  std::int32_t TargetArrow = adAboveLeft;     // TArrowDirection of the arrow at the target
  bool Arrow = false;                         // the message shows an arrow of its own
  std::int32_t ArrowDirection = adAboveLeft;  // that arrow's TArrowDirection
  float ArrowX = 0.0f, ArrowY = 0.0f;         // where that arrow points
};

// The layouts of Scenario's tutorial, of stage 1 onward in stage order (stage 0 is no tutorial);
// empty for a scenario without one. Instant stages have a default entry, which nothing shows.
std::span<const TStageLayout> TutorialLayouts(std::int32_t Scenario);
// The layout of stage Stage of Scenario's tutorial; a default one (centre, no arrows) for a
// stage the tables do not hold.
TStageLayout TutorialStageLayout(std::int32_t Scenario, std::int32_t Stage);
// The name of the control a target names on the mission screen and the licences dialog:
// "Pane" + row + column, "Action" + slot or command, "License" + id, or "Close"; empty for tkNone
// and any target outside.
std::string StageTargetName(const TStageTarget& Target);
