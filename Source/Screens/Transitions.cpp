// Transitions.cpp -- the fades "Image" and "Splash" between screens.
#include "Transitions.h"

#include <cmath>
#include <utility>

#include "EngineInput.h"
#include "EngineRenderer.h"
#include "Register.h"

namespace {

constexpr int kClear = 0;
constexpr int kOpaque = 255;

}  // namespace

// ---- The fade -----------------------------------------------------------------------------------

TGuiTransitionFade::TGuiTransitionFade(std::string TransitionName, float Seconds)
    : TGuiTransition(std::move(TransitionName)), Duration(Seconds) {}

// Remove is called only while a renderer exists, the same check Finish makes before handing the
// overlay back.
TGuiTransitionFade::~TGuiTransitionFade() {
  // A transition freed while it runs still gives its overlay back.
  if (Sprite && Renderer) Sprite->Remove();
}

void TGuiTransitionFade::Start() {
  // Begun again while running (the GUI finishes it first, but stay safe): one overlay only.
  Finish();
  // Finish runs first, so a second Start hands back the earlier overlay before it takes a new one.
  // Without a renderer no sprite is taken, and SetOpacity and FitOverlay then do nothing because
  // both check Sprite.
  if (!Renderer) return;
  Sprite = Renderer->AddSprite(Layer);
  Sprite->SetTexture("Blank");
  Sprite->SetPosition({0.0f, 0.0f});
  FitOverlay();
  SetOpacity(kClear);
}

void TGuiTransitionFade::Finish() {
  if (!Sprite) return;
  if (Renderer) Sprite->Remove();
  Sprite = nullptr;
}

void TGuiTransitionFade::SetOpacity(int Alpha) {
  // The alpha byte sits above the colour bits of kWhite; Alpha 128, for example, puts 0x80 in the
  // top byte.
  if (Sprite) Sprite->SetColor(static_cast<TColor>(Alpha) << 24 | kWhite);
}

void TGuiTransitionFade::FitOverlay() {
  if (Sprite) Sprite->SetSize(OverlaySize());
}

bool TGuiTransitionFade::Fade(bool Rising) {
  // Elapsed keeps growing past Duration, so from then on every call pins the end opacity and
  // returns true. With the Splash 0.75 s after 0.25 s, rising gives round(255 x 1/3) = 85 and
  // falling gives 170.
  Elapsed += Input ? Input->FrameTime() : 0.0f;
  if (Elapsed >= Duration) {
    SetOpacity(Rising ? kOpaque : kClear);
    return true;
  }
  const float Covered = Rising ? Elapsed / Duration : 1.0f - Elapsed / Duration;
  SetOpacity(static_cast<int>(std::lround(kOpaque * Covered)));
  return false;
}

bool TGuiTransitionFade::CoverBegin() {
  SetOpacity(kClear);
  Elapsed = 0.0f;
  return true;
}

bool TGuiTransitionFade::Covering() {
  return Fade(true);
}

bool TGuiTransitionFade::CoverEnd() {
  return true;
}

bool TGuiTransitionFade::UncoverBegin() {
  SetOpacity(kOpaque);
  Elapsed = 0.0f;
  return true;
}

bool TGuiTransitionFade::Uncovering() {
  return Fade(false);
}

bool TGuiTransitionFade::UncoverEnd() {
  return true;
}

// ---- "Image" ------------------------------------------------------------------------------------

TGuiTransitionImage::TGuiTransitionImage() : TGuiTransitionFade("Image", FadeTime) {}

// ---- "Splash" -----------------------------------------------------------------------------------

TGuiTransitionSplash::TGuiTransitionSplash() : TGuiTransitionFade("Splash", FadeTime) {}

TVector TGuiTransitionSplash::OverlaySize() const {
  return {Register.ViewWidth, Register.ViewHeight};
}

void TGuiTransitionSplash::Start() {
  TGuiTransitionFade::Start();
  // The first screen of a run comes out of the black the window opened with.
  FromNothing = !Owner() || !Owner()->Form();
  if (FromNothing) SetOpacity(kOpaque);
}

bool TGuiTransitionSplash::CoverBegin() {
  // Refitting at every step lets the overlay follow a view size that changes while the transition
  // runs.
  FitOverlay();
  return FromNothing || TGuiTransitionFade::CoverBegin();
}

bool TGuiTransitionSplash::Covering() {
  FitOverlay();
  return FromNothing || TGuiTransitionFade::Covering();
}

bool TGuiTransitionSplash::CoverEnd() {
  FitOverlay();
  return TGuiTransitionFade::CoverEnd();
}

bool TGuiTransitionSplash::UncoverBegin() {
  FitOverlay();
  return TGuiTransitionFade::UncoverBegin();
}

bool TGuiTransitionSplash::Uncovering() {
  FitOverlay();
  return TGuiTransitionFade::Uncovering();
}

bool TGuiTransitionSplash::UncoverEnd() {
  FitOverlay();
  return TGuiTransitionFade::UncoverEnd();
}
