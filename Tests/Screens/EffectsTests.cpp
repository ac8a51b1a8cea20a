// EffectsTests.cpp -- the game's particle effects on the Null platform with the generated data set:
// the six presets against their table, the effect control (started at its layer, gone at once
// when hidden, restarted warm, following its form's place, scale and fading), the click-wave
// cursor (one wave a click, above every dialog), and nothing left dangling when an effect control
// or the cursor is freed.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineGui.h"
#include "EngineInput.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"
#include "EngineTestSupport.h"
#include "EngineTexts.h"
#include "EngineTimer.h"
#include "NullPlatform.h"
#include "Register.h"
#include "Widgets/Effects.h"

namespace {

using Platform::TKey;

const std::string kData = CALVORA_DATA_FOLDER "/";

// ---- Reading an emitter as the preset table writes it -------------------------------------------

std::string Number(double Value) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%g", Value);
  return Text;
}
std::string Vector(TVector Value) {
  return "(" + Number(Value.X) + ", " + Number(Value.Y) + ")";
}
std::string Colour(TColor Value) {
  char Text[16];
  std::snprintf(Text, sizeof Text, "0x%06X", static_cast<unsigned>(Value));
  return Text;
}

// Every parameter of an emitter, each written as the table writes it: numbers as they are,
// vectors as "(x, y)", colours as "0xRRGGBB", the texture and path by name ("none" for none), the
// chained emitter in quotation marks.
std::map<std::string, std::string> Read(const TEmiter& E) {
  return {
      {"NextEmitter", "\"" + E.NextEmitter + "\""},
      {"NextDepthOffset", Number(E.NextDepthOffset)},
      {"Prewarm", Number(E.Prewarm)},
      {"Path", E.Path ? E.Path->Name : "none"},
      {"PathScale", Number(E.PathScale)},
      {"PathForward", E.PathForward ? "true" : "false"},
      {"PathSpeed", Number(E.PathSpeed)},
      {"PathMode", Number(E.PathMode)},
      {"Interval", Number(E.Interval)},
      {"CountMode", Number(E.CountMode)},
      {"Count", Number(E.Count)},
      {"CountFactor", Number(E.CountFactor)},
      {"LifeMode", Number(E.LifeMode)},
      {"Life", Number(E.Life)},
      {"PathLifeFactor", Number(E.PathLifeFactor)},
      {"Texture", E.Texture ? E.Texture->Name : "none"},
      {"Segment", Number(E.Segment)},
      {"StartMode", Number(E.StartMode)},
      {"Position", Vector(E.Position)},
      {"Spread", Vector(E.Spread)},
      {"Position2", Vector(E.Position2)},
      {"DirectionMode", Number(E.DirectionMode)},
      {"Direction", Number(E.Direction)},
      {"DirectionSpread", Number(E.DirectionSpread)},
      {"DistanceMode", Number(E.DistanceMode)},
      {"Distance", Number(E.Distance)},
      {"DistanceSpread", Number(E.DistanceSpread)},
      {"SizeMode", Number(E.SizeMode)},
      {"Size", Vector(E.Size)},
      {"SizeSpread", Vector(E.SizeSpread)},
      {"AngleMode", Number(E.AngleMode)},
      {"Angle", Number(E.Angle)},
      {"AngleSpread", Number(E.AngleSpread)},
      {"SpinMode", Number(E.SpinMode)},
      {"Spin", Number(E.Spin)},
      {"SpinSpread", Number(E.SpinSpread)},
      {"AlphaMode", Number(E.AlphaMode)},
      {"Alpha", Number(E.Alpha)},
      {"AlphaSpread", Number(E.AlphaSpread)},
      {"ColorMode", Number(E.ColorMode)},
      {"Color", Colour(E.Color)},
      {"Color2", Colour(E.Color2)},
      {"LifetimeMode", Number(E.LifetimeMode)},
      {"Lifetime", Number(E.Lifetime)},
      {"Speed", Number(E.Speed)},
      {"MotionMode", Number(E.MotionMode)},
      {"GrowMode", Number(E.GrowMode)},
      {"GrowFactor", Number(E.GrowFactor)},
      {"RotateMode", Number(E.RotateMode)},
      {"FadeMode", Number(E.FadeMode)},
      {"FadeIn", Number(E.FadeIn)},
      {"FadeOut", Number(E.FadeOut)},
      {"TintMode", Number(E.TintMode)},
      {"ColorEnd", Colour(E.ColorEnd)},
  };
}

