// Game.cpp -- the program's entry: single instance, start-up, the frame loop and shutdown.
#include "Game.h"

#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "EngineAudio.h"
#include "EngineGui.h"
#include "EngineInput.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "EngineTimer.h"
#include "Forms/SplashForm.h"
#include "GameScript.h"
#include "GameScriptPlatform.h"
#include "GameTextures.h"
#include "Languages.h"
#include "MissionScenarios.h"
#include "Platform.h"
#include "Players.h"
#include "Register.h"
#include "ScreenNames.h"
#include "Screens.h"
#include "Utils.h"
#include "Widgets/Effects.h"

bool Running = false;
bool QuitRequested = false;
bool Active = true;

namespace {

const char* const kInitialTitle = "Game";
// How long a frame of a play script or a recording lasts without --fixed-step.
constexpr double kScriptStep = 1.0 / 60.0;
// The trace of CALVORA_TRACE_SCREENS has a line at least every this many frames, so that a
// watcher can tell a slow game from a hung one.
constexpr int kTraceBeat = 10;
// The profiles' save file, in the saves folder.
const char* const kPlayersFileName = "Players.sav";

// The name of the profile made when there is none: the logged-on user's, else the language's.
std::string FallbackPlayerName() {
  const std::string User = Register.Window ? Register.Window->UserName() : std::string();
  return User.empty() ? StringTable[sidDefaultPlayerName] : User;
}

// The warning for video hardware the game cannot use, in English when the language file has none.
std::string UnsupportedVideoText() {
  const std::string& Text = StringTable[sidMsgUnsupportedVideo];
  return Text.empty() ? "The game cannot start on this graphics hardware." : Text;
}

// --play N: the current profile gets a new campaign mission of scenario N, or a sandbox of map N
// without goals, and the mission screen opens on it at once with the default cursor.
void PlayAtOnce(int N) {
  TPlayer& Player = Players->Current();
  if (IsCampaignScenario(N)) {
    Player.SelectScenario(N);
    Player.NewCampaignMission();
  } else {
    Player.NewSandboxSetup();
    Player.SetSandboxMap(N);
    Player.StartSandbox();
  }
  Gui->ShowForm(ScreenName::Mission);
  Gui->SetCursor("Default");
}

// The names a play script's `expect form` and `expect dialog` compare: the GUI's current form and
// dialog, "-" for none.
std::string CurrentFormName() {
  const TGuiForm* Form = Gui ? Gui->Form() : nullptr;
  return Form ? Form->Name : "-";
}
std::string CurrentDialogName() {
  const TGuiDialog* Dialog = Gui ? Gui->Dialog() : nullptr;
  return Dialog ? Dialog->Name : "-";
}

// One run of the program: what the entry, the loop and the window procedure share.
class TGame {
 public:
  // Recorder: the platform that records this run's input for --record, if any.
  TGame(Platform::TPlatform& Platform, const TGameOptions& Options, TScriptRecorder* Recorder)
      : Platform(Platform), Options(Options), Recorder(Recorder) {}

  int Run();
  // What a play script's checks and screenshots ask of this run.
  TScriptHooks ScriptHooks();

 private:
  Platform::TPlatform& Platform;
  const TGameOptions& Options;
  TScriptRecorder* Recorder;
  std::uint32_t Seed = 0;  // the random generator's seed in this run
  bool Started = false;    // start-up succeeded
  int FramesRun = 0;
  bool Failed = false;
  Platform::TWindowRect OpenedRect;  // the client rectangle the window was opened with
  std::ofstream Trace;               // CALVORA_TRACE_SCREENS, while open
  std::string TracedForm;            // the form and dialog of the trace's last line
  std::string TracedDialog;
  // Keeps a window's frames to the display's rate where vsync does not (none when headless or
  // with --no-frame-limit).
  std::optional<TFramePacer> Pacer;

