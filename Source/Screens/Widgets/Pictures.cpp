// Widgets/Pictures.cpp -- labels, pictures, the text-entry box and the recommended arrow.
#include "Widgets/Pictures.h"

#include <utility>

#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"

namespace {

// The text-entry box: the 300-wide face of "Buttons" in grey, its rim one segment on, and the
// text's box inside it.
constexpr int kInputFace = 6;
constexpr TColor kInputTint = 0x666666;
constexpr float kInputZoom = 0.9375f;
constexpr TVector kInputTextBox{250.0f, 30.0f};

// The caret blinks once a second: shown in the first half.
constexpr float kCaretOnFor = 0.5f;

// The full-screen tutorial control, which the arrow never points at.
constexpr std::string_view kStageControl = "Stage";

// Position, scale and colour of a sprite that follows a control.
void Place(TSprite& Sprite, const TGuiControl& Control, TColor Color) {
  // Size is applied again on every call, so a control resized while shown is drawn at its new
  // size.
  Sprite.SetPosition(Control.GetScreenPosition());
  Sprite.SetSize(Control.Size);
  Sprite.SetScale(Control.GetScale());
  Sprite.SetColor(Color);
}

}  // namespace

// ---- Label --------------------------------------------------------------------------------------

TGuiControlLabel::TGuiControlLabel(std::string ControlName, std::int32_t Z, float Left, float Top,
                                   float Width, float Height, int TextId, float Zoom, int Alignment,
                                   TColor Rgb)
    : TGuiControl(std::move(ControlName), Z, Left, Top, Width, Height),
      TextZoom(Zoom),
      TextAlignment(Alignment),
      TextColor(Rgb) {
  CaptionId = TextId;
}

TGuiControlLabel::~TGuiControlLabel() {
  HideIfShown();
}

void TGuiControlLabel::Show() {
  TGuiControl::Show();
  // The text's box is the control's own size, on the control's layer.
  Texts->CreateText(Text, GetLayer(), TextAlignment, TextZoom, Size);
}

void TGuiControlLabel::Hide() {
  Texts->FreeText(Text);
  TGuiControl::Hide();
}

void TGuiControlLabel::Refresh() {
  Text->SetPosition(GetScreenPosition());
  Text->SetZoom(GetScale());
  Text->SetAlpha(GetAlpha());
  Text->SetColor(TextColor);
  // Every property is pushed on each refresh; the label keeps no copy of what it last drew.
  Text->SetText(GetCaption());
}

// ---- Picture ------------------------------------------------------------------------------------

TGuiControlPicture::TGuiControlPicture(std::string ControlName, std::int32_t Z, float Left,
                                       float Top, float Width, float Height,
                                       std::string_view TextureName, int Segment, bool MirrorX,
                                       bool MirrorY)
    : TGuiControl(std::move(ControlName), Z, Left, Top, Width, Height),
      FlipX(MirrorX),
      FlipY(MirrorY) {
  Texture.assign(TextureName);
  Frame = Segment;
}

TGuiControlPicture::~TGuiControlPicture() {
  HideIfShown();
}

void TGuiControlPicture::Show() {
  TGuiControl::Show();
  // Only size and mirroring are set here, so FlipX and FlipY take effect on showing; texture,
  // segment, place and colour come from Refresh.
  Sprite = Renderer->AddSprite(GetLayer());
  Sprite->SetSize(Size);
  Sprite->SetFlipX(FlipX);
  Sprite->SetFlipY(FlipY);
}

void TGuiControlPicture::Hide() {
  Release(Sprite);
  TGuiControl::Hide();
}

void TGuiControlPicture::Refresh() {
  Place(*Sprite, *this, WithOpacity(GetAlpha()));
  // By name: loaded on first use.
  Sprite->SetTexture(std::string_view(Texture));
  Sprite->SetSegment(Frame);
}

// ---- Text-entry box -----------------------------------------------------------------------------

TGuiControlInput::TGuiControlInput(std::string ControlName, std::int32_t Z, float Left, float Top)
    : TGuiControl(std::move(ControlName), Z, Left, Top, Width, Height),
      TextZoom(kInputZoom),
      TextAlignment(kAlignMiddleLeft) {
  // Segment 6 of "Buttons" tinted grey is the box; Show puts its rim, segment 7, two layers
  // higher, with the text between them.
  Texture = "Buttons";
  Frame = kInputFace;
  Color = kInputTint;
}