// A column of the preset table: the preset, its base, and every parameter it sets.
struct TPresetColumn {
  const char* Name;
  const char* Base;
  std::map<std::string, std::string> Sets;
};

// The presets in the order they are defined, each parameter row of the table on a line.
// clang-format off
const TPresetColumn kPresetTable[] = {
    {"ClickWave", "",
     {{"LifeMode", "1"}, {"Life", "0.25"},
      {"Texture", "Particles"}, {"Segment", "3"},
      {"SizeMode", "0"}, {"Size", "(2, 2)"},
      {"AlphaMode", "0"}, {"Alpha", "0.4"},
      {"ColorMode", "0"}, {"Color", "0xFFF0B0"},
      {"LifetimeMode", "0"}, {"Lifetime", "0.3"},
      {"GrowMode", "1"}, {"GrowFactor", "10"},
      {"FadeMode", "3"}, {"FadeIn", "0.1"}, {"FadeOut", "0.5"}}},
    {"DustyJob", "",
     {{"Interval", "0.04"},
      {"CountMode", "0"}, {"Count", "1"},
      {"LifeMode", "0"},
      {"Texture", "Particles"}, {"Segment", "5"},
      {"StartMode", "1"},
      {"Position", "(0, 13)"}, {"Spread", "(120, 20)"},
      {"DirectionMode", "0"}, {"Direction", "180"},
      {"DistanceMode", "0"}, {"Distance", "7"},
      {"SizeMode", "1"}, {"Size", "(20, 20)"}, {"SizeSpread", "(6, 6)"},
      {"AngleMode", "2"},
      {"SpinMode", "1"}, {"SpinSpread", "180"},
      {"AlphaMode", "0"}, {"Alpha", "0.6"},
      {"ColorMode", "1"}, {"Color", "0x877566"}, {"Color2", "0xAF9C8B"},
      {"LifetimeMode", "0"}, {"Lifetime", "1"},
      {"MotionMode", "1"},
      {"GrowMode", "1"}, {"GrowFactor", "4"},
      {"RotateMode", "1"},
      {"FadeMode", "3"}, {"FadeIn", "0.15"}, {"FadeOut", "0.3"}}},
    {"Demolish", "DustyJob",
     {{"Prewarm", "0.5"},
      {"LifeMode", "1"}, {"Life", "1.25"}}},
    {"Upgrade", "",
     {{"Interval", "0.05"},
      {"LifeMode", "1"}, {"Life", "1"},
      {"Texture", "Particles"}, {"Segment", "7"},
      {"StartMode", "1"},
      {"Position", "(0, 13)"}, {"Spread", "(120, 40)"},
      {"DirectionMode", "0"}, {"Direction", "0"},
      {"DistanceMode", "0"}, {"Distance", "10"},
      {"SizeMode", "0"}, {"Size", "(10, 10)"},
      {"AngleMode", "2"},
      {"SpinMode", "0"}, {"Spin", "90"},
      {"ColorMode", "1"}, {"Color", "0xFFFFFF"}, {"Color2", "0xFFFF99"},
      {"LifetimeMode", "0"}, {"Lifetime", "1"},
      {"MotionMode", "1"},
      {"GrowMode", "2"}, {"GrowFactor", "3"},
      {"RotateMode", "1"},
      {"FadeMode", "3"}, {"FadeIn", "0.2"}, {"FadeOut", "0.8"}}},
    {"Final", "",
     {{"NextEmitter", "\"\""}, {"NextDepthOffset", "1"},
      {"Prewarm", "0"},
      {"Path", "Final"},
      {"PathScale", "4"}, {"PathForward", "true"}, {"PathSpeed", "1"}, {"PathMode", "0"},
      {"Interval", "0.05"},
      {"CountMode", "0"}, {"Count", "10"}, {"CountFactor", "0.5"},
      {"LifeMode", "0"}, {"Life", "0"}, {"PathLifeFactor", "2"},
      {"Texture", "Particles"}, {"Segment", "1"},
      {"StartMode", "5"},
      {"DirectionMode", "0"},
      {"DistanceMode", "1"}, {"Distance", "60"}, {"DistanceSpread", "20"},
      {"SizeMode", "1"}, {"Size", "(15, 7.5)"}, {"SizeSpread", "(3, 1.5)"},
      {"AngleMode", "2"},
      {"SpinMode", "1"}, {"Spin", "300"}, {"SpinSpread", "100"},
      {"AlphaMode", "0"}, {"Alpha", "1"},
      {"ColorMode", "1"}, {"Color", "0xFF88CC"}, {"Color2", "0xFF4422"},
      {"LifetimeMode", "1"}, {"Lifetime", "2"}, {"Speed", "40"},
      {"MotionMode", "2"},
      {"GrowMode", "1"}, {"GrowFactor", "0.6"},
      {"RotateMode", "1"},
      {"FadeMode", "3"}, {"FadeIn", "0.15"}, {"FadeOut", "0.85"}}},
    {"Logo", "",
     {{"NextEmitter", "\"\""}, {"NextDepthOffset", "1"},
      {"Prewarm", "3"},
      {"Path", "Logo"},
      {"PathScale", "1"}, {"PathForward", "true"}, {"PathSpeed", "1"}, {"PathMode", "0"},
      {"Interval", "0.1"},
      {"CountMode", "0"}, {"Count", "12"}, {"CountFactor", "0.5"},
      {"LifeMode", "0"}, {"Life", "0"}, {"PathLifeFactor", "2"},
      {"Texture", "Particles"}, {"Segment", "0"},
      {"StartMode", "5"},
      {"DirectionMode", "3"},
      {"DistanceMode", "0"}, {"Distance", "20"},
      {"SizeMode", "1"}, {"Size", "(20, 100)"}, {"SizeSpread", "(5, 25)"},
      {"AngleMode", "3"},
      {"AlphaMode", "1"}, {"Alpha", "0.5"}, {"AlphaSpread", "0.05"},
      {"ColorMode", "1"}, {"Color", "0xFFBB22"}, {"Color2", "0xFFFF77"},
      {"LifetimeMode", "0"}, {"Lifetime", "3"}, {"Speed", "1"},
      {"MotionMode", "1"},
      {"GrowMode", "2"}, {"GrowFactor", "1.75"},
      {"RotateMode", "0"},
      {"FadeMode", "3"}, {"FadeIn", "0.2"}, {"FadeOut", "0.7"},
      {"TintMode", "1"}, {"ColorEnd", "0xFFFFFF"}}},
};
// clang-format on

