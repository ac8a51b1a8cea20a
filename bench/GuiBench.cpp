// GuiBench.cpp -- a busy form: 100 shown controls (links, bump and radio buttons, labels,
// pictures, a text box, four pictures that pulse every frame and the tutorial arrow that bobs
// every frame) with the pointer sweeping over them and pressing now and then, on the Null
// platform. Each frame runs as the shell runs it; the time measured is Gui->Update alone (input
// routing, every control's Update and the refresh of the dirty ones).
//
// Reported: the time of Gui->Update per frame and the allocations per whole frame (the steady
// state must allocate nothing). The goal is under 100 microseconds per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "EngineAudio.h"
#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "EngineTimer.h"
#include "Languages.h"
#include "NullPlatform.h"
#include "Register.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

constexpr int kFrames = 1000;
constexpr int kSweepFrames = 240;  // the pointer's path repeats every four seconds

// A texture of Columns x Rows segments of CellWidth x CellHeight, made on the device.
void AddAtlas(const char* Name, int Columns, int Rows, int CellWidth, int CellHeight) {
  auto Atlas = std::make_unique<TTexture>();
  Atlas->Name = Name;
  Atlas->Width = Atlas->ImageWidth = Columns * CellWidth;
  Atlas->Height = Atlas->ImageHeight = Rows * CellHeight;
  Atlas->DeviceTexture = Renderer->GraphicsDevice().CreateTexture(
      Atlas->Width, Atlas->Height, Platform::TTextureFormat::A8R8G8B8);
  for (int Row = 0; Row < Rows; ++Row)
    for (int Column = 0; Column < Columns; ++Column)
      Atlas->Segments.push_back(Atlas->PixelSegment(
          static_cast<float>(Column * CellWidth), static_cast<float>(Row * CellHeight),
          static_cast<float>(CellWidth), static_cast<float>(CellHeight)));
  Renderer->Textures.Insert(std::move(Atlas), nullptr, TInsertMode::Front);
}

class TCursor : public TGuiCursor {
 public:
  TCursor() : TGuiCursor("Default") {}
  void Draw() override {}
};

// A picture whose opacity follows the input's pulse: it changes, and is refreshed, every frame.
class TPulsingPicture : public TGuiControlPicture {
 public:
  using TGuiControlPicture::TGuiControlPicture;
  void Update() override { SetAlpha(0.5f + 0.5f * Input->Pulse()); }
};

class TBusyForm {
 public:
  TBusyForm() {
    Register = TRegister{};
    Register.DesktopWidth = Register.WindowWidth = 1280;
    Register.DesktopHeight = Register.WindowHeight = 800;
    Register.SpritePool = 4096;
    Register.TextPool = 256;
    Register.SourcePool = 32;
    Register.SfxVolume = 10;
    for (int Id = 1; Id < kStringCount; ++Id)
      StringTable[Id] = "Text " + std::to_string(Id);
    Input = std::make_unique<TInput>(Platform);
    Timer = std::make_unique<TTimer>();
    // No samples folder: the sounds are taken from the pool and given back, silent.
    Audio = std::make_unique<TAudio>(Platform);
    Renderer = std::make_unique<TRenderer>(Platform);
    AddAtlas("DefaultFont", 16, 16, 16, 32);
    AddAtlas("IconsFont", 16, 16, 16, 32);
    AddAtlas("Buttons", 3, 3, 16, 16);
    AddAtlas("Arrows", 4, 1, 16, 16);
    AddAtlas("FormMenu", 1, 1, 16, 16);
    Texts = std::make_unique<TTexts>(*Renderer);
    Gui = std::make_unique<TGui>();
    Gui->AddCursor(std::make_unique<TCursor>());
    Gui->SetCursor("Default");
    Build(*Gui->AddForm(std::make_unique<TGuiForm>("Busy")));
    Gui->ShowForm("Busy");
    Input->Activate();
  }

  ~TBusyForm() {
    Gui.reset();
    Texts.reset();
    Renderer.reset();
    Audio.reset();
    Timer.reset();
    Input.reset();
    ClearStringTable();
  }

  int HotChanges = 0;  // how often the pointer moved onto another control, or off them

  // One frame as the shell runs it; returns the seconds Gui->Update took.
  double Run() {
    ++Frame;
    MovePointer();
    Platform.BeginFrame();
    Input->Update();
    Timer->Update(Input->FrameTime());
    const auto Start = std::chrono::steady_clock::now();
    Gui->Update();
    const auto End = std::chrono::steady_clock::now();
    if (Gui->HotControl() != LastHot) {
      LastHot = Gui->HotControl();
      ++HotChanges;
    }
    Renderer->Render();
    Audio->Update();
    return std::chrono::duration<double>(End - Start).count();
  }

