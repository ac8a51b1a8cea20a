// GameScriptPlatform.cpp -- the script's input answered where the real input is read, the script
// played between frames, and the player's input written down as a script.
#include "GameScriptPlatform.h"

#include <algorithm>
#include <cmath>

#include "PlatformGraphics.h"
#include "PlatformSound.h"

using Platform::TEvent;
using Platform::TEventKind;
using Platform::TKey;

// ---- The script's input ------------------------------------------------------------------------

TScriptedInput::TScriptedInput(Platform::TPlatform& Inner, double Step)
    : Inner(Inner), Step(Step) {}

std::unique_ptr<Platform::TGraphicsDevice> TScriptedInput::OpenGraphicsDevice() {
  return Inner.OpenGraphicsDevice();
}

std::unique_ptr<Platform::TSoundDevice> TScriptedInput::OpenSoundDevice() {
  return Inner.OpenSoundDevice();
}

void TScriptedInput::BeginFrame() {
  Inner.BeginFrame();
  // Rounded as the fixed-step clock of the real platform rounds it.
  Clock += static_cast<std::uint64_t>(Step * kFrequency + 0.5);
}

bool TScriptedInput::KeyDown(TKey Key) const {
  return Key < TKey::Count && Held(Key);
}

void TScriptedInput::CursorPosition(float& X, float& Y) const {
  LayoutToClient(PointerX, PointerY, CurrentViewMetrics(), X, Y);
}

void TScriptedInput::SetTextEntry(bool On) {
  TextEntry = On;
  Inner.SetTextEntry(On);
}

bool TScriptedInput::PollInput(Platform::TInputChange& Change) {
  return Queued.Pop(Change);
}

void TScriptedInput::SetHeld(TKey Key, bool IsDown) {
  bool& Held = Down[static_cast<std::size_t>(Key)];
  if (Held != IsDown) {
    Platform::TInputChange Change{Key, IsDown};
    CursorPosition(Change.X, Change.Y);
    Queued.Push(Change);
  }
  Held = IsDown;
  // The engine asks for either key of a pair or for one side: the script's is the left one.
  switch (Key) {
    case TKey::Alt:
      Down[static_cast<std::size_t>(TKey::LeftAlt)] = IsDown;
      break;
    case TKey::Control:
      Down[static_cast<std::size_t>(TKey::LeftControl)] = IsDown;
      break;
    case TKey::Shift:
      Down[static_cast<std::size_t>(TKey::LeftShift)] = IsDown;
      break;
    default:
      break;
  }
}

// ---- The player --------------------------------------------------------------------------------

TScriptPlayer::TScriptPlayer(Platform::TPlatform& Inner, const TScript& Script, double Step)
    : TScriptedInput(Inner, Step) {
  using TKind = TStep::TKind;
  auto Add = [this](TKind Kind, int Line) -> TStep& {
    Steps.push_back({});
    Steps.back().Kind = Kind;
    Steps.back().Line = Line;
    return Steps.back();
  };
  auto AddFrames = [&](int Line, std::uint64_t Count) { Add(TKind::Frames, Line).Frames = Count; };
  auto AddKey = [&](int Line, TKey Key, bool IsDown) {
    TStep& Step = Add(TKind::Key, Line);
    Step.Key = Key;
    Step.Down = IsDown;
  };
  auto AddMove = [&](int Line, double X, double Y) {
    TStep& Step = Add(TKind::Move, Line);
    Step.X = X;
    Step.Y = Y;
  };
  for (const TScriptCommand& Command : Script.Commands) {
    const int Line = Command.Line;
    switch (Command.Op) {
      case TScriptOp::Frames:
        AddFrames(Line, Command.Frames);
        break;
      case TScriptOp::Wait:
        AddFrames(Line, WaitFrames(Command.Seconds, Step));
        break;
      case TScriptOp::Move:
        AddMove(Line, Command.X, Command.Y);
        break;
      case TScriptOp::Press:
      case TScriptOp::Release:
        Add(TKind::Button, Line).Down = Command.Op == TScriptOp::Press;
        break;
      case TScriptOp::Click:
        AddMove(Line, Command.X, Command.Y);
        AddFrames(Line, 1);
        Add(TKind::Button, Line).Down = true;
        AddFrames(Line, 1);
        Add(TKind::Button, Line).Down = false;
        AddFrames(Line, 1);
        break;
      case TScriptOp::Hold:
      case TScriptOp::Let:
        AddKey(Line, Command.Key, Command.Op == TScriptOp::Hold);
        break;
      case TScriptOp::Key:
        AddKey(Line, Command.Key, true);
        AddFrames(Line, 1);
        AddKey(Line, Command.Key, false);
        AddFrames(Line, 1);
        break;
      case TScriptOp::Type:
        Add(TKind::Type, Line).Text = Command.Text;
        AddFrames(Line, 1);
        break;
      case TScriptOp::ExpectForm:
      case TScriptOp::ExpectDialog: {
        TStep& Step = Add(TKind::Expect, Line);
        Step.Dialog = Command.Op == TScriptOp::ExpectDialog;
        Step.Text = Command.Text;
        break;
      }
      case TScriptOp::Screenshot:
        Add(TKind::Screenshot, Line).Text = Command.Text;
        break;
      case TScriptOp::Quit:
        Add(TKind::Quit, Line);
        break;
    }
  }
}