// ---- Test screens -------------------------------------------------------------------------------

// A dialog that fades in and out in a third of a second, with one effect control "Effect".
class TEffectDialog : public TGuiDialog {
 public:
  TEffectDialog(std::string DialogName, const char* Emitter)
      : TGuiDialog(std::move(DialogName), 0.3f, 0.3f) {
    Effect =
        AddControl(std::make_unique<TGuiControlEffect>("Effect", 10, 440, 200, 400, 400, Emitter));
  }
  TGuiControlEffect* Effect;
};

// ---- The fixture: the services the screens stand on, with the game's data and presets -----------

class EffectsTest : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Platform;

  void SetUp() override {
    TFreshUserTest::SetUp();
    ErrorLog.Create();
    Register.WindowWidth = Register.DesktopWidth = 1280;
    Register.WindowHeight = Register.DesktopHeight = 800;
    Register.FullScreen = false;
    Register.SpritePool = 1024;
    Register.EffectPool = 16;
    Register.ParticlePool = 1024;
    Register.TextPool = 16;
    Register.TexturesFolder = kData + "Textures/";
    Register.BrandingFolder = kData + "Branding/";
    Register.PathsFolder = kData + "Paths/";
    Randomize(2024);
    Input = std::make_unique<TInput>(Platform);
    Timer = std::make_unique<TTimer>();
    Renderer = std::make_unique<TRenderer>(Platform);
    Particles = std::make_unique<TParticles>();
    Texts = std::make_unique<TTexts>(*Renderer);
    DefinePresets();
    Gui = std::make_unique<TGui>();
    Cursor = Gui->AddCursor(std::make_unique<TGuiCursorStandard>("Default"));
    PointAt(0, 0);
    Input->Activate();
  }
  void TearDown() override {
    Gui.reset();
    Texts.reset();
    Particles.reset();
    Renderer.reset();
    Timer.reset();
    Input.reset();
    // The presets found their texture and paths in the data set.
    EXPECT_TRUE(ErrorLog.Lines().empty()) << ErrorLog.Lines().front();
    TFreshUserTest::TearDown();
  }

  TGuiCursor* Cursor = nullptr;

  // One frame as the game runs it.
  void Frame() {
    Platform.BeginFrame();
    Input->Update();
    Timer->Update(Input->FrameTime());
    Gui->Update();
    Particles->Update();
    Renderer->Render();
  }
  void Frames(int Count) {
    for (int I = 0; I < Count; ++I)
      Frame();
  }
  // The pointer at a point of the design space (origin at the centre of the window).
  void PointAt(float X, float Y) { Platform.SetCursor(X + 640, Y + 400); }
  void HoldMouse(bool Down) { Platform.SetKey(TKey::MouseLeft, Down); }

  // The running effects of an emitter.
  static std::vector<TEffect*> EffectsOf(const std::string& Emitter) {
    std::vector<TEffect*> Found;
    for (TContainerItem* Item = Particles->Effects.First(); Item; Item = Item->Next()) {
      auto* Effect = static_cast<TEffect*>(Item);
      if (Effect->Emitter && Effect->Emitter->Name == Emitter) Found.push_back(Effect);
    }
    return Found;
  }
  // The living particles of an emitter's effects.
  static std::vector<TParticle*> ParticlesOf(const std::string& Emitter) {
    std::vector<TParticle*> Found;
    for (TContainerItem* Item = Particles->LiveParticles.First(); Item; Item = Item->Next()) {
      auto* Particle = static_cast<TParticle*>(Item);
      if (Particle->Effect->Emitter && Particle->Effect->Emitter->Name == Emitter)
        Found.push_back(Particle);
    }
    return Found;
  }

  // A form with the menu's logo effect (its place and layer as on the menu).
  TGuiControlEffect& AddLogoForm(const std::string& Name) {
    auto* Form = Gui->AddForm(std::make_unique<TGuiForm>(Name));
    return *Form->AddControl(
        std::make_unique<TGuiControlEffect>("Logo", -600, 340, 90, 600, 140, "Logo"));
  }
};

