// Widgets/StageLayouts.cpp -- the screen tables of the tutorials and the names of their targets.
#include "Widgets/StageLayouts.h"

#include <cstddef>

namespace {

// A message centred at (X, Y).
constexpr TStageLayout At(std::int32_t X, std::int32_t Y) {
  // Only X and Y are set; every other field keeps TStageLayout's default, so the stage has no
  // bubble arrow.
  TStageLayout Layout;
  Layout.X = X;
  Layout.Y = Y;
  return Layout;
}

// A stage that shows no message of its own (it waits under the previous one, or only acts).
constexpr TStageLayout Plain() {
  // All fields are at their defaults. Load still uses this X and Y if such a stage places the
  // continue link.
  return {};
}

// The direction the arrow at the target points from.
constexpr TStageLayout PointedFrom(TStageLayout Layout, TArrowDirection Direction) {
  // Sets only the direction Load hands to the form's recommended arrow at the stage's target. The
  // bubble's own arrow is untouched.
  Layout.TargetArrow = Direction;
  return Layout;
}

// The message's own arrow: the side it points from and the point it shows.
constexpr TStageLayout Bubble(TStageLayout Layout, TArrowDirection Direction, float AtX,
                              float AtY) {
  // AtX and AtY become the message's ArrowPoint. That point is in form units from the form's
  // origin, not from the bubble, so it stays put wherever the bubble sits.
  Layout.Arrow = true;
  Layout.ArrowDirection = Direction;
  Layout.ArrowX = AtX;
  Layout.ArrowY = AtY;
  return Layout;
}

// Stages 1 onward of each tutorial, in the order of the mission's stage tables.

constexpr TStageLayout Scenario1Layouts[] = {
    Bubble(At(0, 0), adBelowLeft, 130, -335),
    At(-90, -150),
    At(110, -100),
    At(60, -100),
    Plain(),
    Bubble(PointedFrom(At(110, -50), adAboveRight), adAboveRight, -410, 335),
    At(-40, -150),
    At(60, -100),
    Bubble(At(10, -150), adAboveLeft, 490, 335),
    Plain(),
    Plain(),
    At(10, -100),
    At(110, -100),
    Bubble(At(160, -95), adAboveRight, -140, 335),
    Plain(),
    At(160, 0),
    At(160, 0),
    At(10, -150),
    At(60, -100),
};

// Entry k of each table is stage k + 1. A stage past a table's end gets the default layout through
// TutorialStageLayout's range check.
constexpr TStageLayout Scenario2Layouts[] = {
    Bubble(At(0, 0), adBelowLeft, 130, -325),
    At(10, -150),
    Plain(),
    At(-240, -100),
    Plain(),
    PointedFrom(At(160, 100), adAboveRight),
    Plain(),
    Plain(),
    At(10, 0),
    At(160, 130),
    At(60, 50),
    Plain(),
    At(210, 160),
    Plain(),
    Plain(),
    At(10, -170),
    At(-240, -100),
    At(10, -160),
    At(-40, -160),
    Plain(),
    At(210, 160),
    Plain(),
    At(260, 150),
    Plain(),
    Plain(),
    Plain(),
};

constexpr TStageLayout Scenario3Layouts[] = {
    Bubble(At(0, 0), adBelowLeft, 130, -315),
    At(110, 100),
    PointedFrom(At(10, -150), adBelowRight),
    Bubble(At(-40, -150), adBelowLeft, 560, -230),
    Plain(),
    PointedFrom(At(160, 150), adAboveRight),
    Plain(),
    Plain(),
    Plain(),
    PointedFrom(At(-40, -100), adBelowLeft),
    Plain(),
    Plain(),
    At(60, -100),
    Plain(),
    At(110, 100),
    Plain(),
    Plain(),
    PointedFrom(At(-40, -50), adBelowLeft),
    Plain(),
    PointedFrom(At(-40, -150), adBelowLeft),
    Bubble(At(-210, -120), adBelowLeft, 560, -230),
    At(10, -150),
    Plain(),
    At(60, 0),
    At(210, 160),
    Plain(),
    At(230, 170),
    Plain(),
    Plain(),
    At(-200, -80),
    Bubble(At(10, 50), adBelowRight, -500, -252),
    At(60, 0),
    Plain(),
    Plain(),
    Plain(),
};

constexpr TStageLayout Scenario4Layouts[] = {
    Bubble(At(0, 0), adBelowLeft, 130, -315),
    Bubble(At(110, 50), adBelowRight, -510, -225),
    PointedFrom(At(-140, -50), adBelowRight),
    Plain(),
    At(-190, -60),
    At(-260, -100),
    Plain(),
    Plain(),
    PointedFrom(At(-260, -100), adBelowRight),
    At(110, 70),
    At(-260, -100),
    At(10, -150),
    At(-40, -150),
    Plain(),
    PointedFrom(At(10, 50), adAboveRight),
    Plain(),
    At(60, 50),
    Plain(),
    Plain(),
    Plain(),
    Plain(),
    Plain(),
    PointedFrom(At(210, 150), adAboveRight),
    Plain(),
    Plain(),
    At(60, 0),
    At(-260, -100),
    Plain(),
    Plain(),
    Plain(),
    Plain(),
    Plain(),
    Plain(),
    At(160, 100),
    At(160, 0),
    Plain(),
    Plain(),
    Plain(),
};

// Scenarios 5 and 6 have short tables, so their later stages all take the default layout.
constexpr TStageLayout Scenario5Layouts[] = {
    Bubble(At(0, 0), adBelowRight, -320, -330),
    Bubble(At(160, -50), adBelowRight, -480, -210),
    At(10, 50),
    At(110, -50),
};

constexpr TStageLayout Scenario6Layouts[] = {
    Bubble(At(0, 0), adBelowRight, -320, -320),
    At(100, 50),
};

}  // namespace