bool TScriptPlayer::PollEvent(TEvent& Event) {
  // The window's own events: closing it still ends the run; focus changes and what the real
  // keyboard types do not reach the game.
  TEvent Raw;
  while (Inner.PollEvent(Raw)) {
    if (Raw.Kind == TEventKind::Close || Raw.Kind == TEventKind::Quit ||
        Raw.Kind == TEventKind::Resize) {
      Event = Raw;
      return true;
    }
  }
  Platform::TInputChange Real;
  while (Inner.PollInput(Real)) {
  }
  // Between frames: hand over typed characters, then run lines until frames are due.
  while (true) {
    if (!Typed.empty()) {
      const std::uint8_t Code = Typed.front();
      Typed.pop_front();
      if (!TextEntry) continue;  // nobody is typing into anything: as a real keyboard, lost
      Event = {TEventKind::Char, true, false, Code};
      return true;
    }
    if (FramesDue > 0) return false;
    if (Ended) {
      Event = {TEventKind::Close};
      return true;
    }
    RunStep();
  }
}

void TScriptPlayer::BeginFrame() {
  TScriptedInput::BeginFrame();
  if (FramesDue > 0) --FramesDue;
}

void TScriptPlayer::RunStep() {
  if (Next >= Steps.size()) {
    Ended = true;
    return;
  }
  const TStep& Step = Steps[Next++];
  using TKind = TStep::TKind;
  switch (Step.Kind) {
    case TKind::Frames:
      FramesDue = Step.Frames;
      break;
    case TKind::Move:
      PointerX = Step.X;
      PointerY = Step.Y;
      break;
    case TKind::Button:
      SetHeld(TKey::MouseLeft, Step.Down);
      break;
    case TKind::Key:
      SetHeld(Step.Key, Step.Down);
      break;
    case TKind::Type:
      Typed.insert(Typed.end(), Step.Text.begin(), Step.Text.end());
      break;
    case TKind::Expect:
      Expect(Step);
      break;
    case TKind::Screenshot:
      if (Hooks.Screenshot) Hooks.Screenshot(Step.Text);
      break;
    case TKind::Quit:
      Ended = true;
      break;
  }
}

void TScriptPlayer::Expect(const TStep& Step) {
  const auto& Name = Step.Dialog ? Hooks.DialogName : Hooks.FormName;
  const std::string Found = Name ? Name() : "-";
  if (Found == Step.Text) return;
  if (Hooks.Fail)
    Hooks.Fail("script line " + std::to_string(Step.Line) + ": expected " +
               (Step.Dialog ? "dialog " : "form ") + Step.Text + ", found " + Found);
  Ended = true;
}

// ---- The recorder ------------------------------------------------------------------------------

namespace {

// The most frames one `frames` line may run.
constexpr std::uint64_t kMostFramesALine = 2147483647;
// The widest coordinate a script may hold.
constexpr double kWidestCoordinate = 100000.0;

// "frames N" lines for Count frames.
std::string FramesLines(std::uint64_t Count) {
  std::string Lines;
  for (; Count > 0; Count -= std::min(Count, kMostFramesALine))
    Lines += "frames " + std::to_string(std::min(Count, kMostFramesALine)) + "\n";
  return Lines;
}

// A coordinate a script can hold: a pointer far outside the window stays far outside.
double Writable(double Value) {
  if (!std::isfinite(Value)) return 0.0;
  return std::clamp(Value, -kWidestCoordinate, kWidestCoordinate);
}

}  // namespace

