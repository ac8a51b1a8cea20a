// BusyMissionSupport.h -- a busy mission screen, shared by the steady-state test of the mission
// screen and its benchmark: the game's services on the Null platform with the generated data set,
// scenario 24 with a long job on every pane that can take one, and a tour of the pointer that
// selects panes in turn and rests on action icons, so the info panel is rebuilt again and again.
// Header only; for programs that link the screens and do not load GL drivers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "EngineAudio.h"
#include "EngineGui.h"
#include "EngineInput.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "EngineTimer.h"
#include "Languages.h"
#include "Mission.h"
#include "NullPlatform.h"
#include "PaneGrid.h"
#include "Players.h"
#include "Register.h"
#include "Screens.h"
#include "Widgets/Effects.h"

namespace BusyMission {

// The campaign scenario played: the last one, with every part of the simulation switched on.
constexpr int kScenario = 24;
// Enough stock for a job on every pane that can take one (a free worker each, the wood and stone).
constexpr int kFills = 30;
// Each job needs this many times its work, so none ends within a long run.
constexpr float kStretch = 1000.0f;

// Fills the stock, starts the first startable action on every pane and stretches the jobs; then
// nothing is selected (the tour selects).
inline void MakeBusy(TMission& Mission) {
  for (int Fill = 0; Fill < kFills; ++Fill)
    Mission.DebugCommand(dcFillStocks);
  for (const auto& Pane : Mission.Panes) {
    for (int Slot = 0; Slot < SlotCount; ++Slot)
      if (!Pane->IsActionHidden(Slot) && Pane->CanStartAction(Slot)) {
        Pane->StartAction(Slot);
        Pane->WorkNeeded *= kStretch;
        break;
      }
  }
  Mission.SelectPane(-1, -1);
}

// Panes running a job.
inline int Jobs(const TMission& Mission) {
  int Count = 0;
  for (const auto& Pane : Mission.Panes)
    Count += Pane->Action != akNone;
  return Count;
}

// One stop of the tour: the control the pointer rests on ("" for the selected pane) and for how
// many frames; a pane is clicked (selected) as the pointer arrives.
struct TStop {
  std::string_view Control;
  int Frames;
};

// The panes selected in turn, each followed by the pane itself and some action icons: the first
// slots (a job's "add a worker"; on the idle plot and forest the constructions and the clearing,
// with their costs and gains) and the town's icons with their prices. On scenario 24 the plot
// (4, 4) and the forest (4, 1) are left without a job: the free workers run out before them.
constexpr std::array<std::string_view, 5> kPanes = {"Pane22", "Pane44", "Pane02", "Pane41",
                                                    "Pane11"};
constexpr std::array<TStop, 9> kStops = {{{"", 12},
                                          {"Action0", 8},
                                          {"Action1", 8},
                                          {"Action2", 8},
                                          {"Action3", 8},
                                          {"Action7", 8},
                                          {"Action15", 8},
                                          {"Action16", 8},
                                          {"Action18", 8}}};

constexpr int StopsFrames() {
  int Frames = 0;
  for (const TStop& Stop : kStops)
    Frames += Stop.Frames;
  return Frames;
}
// Frames of one whole tour; the tour repeats.
constexpr int kTourFrames = static_cast<int>(kPanes.size()) * StopsFrames();

// Sets the pointer and its button for frame Frame (0, 1, ...) of the tour over Screen, the mission
// screen. Nothing changes for a control Screen does not have.
inline void Tour(Platform::TNullPlatform& Platform, TGuiForm& Screen, int Frame) {
  Frame %= kTourFrames;
  const std::string_view Pane = kPanes[static_cast<std::size_t>(Frame / StopsFrames())];
  Frame %= StopsFrames();
  std::size_t Stop = 0;
  while (Frame >= kStops[Stop].Frames)
    Frame -= kStops[Stop++].Frames;
  const bool OnPane = kStops[Stop].Control.empty();
  const TGuiControl* Control = Screen.FindControl(OnPane ? Pane : kStops[Stop].Control);
  if (!Control) return;
  // A pane takes the pointer on its ground diamond, whose centre lies below the picture's.
  const TVector Centre = Control->GetScreenPosition();
  const float Raise = OnPane ? static_cast<float>(PaneGrid::PictureRaise) : 0.0f;
  Platform.SetCursor(Centre.X + DesignWidth / 2, Centre.Y + Raise + DesignHeight / 2);
  Platform.SetKey(Platform::TKey::MouseLeft, OnPane && Frame == 0);
}

// The game's services as the shell makes them (1280 x 800, 60 frames a second, the sounds
// silent), a profile in Home playing the busy mission, and the mission screen shown and taking
// input. The services are the program's globals: one TScreen at a time; it frees them again.
class TScreen {
 public:
  // DataFolder holds the generated Textures/, Branding/ and Paths/; LanguageFile is the English
  // language file; Home is an existing scratch folder for the profiles.
  TScreen(const std::string& DataFolder, const std::string& LanguageFile, const std::string& Home) {
    Register = TRegister{};
    Register.DesktopWidth = Register.WindowWidth = 1280;
    Register.DesktopHeight = Register.WindowHeight = 800;
    Register.SpritePool = 8192;
    Register.ParticlePool = 4096;
    Register.EffectPool = 128;
    Register.TextPool = 256;
    Register.SourcePool = 32;
    Register.SfxVolume = 10;
    Register.TexturesFolder = DataFolder + "/Textures/";
    Register.BrandingFolder = DataFolder + "/Branding/";
    Register.PathsFolder = DataFolder + "/Paths/";
    LoadLanguageFile(LanguageFile);
    Input = std::make_unique<TInput>(Platform);
    Timer = std::make_unique<TTimer>();
    Audio = std::make_unique<TAudio>(Platform);  // no samples: the sounds are silent
    Renderer = std::make_unique<TRenderer>(Platform);
    Particles = std::make_unique<TParticles>();
    Texts = std::make_unique<TTexts>(*Renderer);
    DefinePresets();
    Players = std::make_unique<TPlayers>(Home + "/Players.sav", "Busy");
    Gui = std::make_unique<TGui>();
    RegisterScreens(*Gui, {});  // the mission screen needs no start-up loading
    Gui->SetCursor("Default");

    TPlayer& Player = Players->Current();
    Player.SelectScenario(kScenario);
    Player.NewCampaignMission();
    Player.ActiveMission->StartShown = true;
    MakeBusy(*Player.ActiveMission);
    Gui->ShowForm("Mission");
    Input->Activate();
  }