// ---- The presets --------------------------------------------------------------------------------

TEST_F(EffectsTest, PresetsAreDefinedInOrderWithTheParticlesTextureAndTheirPaths) {
  std::vector<std::string> Names;
  for (TContainerItem* Item = Particles->Emitters.First(); Item; Item = Item->Next())
    Names.insert(Names.begin(), Item->Name);  // newest first
  EXPECT_EQ(Names, (std::vector<std::string>{"ClickWave", "DustyJob", "Demolish", "Upgrade",
                                             "Final", "Logo"}));
  TTexture& Picture = Renderer->GetTexture("Particles");
  EXPECT_NE(Picture.DeviceTexture, nullptr);
  EXPECT_GE(Picture.Segments.size(), 8u);  // segment 7 is the highest a preset uses
  for (const char* Name : {"ClickWave", "DustyJob", "Demolish", "Upgrade", "Final", "Logo"})
    EXPECT_EQ(Particles->FindEmitter(Name)->Texture, &Picture) << Name;
  for (const char* Name : {"Final", "Logo"}) {
    const TPath* Path = Particles->FindEmitter(Name)->Path;
    ASSERT_NE(Path, nullptr) << Name;
    EXPECT_EQ(Path, Particles->Paths.Find(Name));
    EXPECT_TRUE(Path->Usable) << Name;
  }
}

// Each preset against its column: what the column lists, and the default (or the base's value)
// for everything it does not.
TEST_F(EffectsTest, EveryPresetSetsExactlyWhatItsColumnOfTheTableLists) {
  const TEmiter Defaults;
  for (const TPresetColumn& Column : kPresetTable) {
    SCOPED_TRACE(Column.Name);
    const TEmiter* Emitter = Particles->FindEmitter(Column.Name);
    ASSERT_NE(Emitter, nullptr);
    const TEmiter* Base = *Column.Base ? Particles->FindEmitter(Column.Base) : &Defaults;
    ASSERT_NE(Base, nullptr);
    std::map<std::string, std::string> Expected = Read(*Base);
    Expected["NextEmitter"] = "\"\"";  // a chain is never copied from a base
    Expected["NextDepthOffset"] = "0";
    for (const auto& [Parameter, Value] : Column.Sets) {
      ASSERT_EQ(Expected.count(Parameter), 1u) << "no parameter " << Parameter;
      Expected[Parameter] = Value;
    }
    const std::map<std::string, std::string> Actual = Read(*Emitter);
    for (const auto& [Parameter, Value] : Expected)
      EXPECT_EQ(Actual.at(Parameter), Value) << Parameter;
  }
}

