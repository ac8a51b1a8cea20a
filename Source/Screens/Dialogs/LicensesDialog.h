// Dialogs/LicensesDialog.h -- the dialog "Licenses": the shop where the player buys building
// blueprints and licences with the mission's money. The licence icons do the buying; the dialog
// lays them out, names the licence under the pointer and follows the tutorial's stages.
#pragma once

#include <cstdint>

#include "EngineGuiButtons.h"

class TGuiControlLabel;

class TGuiDialogLicenses : public TGuiDialog {
 public:
  static constexpr float FadeTime = 0.3f;  // seconds of fading in, and of fading out
  static constexpr int LicenceCount = 18;  // the icons, licences 1..18
  static constexpr std::int32_t ArrowZ = 1000;

  // "Licenses": the veil, the panel, the two titles, the 18 licence icons in three rows, the
  // "Info" label, the "Close" button (Escape), the recommended arrow and a tutorial stage driver.
  // The dialog owns its controls.
  TGuiDialogLicenses();
  ~TGuiDialogLicenses() override;

  // The form's Update (icons, arrow, stage driver), then "Info" shows the tooltip of the licence
  // under the pointer from the current profile's active mission, or nothing without one.
  void Update() override;

  // The top-left corner of licence Id's icon; (0, 0) outside 1..18.
  static TVector IconPlace(int Id);

 private:
  TGuiControlLabel* Info;

  // "Close": ignored while the tutorial recommends another control; otherwise closes the dialog,
  // and when it was the recommended control, moves the tutorial on. On ClickPress only.
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};
