// GameScriptPlatform.h -- scripted input where the real input enters: platforms that wrap the
// real one and answer the keys, the pointer and the typed characters from a play script (the
// player) or record the real ones as a play script (the recorder), so that neither the engine nor
// the GUI can tell a script from a player.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameScript.h"
#include "Platform.h"

// The input a script describes, as the game reads it, over the real platform: the pointer (kept
// in layout coordinates and placed on the window as it is when read), the primary mouse button
// and the script's keys, and a frame clock that advances by the fixed step. The window stays
// active whatever its focus. Everything else is the wrapped platform's.
class TScriptedInput : public Platform::TPlatform {
 public:
  // Step: seconds of game time a frame lasts (> 0).
  TScriptedInput(Platform::TPlatform& Inner, double Step);

  // -- Answered from the script's input ------------------------------------------------------
  std::uint64_t CounterFrequency() const override { return kFrequency; }
  std::uint64_t Counter() const override { return Clock; }
  // Advances the frame clock by the step (and lets the wrapped platform begin its frame).
  void BeginFrame() override;
  // The script's Alt, Control and Shift are the left ones: Alt and LeftAlt are down together.
  // MouseLeft is the primary button; the secondary one and the system keys are never down.
  bool KeyDown(Platform::TKey Key) const override;
  void CursorPosition(float& X, float& Y) const override;
  // The primary button is the left one.
  bool MouseButtonsSwapped() const override { return false; }
  // Remembered, so that typed characters arrive only while text entry is on, as the real ones do.
  void SetTextEntry(bool On) override;
  // The script's key and button changes, in the script's order, at the pointer of their moment.
  bool PollInput(Platform::TInputChange& Change) override;

  // -- Forwarded to the wrapped platform -----------------------------------------------------
  std::string ProgramPath() override { return Inner.ProgramPath(); }
  std::string UserDataFolder() override { return Inner.UserDataFolder(); }
  std::string DocumentsFolder() override { return Inner.DocumentsFolder(); }
  std::string UserName() override { return Inner.UserName(); }
  Platform::TInstance AcquireSingleInstance() override { return Inner.AcquireSingleInstance(); }
  Platform::TDisplaySize DesktopSize() override { return Inner.DesktopSize(); }
  void CreateGameWindow(const Platform::TWindowRect& Client, const std::string& Title) override {
    Inner.CreateGameWindow(Client, Title);
  }
  void DestroyGameWindow() override { Inner.DestroyGameWindow(); }
  bool HasWindow() const override { return Inner.HasWindow(); }
  void SetWindowTitle(const std::string& Title) override { Inner.SetWindowTitle(Title); }
  void SetFullScreen(bool FullScreen) override { Inner.SetFullScreen(FullScreen); }
  Platform::TWindowRect WindowClientRect() const override { return Inner.WindowClientRect(); }
  Platform::TDisplaySize DrawableSize() const override { return Inner.DrawableSize(); }
  int DisplayRefreshRate() const override { return Inner.DisplayRefreshRate(); }
  Platform::TWindowRect NormalWindowRect() const override { return Inner.NormalWindowRect(); }
  std::vector<Platform::TWindowRect> DisplayBounds() override { return Inner.DisplayBounds(); }
  void ShowWarning(const std::string& Text) override { Inner.ShowWarning(Text); }
  void WaitEvent() override { Inner.WaitEvent(); }
  std::unique_ptr<Platform::TGraphicsDevice> OpenGraphicsDevice() override;
  std::unique_ptr<Platform::TSoundDevice> OpenSoundDevice() override;

 protected:
  static constexpr std::uint64_t kFrequency = 1000000000;  // the clock counts nanoseconds

  Platform::TPlatform& Inner;
  const double Step;
  double PointerX = 0.0;  // the pointer in layout coordinates; at the top left before any move
  double PointerY = 0.0;
  bool TextEntry = false;

