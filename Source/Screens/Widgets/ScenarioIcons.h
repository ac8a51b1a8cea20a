// Widgets/ScenarioIcons.h -- the round icon of one campaign scenario on the campaign screen: its
// number on an orange face, a lock while it is closed, a tick once completed, and the star and
// trophy the player won in it. The icons form the radio group "Campaign"; pressing an open one
// makes its scenario the current profile's choice.
#pragma once

#include <cstdint>

#include "EngineGuiButtons.h"
#include "Glyphs.h"
#include "Progress.h"

class TSprite;
class TText;

// The icon of campaign scenario Scenario, named after its number ("1".."24") and captioned with
// it. Show reads the current profile's progress of the scenario: an icon whose scenario is not
// open is greyed (not Enabled), silent and ignores presses. Without a profile list only scenario 1
// is open.
class TGuiControlScenarioIcon : public TGuiControlButton {
 public:
  static constexpr float Side = 60.0f;           // the icon's box
  static constexpr TColor IconColor = 0xFF9922;  // the face of an open icon
  static constexpr int StarGlyph = Glyph::Star;  // segments of "DefaultFont"
  static constexpr int TrophyGlyph = Glyph::Trophy;
  static constexpr int TickMark = 43;  // segments of "ActionIcons": completed
  static constexpr int LockMark = 44;  // not open yet
  static constexpr const char* GroupName = "Campaign";

  // A 60 x 60 icon with its top-left corner at Left, Top, in the group "Campaign", without a
  // click handler. Scenario is kept within 1..24.
  TGuiControlScenarioIcon(int Scenario, std::int32_t Z, float Left, float Top);
  ~TGuiControlScenarioIcon() override;

  const int Scenario;          // 1..24
  TScenarioProgress Progress;  // the profile's entry for Scenario, as read by the last Show

  // Within the box and within the disc of the box's width around its centre.
  bool HitTest(TVector Point) const override;
  // Reads the progress and whether the scenario is open, and takes the face, the number, the rim,
  // the star, the trophy and the mark.
  void Show() override;
  void Hide() override;
  // "Focus" when open.
  void MouseEnter() override;
  // Nothing when not open. Otherwise "Switch" unless already selected, the selection of the
  // group, and the profile's SelectScenario.
  void MouseDown() override;
  void Refresh() override;

  // The parts while shown, else nullptr.
  const TSprite* MainSprite() const { return Main; }
  const TText* NumberText() const { return Number; }
  const TSprite* HighlightSprite() const { return Highlight; }
  const TSprite* StarSprite() const { return Star; }
  const TSprite* TrophySprite() const { return Trophy; }
  const TSprite* MarkSprite() const { return Mark; }

 private:
  TSprite* Main = nullptr;
  TText* Number = nullptr;
  TSprite* Highlight = nullptr;
  TSprite* Star = nullptr;
  TSprite* Trophy = nullptr;
  TSprite* Mark = nullptr;
};

// Each of red, green and blue moved 60 % of the way to 255 (rounded): the selected icon's face.
TColor SelectedIconTint(TColor Color);
