// Widgets/Effects.cpp -- the game's particle presets, the effect control and the click-wave cursor.
#include "Widgets/Effects.h"

#include <optional>
#include <utility>

#include "EngineInput.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"

namespace {

// ---- Presets ------------------------------------------------------------------------------------

// One preset: the parameters it sets, in the emitter's order; everything left empty keeps the
// emitter default (or, with a base, the base's value).
struct TPreset {
  const char* Name = "";
  const char* Base = "";
  std::optional<std::string_view> NextEmitter;
  std::optional<std::int32_t> NextDepthOffset;
  std::optional<float> Prewarm;
  std::optional<std::string_view> Path;
  std::optional<float> PathScale;
  std::optional<bool> PathForward;
  std::optional<float> PathSpeed;
  std::optional<std::uint8_t> PathMode;
  std::optional<float> Interval;
  std::optional<std::uint8_t> CountMode;
  std::optional<std::int32_t> Count;
  std::optional<float> CountFactor;
  std::optional<std::uint8_t> LifeMode;
  std::optional<float> Life;
  std::optional<float> PathLifeFactor;
  std::optional<std::string_view> Texture;
  std::optional<std::int32_t> Segment;
  std::optional<std::uint8_t> StartMode;
  std::optional<TVector> Position;
  std::optional<TVector> Spread;
  std::optional<std::uint8_t> DirectionMode;
  std::optional<float> Direction;
  std::optional<std::uint8_t> DistanceMode;
  std::optional<float> Distance;
  std::optional<float> DistanceSpread;
  std::optional<std::uint8_t> SizeMode;
  std::optional<TVector> Size;
  std::optional<TVector> SizeSpread;
  std::optional<std::uint8_t> AngleMode;
  std::optional<std::uint8_t> SpinMode;
  std::optional<float> Spin;
  std::optional<float> SpinSpread;
  std::optional<std::uint8_t> AlphaMode;
  std::optional<float> Alpha;
  std::optional<float> AlphaSpread;
  std::optional<std::uint8_t> ColorMode;
  std::optional<TColor> Color;
  std::optional<TColor> Color2;
  std::optional<std::uint8_t> LifetimeMode;
  std::optional<float> Lifetime;
  std::optional<float> Speed;
  std::optional<std::uint8_t> MotionMode;
  std::optional<std::uint8_t> GrowMode;
  std::optional<float> GrowFactor;
  std::optional<std::uint8_t> RotateMode;
  std::optional<std::uint8_t> FadeMode;
  std::optional<float> FadeIn;
  std::optional<float> FadeOut;
  std::optional<std::uint8_t> TintMode;
  std::optional<TColor> ColorEnd;
};

// The presets in the order they are defined (a base comes before the presets built on it).
// Each preset names only the parameters it sets: the others are meant to stay empty.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// clang-format off
const TPreset kPresets[] = {
    // A soft ring that spreads from the pointer and fades: one particle at the first update.
    {.Name = "ClickWave",
     .LifeMode = 1, .Life = 0.25f,
     .Texture = "Particles", .Segment = 3,
     .SizeMode = 0, .Size = TVector{2, 2},
     .AlphaMode = 0, .Alpha = 0.4f,
     .ColorMode = 0, .Color = 0xFFF0B0,
     .LifetimeMode = 0, .Lifetime = 0.3f,
     .GrowMode = 1, .GrowFactor = 10,
     .FadeMode = 3, .FadeIn = 0.1f, .FadeOut = 0.5f},
    // Dust rising over a pane while a job runs on it, for as long as it runs.
    {.Name = "DustyJob",
     .Interval = 0.04f,
     .CountMode = 0, .Count = 1,
     .LifeMode = 0,
     .Texture = "Particles", .Segment = 5,
     .StartMode = 1,
     .Position = TVector{0, 13}, .Spread = TVector{120, 20},
     .DirectionMode = 0, .Direction = 180,
     .DistanceMode = 0, .Distance = 7,
     .SizeMode = 1, .Size = TVector{20, 20}, .SizeSpread = TVector{6, 6},
     .AngleMode = 2,
     .SpinMode = 1, .SpinSpread = 180,
     .AlphaMode = 0, .Alpha = 0.6f,
     .ColorMode = 1, .Color = 0x877566, .Color2 = 0xAF9C8B,
     .LifetimeMode = 0, .Lifetime = 1,
     .MotionMode = 1,
     .GrowMode = 1, .GrowFactor = 4,
     .RotateMode = 1,
     .FadeMode = 3, .FadeIn = 0.15f, .FadeOut = 0.3f},
    // The same dust once, warmed up and for a second and a quarter, when a building comes down.
    {.Name = "Demolish", .Base = "DustyJob",
     .Prewarm = 0.5f,
     .LifeMode = 1, .Life = 1.25f},
    // Bright sparks rising for a second when a construction or upgrade is finished.
    {.Name = "Upgrade",
     .Interval = 0.05f,
     .LifeMode = 1, .Life = 1,
     .Texture = "Particles", .Segment = 7,
     .StartMode = 1,
     .Position = TVector{0, 13}, .Spread = TVector{120, 40},
     .DirectionMode = 0, .Direction = 0,
     .DistanceMode = 0, .Distance = 10,
     .SizeMode = 0, .Size = TVector{10, 10},
     .AngleMode = 2,
     .SpinMode = 0, .Spin = 90,
     .ColorMode = 1, .Color = 0xFFFFFF, .Color2 = 0xFFFF99,
     .LifetimeMode = 0, .Lifetime = 1,
     .MotionMode = 1,
     .GrowMode = 2, .GrowFactor = 3,
     .RotateMode = 1,
     .FadeMode = 3, .FadeIn = 0.2f, .FadeOut = 0.8f},
    // The end dialog's celebration: petals gathering along the path "Final".
    {.Name = "Final",
     .NextEmitter = "", .NextDepthOffset = 1,
     .Prewarm = 0,
     .Path = "Final",
     .PathScale = 4, .PathForward = true, .PathSpeed = 1, .PathMode = 0,
     .Interval = 0.05f,
     .CountMode = 0, .Count = 10, .CountFactor = 0.5f,
     .LifeMode = 0, .Life = 0, .PathLifeFactor = 2,
     .Texture = "Particles", .Segment = 1,
     .StartMode = 5,
     .DirectionMode = 0,
     .DistanceMode = 1, .Distance = 60, .DistanceSpread = 20,
     .SizeMode = 1, .Size = TVector{15, 7.5f}, .SizeSpread = TVector{3, 1.5f},
     .AngleMode = 2,
     .SpinMode = 1, .Spin = 300, .SpinSpread = 100,
     .AlphaMode = 0, .Alpha = 1,
     .ColorMode = 1, .Color = 0xFF88CC, .Color2 = 0xFF4422,
     .LifetimeMode = 1, .Lifetime = 2, .Speed = 40,
     .MotionMode = 2,
     .GrowMode = 1, .GrowFactor = 0.6f,
     .RotateMode = 1,
     .FadeMode = 3, .FadeIn = 0.15f, .FadeOut = 0.85f},
    // The glow behind the game's logo on the menu, already lit when the menu shows.
    {.Name = "Logo",
     .NextEmitter = "", .NextDepthOffset = 1,
     .Prewarm = 3,
     .Path = "Logo",
     .PathScale = 1, .PathForward = true, .PathSpeed = 1, .PathMode = 0,
     .Interval = 0.1f,
     .CountMode = 0, .Count = 12, .CountFactor = 0.5f,
     .LifeMode = 0, .Life = 0, .PathLifeFactor = 2,
     .Texture = "Particles", .Segment = 0,
     .StartMode = 5,
     .DirectionMode = 3,
     .DistanceMode = 0, .Distance = 20,
     .SizeMode = 1, .Size = TVector{20, 100}, .SizeSpread = TVector{5, 25},
     .AngleMode = 3,
     .AlphaMode = 1, .Alpha = 0.5f, .AlphaSpread = 0.05f,
     .ColorMode = 1, .Color = 0xFFBB22, .Color2 = 0xFFFF77,
     .LifetimeMode = 0, .Lifetime = 3, .Speed = 1,
     .MotionMode = 1,
     .GrowMode = 2, .GrowFactor = 1.75f,
     .RotateMode = 0,
     .FadeMode = 3, .FadeIn = 0.2f, .FadeOut = 0.7f,
     .TintMode = 1, .ColorEnd = 0xFFFFFF},
};
// clang-format on
#pragma GCC diagnostic pop

template <class T, class U>
void SetIfGiven(T& Field, const std::optional<U>& Value) {
  if (Value) Field = static_cast<T>(*Value);
}

void Define(const TPreset& Preset) {
  TEmiter& Emitter = Particles->DefineEmitter(Preset.Name, Preset.Base);
  if (Preset.NextEmitter) Emitter.NextEmitter.assign(*Preset.NextEmitter);
  SetIfGiven(Emitter.NextDepthOffset, Preset.NextDepthOffset);
  SetIfGiven(Emitter.Prewarm, Preset.Prewarm);
  if (Preset.Path) Emitter.Path = &Particles->GetPath(*Preset.Path);
  SetIfGiven(Emitter.PathScale, Preset.PathScale);
  SetIfGiven(Emitter.PathForward, Preset.PathForward);
  SetIfGiven(Emitter.PathSpeed, Preset.PathSpeed);
  SetIfGiven(Emitter.PathMode, Preset.PathMode);
  SetIfGiven(Emitter.Interval, Preset.Interval);
  SetIfGiven(Emitter.CountMode, Preset.CountMode);
  SetIfGiven(Emitter.Count, Preset.Count);
  SetIfGiven(Emitter.CountFactor, Preset.CountFactor);
  SetIfGiven(Emitter.LifeMode, Preset.LifeMode);
  SetIfGiven(Emitter.Life, Preset.Life);
  SetIfGiven(Emitter.PathLifeFactor, Preset.PathLifeFactor);
  if (Preset.Texture && Renderer) Emitter.Texture = &Renderer->GetTexture(*Preset.Texture);
  SetIfGiven(Emitter.Segment, Preset.Segment);
  SetIfGiven(Emitter.StartMode, Preset.StartMode);
  SetIfGiven(Emitter.Position, Preset.Position);
  SetIfGiven(Emitter.Spread, Preset.Spread);
  SetIfGiven(Emitter.DirectionMode, Preset.DirectionMode);
  SetIfGiven(Emitter.Direction, Preset.Direction);
  SetIfGiven(Emitter.DistanceMode, Preset.DistanceMode);
  SetIfGiven(Emitter.Distance, Preset.Distance);
  SetIfGiven(Emitter.DistanceSpread, Preset.DistanceSpread);
  SetIfGiven(Emitter.SizeMode, Preset.SizeMode);
  SetIfGiven(Emitter.Size, Preset.Size);
  SetIfGiven(Emitter.SizeSpread, Preset.SizeSpread);
  SetIfGiven(Emitter.AngleMode, Preset.AngleMode);
  SetIfGiven(Emitter.SpinMode, Preset.SpinMode);
  SetIfGiven(Emitter.Spin, Preset.Spin);
  SetIfGiven(Emitter.SpinSpread, Preset.SpinSpread);
  SetIfGiven(Emitter.AlphaMode, Preset.AlphaMode);
  SetIfGiven(Emitter.Alpha, Preset.Alpha);
  SetIfGiven(Emitter.AlphaSpread, Preset.AlphaSpread);
  SetIfGiven(Emitter.ColorMode, Preset.ColorMode);
  SetIfGiven(Emitter.Color, Preset.Color);
  SetIfGiven(Emitter.Color2, Preset.Color2);
  SetIfGiven(Emitter.LifetimeMode, Preset.LifetimeMode);
  SetIfGiven(Emitter.Lifetime, Preset.Lifetime);
  SetIfGiven(Emitter.Speed, Preset.Speed);
  SetIfGiven(Emitter.MotionMode, Preset.MotionMode);
  SetIfGiven(Emitter.GrowMode, Preset.GrowMode);
  SetIfGiven(Emitter.GrowFactor, Preset.GrowFactor);
  SetIfGiven(Emitter.RotateMode, Preset.RotateMode);
  SetIfGiven(Emitter.FadeMode, Preset.FadeMode);
  SetIfGiven(Emitter.FadeIn, Preset.FadeIn);
  SetIfGiven(Emitter.FadeOut, Preset.FadeOut);
  SetIfGiven(Emitter.TintMode, Preset.TintMode);
  SetIfGiven(Emitter.ColorEnd, Preset.ColorEnd);
}

}  // namespace

