// Widgets/MissionControls.h -- the controls that draw the town: the map picture under the grid, the
// pulsing marker under the selected pane, the 25 panes with their buildings, jobs, damage,
// happiness and upgrade marks, and the invisible control that plays the looping work sounds.
//
// None of them keeps a pointer to the mission: every frame they read the current profile's
// active mission afresh, and with no mission they show nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "EngineGui.h"
#include "Mission.h"
#include "Widgets/Pictures.h"

class TEffect;
class TSource;
class TSprite;
class TText;

// The scenario's map picture, 1280 x 640 under the grid; "Blank" without a mission.
class TGuiControlMap : public TGuiControlPicture {
 public:
  // No name; bounds 0, 80, 1280, 640; no texture until the first update.
  explicit TGuiControlMap(std::int32_t Z);
  ~TGuiControlMap() override;

  // Texture := the mission's MapName, or "Blank" without a mission.
  void Update() override;
};

// The marker under the selected pane: centred on its diamond, breathing between 1.035 and 1.105
// once a second; hidden without a mission or a selection.
class TGuiControlSelector : public TGuiControl {
 public:
  // No name; bounds 0, 0, 252, 126; texture "Selector".
  explicit TGuiControlSelector(std::int32_t Z);
  ~TGuiControlSelector() override;

  void Show() override;
  void Hide() override;
  void Update() override;
  void Refresh() override;

  // The sprite while shown, else nullptr.
  const TSprite* SelectorSprite() const { return Sprite; }

 private:
  TSprite* Sprite = nullptr;
};

// One square of the town: a mirror of the mission's pane (row, column), rewritten every frame.
// Its own state is only the running work effect. A live pane belongs to a playable mission screen:
// only it takes clicks and runs work effects.
class TGuiControlPane : public TGuiControl {
 public:
  static constexpr float Width = 252.0f;
  static constexpr float Height = 152.0f;

  // Name "Pane" + row digit + column digit; the box's centre lies 13 units above the diamond's.
  TGuiControlPane(int PaneRow, int PaneColumn, std::int32_t Z, bool IsLive);
  ~TGuiControlPane() override;

  const int Row;            // 0..4
  const int Column;         // 0..4
  const bool Live;          // on a playable mission screen
  int PictureFrame = 0;     // segment of the pane texture: Variant x 4 + Look
  std::uint8_t Action = 0;  // the running action; 0 = none
  float Progress = 0.0f;    // 0..1 of the running action
  bool Damaged = false;
  float DamagePhase = 0.0f;  // 0..1, drives the damage sign's wobble
  int Happiness = 0;         // shown as a signed number
  std::string Marks;         // upgrade marks, characters of the icon font
  std::string WorkEffect;    // emitter of the running job's effect; "" = none

  // Each stores the value and invalidates only when it changed.
  void SetPictureFrame(int Value);
  void SetAction(std::uint8_t Value);
  void SetProgress(float Value);
  void SetDamaged(bool Value);
  void SetDamagePhase(float Value);
  void SetHappiness(int Value);
  void SetMarks(std::string_view Value);
  // A different name stops the running effect and, when not empty, starts one of that emitter
  // (only while shown). Then the effect emits only while the pane is live and the mission runs.
  void SetWorkEffect(std::string_view Name);

  // The diamond: |px - cx| / 126 + |py - (cy + 13)| / 63 <= 1, the scale not applied.
  bool HitTest(TVector Point) const override;
  void Show() override;
  void Hide() override;
  void Update() override;
  void Refresh() override;
  // Selects (or deselects) the pane; a tutorial that recommends it moves on.
  void Click() override;

  // The parts while shown, else nullptr.
  const TSprite* PictureSprite() const { return Picture; }
  const TSprite* FaceSprite() const { return Face; }
  const TSprite* IconSprite() const { return Icon; }
  const TSprite* RingSprite() const { return Ring; }
  const TSprite* OverlaySprite() const { return Overlay; }
  const TSprite* DamageSprite() const { return DamageSign; }
  const TText* HappinessText() const { return HappinessLine; }
  const TText* MarksText() const { return MarksLine; }
  // The running work effect, or nullptr.
  const TEffect* WorkEffectRunning() const { return Effect; }

 private:
  TSprite* Picture = nullptr;
  TSprite* Face = nullptr;
  TSprite* Icon = nullptr;
  TSprite* Ring = nullptr;
  TSprite* Overlay = nullptr;
  TSprite* DamageSign = nullptr;
  TText* HappinessLine = nullptr;
  TText* MarksLine = nullptr;
  TEffect* Effect = nullptr;
  std::string Number;  // the happiness text, kept to reuse its memory

  // Switches the running effect on exactly while the pane is live and the mission runs, and keeps
  // it on the pane.
  void UpdateEffect();
};

// Adds the 25 panes to Form, diagonal by diagonal from the top of the screen (row 4, column 0) to
// the bottom (row 0, column 4), each diagonal from its lowest row up, at their grid depths, so that
// nearer panes come later at equal depth. Live panes take clicks and run work effects; the
// preview and sandbox set-up screens show the town with panes that are not live.
void AddPaneGrid(TGuiForm& Form, bool Live);

// Adds what every screen of the town stands on, back to front: the map, the selector (only on
// the live mission screen), the town's frame picture and the 25 panes (AddPaneGrid).
void AddMissionBackdrop(TGuiForm& Form, bool Live);

// The looping work sounds: one loop per kind, fading in over one second while some pane works at
// that kind and the mission runs, and out over one second otherwise.
class TGuiControlPaneSounds : public TGuiControl {
 public:
  // The loops of the work-sound kinds 1..5; [0] is unused.
  static constexpr std::array<std::string_view, WorkSoundCount> SoundNames{
      "", "Constructing", "Demolishing", "ClearingDebris", "ClearingForest", "ClearingStones"};

  // No name; bounds 0, 0, 1, 1.
  TGuiControlPaneSounds();
  ~TGuiControlPaneSounds() override;

  std::array<std::int32_t, WorkSoundCount> Counts{};  // panes working at each kind
  std::array<int, WorkSoundCount> Volumes{};          // thousandths, 0..1000

  // Takes the five loops, silent.
  void Show() override;
  // Gives the loops back.
  void Hide() override;
  void Update() override;

  // The loop of a kind 1..5 while shown (nullptr when none could be had), else nullptr.
  const TSource* Loop(int Kind) const;

 private:
  std::array<TSource*, WorkSoundCount> Sources{};
};