  void Start();
  void StartGame();
  void StopGame();
  void MainLoop();
  void GameFrame();
  void RunFrameSteps();
  // Sleeps until the next frame is due, when the pacer runs.
  void PaceFrame();
  void WindowProc(const Platform::TEvent& Event);
  // Register.NormalWindow from the window, once the player has moved or sized it (or it was
  // restored from Game.ini).
  void RememberNormalWindow();
  // Writes the last frame to the file --screenshot names, if any.
  void SaveScreenshot();
  // Writes the last frame to File; a failure is reported as an error of the run.
  void SaveScreenshot(const std::string& File);
  // Writes the input recorded for --record.
  void SaveRecording();
  // Opens the trace CALVORA_TRACE_SCREENS names, if any.
  void OpenTrace();
  // Appends "FRAMES FORM DIALOG" to the trace after a frame when the form or dialog changed or a
  // beat has passed, and always with " quit" at the end of the run.
  void TraceFrame(bool Quit);
  void ReportError(const std::string& Message);
};

void TGame::ReportError(const std::string& Message) {
  ErrorLog.Add(Message);
  std::cerr << "calvora: " << Message << "\n";
  Failed = true;
}

int TGame::Run() {
  Running = false;
  QuitRequested = false;
  Active = true;
  if (Platform.AcquireSingleInstance() == Platform::TInstance::Second) return 0;
  OpenTrace();
  Start();
  MainLoop();
  if (Recorder && Started) SaveRecording();
  SaveSettings();
  return Failed ? 1 : 0;
}

void TGame::Start() {
  try {
    LoadSettings(Platform);
    // The seed in use is always known, so that a recording can name it: the one asked for, else
    // one read from the clock, as LoadSettings does.
    Seed = Options.Seed.value_or(static_cast<std::uint32_t>(Platform.Counter()));
    Randomize(Seed);
    if (Options.FullScreen) {
      // A display mode chosen on the command line holds for this run only.
      Register.StoredFullScreen = Register.FullScreen;
      Register.FullScreen = *Options.FullScreen;
      ApplyDisplayMode();
    }
    AssembleCreditStrings();
    StartGame();
    Running = true;
    Started = true;
  } catch (const std::exception& Error) {
    ReportError(Error.what());
    StopGame();
    if (Register.UnsupportedVideo) Platform.ShowWarning(UnsupportedVideoText());
  }
}

void TGame::StartGame() {
  // Where the player left the normal window last time, else the client area centred on the
  // desktop (divisions truncate toward zero).
  OpenedRect = Register.NormalWindow.Known
                   ? Register.NormalWindow.Client
                   : Platform::TWindowRect{(Register.DesktopWidth - Register.WindowWidth) / 2,
                                           (Register.DesktopHeight - Register.WindowHeight) / 2,
                                           Register.WindowWidth, Register.WindowHeight};
  Platform.CreateGameWindow(OpenedRect, kInitialTitle);
  Register.Window = &Platform;
  if (!Options.Headless && Options.FrameLimit) Pacer.emplace(Platform.DisplayRefreshRate());

  // The engine services, each after those it reads.
  Languages = std::make_unique<TLanguages>();
  Input = std::make_unique<TInput>(Platform);
  Timer = std::make_unique<TTimer>();
  Audio = std::make_unique<TAudio>(Platform);
  Renderer = std::make_unique<TRenderer>(Platform);  // also takes full screen when chosen
  Particles = std::make_unique<TParticles>();
  Texts = std::make_unique<TTexts>(*Renderer);
  // The particle presets exist before anything that may start an effect.
  DefinePresets();
  // The profile list reads Players.sav and applies the current profile's options; a display mode
  // chosen on the command line still holds for this run. The missions draw from generators of
  // their own, seeded like the program-wide one, so no picture or sound moves their numbers.
  Players = std::make_unique<TPlayers>(Register.SavesFolder + kPlayersFileName,
                                       FallbackPlayerName(), Seed);
  if (Options.FullScreen) Renderer->SetFullScreen(*Options.FullScreen);
  Gui = std::make_unique<TGui>();
  RegisterScreens(*Gui, StartupTextureNames(), [] { QuitRequested = true; });
  if (Options.Play > 0) {
    // The mission screen opens at once, with the sounds and textures the splash would have
    // loaded.
    LoadResourcesOnce(*Gui);
    PlayAtOnce(Options.Play);
  } else {
    StartFirstScreen(*Gui);
  }
}

void TGame::StopGame() {
  // The services go in the reverse order of their creation (the GUI root, the profile list,
  // which saves Players.sav, Texts, Particles, Renderer, Audio, Timer, Input and Languages);
  // each step tolerates a service that was never created.
  if (Gui) {
    // Everything on screen closes before the GUI frees its forms, transitions, dialogs and
    // cursors (in that order), while the profile list a screen may read still exists.
    Gui->CloseForm();
    Gui->CloseDialog();
    Gui->HideCursor();
    Gui.reset();
  }
  Players.reset();
  Texts.reset();
  Particles.reset();
  Renderer.reset();
  Audio.reset();
  Timer.reset();
  Input.reset();
  Languages.reset();
  RememberNormalWindow();
  if (Platform.HasWindow()) Platform.DestroyGameWindow();
  Register.Window = nullptr;
}

void TGame::MainLoop() {
  while (Running) {
    if (QuitRequested) {
      TraceFrame(true);
      Running = false;
      SaveScreenshot();
      StopGame();
      break;
    }
    if (!Active) Platform.WaitEvent();
    Platform::TEvent Event;
    if (Platform.PollEvent(Event)) {
      if (Event.Kind == Platform::TEventKind::Quit)
        QuitRequested = true;
      else
        WindowProc(Event);
    } else if (Active) {
      GameFrame();
      PaceFrame();
    }
  }
}

void TGame::GameFrame() {
  try {
    RunFrameSteps();
  } catch (const std::exception& Error) {
    ReportError(Error.what());
    QuitRequested = true;
  }
}

void TGame::PaceFrame() {
  if (!Pacer) return;
  const double Now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (const double Sleep = Pacer->Wait(Now); Sleep > 0.0)
    std::this_thread::sleep_for(std::chrono::duration<double>(Sleep));
}

void TGame::RunFrameSteps() {
  // A lost graphics device skips the frame before the frame clock moves, so no game time passes.
  if (Renderer->Lost()) {
    Renderer->CheckDevice();
    if (Renderer->Lost()) return;
  }
  Platform.BeginFrame();
  if (Input->Inactive()) Input->Activate();
  Input->Update();
  Timer->Update(Input->FrameTime());
  // Input routing, dialogs, transitions and the current form, after the timeline has moved on.
  Gui->Update();
  Particles->Update();
  Renderer->Render();
  Audio->Update();
  if (Input->FullScreenPressed()) {
    // The display mode is one of the current profile's options, and of Game.ini, which is
    // written at once so that a crash keeps it.
    TOptions Chosen = OptionsInEffect();
    Chosen.FullScreen = !Chosen.FullScreen;
    ChooseOptions(Chosen);
    RememberNormalWindow();
    SaveSettingsFile();
  }
  ++FramesRun;
  TraceFrame(false);
  if (Options.Frames > 0 && FramesRun >= Options.Frames) QuitRequested = true;
}

void TGame::OpenTrace() {
  if (Options.TraceScreens.empty()) return;
  Trace.open(Options.TraceScreens, std::ios::app);
  if (!Trace) std::cerr << "calvora: cannot open the trace \"" << Options.TraceScreens << "\"\n";
}

void TGame::TraceFrame(bool Quit) {
  if (!Trace.is_open()) return;
  const std::string Form = CurrentFormName();
  const std::string Dialog = CurrentDialogName();
  if (!Quit && Form == TracedForm && Dialog == TracedDialog && FramesRun % kTraceBeat != 0) return;
  TracedForm = Form;
  TracedDialog = Dialog;
  Trace << FramesRun << ' ' << Form << ' ' << Dialog << (Quit ? " quit" : "") << std::endl;
}

void TGame::RememberNormalWindow() {
  if (!Platform.HasWindow()) return;
  const Platform::TWindowRect Normal = Platform.NormalWindowRect();
  if (Normal.Width <= 0 || Normal.Height <= 0) return;
  // A window left where the game opened it is nothing the player chose: a later start on
  // another desktop gets that desktop's default.
  if (!Register.NormalWindow.Known && Normal == OpenedRect) return;
  Register.NormalWindow = {true, Normal};
}

void TGame::SaveScreenshot() {
  if (!Options.Screenshot.empty()) SaveScreenshot(Options.Screenshot);
}

void TGame::SaveScreenshot(const std::string& File) {
  if (!Renderer) return;
  const std::string Failure = Renderer->SaveScreenshot(File);
  if (!Failure.empty())
    ReportError("Failed to save the screenshot \"" + File + "\" (" + Failure + ")");
}

void TGame::SaveRecording() {
  const std::string Failure = Platform::WriteFileAtomic(Options.Record, Recorder->Script(Seed));
  if (!Failure.empty())
    ReportError("Failed to save the play script \"" + Options.Record + "\" (" + Failure + ")");
}

TScriptHooks TGame::ScriptHooks() {
  TScriptHooks Hooks;
  Hooks.FormName = CurrentFormName;
  Hooks.DialogName = CurrentDialogName;
  Hooks.Screenshot = [this](const std::string& File) { SaveScreenshot(File); };
  Hooks.Fail = [this](const std::string& Message) { ReportError(Message); };
  return Hooks;
}

void TGame::WindowProc(const Platform::TEvent& Event) {
  switch (Event.Kind) {
    case Platform::TEventKind::Close:
    case Platform::TEventKind::Quit:
      QuitRequested = true;
      break;
    case Platform::TEventKind::Activation:
      Active = Event.Active && !Event.Minimized;
      if (!Active && Input) Input->Deactivate();
      // A game left in the background may never be come back to: keep the profiles safe.
      if (!Active && Players) Players->Save();
      break;
    case Platform::TEventKind::Char:
      if (Input) Input->CharInput(Event.Code);
      break;
    case Platform::TEventKind::Resize:
      // The view follows the window as it follows a display-mode switch.
      if (Renderer) Renderer->FollowWindow();
      RememberNormalWindow();
      break;
  }
}

}  // namespace