TEST_F(EffectsTest, DemolishIsTheDustOfAJobWarmedUpAndEndingAfterASecondAndAQuarter) {
  std::map<std::string, std::string> Demolish = Read(*Particles->FindEmitter("Demolish"));
  std::map<std::string, std::string> Dust = Read(*Particles->FindEmitter("DustyJob"));
  EXPECT_EQ(Dust["Prewarm"], "0");
  EXPECT_EQ(Dust["LifeMode"], "0");
  EXPECT_EQ(Demolish["Prewarm"], "0.5");
  EXPECT_EQ(Demolish["LifeMode"], "1");
  EXPECT_EQ(Demolish["Life"], "1.25");
  for (const char* Changed : {"Prewarm", "LifeMode", "Life"})
    Demolish.erase(Changed), Dust.erase(Changed);
  EXPECT_EQ(Demolish, Dust);

  // Spawned, it runs out by itself: its dust is gone a second and a quarter plus the last
  // particle's life later.
  Particles->SpawnEffect(nullptr, "Demolish", 0, {0, 0}, 1, 1);
  EXPECT_FALSE(ParticlesOf("Demolish").empty());  // warmed up
  Frames(60);
  ASSERT_EQ(EffectsOf("Demolish").size(), 1u);
  EXPECT_FALSE(EffectsOf("Demolish")[0]->Active);
  Frames(60);
  EXPECT_TRUE(EffectsOf("Demolish").empty());
}

// ---- The click-wave cursor ----------------------------------------------------------------------

TEST_F(EffectsTest, OneClickWaveForEveryPressOfTheButtonNotForEveryFrameItIsHeld) {
  struct TCase {
    const char* Button;  // per frame: '#' held down, '.' up
    std::size_t Waves;
  };
  const TCase Cases[] = {
      {"..........", 0}, {"#.........", 1}, {"##########", 1},
      {"#.#.#.....", 3}, {"###...###.", 2}, {"..######..", 1},
  };
  Gui->SetCursor("Default");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Button);
    PointAt(-200, 150);
    for (const char* Down = Case.Button; *Down; ++Down) {
      HoldMouse(*Down == '#');
      Frame();
    }
    HoldMouse(false);
    // Ten frames are shorter than a wave's life, so every wave of the case still runs.
    const std::vector<TEffect*> Waves = EffectsOf("ClickWave");
    ASSERT_EQ(Waves.size(), Case.Waves);
    for (const TEffect* Wave : Waves) {
      EXPECT_EQ(Wave->Owner, Cursor);
      EXPECT_EQ(Wave->Depth, ClickWaveDepth);
      EXPECT_FLOAT_EQ(Wave->Position.X, -200);
      EXPECT_FLOAT_EQ(Wave->Position.Y, 150);
      EXPECT_EQ(Wave->Scale, 1.0f);
      EXPECT_EQ(Wave->Alpha, 1.0f);
    }
    // The waves of this case die out before the next one.
    Frames(40);
    ASSERT_TRUE(EffectsOf("ClickWave").empty());
  }
}

TEST_F(EffectsTest, NoClickWaveWhileTheCursorIsHiddenOrThePointerIsOutside) {
  // No cursor chosen yet.
  HoldMouse(true);
  Frame();
  HoldMouse(false);
  Frame();
  EXPECT_TRUE(EffectsOf("ClickWave").empty());
  // The cursor chosen, but the pointer outside the window.
  Gui->SetCursor("Default");
  Platform.SetCursor(-50, -50);
  HoldMouse(true);
  Frame();
  EXPECT_TRUE(EffectsOf("ClickWave").empty());
}