TScriptRecorder::TScriptRecorder(Platform::TPlatform& Inner, double Step)
    : TScriptedInput(Inner, Step) {}

bool TScriptRecorder::PollEvent(TEvent& Event) {
  TEvent Raw;
  while (Inner.PollEvent(Raw)) {
    switch (Raw.Kind) {
      case TEventKind::Close:
      case TEventKind::Quit:
      case TEventKind::Resize:
        Event = Raw;
        return true;
      case TEventKind::Activation:
        break;  // the game keeps running, as it will on replay
      case TEventKind::Char:
        if (!TextEntry) break;  // as the player drops them
        Typed += static_cast<char>(Raw.Code);
        Event = Raw;
        return true;
    }
  }
  return false;
}

void TScriptRecorder::BeginFrame() {
  TScriptedInput::BeginFrame();
  std::string Changes;
  Platform::TInputChange Change;
  while (Inner.PollInput(Change))
    RecordChange(Change, Changes);
  float PixelX = 0.0f, PixelY = 0.0f;
  Inner.CursorPosition(PixelX, PixelY);
  RecordPointer(PixelX, PixelY, Changes);
  if (Changes.empty() && Typed.empty()) {
    ++Unchanged;
    return;
  }
  Lines += FramesLines(Unchanged) + Changes;
  if (Typed.empty()) {
    Unchanged = 1;  // this frame
    return;
  }
  // The characters arrived before this frame, which `type` runs.
  Lines += "type " + QuoteScriptText(Typed) + "\n";
  Typed.clear();
  Unchanged = 0;
}

void TScriptRecorder::RecordChange(const Platform::TInputChange& Change, std::string& Changes) {
  const auto Index = static_cast<std::size_t>(Change.Key);
  if (Index >= RealDown.size()) return;
  RealDown[Index] = Change.Down;
  const TKey Primary = Inner.MouseButtonsSwapped() ? TKey::MouseRight : TKey::MouseLeft;
  if (Change.Key == Primary) {
    if (Change.Down == Held(TKey::MouseLeft)) return;
    RecordPointer(Change.X, Change.Y, Changes);
    Changes += Change.Down ? "press\n" : "release\n";
    SetHeld(TKey::MouseLeft, Change.Down);
    return;
  }
  // A script names a pair of keys (Alt) for either of its sides: it is down while either is.
  auto Real = [this](TKey Key) { return RealDown[static_cast<std::size_t>(Key)]; };
  TKey Named = Change.Key;
  bool IsDown = Change.Down;
  auto Pair = [&](TKey Both, TKey Left, TKey Right) {
    if (Change.Key != Both && Change.Key != Left && Change.Key != Right) return;
    Named = Both;
    IsDown = Real(Both) || Real(Left) || Real(Right);
  };
  Pair(TKey::Alt, TKey::LeftAlt, TKey::RightAlt);
  Pair(TKey::Control, TKey::LeftControl, TKey::RightControl);
  Pair(TKey::Shift, TKey::LeftShift, TKey::RightShift);
  for (const TScriptKey& Key : ScriptKeys()) {
    if (Key.Key != Named) continue;
    if (IsDown == Held(Named)) return;
    Changes += (IsDown ? "hold " : "let ") + std::string(Key.Name) + "\n";
    SetHeld(Named, IsDown);
    return;
  }
}

void TScriptRecorder::RecordPointer(float PixelX, float PixelY, std::string& Changes) {
  double X = 0.0, Y = 0.0;
  ClientToLayout(PixelX, PixelY, CurrentViewMetrics(), X, Y);
  const std::string TextX = FormatScriptCoordinate(Writable(X));
  const std::string TextY = FormatScriptCoordinate(Writable(Y));
  if (TextX + " " + TextY == Pointer) return;
  Pointer = TextX + " " + TextY;
  Changes += "move " + Pointer + "\n";
  // The game sees the point as the replay will read it back.
  ParseScriptDecimal(TextX, PointerX);
  ParseScriptDecimal(TextY, PointerY);
}

std::string TScriptRecorder::Script(std::uint32_t Seed) const {
  // Characters typed after the last frame are left out: no frame followed them.
  return "seed " + std::to_string(Seed) + "\n" + Lines + FramesLines(Unchanged);
}