  // Holds or lets go a script key, or the primary button (TKey::MouseLeft); a change is queued
  // for PollInput at the pointer as it is now.
  void SetHeld(Platform::TKey Key, bool Down);
  bool Held(Platform::TKey Key) const { return Down[static_cast<std::size_t>(Key)]; }

 private:
  std::uint64_t Clock = 0;
  std::array<bool, static_cast<std::size_t>(Platform::TKey::Count)> Down{};
  Platform::TInputQueue Queued;  // changes not taken by PollInput yet
};

// What a script's checks and screenshots need of the game.
struct TScriptHooks {
  // The names of the GUI's current form and dialog, "-" for none (missing: "-").
  std::function<std::string()> FormName;
  std::function<std::string()> DialogName;
  // Writes the last drawn frame to the file as a PNG picture, reporting a failure itself.
  std::function<void(const std::string& File)> Screenshot;
  // A check failed: reports the message ("script line N: ...") and marks the run as failed.
  std::function<void(const std::string& Message)> Fail;
};

// Plays a script: between frames it runs the script's lines up to the next frames to run, and
// lets the game run exactly those. Real keys, pointer, typed characters and focus changes never
// reach the game; closing the window still ends the run, and its new sizes reach the game. When the
// script has run out (its end, `quit` or a failed check), the window reports itself closed, so the
// game quits in order.
class TScriptPlayer : public TScriptedInput {
 public:
  TScriptPlayer(Platform::TPlatform& Inner, const TScript& Script, double Step);

  // Set once the game exists, before its first frame.
  void SetHooks(TScriptHooks NewHooks) { Hooks = std::move(NewHooks); }

  bool PollEvent(Platform::TEvent& Event) override;
  void BeginFrame() override;

 private:
  // One thing to do, with the composite commands taken apart.
  struct TStep {
    enum class TKind : std::uint8_t { Frames, Move, Button, Key, Type, Expect, Screenshot, Quit };
    TKind Kind = TKind::Quit;
    int Line = 0;
    std::uint64_t Frames = 0;  // Frames
    double X = 0.0, Y = 0.0;   // Move
    Platform::TKey Key{};      // Key
    bool Down = false;         // Button, Key
    bool Dialog = false;       // Expect: the dialog rather than the form
    std::string Text;          // Type: codes; Expect: the name; Screenshot: the file
  };

  std::vector<TStep> Steps;
  std::size_t Next = 0;            // the step to run next
  std::uint64_t FramesDue = 0;     // frames the game may run before the next step
  std::deque<std::uint8_t> Typed;  // characters still to hand over
  bool Ended = false;
  TScriptHooks Hooks;

  void RunStep();
  void Expect(const TStep& Step);
};

// Records the player's input as a play script. At the start of each frame it takes the real key
// and button changes in order (a quick click is a press and a release in one frame) and the real
// pointer, writes them down, and hands the game exactly what the script will hand it on replay:
// the pointer as written (to hundredths of a layout unit) and only the keys a script can name.
// Typed characters are handed over and written as they arrive. Focus changes are ignored, so that
// the recording runs frame for frame as its replay.
class TScriptRecorder : public TScriptedInput {
 public:
  TScriptRecorder(Platform::TPlatform& Inner, double Step);

  bool PollEvent(Platform::TEvent& Event) override;
  void BeginFrame() override;

  // The play script of the frames so far: the seed line, then the input frame by frame.
  std::string Script(std::uint32_t Seed) const;

 private:
  std::string Lines;            // the commands written so far
  std::uint64_t Unchanged = 0;  // frames since the last change, not written yet
  std::string Typed;            // characters typed since the last frame began
  std::string Pointer = "0 0";  // the pointer as last written, or as the player starts it
  // The real keys and buttons as their changes left them.
  std::array<bool, static_cast<std::size_t>(Platform::TKey::Count)> RealDown{};

  // Writes one real change when the script can name its key; the pointer first for a button.
  void RecordChange(const Platform::TInputChange& Change, std::string& Changes);
  // Writes and takes the pointer at the point (in client pixels) when it moved.
  void RecordPointer(float PixelX, float PixelY, std::string& Changes);
};
