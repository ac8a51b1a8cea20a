// Forms/SplashForm.h -- the first screen of a run: up to four branding pictures one after
// another, while the sounds and the start-up textures load behind the first one; then the menu.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "EngineGui.h"

class TSprite;

// The screen registered as "Splash". It has no controls: it shows the current splash picture as
// one sprite at the form's layer, fitted into the view, for ShowTime seconds (or until the player
// skips it), then switches to the next picture, or to the menu after the last, through the
// "Splash" transition. It also keeps the run's splash list and whether the one-time loading has
// run, since it lives from start-up to shutdown.
class TGuiFormSplash : public TGuiForm {
 public:
  static constexpr float ShowTime = 2.0f;  // seconds each picture stays once uncovered
  static constexpr int SplashCount = 4;
  // The candidate pictures, in the order they are shown.
  static constexpr const char* PictureNames[SplashCount] = {"Splash1", "Splash2", "Splash3",
                                                            "Splash4"};

  // StartupTextures: the textures the one-time loading asks the renderer for, in that order (the
  // game's content names them); the form keeps its own copy.
  explicit TGuiFormSplash(std::span<const std::string> StartupTextures);
  ~TGuiFormSplash() override;

  // -- The splash list ---------------------------------------------------------------------------
  // The candidates "Splash1".."Splash4" in order, each kept when the branding folder
  // (Register.BrandingFolder) holds it as ".png", ".jpg" or ".dds" (a name counts once whatever
  // its files); then NextSplash. True when at least one picture exists.
  bool PrepareSplashes();
  // The next remaining candidate becomes the current picture and leaves the list; "" when none
  // is left.
  void NextSplash();
  // The picture shown now (or next), "" for none.
  const std::string& CurrentSplash() const { return Current; }

  // -- The one-time loading ----------------------------------------------------------------------
  // The first call loads the named sounds (Audio->LoadSounds) and then the start-up textures given
  // to the constructor, on this thread; later calls do nothing.
  void LoadResourcesOnce();
  // The loading has run.
  bool ResourcesLoaded() const { return Loaded; }

  // -- The screen --------------------------------------------------------------------------------
  // Shows the current picture centred at the form's layer; its time starts at ShowTime.
  void Show() override;
  // Gives the sprite back and frees the picture's texture: splash pictures do not stay in memory.
  void Hide() override;
  // The picture is fully uncovered: LoadResourcesOnce, so it stays in view while loading.
  void Activate() override;
  // Only while taking input: the time runs down by the frame time; at its end or when the player
  // skips, the next picture (or, after the last, the menu) through the "Splash" transition.
  void Update() override;
  // Fits the picture into the view keeping its aspect: the view's full width when the picture is
  // at least as wide for its height as the view, else the view's full height.
  void Refresh() override;

  // Seconds the current picture has left.
  float TimeLeft() const { return Remaining; }
  // The picture's sprite while shown, else nullptr.
  const TSprite* PictureSprite() const { return Sprite; }

 private:
  std::vector<std::string> StartupTextures;  // what LoadResourcesOnce asks for
  std::array<std::string, SplashCount> SplashNames;
  std::string Current;  // CurrentSplash
  std::string Shown;    // the texture the sprite shows, freed on Hide
  bool Loaded = false;
  TSprite* Sprite = nullptr;
  float Remaining = 0.0f;

  // What Refresh does to the sprite.
  void FitPicture();
};

// The player asks to go on: in this frame the mouse button went down, or Escape, Enter or Space
// was pressed.
bool SkipPressed();

// The first screen of a run, right after the screens are registered: the splash form through the
// "Splash" transition when a splash picture exists; otherwise the one-time loading and then the
// menu through the "Splash" transition.
void StartFirstScreen(TGui& Gui);

// The one-time loading of the registered splash form (or, without one, only the sounds: the
// start-up textures are the splash form's): for a run that opens a screen other than the first
// one directly.
void LoadResourcesOnce(TGui& Gui);