  int Shown() const {
    int Count = 0;
    for (TContainerItem* Item = Gui->Form()->Controls.First(); Item; Item = Item->Next())
      Count += static_cast<TGuiControl*>(Item)->Shown;
    return Count;
  }

 private:
  Platform::TNullPlatform Platform;
  int Frame = 0;
  const TGuiControl* LastHot = nullptr;

  // 100 controls: the background, 10 links, 16 bump buttons of the four styles, 10 radio buttons
  // in two groups, 34 labels, 23 pictures, 4 pulsing pictures, a text box and the arrow.
  static void Build(TGuiForm& Form) {
    const TClickHandler Handler = [](TGuiControl&, TClickKind) {};
    Form.AddControl(
        std::make_unique<TGuiControlPicture>("", -1000, 0, 0, 1280, 800, "FormMenu", 0));
    for (int I = 0; I < 10; ++I)
      Form.AddControl(std::make_unique<TGuiControlButtonLink>(
          "Link" + std::to_string(I), 0, 20, 20 + 40.0f * static_cast<float>(I), 250, 36, Handler,
          sidButtonOK + I, static_cast<TLinkStyle>(I % 4)));
    for (int I = 0; I < 16; ++I)
      Form.AddControl(std::make_unique<TGuiControlButtonBump>(
          "Bump" + std::to_string(I), 0, 300 + 320.0f * static_cast<float>(I % 3),
          20 + 70.0f * static_cast<float>(I / 3), Handler, sidButtonStart + I,
          static_cast<TBumpStyle>(I % 4)));
    for (int I = 0; I < 10; ++I) {
      auto* Radio = Form.AddControl(std::make_unique<TGuiControlButtonBumpSel>(
          "Radio" + std::to_string(I), 0, 300 + 320.0f * static_cast<float>(I % 3),
          450 + 70.0f * static_cast<float>(I / 3), Handler, sidButtonEasy + I % 3,
          I < 5 ? "Difficulty" : "Mode", static_cast<TBumpSelStyle>(I % 3)));
      if (I == 0 || I == 5) Radio->SetDown(true);
    }
    for (int I = 0; I < 34; ++I)
      Form.AddControl(std::make_unique<TGuiControlLabel>(
          "Label" + std::to_string(I), 1, 20 + 180.0f * static_cast<float>(I % 7),
          440 + 50.0f * static_cast<float>(I / 7), 170, 40, sidLabelTime + I, 0.78125f, I % 9,
          0xFFEE11));
    for (int I = 0; I < 23; ++I)
      Form.AddControl(std::make_unique<TGuiControlPicture>("Picture" + std::to_string(I), -1,
                                                           20 + 54.0f * static_cast<float>(I), 700,
                                                           50, 50, "Arrows", I % 4));
    for (int I = 0; I < 4; ++I)
      Form.AddControl(std::make_unique<TPulsingPicture>("Pulse" + std::to_string(I), 2,
                                                        1000 + 60.0f * static_cast<float>(I), 620,
                                                        50, 50, "Buttons", 0));
    Form.AddControl(std::make_unique<TGuiControlInput>("Name", 0, 960, 20));
    Form.AddControl(std::make_unique<TGuiControlRecommendedArrow>(1000));
    Form.SetRecommended("Bump4", 1);
  }

  // A sweep back and forth across the buttons, the button pressed for a few frames now and then.
  void MovePointer() {
    const int Step = Frame % kSweepFrames;
    const float T = static_cast<float>(Step) / kSweepFrames;
    const float X = 20.0f + 1240.0f * T;
    const float Y = 300.0f + 280.0f * std::sin(6.2831853f * 3.0f * T);
    Platform.SetCursor(X, Y);
    Platform.SetKey(Platform::TKey::MouseLeft, Step % 40 >= 36);
  }
};

void BM_BusyForm(benchmark::State& State) {
  TBusyForm Busy;
  for (int Warm = 0; Warm < 2 * kSweepFrames; ++Warm)  // every look once, every string grown
    Busy.Run();
  const std::size_t Before = AllocationCount();
  std::int64_t Frames = 0;
  for (auto _ : State) {
    State.SetIterationTime(Busy.Run());
    ++Frames;
  }
  State.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - Before) / static_cast<double>(Frames);
  State.counters["controls_shown"] = Busy.Shown();
  State.counters["hot_changes_per_frame"] =
      static_cast<double>(Busy.HotChanges) / static_cast<double>(Frames + 2 * kSweepFrames);
  State.counters["sprites"] = Renderer->Sprites.Count();
}
BENCHMARK(BM_BusyForm)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
