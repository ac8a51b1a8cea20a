// FuzzSound.cpp -- a sound file through the audio loader: WAV whole, Ogg Vorbis whole, or Ogg
// Vorbis streamed and played through its ring (chosen at build time by CALVORA_FUZZ_SOUND).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "EngineAudio.h"
#include "FuzzSupport.h"
#include "NullPlatform.h"
#include "PlatformSound.h"

#define CALVORA_FUZZ_WAV 1
#define CALVORA_FUZZ_OGG 2
#define CALVORA_FUZZ_OGG_STREAM 3

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // Each frame a quarter of a second: 40 frames wrap the six half-second chunks more than once.
  static Platform::TNullPlatform Machine(0.25);
  static const std::unique_ptr<Platform::TSoundDevice> Device = Machine.OpenSoundDevice();
  Fuzz::FreshErrorLog();
  TSample Sample;
  Sample.Name = "Fuzz";
  try {
#if CALVORA_FUZZ_SOUND == CALVORA_FUZZ_WAV
    Sample.LoadWav(*Device, Fuzz::WriteScratch("Fuzz.wav", Data, Size));
#else
    Sample.Streamed = CALVORA_FUZZ_SOUND == CALVORA_FUZZ_OGG_STREAM;
    Sample.LoadOgg(*Device, Fuzz::WriteScratch("Fuzz.ogg", Data, Size));
    if (Sample.Streamed && Sample.OpenStream()) {
      // A few seconds of play: the ring is refilled as the buffer moves on.
      Sample.Buffer->Play(true);
      for (int Frame = 0; Frame < 40 && !Sample.StreamFailed(); ++Frame) {
        Machine.BeginFrame();
        Sample.PumpStream();
      }
      Sample.CloseStream();
    }
#endif
  } catch (const std::runtime_error&) {
    // Refused: the game logs the reason and plays on without the sample.
  }
  return 0;
}
