// Widgets/Pictures.h -- the controls that only show something: a text label, a picture, the
// text-entry box of the name dialog and the bobbing arrow that points at the control a tutorial
// recommends. None of them catches the pointer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "EngineGui.h"

class TSprite;
class TText;

// A text in the default font, laid out in the control's box in its own colour (Color is not used).
class TGuiControlLabel : public TGuiControl {
 public:
  // CaptionId 0 for a label whose text is set later with SetCaption. Alignment: the text layout's
  // codes 0..8 (left, centre, right across; top, middle, bottom down).
  TGuiControlLabel(std::string ControlName, std::int32_t Z, float Left, float Top, float Width,
                   float Height, int CaptionId, float Zoom, int Alignment, TColor TextColor);
  ~TGuiControlLabel() override;

  float TextZoom;     // the font scale
  int TextAlignment;  // 0..8
  TColor TextColor;   // 0xRRGGBB

  void Show() override;
  void Hide() override;
  void Refresh() override;

  // The text while shown, else nullptr.
  const TText* CaptionText() const { return Text; }

 private:
  TText* Text = nullptr;
};

// One segment of a texture, stretched over the control's box, in white with the control's opacity.
class TGuiControlPicture : public TGuiControl {
 public:
  // TextureName "" leaves Texture empty (nothing is drawn until SetTexture).
  TGuiControlPicture(std::string ControlName, std::int32_t Z, float Left, float Top, float Width,
                     float Height, std::string_view TextureName, int Frame, bool FlipX = false,
                     bool FlipY = false);
  ~TGuiControlPicture() override;

  bool FlipX;  // mirrored left-right
  bool FlipY;  // mirrored top-bottom

  void Show() override;
  void Hide() override;
  void Refresh() override;

  // The sprite while shown, else nullptr.
  const TSprite* PictureSprite() const { return Sprite; }

 private:
  TSprite* Sprite = nullptr;
};

// The box a name is typed into: a grey 300 x 60 face of "Buttons" with the typed text and a
// blinking caret, and the rim over it. It only shows what the input service's text entry collects
// (Input->InputText); the dialog that owns it switches the text entry on and off.
class TGuiControlInput : public TGuiControl {
 public:
  static constexpr float Width = 300.0f;
  static constexpr float Height = 60.0f;

  // Left, Top: the top-left corner.
  TGuiControlInput(std::string ControlName, std::int32_t Z, float Left, float Top);
  ~TGuiControlInput() override;

  float TextZoom;     // 0.9375
  int TextAlignment;  // middle-left

  void Show() override;
  void Hide() override;
  // Caption := the typed text and the caret, "_" in the first half of every second and " " in
  // the second, so the box is refreshed only when one of them changes.
  void Update() override;
  void Refresh() override;

  // The parts while shown, else nullptr.
  const TSprite* BoxSprite() const { return Box; }
  const TText* CaptionText() const { return Text; }
  const TSprite* RimSprite() const { return Rim; }

 private:
  TSprite* Box = nullptr;
  TText* Text = nullptr;
  TSprite* Rim = nullptr;
  std::string Typed;  // the caption being built, kept to reuse its memory
};

// The arrow that points at the form's Recommended control from the diagonal of the form's
// RecommendedDirection (0 above left, 1 above right, 2 below right, 3 below left), bobbing 10 units
// towards it and back once a second. It shows only while its form takes input and recommends a
// control other than the full-screen "Stage"; a hidden recommended control is pointed at where it
// would be.
class TGuiControlRecommendedArrow : public TGuiControl {
 public:
  static constexpr float Side = 64.0f;       // the arrow's box
  static constexpr float FarDistance = 40;   // along each axis, from the control's centre
  static constexpr float NearDistance = 30;  // likewise, at the top of the bob

  // No name; Z above the form's other controls (the screens use 1000).
  explicit TGuiControlRecommendedArrow(std::int32_t Z);
  ~TGuiControlRecommendedArrow() override;

  void Show() override;
  void Hide() override;
  // Follows the form's recommendation: visible or not, the direction's arrow, the bobbing place.
  void Update() override;
  void Refresh() override;

  // The sprite while shown, else nullptr.
  const TSprite* ArrowSprite() const { return Sprite; }

 private:
  TSprite* Sprite = nullptr;
};
