// NullPlatform.cpp -- the platform of tests and tools: nothing reaches a display or a sound card.
#include "NullPlatform.h"

#include <cmath>

namespace Platform {

// The step is rounded to whole counts of the 1000000-per-second clock. The default 1/60 s becomes
// llround(16666.67) = 16667 counts, so sixty frames advance the clock by 1000020 counts.
TNullPlatform::TNullPlatform(double FixedStep)
    : Step(static_cast<std::uint64_t>(std::llround(FixedStep * kFrequency))) {}

// NoProgramFile takes precedence over ProgramFile, and an empty ProgramFile falls back to the base
// platform's answer.
std::string TNullPlatform::ProgramPath() {
  if (NoProgramFile) return {};
  return ProgramFile.empty() ? TPlatform::ProgramPath() : ProgramFile;
}

TInstance TNullPlatform::AcquireSingleInstance() {
  ++SingleInstanceRequests;
  return Instance;
}

void TNullPlatform::CreateGameWindow(const TWindowRect& Client, const std::string& NewTitle) {
  // Throws before anything is recorded, so CreatedRect, NormalRect, Title and the counters keep
  // their earlier values.
  if (WindowFails) throw std::runtime_error("Failed to create window");
  CreatedRect = Client;
  NormalRect = Client;
  Title = NewTitle;
  Window = true;
  ++WindowsCreated;
}

void TNullPlatform::DestroyGameWindow() {
  // Destroying when no window exists does nothing and is not counted in WindowsDestroyed.
  if (!Window) return;
  Window = false;
  ++WindowsDestroyed;
}

TWindowRect TNullPlatform::WindowClientRect() const {
  // Full screen reports the desktop at the origin and leaves NormalRect untouched.
  if (FullScreen) return {0, 0, Desktop.Width, Desktop.Height};
  return NormalRect;
}

std::vector<TWindowRect> TNullPlatform::DisplayBounds() {
  if (!Displays.empty()) return Displays;
  return {{0, 0, Desktop.Width, Desktop.Height}};
}

TDisplaySize TNullPlatform::DrawableSize() const {
  // A 1280 x 720 client with PixelScale 2 gives a 2560 x 1440 drawable.
  const TWindowRect Client = WindowClientRect();
  return {Client.Width * PixelScale, Client.Height * PixelScale};
}

void TNullPlatform::ResizeWindow(int Width, int Height) {
  NormalRect.Width = Width;
  NormalRect.Height = Height;
  Events.push_back({TEventKind::Resize});
}

void TNullPlatform::MoveWindow(int X, int Y) {
  NormalRect.X = X;
  NormalRect.Y = Y;
}

bool TNullPlatform::PollEvent(TEvent& Event) {
  if (Events.empty()) return false;
  Event = Events.front();
  Events.pop_front();
  return true;
}

void TNullPlatform::SetKey(TKey Key, bool Down) {
  bool& Held = Keys[static_cast<std::size_t>(Key)];
  // Only real changes are queued. Pressing a key that is already held adds nothing to Changes.
  if (Held == Down) return;
  Held = Down;
  Changes.Push({Key, Down, CursorX, CursorY});
}

bool TNullPlatform::PollInput(TInputChange& Change) {
  return Changes.Pop(Change);
}

void TNullPlatform::WaitEvent() {
  ++Waits;
  if (OnWait) OnWait();
  // Nothing can arrive from outside: a test that leaves the game inactive without queuing an
  // event would wait forever, so treat that as the user closing the window.
  if (Events.empty()) Events.push_back({TEventKind::Close});
}

void TNullPlatform::BeginFrame() {
  // The clock advances first so that MixSound mixes up to the new time. OnFrame then sees the
  // frame already counted, which is 1 on the first frame.
  Clock += Step;
  ++Frames;
  MixSound();
  if (OnFrame) OnFrame(Frames);
}

std::unique_ptr<TSoundDevice> TNullPlatform::OpenSoundDevice() {
  // Throws before the mixer is replaced. On success the mix count restarts from the current clock.
  if (!SoundFailure.empty()) throw std::runtime_error(SoundFailure);
  Mixer = std::make_shared<TSoundMixer>();
  SoundOpenedAt = Clock;
  SoundFrames = 0;
  return std::make_unique<TSoundDevice>(Mixer);
}

// The sound card of the Null platform: what the clock advanced, mixed into memory.
void TNullPlatform::MixSound() {
  if (!Mixer) return;
  // Frames due are computed from the total elapsed counts, not per step, so truncation never
  // accumulates. At a rate of 48000, the first 16667-count step gives 800 frames (800.016
  // truncated), and the second gives 1600.
  const std::uint64_t Due = (Clock - SoundOpenedAt) * kMixRate / kFrequency;
  const auto Count = static_cast<std::size_t>(Due - SoundFrames);
  if (Count == 0) return;
  // MixBlock holds interleaved stereo, two floats per frame. It only ever grows and is reused each
  // frame.
  if (MixBlock.size() < 2 * Count) MixBlock.resize(2 * Count);
  Mixer->Mix(MixBlock.data(), static_cast<int>(Count));
  SoundFrames = Due;
  if (CaptureSound)
    CapturedSound.insert(CapturedSound.end(), MixBlock.begin(), MixBlock.begin() + 2 * Count);
}

std::string TNullPlatform::WriteCapturedSound(const std::string& Path) const {
  std::vector<std::int16_t> Samples(CapturedSound.size());
  for (std::size_t I = 0; I < Samples.size(); ++I)
    Samples[I] = FloatToPcm16(CapturedSound[I]);
  return WriteFileAtomic(Path, EncodeWav(TSoundFormat::Pcm(2, 16, kMixRate), Samples.data(),
                                         Samples.size() * sizeof(std::int16_t)));
}

std::unique_ptr<TGraphicsDevice> TNullPlatform::OpenGraphicsDevice() {
  // The new device copies AnySizeTextures at open, so later changes to that field do not reach it.
  if (!GraphicsFailure.empty()) throw EUnsupportedGraphics(GraphicsFailure);
  auto Device = std::make_unique<TNullGraphicsDevice>();
  Device->AnySize = AnySizeTextures;
  return Device;
}

// ---- The Null graphics device ----

std::unique_ptr<TDeviceTexture> TNullGraphicsDevice::CreateTexture(int Width, int Height,
                                                                   TTextureFormat Format) {
  if (TextureFails) throw EGraphicsError("Failed to create texture");
  return std::make_unique<TNullTexture>(Width, Height, Format);
}

void TNullGraphicsDevice::SetView(int NewPixelWidth, int NewPixelHeight, float NewViewWidth,
                                  float NewViewHeight) {
  PixelWidth = NewPixelWidth;
  PixelHeight = NewPixelHeight;
  ViewWidth = NewViewWidth;
  ViewHeight = NewViewHeight;
}

bool TNullGraphicsDevice::CheckDevice() {
  ++Checks;
  // While lost, FailedChecks calls fail before one succeeds and clears Lost. With FailedChecks 2
  // the results are false, false, true.
  if (Lost && FailedChecks > 0) {
    --FailedChecks;
    return false;
  }
  Lost = false;
  return true;
}

void TNullGraphicsDevice::BeginFrame() {
  Quads.clear();
  ++FramesBegun;
}

bool TNullGraphicsDevice::EndFrame() {
  ++FramesPresented;
  // The frame that loses the device is still counted as presented. It stays lost until CheckDevice
  // recovers it.
  if (LoseAtNextPresent) {
    LoseAtNextPresent = false;
    Lost = true;
  }
  return !Lost;
}

std::vector<std::uint8_t> TNullGraphicsDevice::ReadFrame(int& Width, int& Height) {
  // If either side of the view is unset, both sizes are 0 and the frame is empty. Otherwise only
  // each alpha byte is set to 255.
  Width = PixelWidth > 0 && PixelHeight > 0 ? PixelWidth : 0;
  Height = Width > 0 ? PixelHeight : 0;
  std::vector<std::uint8_t> Frame(static_cast<std::size_t>(Width) * Height * 4, 0);
  for (std::size_t I = 3; I < Frame.size(); I += 4)
    Frame[I] = 255;
  return Frame;
}

}  // namespace Platform