void DefinePresets() {
  if (!Particles) return;
  for (const TPreset& Preset : kPresets)
    Define(Preset);
}

// ---- The effect control -------------------------------------------------------------------------

TGuiControlEffect::TGuiControlEffect(std::string ControlName, std::int32_t ControlZ, float Left,
                                     float Top, float Width, float Height,
                                     std::string_view EmitterName)
    : TGuiControl(std::move(ControlName), ControlZ, Left, Top, Width, Height) {
  SetTexture(EmitterName);
}

TGuiControlEffect::~TGuiControlEffect() {
  // Normally the form hides its controls before freeing them; a control freed on its own while
  // shown must not leave a persistent effect running with nobody to stop it.
  if (Effect && Particles) Particles->StopEffect(Effect);
  Effect = nullptr;
}

void TGuiControlEffect::Show() {
  TGuiControl::Show();
  if (!Particles) return;
  Particles->StartEffect(Effect, Texture, GetLayer());
  Effect->SetActive(true);
}

void TGuiControlEffect::Hide() {
  if (Particles) Particles->StopEffect(Effect);
  Effect = nullptr;
  TGuiControl::Hide();
}

void TGuiControlEffect::Refresh() {
  if (!Effect) return;
  Effect->SetPosition(GetScreenPosition());
  Effect->SetScale(GetScale());
  Effect->SetAlpha(GetAlpha());
}

// ---- The standard cursor ------------------------------------------------------------------------

TGuiCursorStandard::TGuiCursorStandard(std::string CursorName)
    : TGuiCursor(std::move(CursorName)) {}

TGuiCursorStandard::~TGuiCursorStandard() {
  // The click waves end by themselves; they only stop referring to the cursor.
  if (!Particles) return;
  for (TContainerItem* Item = Particles->Effects.First(); Item; Item = Item->Next()) {
    auto* Wave = static_cast<TEffect*>(Item);
    if (Wave->Owner == this) Wave->Owner = nullptr;
  }
}

void TGuiCursorStandard::Show() {
  TGuiCursor::Show();
}

void TGuiCursorStandard::Hide() {
  TGuiCursor::Hide();
}

void TGuiCursorStandard::Draw() {
  if (!Input || !Particles) return;
  if (Input->MouseDown() && !Input->MouseWasDown())
    Particles->SpawnEffect(this, "ClickWave", ClickWaveDepth, Position, 1.0f, 1.0f);
}
