// Dialogs/OptionsDialog.h -- the dialog "Options": difficulty, deadlines, display mode and the two
// volumes. Every change goes into the current profile and takes effect at once; a display mode
// or volume also into Game.ini at once.
#pragma once

#include <array>
#include <string>

#include "EngineGuiButtons.h"
#include "Options.h"

class TGuiControlButtonBump;
class TGuiControlPicture;

class TGuiDialogOptions : public TGuiDialog {
 public:
  static constexpr float FadeTime = 0.3f;         // seconds of fading in, and of fading out
  static constexpr int VolumeSteps = kMaxVolume;  // the lamps of each volume, its highest level

  // "Options", with its veil, panel, title, the radio groups "Diff", "Deadline" and "Mode", the
  // lamps and arrows of both volumes, and Close (also Enter, Space and Escape).
  TGuiDialogOptions();

  bool ModeShown = false;  // the display mode the group "Mode" shows (true: full screen)

  // The form's Show, then the difficulty and deadlines in effect selected, the lamps and arrows
  // of the volumes, and the display mode left for the first Update to select.
  void Show() override;
  // The form's Update, then the group "Mode" follows the display mode when it has changed (also
  // when the full-screen key changed it while the dialog is open).
  void Update() override;

 private:
  // One volume's row: its lamps and its two arrows.
  struct TVolumeRow {
    std::array<TGuiControlPicture*, VolumeSteps> Lamps{};
    TGuiControlButtonBump* Lower = nullptr;
    TGuiControlButtonBump* Higher = nullptr;
  };
  TVolumeRow Sfx;
  TVolumeRow Music;

  // The row of lamps and arrows named Prefix0..Prefix9, PrefixLeft and PrefixRight at Top.
  TVolumeRow AddVolumeRow(const char* Prefix, float Top, const TClickHandler& Handler);
  // Lamps lit below the volumes in effect; an arrow is enabled while its way is not at the end.
  void RefreshVolumes();
  static void RefreshVolumeRow(TVolumeRow& Row, int Level);
  // ClickSelect: a radio button's setting. ClickPress: the volume arrows, Close.
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
  void SelectOption(const std::string& Name);
  void PressButton(const std::string& Name);
};