  ~TScreen() {
    Gui.reset();
    Players.reset();
    Texts.reset();
    Particles.reset();
    Renderer.reset();
    Audio.reset();
    Timer.reset();
    Input.reset();
    ClearStringTable();
  }

  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;

  // One frame as the shell runs it, the pointer at its place on the tour.
  void Frame() {
    if (Gui->Form()) Tour(Platform, *Gui->Form(), Frames++);
    Platform.BeginFrame();
    Input->Update();
    Timer->Update(Input->FrameTime());
    Gui->Update();
    Particles->Update();
    Renderer->Render();
    Audio->Update();
    // What the info panel describes: the hovered icon and the selected pane.
    const TMission& Shown = Mission();
    if (Shown.HoverAction != Hover || Shown.Selected != Selected) ++InfoChanges;
    Hover = Shown.HoverAction;
    Selected = Shown.Selected;
  }

  const TMission& Mission() const { return *Players->Current().ActiveMission; }
  // The mission screen, or nullptr once another form has replaced it.
  TGuiForm* Screen() const { return Gui->Form(); }

  // Frames so far in which the info panel changed its subject (hover or selection).
  int InfoChanges = 0;

 private:
  Platform::TNullPlatform Platform;
  int Frames = 0;
  std::int32_t Hover = HoverNone;
  const TPane* Selected = nullptr;
};

}  // namespace BusyMission
