// Widgets/Buttons.cpp -- links, bump buttons and bump radio buttons: their style tables, the
// sprites and texts they show, and the look they copy into them.
#include "Widgets/Buttons.h"

#include <algorithm>
#include <utility>

#include "EngineRenderer.h"
#include "EngineTexts.h"

namespace {

constexpr TColor kRed = 0xDD0022;
constexpr TColor kOrange = 0xFF9922;
// The caption zooms the tables share: 0.9375 for the regular caption, 0.78125 for links and the
// orange button.
constexpr float kCaptionZoom = 0.9375f;
constexpr float kSmallZoom = 0.78125f;
// The caption's box is the face less these margins; the icon font's glyph may use more of it.
constexpr float kTextMarginX = 40.0f;
// The square face's icon caption loses only 15 across, against 40 for text.
constexpr float kIconMarginX = 15.0f;
constexpr float kTextMarginY = 15.0f;
// How far a held button's face and caption move.
constexpr TVector kPressOffset{2.0f, 2.0f};

// The row of a style table; a number outside the table takes its last row.
template <class TRow, std::size_t N, class TStyle>
const TRow& StyleRow(const TRow (&Table)[N], TStyle Style) {
  // The enum's underlying number picks the row, clamped so that a value past the end reads the
  // last row; 7 on the four-row bump table reads row 3.
  return Table[std::min<std::size_t>(static_cast<std::size_t>(Style), N - 1)];
}

// A link style's caption alignment and zoom, in TLinkStyle order.
struct TLinkRow {
  int Alignment;
  float Zoom;
};
constexpr TLinkRow kLinkStyles[] = {
    {kAlignCentre, kSmallZoom},       // Centred
    {kAlignMiddleLeft, kSmallZoom},   // Left
    {kAlignMiddleRight, kSmallZoom},  // Right
    {kAlignMiddleLeft, 0.625f},       // SmallLeft
};

// A bump style's face width, "Buttons" face segment, face tint and caption zoom, in TBumpStyle
// order; the height comes from ButtonHeight.
struct TBumpRow {
  float Width;
  int Face;
  TColor Tint;
  float Zoom;
};
constexpr TBumpRow kBumpStyles[] = {
    {300, ButtonFaceWide, kRed, kCaptionZoom},     // Wide
    {200, ButtonFaceNarrow, kRed, kCaptionZoom},   // Narrow
    {200, ButtonFaceNarrow, kOrange, kSmallZoom},  // NarrowOrange
    {60, ButtonFaceSquare, kRed, kCaptionZoom},    // Square
};
// In TBumpSelStyle order; the radio constructor takes Width, Face and Tint from this table and
// passes kCaptionZoom itself.
constexpr TBumpRow kBumpSelStyles[] = {
    {300, ButtonFaceWide, kOrange, kCaptionZoom},  // WideOrange
    {300, ButtonFaceWide, kRed, kCaptionZoom},     // Wide
    {200, ButtonFaceNarrow, kRed, kCaptionZoom},   // Narrow
};

// A channel moved 30 % of the way to 255: 3 (255 - C) / 10 added, rounded half to even.
std::uint32_t Lighten(std::uint32_t Channel) {
  // Working in tenths keeps the step an integer. 221 gives 3 x 34 = 102 tenths, step 10 rest 2, so
  // 231. 250 gives 15 tenths, step 1 rest 5; the odd step rounds up to 2, so 252.
  const std::uint32_t Tenths = 3 * (255 - Channel);
  std::uint32_t Step = Tenths / 10;
  const std::uint32_t Rest = Tenths % 10;
  if (Rest > 5 || (Rest == 5 && Step % 2 == 1)) ++Step;
  return Channel + Step;
}

}  // namespace

TColor LightenedTint(TColor Color) {
  // Only the three colour bytes are rebuilt, so any alpha byte in Color is dropped. Red 0xDD0022
  // gives 231, 76 and 100, that is 0xE74C64.
  TColor Result = 0;
  for (int Shift : {16, 8, 0})
    Result |= Lighten(Color >> Shift & 0xFF) << Shift;
  return Result;
}

// ---- Link ---------------------------------------------------------------------------------------

TGuiControlButtonLink::TGuiControlButtonLink(std::string ControlName, std::int32_t Z, float Left,
                                             float Top, float Width, float Height,
                                             TClickHandler OnClick, int TextId, TLinkStyle Style)
    : TGuiControlButton(std::move(ControlName), Z, Left, Top, Width, Height, std::move(OnClick)),
      TextZoom(StyleRow(kLinkStyles, Style).Zoom),
      TextAlignment(StyleRow(kLinkStyles, Style).Alignment) {
  // Color is the caption when it is not hot; Refresh swaps in HotColor.
  Color = 0xFFFFFF;
  CaptionId = TextId;
}

