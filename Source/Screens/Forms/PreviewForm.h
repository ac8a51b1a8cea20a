// Forms/PreviewForm.h -- the preview screen: the current profile's stored, unfinished mission
// (the campaign one or the sandbox one) as a still town, with the offer to continue it or to
// choose something else.
#pragma once

#include <cstdint>

#include "EngineGuiButtons.h"

class TGuiControlButtonBump;

// Which of the profile's stored missions the preview shows.
enum class TPreviewMode : std::uint8_t {
  Campaign = 0,  // the campaign mission; "Select" offers the campaign screen
  Sandbox = 1,   // the sandbox mission; "New" offers the sandbox set-up
};

// The screen registered as "Preview". It keeps no mission: Show makes the stored mission of Mode
// the profile's active one, and its map, panes (not live) and counters read that afresh every
// frame. "Continue" (Enter) goes on with it on the mission screen, "Select" or "New" asks before
// going to the campaign or the sandbox set-up, and "Cancel" (Escape) returns to the menu. Choosing
// something else deletes nothing: the stored mission is replaced only when another one starts.
class TGuiFormPreview : public TGuiForm {
 public:
  static constexpr int ControlCount = 35;

  TGuiFormPreview();
  ~TGuiFormPreview() override;

  // The stored mission shown next; the menu sets it before it switches to this screen.
  TPreviewMode Mode = TPreviewMode::Campaign;

  // Shows the controls; "Select" for the campaign or "New" for the sandbox; the stored mission
  // of Mode made active; "Continue" recommended, and enabled only while there is a mission to
  // continue.
  void Show() override;

  // The answers to the two questions: the campaign screen, or the sandbox set-up, both through
  // the "Image" transition.
  void SelectScenario();
  void NewSandbox();

 private:
  TGuiControlButtonBump* Continue;
  TGuiControlButtonBump* Select;
  TGuiControlButtonBump* New;

  // The four buttons, on ClickPress only.
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};

// Shows the preview of the current profile's stored mission of Mode: sets the registered
// "Preview" form's Mode and switches to it through the "Image" transition. Nothing without that
// form.
void OpenPreview(TGui& Root, TPreviewMode Mode);
