// Widgets/StageBubbles.h -- the tutorial's messages on the mission screen: an invisible driver that
// follows the current mission's tutorial stage, fading a speech bubble and its continue and skip
// links in and out and pointing the form's recommendation at what the stage waits for; the
// bubble itself; and the two links with their click handler.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "EngineGui.h"
#include "Widgets/Buttons.h"
#include "Widgets/StageLayouts.h"

class TSprite;
class TText;

// The names the driver finds its partners by, in its own form; any of them may be missing.
inline constexpr const char* StageDriverName = "Stage";
inline constexpr const char* StageMessageName = "StageMessage";
inline constexpr const char* StageContinueName = "StageContinue";
inline constexpr const char* StageSkipAllName = "StageSkipAll";

// What the driver is doing.
enum TStageState : std::int32_t {
  ssIdle = 0,       // nothing shown, no restriction
  ssLoad = 1,       // takes the current stage (passes on to ssFadingIn at once)
  ssFadingIn = 2,   // the bubble and links go from transparent to opaque
  ssShown = 3,      // shown; waits for the stage to change
  ssFadingOut = 4,  // the old message goes; every pane and action slot is blocked meanwhile
  ssUnknown = -1,   // after Show, before the first SetState
};

// Follows the current profile's active mission (read afresh every frame, never kept): when its
// tutorial stage changes, the shown message fades out, then the new one is loaded and fades in.
// While a stage waits for a control, that control (or, for a stage without one, the continue
// link) is the form's Recommended control, so the panes and action slots ignore every other
// click; during a fade-out the driver itself is recommended, which blocks them all. Without a
// mission nothing is shown and nothing is restricted. Full-screen, not interactive, draws nothing.
class TGuiControlStage : public TGuiControl {
 public:
  static constexpr float FadeTime = 0.4f;  // seconds of each fade
  // Where the links sit from the message's centre.
  static constexpr TVector ContinueOffset{220.0f, 100.0f};
  static constexpr TVector SkipOffset{-140.0f, 100.0f};
  // The recommended arrow's direction at the continue link.
  static constexpr int ContinueDirection = adBelowRight;
  // Where a stage shows, by scenario and stage number.
  using TLayoutSource = TStageLayout (*)(std::int32_t Scenario, std::int32_t Stage);

  TGuiControlStage();
  ~TGuiControlStage() override;

  // Starts afresh: stage seen -1, everything hidden, no restriction.
  void Show() override;
  // One frame: follows the mission's stage and runs the fades.
  void Update() override;

  // Goes to NewState and does its entry work; nothing when the state does not change.
  void SetState(std::int32_t NewState);
  // Stores the mission's current stage index; a change while something shows starts a fade-out.
  void SetStageSeen(std::int32_t Index);

  // Where the driver finds each stage's place: the tutorial tables, unless a test hands its own.
  TLayoutSource LayoutOf = TutorialStageLayout;

  std::int32_t State() const { return CurrentState; }
  std::int32_t StageSeen() const { return SeenStage; }
  float FadeLeft() const { return FadeTimer; }

 private:
  std::int32_t SeenStage = -1;
  std::int32_t CurrentState = ssUnknown;
  float FadeTimer = 0.0f;

  // The bubble and the two links' opacity.
  void SetPartnersAlpha(float Value);
  // Loads the mission's current stage into the partners and the form's recommendation.
  void Load();
};

// The speech bubble: the "Talk" picture, a face from "Faces", the message (the caption) in the
// default font, and an optional arrow of its own from "Arrows" that bobs towards the point it
// shows. The driver writes the arrow fields and then makes the bubble visible.
class TGuiControlStageMessage : public TGuiControl {
 public:
  static constexpr float Width = 700.0f;
  static constexpr float Height = 240.0f;
  static constexpr TVector FaceSize{120.0f, 160.0f};
  static constexpr int FaceSegment = 1;
  static constexpr TVector FaceOffset{-240.0f, 0.0f};  // from the bubble's centre
  static constexpr TVector TextBox{480.0f, 160.0f};
  static constexpr TVector TextOffset{50.0f, 0.0f};  // from the bubble's centre
  static constexpr float TextZoom = 0.75f;
  static constexpr float ArrowSide = 64.0f;
  static constexpr float FarDistance = 40.0f;   // from the point, along each axis
  static constexpr float NearDistance = 30.0f;  // likewise, at the top of the bob

  explicit TGuiControlStageMessage(std::int32_t Z);
  ~TGuiControlStageMessage() override;

  bool ArrowShown = false;            // the bubble shows its arrow
  std::int32_t ArrowDirection = 0;    // TArrowDirection
  TVector ArrowPoint{0.0f, 0.0f};     // where the arrow points, relative to the form's origin
  TVector ArrowPosition{0.0f, 0.0f};  // where the arrow is now (computed)

  void Show() override;
  void Hide() override;
  // Bobs the arrow while visible and showing it.
  void Update() override;
  void Refresh() override;

  // The parts while shown, else nullptr.
  const TSprite* BubbleSprite() const { return Bubble; }
  const TSprite* FaceSprite() const { return Face; }
  const TText* MessageText() const { return Text; }
  const TSprite* ArrowSprite() const { return Arrow; }

 private:
  TSprite* Bubble = nullptr;
  TSprite* Face = nullptr;
  TText* Text = nullptr;
  TSprite* Arrow = nullptr;
};

// The click handler of the two links: on a press, "StageContinue" advances the active mission's
// stage while it is its form's Recommended control (not during a fade-out, nor while a stage
// waits for another control); "StageSkipAll" skips the rest of the tutorial. Without a mission
// nothing happens.
void StageLinkClicked(TGuiControl& Sender, TClickKind Kind);

// The continue link: "StageContinue", centred, 150 x 25 (placed by the driver), with the
// handler above.
std::unique_ptr<TGuiControlButtonLink> NewStageContinueLink(std::int32_t Z);
// The skip link: "StageSkipAll", small and left-aligned, 320 x 20 (placed by the driver), with
// the handler above.
std::unique_ptr<TGuiControlButtonLink> NewStageSkipLink(std::int32_t Z);