TGuiControlButtonLink::~TGuiControlButtonLink() {
  HideIfShown();
}

void TGuiControlButtonLink::Show() {
  TGuiControlButton::Show();
  // The caption is laid out in the whole control box with the style's alignment.
  Texts->CreateText(Text, GetLayer(), TextAlignment, TextZoom, Size);
}

void TGuiControlButtonLink::Hide() {
  Texts->FreeText(Text);
  TGuiControlButton::Hide();
}

void TGuiControlButtonLink::Refresh() {
  TVector Place = GetScreenPosition();
  // Only an enabled, held link moves. A disabled one shows at half alpha and never turns yellow.
  if (Down && Enabled) Place = VectorAdd(Place, kPressOffset);
  Text->SetPosition(Place);
  Text->SetZoom(GetScale());
  Text->SetAlpha(Enabled ? GetAlpha() : GetAlpha() / 2);
  Text->SetColor(Hot && Enabled ? HotColor : Color);
  Text->SetText(GetCaption());
}

void TGuiControlButtonLink::MouseEnter() {
  TGuiControlButton::MouseEnter();
  FocusSound();
}

void TGuiControlButtonLink::MouseDown() {
  PressSound();
  TGuiControlButton::MouseDown();
}

// ---- Bump button --------------------------------------------------------------------------------

TGuiControlButtonBump::TGuiControlButtonBump(std::string ControlName, std::int32_t Z, float Left,
                                             float Top, TClickHandler OnClick, int TextId,
                                             TBumpStyle Style)
    : TGuiControlButtonBump(std::move(ControlName), Z, Left, Top,
                            StyleRow(kBumpStyles, Style).Width, StyleRow(kBumpStyles, Style).Face,
                            StyleRow(kBumpStyles, Style).Tint, StyleRow(kBumpStyles, Style).Zoom,
                            std::move(OnClick), TextId, {}) {}

TGuiControlButtonBump::TGuiControlButtonBump(std::string ControlName, std::int32_t Z, float Left,
                                             float Top, float Width, int FaceSegment, TColor Tint,
                                             float Zoom, TClickHandler OnClick, int TextId,
                                             std::string Group)
    : TGuiControlButton(std::move(ControlName), Z, Left, Top, Width, ButtonHeight,
                        std::move(OnClick), std::move(Group)),
      TextZoom(Zoom),
      TextAlignment(kAlignCentre) {
  Texture = "Buttons";
  // Frame keeps the face segment; the rim segments are found by adding ButtonRimNormal or
  // ButtonRimHot to it.
  Frame = FaceSegment;
  Color = Tint;
  CaptionId = TextId;
}

TGuiControlButtonBump::~TGuiControlButtonBump() {
  HideIfShown();
}

bool TGuiControlButtonBump::IconCaption() const {
  // Only the square face writes its caption in the icon font; the radio button overrides this to
  // false.
  return Frame == ButtonFaceSquare;
}

void TGuiControlButtonBump::Show() {
  TGuiControlButton::Show();
  // The parts stack on three layers: face at the control's layer, caption one above, rim two
  // above, so the rim is drawn over the caption.
  const std::int32_t Layer = GetLayer();
  Face = Renderer->AddSprite(Layer);
  Face->SetSize(Size);
  Face->SetTexture(std::string_view(Texture));
  Face->SetSegment(Frame);
  // The caption box is the face less its margins: a 300-wide face gives 260 x 45, and the square
  // face gives an icon box of 45 x 45.
  if (IconCaption())
    Texts->CreateIconText(Text, Layer + 1, TextAlignment, TextZoom,
                          {Size.X - kIconMarginX, Size.Y - kTextMarginY});
  else
    Texts->CreateText(Text, Layer + 1, TextAlignment, TextZoom,
                      {Size.X - kTextMarginX, Size.Y - kTextMarginY});
  Rim = Renderer->AddSprite(Layer + 2);
  Rim->SetSize(Size);
  Rim->SetTexture(std::string_view(Texture));
}

void TGuiControlButtonBump::Hide() {
  Release(Face);
  Texts->FreeText(Text);
  Release(Rim);
  TGuiControlButton::Hide();
}

