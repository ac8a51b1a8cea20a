// Transitions.h -- the two ways the game changes screens: "Image", a quick fade through
// the plain picture "Blank" between the front-end screens and the mission screen, and "Splash",
// a slower fade over the whole view for the splash pictures and the first screen of a run.
#pragma once

#include <string>

#include "EngineGui.h"

class TSprite;

// A transition that fades an overlay showing the texture "Blank" in over Duration seconds, lets
// the GUI swap the forms under the full cover and fades it out again over Duration. The overlay
// is a sprite of the renderer's pool at the transition's layer (above every form, below the
// dialogs), taken in Start and given back in Finish; its opacity is the top byte of the sprite's
// colour, the other three bytes stay white so the picture shows as drawn.
class TGuiTransitionFade : public TGuiTransition {
 public:
  ~TGuiTransitionFade() override;

  const float Duration;  // seconds of covering, and of uncovering
  float Elapsed = 0.0f;  // seconds into the current fade

  // Takes the overlay at the transition's layer, centred and sized by OverlaySize, fully clear
  // (a transition started in a form's Update is drawn once before its first step).
  void Start() override;
  // Gives the overlay back.
  void Finish() override;
  // Opacity 0, Elapsed 0; done at once.
  bool CoverBegin() override;
  // Elapsed grows by the frame time; the opacity rises as 255 x Elapsed / Duration (rounded) and
  // the step is done when it has reached 255 at Duration.
  bool Covering() override;
  // Done at once: the GUI swaps the forms now.
  bool CoverEnd() override;
  // Opacity 255, Elapsed 0; done at once.
  bool UncoverBegin() override;
  // As Covering, the opacity falling to 0.
  bool Uncovering() override;
  // Done at once.
  bool UncoverEnd() override;

  // The overlay while the transition runs, else nullptr.
  const TSprite* Overlay() const { return Sprite; }

 protected:
  TGuiTransitionFade(std::string TransitionName, float Seconds);

  // The overlay's width and height in the design space.
  virtual TVector OverlaySize() const = 0;
  // The overlay's opacity, 0..255.
  void SetOpacity(int Alpha);
  // Resizes the overlay to OverlaySize (the sprite skips an unchanged size).
  void FitOverlay();

 private:
  TSprite* Sprite = nullptr;

  // Elapsed grows by the frame time; true at the end of the fade. Rising: the opacity grows.
  bool Fade(bool Rising);
};

// The transition registered as "Image": 0.3 s each way, over an overlay of 1300 x 820, a little
// larger than the layout.
class TGuiTransitionImage : public TGuiTransitionFade {
 public:
  static constexpr float FadeTime = 0.3f;
  static constexpr float Width = 1300.0f;
  static constexpr float Height = 820.0f;

  TGuiTransitionImage();

 protected:
  TVector OverlaySize() const override { return {Width, Height}; }
};

// The transition registered as "Splash": 0.75 s each way, over an overlay of the whole view
// (Register.ViewWidth x ViewHeight), resized at every step so that it follows a change of the
// display mode. Started while the GUI shows no form (the first screen of a run), it begins fully
// covered and its cover steps are done at once: the first screen is only uncovered.
class TGuiTransitionSplash : public TGuiTransitionFade {
 public:
  static constexpr float FadeTime = 0.75f;

  TGuiTransitionSplash();

  void Start() override;
  bool CoverBegin() override;
  bool Covering() override;
  bool CoverEnd() override;
  bool UncoverBegin() override;
  bool Uncovering() override;
  bool UncoverEnd() override;

 protected:
  TVector OverlaySize() const override;

 private:
  bool FromNothing = false;  // started while no form was current
};
