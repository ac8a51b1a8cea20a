// Widgets/Icons.h -- the round 60 x 60 icons through which the player gives orders during a
// mission: the 25 slots of the mission screen's action bar and the licence icons of the licences
// dialog. Both read the current profile's active mission afresh every frame and keep no pointer
// to it; without a mission they are hidden and do nothing.
#pragma once

#include <cstdint>

#include "EngineGuiButtons.h"
#include "Mission.h"

class TSprite;
class TText;

// The action bar's slots: one per action slot and town command of the mission.
inline constexpr int ActionBarSlotCount = CommandCount;

// -- Action icon ----------------------------------------------------------------------------------

// One slot of the action bar, numbered as the mission numbers what the player can use (an action
// slot or a TTownCommand): 0..14 the selected pane's actions, 15 the income gauge, 16..18 the
// orders of wood, stone and workers, 19 the licences dialog, 20..24 pause, restart, help, options
// and exit. A greyed icon (not Enabled) is silent and does nothing; slots 15..18 draw a gauge
// ring, and slots 16..18 the number of pending orders.
class TGuiControlActionIcon : public TGuiControlButton {
 public:
  static constexpr int GreyedIcons = 72;    // a greyed copy of every icon, this far on
  static constexpr int GaugeSegments = 63;  // the last segment of "Progress": an empty ring
  static constexpr TColor WhiteTint = 0xFFFFFF;

  // Named "Action" + Slot, placed at the slot's place of the action bar. Slot outside 0..24 is
  // kept within it.
  TGuiControlActionIcon(int Slot, std::int32_t Z);
  ~TGuiControlActionIcon() override;

  const int Slot;      // 0..24
  int Icon = 0;        // segment of "ActionIcons"
  int Count = -1;      // pending orders less one; -1 = no gauge
  float Progress = 0;  // of the gauge, 0..1

  // Store and invalidate, when changed.
  void SetIcon(int Value);
  void SetCount(int Value);
  void SetProgress(float Value);

  // A disc of radius Size.X x GetScale / 2 within the box.
  bool HitTest(TVector Point) const override;
  void Show() override;
  void Hide() override;
  // Tells the mission which icon is under the pointer; "Focus" when enabled.
  void MouseEnter() override;
  void MouseLeave() override;
  // Reads the mission: visibility, enabled, colour, icon and gauge of the slot.
  void Update() override;
  void Refresh() override;
  // "Click" and the slot's order, when enabled and the mission still allows it.
  void Click() override;

  // The parts while shown, else nullptr.
  const TSprite* FaceSprite() const { return Face; }
  const TSprite* IconSprite() const { return IconPart; }
  const TSprite* GaugeSprite() const { return Gauge; }
  const TText* CountText() const { return CountPart; }
  const TSprite* OverlaySprite() const { return Overlay; }

  // The top-left corner of a slot's icon on the mission screen; (0, 0) outside 0..24.
  static TVector SlotPlace(int Slot);

 private:
  TSprite* Face = nullptr;
  TSprite* IconPart = nullptr;
  TSprite* Gauge = nullptr;
  TText* CountPart = nullptr;
  TSprite* Overlay = nullptr;

  // The dialog actions of the restart and exit questions.
  void RestartMission();
  void ExitToMenu();
};

// -- Licence icon ---------------------------------------------------------------------------------

// One licence (a building blueprint) of the licences dialog, bought with a click while it is on
// sale and affordable. Its state is the mission's LicenseState (TLicenseState); a badge marks
// owned (43) and locked (44) licences.
class TGuiControlLicenseIcon : public TGuiControlButton {
 public:
  static constexpr int IconBase = 44;         // + licence: its icon in "ActionIcons"
  static constexpr int GreyedIconBase = 116;  // + licence: its greyed icon
  static constexpr int OwnedBadge = 43;
  static constexpr int LockedBadge = 44;

  // Named "License" + Licence, 60 x 60 at Left, Top; blue for blueprints (1..12), green above.
  TGuiControlLicenseIcon(int Licence, std::int32_t Z, float Left, float Top);
  ~TGuiControlLicenseIcon() override;

  const int License;  // the licence id
  int State = 1;      // TLicenseState, as the mission said last frame

  // Store and invalidate, when changed.
  void SetState(int Value);

  bool HitTest(TVector Point) const override;
  void Show() override;
  void Hide() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Update() override;
  void Refresh() override;
  // "Click", "Message" and buys the licence, when it is on sale and affordable.
  void Click() override;

  // The parts while shown, else nullptr.
  const TSprite* FaceSprite() const { return Face; }
  const TSprite* IconSprite() const { return IconPart; }
  const TSprite* OverlaySprite() const { return Overlay; }
  const TSprite* BadgeSprite() const { return Badge; }

 private:
  TSprite* Face = nullptr;
  TSprite* IconPart = nullptr;
  TSprite* Overlay = nullptr;
  TSprite* Badge = nullptr;
};