TEST_F(EffectsTest, AClickWaveIsDrawnAboveAnOpenDialog) {
  Gui->SetCursor("Default");
  auto* Dialog = Gui->AddDialog(std::make_unique<TEffectDialog>("End", "Final"));
  Gui->ShowDialog("End");
  Frames(30);
  ASSERT_TRUE(Dialog->Ready);
  const std::vector<TParticle*> Petals = ParticlesOf("Final");
  ASSERT_FALSE(Petals.empty());
  PointAt(0, 0);  // over the dialog's effect
  HoldMouse(true);
  Frame();
  const std::vector<TParticle*> Waves = ParticlesOf("ClickWave");
  ASSERT_EQ(Waves.size(), 1u);  // emitted in the frame of the click
  const std::int32_t WaveDepth = Waves[0]->Sprite->Depth();
  EXPECT_EQ(WaveDepth, ClickWaveDepth);
  EXPECT_GT(WaveDepth, DialogLayer + 10);
  for (const TParticle* Petal : ParticlesOf("Final")) {
    EXPECT_EQ(Petal->Sprite->Depth(), DialogLayer + 10);
    EXPECT_LT(Petal->Sprite->Depth(), WaveDepth);
  }
  // Sprites are drawn in ascending depth: the wave comes last, over everything.
  EXPECT_EQ(Renderer->Sprites.Last(), Waves[0]->Sprite);
}

// ---- The effect control -------------------------------------------------------------------------

TEST_F(EffectsTest, TheEffectRunsAtTheControlsLayerAndFollowsItsPlaceScaleAndOpacity) {
  TGuiControlEffect& Logo = AddLogoForm("Menu");
  TGuiForm& Menu = *Logo.Form;
  Gui->ShowForm("Menu");
  ASSERT_NE(Logo.Effect, nullptr);
  EXPECT_EQ(Logo.Effect->Depth, FormLayer - 600);
  EXPECT_TRUE(Logo.Effect->Active);
  EXPECT_TRUE(Logo.Effect->Persistent);
  Frame();
  // The logo's box is 600 x 140 at (340, 90): its centre is 0, -240 from the screen's.
  EXPECT_FLOAT_EQ(Logo.Effect->Position.X, 0);
  EXPECT_FLOAT_EQ(Logo.Effect->Position.Y, -240);

  struct TCase {
    TVector Origin;
    float FormScale, FormAlpha, Scale, Alpha;
  };
  const TCase Cases[] = {
      {{100, -50}, 0.5f, 0.8f, 2.0f, 0.5f},
      {{-30, 20}, 1.5f, 0.25f, 1.0f, 1.0f},
      {{0, 0}, 1.0f, 1.0f, 0.5f, 0.0f},
  };
  for (const TCase& Case : Cases) {
    Menu.Origin = Case.Origin;
    Menu.Scale = Case.FormScale;
    Menu.SetAlpha(Case.FormAlpha);
    Logo.SetScale(Case.Scale);
    Logo.SetAlpha(Case.Alpha);
    Menu.InvalidateAll();
    Frame();
    EXPECT_FLOAT_EQ(Logo.Effect->Position.X, Case.Origin.X + 0 * Case.FormScale);
    EXPECT_FLOAT_EQ(Logo.Effect->Position.Y, Case.Origin.Y - 240 * Case.FormScale);
    EXPECT_FLOAT_EQ(Logo.Effect->Scale, Case.FormScale * Case.Scale);
    EXPECT_FLOAT_EQ(Logo.Effect->Alpha, Case.FormAlpha * Case.Alpha);
  }
}

TEST_F(EffectsTest, HidingAFormRemovesItsParticlesAtOnceAndShowingItRestartsThemWarm) {
  TGuiControlEffect& Logo = AddLogoForm("Menu");
  Gui->AddForm(std::make_unique<TGuiForm>("Other"));
  const int SpritesBefore = Renderer->Sprites.Count();

  // Shown: the three seconds of warm-up have filled the logo before any frame.
  Gui->ShowForm("Menu");
  const std::size_t Warm = ParticlesOf("Logo").size();
  EXPECT_GT(Warm, 12u * 20);  // well over twenty emissions of twelve still alive
  EXPECT_EQ(Logo.Effect->Live, static_cast<int>(Warm));
  Frames(20);
  ASSERT_FALSE(ParticlesOf("Logo").empty());

  // Another screen: gone in the same call, sprites and all.
  Gui->ShowForm("Other");
  EXPECT_EQ(Logo.Effect, nullptr);
  EXPECT_TRUE(EffectsOf("Logo").empty());
  EXPECT_TRUE(ParticlesOf("Logo").empty());
  EXPECT_EQ(Renderer->Sprites.Count(), SpritesBefore);
  Frames(5);
  EXPECT_TRUE(ParticlesOf("Logo").empty());

  // Back again: a fresh effect, as warm as the first time.
  Gui->ShowForm("Menu");
  ASSERT_NE(Logo.Effect, nullptr);
  EXPECT_EQ(EffectsOf("Logo").size(), 1u);
  EXPECT_EQ(ParticlesOf("Logo").size(), Warm);
}

