// Widgets/Buttons.h -- the three looks of the screens' buttons: a text link, a bump button
// (a tinted face from "Buttons" with a caption and a rim) and a bump radio button.
#pragma once

#include <cstdint>
#include <string>

#include "EngineGuiButtons.h"

class TSprite;
class TText;

// The segments of the texture "Buttons": for each face size three in a row, the face (tinted by
// the button's colour), the rim drawn untinted over it, and the rim of a highlighted button.
constexpr int ButtonFaceSquare = 0;  // the 60 x 60 round button
constexpr int ButtonFaceNarrow = 3;  // 200 x 60
constexpr int ButtonFaceWide = 6;    // 300 x 60

// The round buttons' hit area: Point is inside Control's box and within the disc of the box's
// scaled width around its centre, so a click in a corner outside the circle misses.
bool RoundHitTest(const TGuiControl& Control, TVector Point);
constexpr int ButtonRimNormal = 1;  // added to a face: its rim
constexpr int ButtonRimHot = 2;     // added to a face: its highlighted rim

constexpr TColor ButtonGreyTint = 0x999999;  // the face of a disabled button
constexpr float ButtonHeight = 60.0f;        // every bump button's height

// -- Link -----------------------------------------------------------------------------------------

// How a link lays out its caption.
enum class TLinkStyle : std::uint8_t {
  Centred = 0,    // centred, zoom 0.78125
  Left = 1,       // middle-left, zoom 0.78125
  Right = 2,      // middle-right, zoom 0.78125
  SmallLeft = 3,  // middle-left, zoom 0.625
};

// A push button that is only its caption: white, yellow under the pointer, moved by (2, 2) while
// held. "Focus" on entering, "Click" on the press.
class TGuiControlButtonLink : public TGuiControlButton {
 public:
  static constexpr TColor HotColor = 0xFFEE11;  // the caption under the pointer

  // Left, Top, Width, Height: the box the caption is laid out in.
  TGuiControlButtonLink(std::string ControlName, std::int32_t Z, float Left, float Top, float Width,
                        float Height, TClickHandler OnClick, int CaptionId, TLinkStyle Style);
  ~TGuiControlButtonLink() override;

  float TextZoom;     // the caption's font scale
  int TextAlignment;  // where the caption sits in the box (the text layout's codes 0..8)

  void Show() override;
  void Hide() override;
  void Refresh() override;
  void MouseEnter() override;
  void MouseDown() override;

  // The caption while shown, else nullptr.
  const TText* CaptionText() const { return Text; }

 private:
  TText* Text = nullptr;
};

// -- Bump button ----------------------------------------------------------------------------------

// The size and colour of a bump button.
enum class TBumpStyle : std::uint8_t {
  Wide = 0,          // 300 wide, red
  Narrow = 1,        // 200 wide, red
  NarrowOrange = 2,  // 200 wide, orange, a smaller caption
  Square = 3,        // 60 x 60, red, the caption in the icon font (an arrow, a symbol)
};

// A push button with a face: the face tinted by Color (grey when disabled), the caption in white
// over it, the rim on top, highlighted under the pointer and while held; the face and caption
// move by (2, 2) while held. "Focus" on entering, "Click" on the press.
class TGuiControlButtonBump : public TGuiControlButton {
 public:
  // Left, Top: the top-left corner; the size comes from the style.
  TGuiControlButtonBump(std::string ControlName, std::int32_t Z, float Left, float Top,
                        TClickHandler OnClick, int CaptionId, TBumpStyle Style);
  ~TGuiControlButtonBump() override;

  float TextZoom;     // the caption's font scale
  int TextAlignment;  // always centred

  void Show() override;
  void Hide() override;
  void Refresh() override;
  void MouseEnter() override;
  void MouseDown() override;

  // The parts while shown, else nullptr.
  const TSprite* FaceSprite() const { return Face; }
  const TText* CaptionText() const { return Text; }
  const TSprite* RimSprite() const { return Rim; }

 protected:
  // For the radio button: a face of that width, segment and tint, and a caption of that zoom.
  TGuiControlButtonBump(std::string ControlName, std::int32_t Z, float Left, float Top, float Width,
                        int Face, TColor Tint, float Zoom, TClickHandler OnClick, int CaptionId,
                        std::string Group);

  // The caption is written in the icon font: on the square face (an arrow, a symbol).
  virtual bool IconCaption() const;

  // What Refresh copies into the parts.
  struct TLook {
    TVector Offset;              // moves the face and the caption
    TColor Tint;                 // the face's colour
    bool Highlighted;            // the rim's highlighted segment
    const std::string* Caption;  // the text shown
  };
  // The look of a push button: see the class.
  virtual TLook CurrentLook();
  void ApplyLook(const TLook& Look);

 private:
  TSprite* Face = nullptr;
  TText* Text = nullptr;
  TSprite* Rim = nullptr;
};

// -- Radio button ---------------------------------------------------------------------------------

// The size and colour of a radio button.
enum class TBumpSelStyle : std::uint8_t {
  WideOrange = 0,  // 300 wide, orange
  Wide = 1,        // 300 wide, red
  Narrow = 2,      // 200 wide, red
};

// A group button with a face: the selected one is lighter (its colour 30 % of the way to white)
// and reads "> caption <"; the face never moves and the rim highlights only under the pointer.
// "Focus" on entering, "Switch" on pressing one that is not selected yet.
class TGuiControlButtonBumpSel : public TGuiControlButtonBump {
 public:
  // Left, Top: the top-left corner; the size comes from the style. Group: the radio group.
  TGuiControlButtonBumpSel(std::string ControlName, std::int32_t Z, float Left, float Top,
                           TClickHandler OnClick, int CaptionId, std::string Group,
                           TBumpSelStyle Style);

 protected:
  // Always the default font.
  bool IconCaption() const override { return false; }
  TLook CurrentLook() override;

 private:
  std::string Marked;  // "> caption <", kept to reuse its memory
};

// Each of red, green and blue moved 30 % of the way to 255 (rounded): the selected radio face.
TColor LightenedTint(TColor Color);