int RunGame(Platform::TPlatform& Platform, const TGameOptions& Options) {
  TGameOptions RunOptions = Options;
  std::optional<TScript> Script;
  if (!Options.Script.empty()) {
    // The whole script is checked before anything starts, so a bad one changes nothing.
    const std::optional<std::string> Text = Platform::ReadFile(Options.Script);
    if (!Text) {
      std::cerr << "calvora: cannot read the play script \"" << Options.Script << "\"\n";
      return 2;
    }
    TScriptParse Parsed = ParseScript(*Text);
    if (!Parsed.Ok()) {
      std::cerr << "calvora: script " << Parsed.Error << "\n";
      return 2;
    }
    // The script records the seed of the run it replays.
    if (Parsed.Script.Seed) RunOptions.Seed = Parsed.Script.Seed;
    Script = std::move(Parsed.Script);
  }

  // Scripted input enters where the real input does, so the game cannot tell the difference.
  const double Step = Options.FixedStep > 0 ? Options.FixedStep : kScriptStep;
  Platform::TPlatform* Target = &Platform;
  std::unique_ptr<TScriptPlayer> Player;
  if (Script) {
    Player = std::make_unique<TScriptPlayer>(*Target, *Script, Step);
    Target = Player.get();
  }
  // The recorder reads what reaches the game, the script's input included.
  std::unique_ptr<TScriptRecorder> Recorder;
  if (!Options.Record.empty()) {
    Recorder = std::make_unique<TScriptRecorder>(*Target, Step);
    Target = Recorder.get();
  }
  TGame Game(*Target, RunOptions, Recorder.get());
  if (Player) Player->SetHooks(Game.ScriptHooks());
  return Game.Run();
}