TEST_F(EffectsTest, FadingADialogFadesItsParticlesWithIt) {
  auto* Dialog = Gui->AddDialog(std::make_unique<TEffectDialog>("End", "Final"));
  Gui->ShowDialog("End");
  TGuiControlEffect& Effect = *Dialog->Effect;
  ASSERT_NE(Effect.Effect, nullptr);
  EXPECT_EQ(Effect.Effect->Depth, DialogLayer + 10);

  // Every frame the effect's opacity is the dialog's, and no petal is more opaque than that.
  auto Follows = [&] {
    ASSERT_NE(Effect.Effect, nullptr);
    EXPECT_FLOAT_EQ(Effect.Effect->Alpha, Dialog->Alpha);
    for (const TParticle* Petal : ParticlesOf("Final"))
      EXPECT_LE(Petal->Sprite->Color() >> 24, static_cast<TColor>(Dialog->Alpha * 255 + 1));
  };
  bool SawHalfway = false;
  while (!Dialog->Ready) {
    Frame();
    Follows();
    SawHalfway |= Dialog->Alpha > 0.3f && Dialog->Alpha < 0.7f && !ParticlesOf("Final").empty();
  }
  EXPECT_TRUE(SawHalfway);
  Frames(30);
  Follows();
  EXPECT_EQ(Effect.Effect->Alpha, 1.0f);

  Gui->CloseDialog();
  SawHalfway = false;
  while (Dialog->Visible) {
    Frame();
    if (!Dialog->Visible) break;
    Follows();
    SawHalfway |= Dialog->Alpha > 0.3f && Dialog->Alpha < 0.7f && !ParticlesOf("Final").empty();
  }
  EXPECT_TRUE(SawHalfway);
  EXPECT_TRUE(EffectsOf("Final").empty());
  EXPECT_TRUE(ParticlesOf("Final").empty());
}

// ---- Nothing dangling ---------------------------------------------------------------------------

TEST_F(EffectsTest, AnEffectControlFreedWhileShownTakesItsEffectAndParticlesWithIt) {
  struct TCase {
    const char* How;
    void (*Free)(TGuiControlEffect& Control);
  };
  const TCase Cases[] = {
      {"removed from its form", [](TGuiControlEffect& Control) { Control.Remove(); }},
      {"with its form", [](TGuiControlEffect& Control) { Control.Form->Remove(); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.How);
    TGuiControlEffect& Logo = AddLogoForm("Menu");
    Gui->ShowForm("Menu");
    Frames(3);
    ASSERT_FALSE(ParticlesOf("Logo").empty());
    Case.Free(Logo);
    EXPECT_TRUE(EffectsOf("Logo").empty());
    EXPECT_TRUE(ParticlesOf("Logo").empty());
    Frames(3);  // the particle system runs on without the control
  }

  // A control on its own, shown and freed while shown.
  auto Loose = std::make_unique<TGuiControlEffect>("Loose", 0, 0, 0, 100, 100, "Logo");
  Loose->Show();
  ASSERT_FALSE(ParticlesOf("Logo").empty());
  Loose.reset();
  EXPECT_TRUE(EffectsOf("Logo").empty());
  EXPECT_TRUE(ParticlesOf("Logo").empty());
  Frames(3);
}

TEST_F(EffectsTest, ClickWavesOutliveTheirCursorWithoutNamingIt) {
  Gui->SetCursor("Default");
  HoldMouse(true);
  Frame();
  HoldMouse(false);
  Frame();
  HoldMouse(true);
  Frame();
  ASSERT_EQ(EffectsOf("ClickWave").size(), 2u);
  const void* Former = Cursor;
  Gui->Cursors.Find("Default")->Remove();
  EXPECT_EQ(Gui->Cursor(), nullptr);
  std::vector<TEffect*> Waves = EffectsOf("ClickWave");
  ASSERT_EQ(Waves.size(), 2u);  // they run on
  for (const TEffect* Wave : Waves)
    EXPECT_NE(Wave->Owner, Former);
  // ...and end by themselves: a quarter of a second of emitting, then the ring's 0.3 s of life.
  Frames(40);
  EXPECT_TRUE(EffectsOf("ClickWave").empty());
  EXPECT_TRUE(ParticlesOf("ClickWave").empty());
}

}  // namespace