void TGuiControlButtonBump::Refresh() {
  // CurrentLook is virtual, so the radio button supplies its own look through the same ApplyLook.
  ApplyLook(CurrentLook());
}

TGuiControlButtonBump::TLook TGuiControlButtonBump::CurrentLook() {
  const bool Held = Down && Enabled;
  // A disabled button is never held or highlighted, and its face turns grey.
  return {Held ? kPressOffset : TVector{0.0f, 0.0f}, Enabled ? Color : ButtonGreyTint,
          Held || (Hot && Enabled), &GetCaption()};
}

void TGuiControlButtonBump::ApplyLook(const TLook& Look) {
  const TVector Place = VectorAdd(GetScreenPosition(), Look.Offset);
  const float Scaled = GetScale();
  const TColor Opacity = AlphaByte(GetAlpha());
  // Position, size, scale and texture are set again on every refresh, so a change to Size or
  // Texture after Show shows up here.
  for (TSprite* Part : {Face, Rim}) {
    Part->SetPosition(Place);
    Part->SetSize(Size);
    Part->SetScale(Scaled);
    Part->SetTexture(std::string_view(Texture));
  }
  // Only the low 24 bits of the tint are kept so the opacity can fill the top byte; the rim stays
  // white.
  Face->SetColor(Opacity << 24 | (Look.Tint & 0xFFFFFF));
  Face->SetSegment(Frame);
  Rim->SetColor(Opacity << 24 | 0xFFFFFF);
  // For the narrow face, segment 3, the rim is segment 4, or 5 when highlighted.
  Rim->SetSegment(Frame + (Look.Highlighted ? ButtonRimHot : ButtonRimNormal));

  // The caption takes the same opacity as a 0..1 fraction, halved for a disabled button.
  const float TextOpacity = static_cast<float>(Opacity) / 255.0f;
  Text->SetPosition(Place);
  Text->SetZoom(Scaled);
  Text->SetAlpha(Enabled ? TextOpacity : TextOpacity / 2);
  Text->SetText(*Look.Caption);
}

void TGuiControlButtonBump::MouseEnter() {
  TGuiControlButton::MouseEnter();
  FocusSound();
}

void TGuiControlButtonBump::MouseDown() {
  PressSound();
  TGuiControlButton::MouseDown();
}

// ---- Radio button -------------------------------------------------------------------------------

TGuiControlButtonBumpSel::TGuiControlButtonBumpSel(std::string ControlName, std::int32_t Z,
                                                   float Left, float Top, TClickHandler OnClick,
                                                   int TextId, std::string Group,
                                                   TBumpSelStyle Style)
    : TGuiControlButtonBump(
          std::move(ControlName), Z, Left, Top, StyleRow(kBumpSelStyles, Style).Width,
          StyleRow(kBumpSelStyles, Style).Face, StyleRow(kBumpSelStyles, Style).Tint, kCaptionZoom,
          std::move(OnClick), TextId, std::move(Group)) {}

TGuiControlButtonBump::TLook TGuiControlButtonBumpSel::CurrentLook() {
  // Down marks the selected button here. Its face lightens instead of moving, because the offset
  // returned below stays zero.
  const TColor Tint = !Enabled ? ButtonGreyTint : Down ? LightenedTint(Color) : Color;
  const std::string* Caption = &GetCaption();
  if (Down) {
    // Assigned, not built: the string keeps its memory from one refresh to the next.
    Marked.assign("> ");
    Marked += *Caption;
    Marked += " <";
    // The pointer into Marked stays valid only until the next CurrentLook; ApplyLook uses it at
    // once.
    Caption = &Marked;
  }
  return {{0.0f, 0.0f}, Tint, Hot && Enabled, Caption};
}

bool RoundHitTest(const TGuiControl& Control, TVector Point) {
  // The base HitTest is called by its qualified name, so a HitTest override that calls this
  // function does not recurse. Points outside the box are rejected before any arithmetic.
  if (!Control.TGuiControl::HitTest(Point)) return false;
  const TVector Centre = Control.GetScreenPosition();
  // The screen position is taken as the centre. A 60-wide button at scale 1 has radius 30: a point
  // 20, 20 from the centre hits (800 ≤ 900), while one 25, 25 away misses (1250) even though it
  // lies inside the box.
  const float Radius = Control.Size.X * Control.GetScale() / 2.0f;
  const float Dx = Point.X - Centre.X;
  const float Dy = Point.Y - Centre.Y;
  return Dx * Dx + Dy * Dy <= Radius * Radius;
}