// Returns a view of the static table. Any scenario outside 1..6 gets an empty span, so every one
// of its stages reads as the default layout.
std::span<const TStageLayout> TutorialLayouts(std::int32_t Scenario) {
  switch (Scenario) {
    case 1:
      return Scenario1Layouts;
    case 2:
      return Scenario2Layouts;
    case 3:
      return Scenario3Layouts;
    case 4:
      return Scenario4Layouts;
    case 5:
      return Scenario5Layouts;
    case 6:
      return Scenario6Layouts;
    default:
      return {};
  }
}

TStageLayout TutorialStageLayout(std::int32_t Scenario, std::int32_t Stage) {
  const std::span<const TStageLayout> Layouts = TutorialLayouts(Scenario);
  // Stage is checked for < 1 before the cast, so a negative stage cannot wrap to a huge size_t.
  // Example: scenario 5 stage 4 gives Layouts[3], At(110, -50); stage 5 gives the default.
  if (Stage < 1 || static_cast<std::size_t>(Stage) > Layouts.size()) return {};
  return Layouts[static_cast<std::size_t>(Stage) - 1];
}

std::string StageTargetName(const TStageTarget& Target) {
  switch (Target.Kind) {
    case tkPane:
      // An index outside the map gives an empty name, which Load treats as no target and answers
      // with the continue link.
      if (Target.Index < 0 || Target.Index >= MapSize * MapSize) return {};
      // Row then column as one digit each. For example, with a MapSize of 5, index 13 gives row 2,
      // column 3: "Pane23".
      return std::string("Pane") + static_cast<char>('0' + Target.Index / MapSize) +
             static_cast<char>('0' + Target.Index % MapSize);
    case tkCommand:
      // The index is written in decimal, so index 3 names "Action3".
      return "Action" + std::to_string(Target.Index);
    case tkLicense:
      return "License" + std::to_string(Target.Index);
    case tkLicensesClose:
      // This kind needs no index; its name is the fixed "Close".
      return "Close";
    default:
      return {};
  }
}
