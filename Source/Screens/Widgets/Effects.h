// Widgets/Effects.h -- the game's particle effects: the six emitter presets defined at start-up,
// the control that shows a running effect inside a form, and the cursor that sends a click wave
// out from the pointer at every click.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "EngineGui.h"

class TEffect;

// The depth of the click waves: ten below the largest depth, above every form, transition and
// dialog.
constexpr std::int32_t ClickWaveDepth = 2147483647 - 10;

// Defines the emitters "ClickWave", "DustyJob", "Demolish" (from "DustyJob"), "Upgrade", "Final"
// and "Logo" in the particle system, in that order. Their pictures are segments of the texture
// "Particles" (found or loaded through the renderer), their paths "Final" and "Logo". Called once
// at start-up, after the particle system and the renderer exist and before any screen.
void DefinePresets();

// A running particle effect placed like a control: its Texture names the emitter. The effect
// exists exactly while the control is shown, at the control's layer, and follows the control's
// screen position, scale and opacity (so a fading dialog fades its particles too).
class TGuiControlEffect : public TGuiControl {
 public:
  TGuiControlEffect(std::string ControlName, std::int32_t Z, float Left, float Top, float Width,
                    float Height, std::string_view EmitterName);
  // A control freed while shown takes its effect with it.
  ~TGuiControlEffect() override;

  // The running effect, or nullptr while hidden.
  TEffect* Effect = nullptr;

  // The base Show, then starts the emitter's effect at GetLayer() and switches it on (an emitter
  // with a warm-up starts populated).
  void Show() override;
  // Removes the effect and every particle of it at once, then the base Hide.
  void Hide() override;
  // Copies the screen position, scale and opacity into the effect.
  void Refresh() override;
};

// The game's cursor: draws nothing of its own (the pointer is the system's) and spawns one
// "ClickWave" effect at the pointer in the frame the mouse button goes down.
class TGuiCursorStandard : public TGuiCursor {
 public:
  explicit TGuiCursorStandard(std::string CursorName);
  // Click waves still running outlive the cursor, but no longer name it as their owner.
  ~TGuiCursorStandard() override;

  void Show() override;
  void Hide() override;
  // In the frame the button went down: a click wave owned by the cursor at ClickWaveDepth, at
  // Position, scale 1 and opacity 1.
  void Draw() override;
};