TGuiControlInput::~TGuiControlInput() {
  HideIfShown();
}

void TGuiControlInput::Show() {
  TGuiControl::Show();
  const std::int32_t Layer = GetLayer();
  Box = Renderer->AddSprite(Layer);
  Box->SetSize(Size);
  Box->SetTexture(std::string_view(Texture));
  Box->SetSegment(Frame);
  // The text sits between box and rim, in a 250 x 30 box inside the face.
  Texts->CreateText(Text, Layer + 1, TextAlignment, TextZoom, kInputTextBox);
  Rim = Renderer->AddSprite(Layer + 2);
  Rim->SetSize(Size);
  Rim->SetTexture(std::string_view(Texture));
  Rim->SetSegment(Frame + 1);
}

void TGuiControlInput::Hide() {
  Release(Box);
  Texts->FreeText(Text);
  Release(Rim);
  TGuiControl::Hide();
}

void TGuiControlInput::Update() {
  if (!Input) return;
  // Assigned, not built: no memory is taken once the longest name has been typed.
  Typed.assign(Input->InputText());
  // A SecondFraction below 0.5 shows '_' and any other value a space, so the caption keeps the
  // same length: at 0.3 the caret shows, at 0.7 it does not.
  Typed += Input->SecondFraction() < kCaretOnFor ? '_' : ' ';
  SetCaption(Typed);
}

void TGuiControlInput::Refresh() {
  const float Opacity = GetAlpha();
  Place(*Box, *this, WithOpacity(Opacity, Color));
  Box->SetTexture(std::string_view(Texture));
  Box->SetSegment(Frame);
  // The text takes the box's place and scale, so the two always match.
  Text->SetPosition(Box->Position());
  Text->SetZoom(Box->Scale());
  // The text's alpha is rounded through AlphaByte to a whole 255th of full opacity.
  Text->SetAlpha(static_cast<float>(AlphaByte(Opacity)) / 255.0f);
  Text->SetText(GetCaption());
  // The rim is drawn untinted over the grey box and the text.
  Place(*Rim, *this, WithOpacity(Opacity));
}

// ---- Recommended arrow --------------------------------------------------------------------------

TGuiControlRecommendedArrow::TGuiControlRecommendedArrow(std::int32_t Z)
    : TGuiControl("", Z, 0, 0, Side, Side) {}

TGuiControlRecommendedArrow::~TGuiControlRecommendedArrow() {
  HideIfShown();
}

void TGuiControlRecommendedArrow::Show() {
  TGuiControl::Show();
  Sprite = Renderer->AddSprite(GetLayer());
  Sprite->SetSize(Size);
  // One texture serves all directions; Refresh picks the segment, which Update sets to the
  // direction.
  Sprite->SetTexture("Arrows");
}

void TGuiControlRecommendedArrow::Hide() {
  Release(Sprite);
  TGuiControl::Hide();
}

void TGuiControlRecommendedArrow::Update() {
  const TGuiControl* Target = Form ? Form->Recommended : nullptr;
  // Hidden without a form, while the form is inactive, with no recommendation, or when the
  // full-screen tutorial control is the one recommended.
  if (!Form || !Form->Active || !Target || Target->Name == kStageControl) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  // The field may have been set without SetRecommended's clamp.
  const int Direction = Clamp(Form->RecommendedDirection, 0, 3);
  SetFrame(Direction);
  // Left for directions 0 and 3, up for 0 and 1.
  const float Across = Direction == 0 || Direction == 3 ? -1.0f : 1.0f;
  const float Down = Direction <= 1 ? -1.0f : 1.0f;
  // Offsets are taken from the target's Position, not from its screen position.
  const TVector Far{Target->Position.X + Across * FarDistance,
                    Target->Position.Y + Down * FarDistance};
  const TVector Near{Target->Position.X + Across * NearDistance,
                     Target->Position.Y + Down * NearDistance};
  const float Pulse = Input ? Input->Pulse() : 0.0f;
  // The arrow moves from Far at pulse 0 to Near at pulse 1; at 0.25 it lies a quarter of the way
  // in.
  SetPosition({Far.X + (Near.X - Far.X) * Pulse, Far.Y + (Near.Y - Far.Y) * Pulse});
}

void TGuiControlRecommendedArrow::Refresh() {
  Place(*Sprite, *this, WithOpacity(GetAlpha()));
  Sprite->SetSegment(Frame);
}
