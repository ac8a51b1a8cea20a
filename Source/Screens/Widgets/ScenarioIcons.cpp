// Widgets/ScenarioIcons.cpp -- the campaign screen's scenario icons: the parts they show, how
// they read the profile's progress, and their round hit area, sounds and selection.
#include "Widgets/ScenarioIcons.h"

#include <algorithm>
#include <string>

#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "Players.h"
#include "Widgets/Buttons.h"

namespace {

constexpr float kNumberZoom = 0.78125f;
constexpr TVector kNumberBox{40.0f, 40.0f};   // the number's box; the mark has its size
constexpr TVector kSymbolSize{32.0f, 32.0f};  // the star and the trophy
// From the face's centre, before scaling (y grows downward): the star at the top left, the trophy
// at the bottom left, the mark at the top right.
constexpr TVector kStarOffset{-20.0f, -20.0f};
constexpr TVector kTrophyOffset{-20.0f, 20.0f};
constexpr TVector kMarkOffset{20.0f, -17.0f};

// A channel moved 60 % of the way to 255, rounded (6 x (255 - C) is even, so never a half).
std::uint32_t Lighten(std::uint32_t Channel) {
  return Channel + (6 * (255 - Channel) + 5) / 10;
}

// A small part at its offset from the face, scaled with it, white with the face's opacity.
void PlaceSymbol(TSprite& Sprite, TVector Centre, TVector Offset, float Scale, TColor Opacity) {
  Sprite.SetPosition(VectorAdd(Centre, VectorScale(Offset, Scale)));
  Sprite.SetScale(Scale);
  Sprite.SetColor(Opacity << 24 | 0xFFFFFF);
}

}  // namespace

TColor SelectedIconTint(TColor Color) {
  TColor Result = 0;
  for (int Shift : {16, 8, 0})
    Result |= Lighten(Color >> Shift & 0xFF) << Shift;
  return Result;
}

TGuiControlScenarioIcon::TGuiControlScenarioIcon(int Number, std::int32_t Z, float Left, float Top)
    : TGuiControlButton(std::to_string(std::clamp(Number, 1, CampaignScenarioCount)), Z, Left, Top,
                        Side, Side, {}, GroupName),
      Scenario(std::clamp(Number, 1, CampaignScenarioCount)) {
  Texture = "Buttons";
  Frame = ButtonFaceSquare;
  Color = IconColor;
  Caption = Name;
}

TGuiControlScenarioIcon::~TGuiControlScenarioIcon() {
  HideIfShown();
}

bool TGuiControlScenarioIcon::HitTest(TVector Point) const {
  return RoundHitTest(*this, Point);
}

void TGuiControlScenarioIcon::Show() {
  TGuiControlButton::Show();
  const TPlayer* Player = Players ? &Players->Current() : nullptr;
  Progress = Player ? Player->GetProgress(Scenario) : TScenarioProgress{};
  SetEnabled(Player ? Player->IsScenarioOpen(Scenario) : Scenario == 1);

  const std::int32_t Layer = GetLayer();
  Main = Renderer->AddSprite(Layer, Size, Texture, Frame);
  Texts->CreateText(Number, Layer + 1, kAlignCentre, kNumberZoom, kNumberBox);
  Highlight = Renderer->AddSprite(Layer + 2, Size, Texture, Frame + ButtonRimNormal);
  Star = Renderer->AddSprite(Layer + 3, kSymbolSize, "DefaultFont", StarGlyph);
  Star->SetVisible(Progress.Star != 0);
  Trophy = Renderer->AddSprite(Layer + 3, kSymbolSize, "DefaultFont", TrophyGlyph);
  Trophy->SetVisible(Progress.Trophy != 0);
  // A lock on a closed scenario, a tick on a completed one, nothing on the open one to play next.
  Mark = Renderer->AddSprite(Layer + 3, kNumberBox, "ActionIcons", Enabled ? TickMark : LockMark);
  Mark->SetVisible(!Enabled || Progress.Completed != 0);
}

void TGuiControlScenarioIcon::Hide() {
  Release(Main);
  Texts->FreeText(Number);
  Release(Highlight);
  Release(Star);
  Release(Trophy);
  Release(Mark);
  TGuiControlButton::Hide();
}

void TGuiControlScenarioIcon::MouseEnter() {
  TGuiControlButton::MouseEnter();
  FocusSound();
}

void TGuiControlScenarioIcon::MouseDown() {
  if (!Enabled) return;
  PressSound();
  TGuiControlButton::MouseDown();
  if (Players) Players->Current().SelectScenario(Scenario);
}

void TGuiControlScenarioIcon::Refresh() {
  const TVector Place = GetScreenPosition();
  const float Scaled = GetScale();
  const TColor Opacity = AlphaByte(GetAlpha());

  const TColor Tint = !Enabled ? ButtonGreyTint : Down ? SelectedIconTint(Color) : Color;
  Main->SetPosition(Place);
  Main->SetScale(Scaled);
  Main->SetColor(Opacity << 24 | (Tint & 0xFFFFFF));
  Main->SetTexture(std::string_view(Texture));
  Main->SetSegment(Frame);

  const float TextOpacity = static_cast<float>(Opacity) / 255.0f;
  Number->SetPosition(Place);
  Number->SetZoom(Scaled);
  Number->SetAlpha(Enabled ? TextOpacity : TextOpacity / 2);
  Number->SetText(GetCaption());

  Highlight->SetPosition(Place);
  Highlight->SetScale(Scaled);
  Highlight->SetColor(Opacity << 24 | 0xFFFFFF);
  Highlight->SetTexture(std::string_view(Texture));
  Highlight->SetSegment(Frame + (Hot && Enabled ? ButtonRimHot : ButtonRimNormal));

  PlaceSymbol(*Star, Place, kStarOffset, Scaled, Opacity);
  PlaceSymbol(*Trophy, Place, kTrophyOffset, Scaled, Opacity);
  PlaceSymbol(*Mark, Place, kMarkOffset, Scaled, Opacity);
}
