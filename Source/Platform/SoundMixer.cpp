// SoundMixer.cpp -- the software mixer behind every sound device: PCM buffers and their voices,
// resampled by linear interpolation to the output rate and summed at their gains.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "PlatformSound.h"

namespace Platform {

// PCM data that a buffer and its duplicates share. The bytes change only in Unlock, under the
// mixer's lock.
struct TSoundData {
  // CreateBuffer sets Frames to Size divided by BlockAlign and refuses fewer bytes than one block,
  // so Frames is at least 1 and Size is a whole number of frames.
  TSoundFormat Format;
  std::unique_ptr<std::uint8_t[]> Bytes;
  std::uint32_t Size = 0;
  std::uint32_t Frames = 0;
};

namespace {

// Buffers larger than this many bytes make CreateBuffer return null.
constexpr std::uint32_t kMaxBufferBytes = 0x0FFF'FFFF;
// Cursors are 32.32 fixed point: the high 32 bits are the frame and the low 32 bits the fraction
// toward the next one, which this scale turns into T in 0..1.
constexpr float kFractionScale = 1.0f / 4294967296.0f;

// The linear gain of a volume in hundredths of a decibel; exactly 0 for silence.
float GainOf(int Hundredths) {
  // Anything at or below kVolumeSilent mutes outright; above it the gain is 10^(h/2000), so -600
  // gives 10^-0.3, about 0.5, and 0 gives 1.
  if (Hundredths <= kVolumeSilent) return 0.0f;
  return static_cast<float>(std::pow(10.0, Hundredths / 2000.0));
}

// Reading one frame of each layout as floats -1..1.
struct TMono8 {
  static void Read(const std::uint8_t* Data, std::uint32_t Frame, float& Left, float& Right) {
    // Unsigned 8-bit samples centre on 128: byte 0 reads -1.0, 128 reads 0 and 255 reads about
    // 0.992; a mono frame feeds both sides.
    Left = Right = (static_cast<int>(Data[Frame]) - 128) * (1.0f / 128.0f);
  }
};
struct TStereo8 {
  static void Read(const std::uint8_t* Data, std::uint32_t Frame, float& Left, float& Right) {
    Left = (static_cast<int>(Data[2 * Frame]) - 128) * (1.0f / 128.0f);
    Right = (static_cast<int>(Data[2 * Frame + 1]) - 128) * (1.0f / 128.0f);
  }
};
// memcpy reads the sample even when the bytes are not aligned for int16_t; -32768 maps to -1.0 and
// 32767 to just under 1.
inline float Pcm16At(const std::uint8_t* Data, std::size_t Sample) {
  std::int16_t Value;
  std::memcpy(&Value, Data + 2 * Sample, sizeof(Value));
  return Value * (1.0f / 32768.0f);
}
struct TMono16 {
  static void Read(const std::uint8_t* Data, std::uint32_t Frame, float& Left, float& Right) {
    Left = Right = Pcm16At(Data, Frame);
  }
};
struct TStereo16 {
  static void Read(const std::uint8_t* Data, std::uint32_t Frame, float& Left, float& Right) {
    // Stereo frames interleave left then right, and the frame is widened to size_t before
    // doubling.
    Left = Pcm16At(Data, 2 * static_cast<std::size_t>(Frame));
    Right = Pcm16At(Data, 2 * static_cast<std::size_t>(Frame) + 1);
  }
};

// Adds the voice's frames from Cursor on into Out. Between two frames the value is interpolated
// linearly; after the last frame comes the first when looping, silence otherwise. Returns false
// when a voice played once reached its end (Cursor is then back at 0).
template <class TLayout>
bool MixFrames(const TSoundData& Data, std::uint64_t& Cursor, std::uint64_t Step, float Gain,
               bool Loop, float* Out, int Frames) {
  const std::uint8_t* Bytes = Data.Bytes.get();
  // End is one past the last frame in cursor units, so a cursor at or beyond it has finished the
  // data.
  const std::uint64_t End = static_cast<std::uint64_t>(Data.Frames) << 32;
  // Below this cursor the frame after the current one lies inside the data.
  const std::uint64_t LastFrame = static_cast<std::uint64_t>(Data.Frames - 1) << 32;
  int Done = 0;
  while (Done < Frames) {
    if (Cursor >= End) {
      // A one-shot voice that ran past its end is rewound to 0, so a later Play starts from the
      // beginning.
      if (!Loop) {
        Cursor = 0;
        return false;
      }
      // The modulo keeps the fraction, so a step longer than the whole sound still lands inside
      // it.
      Cursor %= End;
    }
    // Inside this run the frame after the cursor always exists, so the inner loop reads two frames
    // without any end check.
    if (Cursor < LastFrame) {
      // Steps that stay below LastFrame, rounded up: with LastFrame at 3 frames and Step at 1.5
      // frames, cursor 0 gives Run 2, mixing at 0 and 1.5, and the cursor then reaches 3 for the
      // last-frame case.
      const std::uint64_t Run = (LastFrame - Cursor + Step - 1) / Step;
      const int Count = static_cast<int>(std::min<std::uint64_t>(Run, Frames - Done));
      float* Target = Out + 2 * Done;
      for (int I = 0; I < Count; ++I) {
        const auto Frame = static_cast<std::uint32_t>(Cursor >> 32);
        const float T = static_cast<float>(static_cast<std::uint32_t>(Cursor)) * kFractionScale;
        float L0, R0, L1, R1;
        TLayout::Read(Bytes, Frame, L0, R0);
        TLayout::Read(Bytes, Frame + 1, L1, R1);
        Target[2 * I] += (L0 + (L1 - L0) * T) * Gain;
        Target[2 * I + 1] += (R0 + (R1 - R0) * T) * Gain;
        Cursor += Step;
      }
      Done += Count;
      continue;
    }
    // The last frame of the data.
    const float T = static_cast<float>(static_cast<std::uint32_t>(Cursor)) * kFractionScale;
    float L0, R0, L1 = 0.0f, R1 = 0.0f;
    TLayout::Read(Bytes, Data.Frames - 1, L0, R0);
    if (Loop) TLayout::Read(Bytes, 0, L1, R1);
    Out[2 * Done] += (L0 + (L1 - L0) * T) * Gain;
    Out[2 * Done + 1] += (R0 + (R1 - R0) * T) * Gain;
    Cursor += Step;
    ++Done;
  }
  // Checked again after the loop, so a voice that ends on the last output frame is reported
  // finished in this callback, not the next.
  if (Cursor >= End && !Loop) {
    Cursor = 0;
    return false;
  }
  return true;
}

}  // namespace

// -- TSoundFormat ----------------------------------------------------------------------------

TSoundFormat TSoundFormat::Pcm(int Channels, int BitsPerSample, int SampleRate) {
  // The two derived fields come from the three given ones: 2 channels of 16 bits at 22050 Hz give
  // BlockAlign 4 and BytesPerSecond 88200.
  TSoundFormat Format;
  Format.Channels = Channels;
  Format.BitsPerSample = BitsPerSample;
  Format.SampleRate = SampleRate;
  // Whatever a file claims, the products are formed in 64 bits and held within int.
  const auto Held = [](std::int64_t Value) {
    return static_cast<int>(std::clamp<std::int64_t>(Value, INT_MIN, INT_MAX));
  };
  // A huge product clamps to INT_MAX instead of overflowing int.
  Format.BlockAlign = Held(std::int64_t{Channels} * BitsPerSample / 8);
  Format.BytesPerSecond = Held(std::int64_t{SampleRate} * Format.BlockAlign);
  return Format;
}

bool TSoundFormat::Valid() const {
  // Only mono or stereo, 8 or 16 bits and a rate inside the limits pass, and the derived fields
  // must match what Pcm would compute, so a format with an inconsistent BlockAlign is refused.
  if (Channels < 1 || Channels > 2) return false;
  if (BitsPerSample != 8 && BitsPerSample != 16) return false;
  if (SampleRate < kMinSampleRate || SampleRate > kMaxSampleRate) return false;
  return BlockAlign == Channels * BitsPerSample / 8 && BytesPerSecond == SampleRate * BlockAlign;
}

// -- TSoundBuffer ----------------------------------------------------------------------------

TSoundBuffer::TSoundBuffer(std::shared_ptr<TSoundMixer> Mixer, std::shared_ptr<TSoundData> Data)
    : Mixer(std::move(Mixer)), Data(std::move(Data)) {
  // The cursor advance per output frame in 32.32 fixed point: a 24000 Hz sound mixed at 48000 Hz
  // gets half a frame, so each source frame sounds twice.
  Step = (static_cast<std::uint64_t>(this->Data->Format.SampleRate) << 32) / kMixRate;
}

TSoundBuffer::~TSoundBuffer() {
  // The voice must leave the list under the mutex before the object goes, or the audio thread's
  // next Mix would follow a pointer to it.
  std::lock_guard Guard(Mixer->Mutex);
  if (IsPlaying) Mixer->UnlinkInLockedState(*this);
}

const TSoundFormat& TSoundBuffer::Format() const {
  return Data->Format;
}

std::uint32_t TSoundBuffer::Size() const {
  return Data->Size;
}

std::span<std::uint8_t> TSoundBuffer::Lock(std::uint32_t Offset, std::uint32_t Bytes) {
  // One lock at a time; zero bytes or a range past Size give an empty span. Comparing Bytes with
  // Size - Offset avoids forming Offset + Bytes.
  if (Locked || Bytes == 0 || Offset > Data->Size || Bytes > Data->Size - Offset) return {};
  // The staging area only grows, so repeated small locks reuse one allocation.
  if (StagingCapacity < Bytes) {
    Staging = std::make_unique<std::uint8_t[]>(Bytes);
    StagingCapacity = Bytes;
  }
  // The data changes only in Unlock on this same thread, so it can be read without the lock.
  std::memcpy(Staging.get(), Data->Bytes.get() + Offset, Bytes);
  LockOffset = Offset;
  LockBytes = Bytes;
  Locked = true;
  // The caller writes into the staging copy; the mixer goes on playing the old bytes until Unlock.
  return {Staging.get(), Bytes};
}

void TSoundBuffer::Unlock() {
  if (!Locked) return;
  {
    std::lock_guard Guard(Mixer->Mutex);
    // Copied back under the mixer's mutex so the audio thread never mixes a half-written range;
    // every duplicate sharing this data hears the change.
    std::memcpy(Data->Bytes.get() + LockOffset, Staging.get(), LockBytes);
  }
  Locked = false;
  // A whole-buffer lock fills a sound once at loading: do not keep a second copy of it.
  if (LockBytes == Data->Size) {
    Staging.reset();
    StagingCapacity = 0;
  }
}

void TSoundBuffer::SetVolume(int Hundredths) {
  // The volume is held between kVolumeSilent and 0; the gain is computed outside the lock and only
  // the store is guarded, because Mix reads Gain.
  VolumeNow = std::clamp(Hundredths, kVolumeSilent, 0);
  const float NewGain = GainOf(VolumeNow);
  std::lock_guard Guard(Mixer->Mutex);
  Gain = NewGain;
}

void TSoundBuffer::Play(bool Loop, int Priority) {
  PriorityNow = Priority;
  std::lock_guard Guard(Mixer->Mutex);
  IsLooping = Loop;
  // Playing an already playing voice only updates the looping flag and keeps the cursor, so a
  // voice is never linked twice; Priority is only recorded.
  if (IsPlaying) return;
  IsPlaying = true;
  Mixer->LinkInLockedState(*this);
}

void TSoundBuffer::Stop() {
  std::lock_guard Guard(Mixer->Mutex);
  // Stop leaves Cursor where it is, so the next Play resumes there; only a one-shot voice reaching
  // its end is rewound, by MixFrames.
  if (!IsPlaying) return;
  IsPlaying = false;
  Mixer->UnlinkInLockedState(*this);
}

bool TSoundBuffer::Playing() const {
  std::lock_guard Guard(Mixer->Mutex);
  return IsPlaying;
}

bool TSoundBuffer::Looping() const {
  std::lock_guard Guard(Mixer->Mutex);
  return IsLooping;
}

std::uint32_t TSoundBuffer::Position() const {
  std::lock_guard Guard(Mixer->Mutex);
  // The fraction is dropped and the whole frame reported as a byte offset: a cursor at 10.7 frames
  // of 16-bit stereo gives 40.
  return static_cast<std::uint32_t>(Cursor >> 32) *
         static_cast<std::uint32_t>(Data->Format.BlockAlign);
}

void TSoundBuffer::SetPosition(std::uint32_t Offset) {
  // Offsets round down to a frame and the fraction is cleared; an offset at or past the end
  // restarts at frame 0 instead of failing.
  std::uint32_t Frame = Offset / static_cast<std::uint32_t>(Data->Format.BlockAlign);
  if (Frame >= Data->Frames) Frame = 0;
  std::lock_guard Guard(Mixer->Mutex);
  Cursor = static_cast<std::uint64_t>(Frame) << 32;
}

// -- TSoundMixer -----------------------------------------------------------------------------

void TSoundMixer::LinkInLockedState(TSoundBuffer& Voice) {
  // Pushes the voice onto the front of the doubly linked list; callers hold Mutex and check
  // IsPlaying first, so a voice is never linked twice.
  Voice.PrevVoice = nullptr;
  Voice.NextVoice = FirstVoice;
  if (FirstVoice) FirstVoice->PrevVoice = &Voice;
  FirstVoice = &Voice;
  ++VoiceCount;
}

void TSoundMixer::UnlinkInLockedState(TSoundBuffer& Voice) {
  // Removal uses the voice's own links; a null PrevVoice means it was the head.
  if (Voice.PrevVoice)
    Voice.PrevVoice->NextVoice = Voice.NextVoice;
  else
    FirstVoice = Voice.NextVoice;
  if (Voice.NextVoice) Voice.NextVoice->PrevVoice = Voice.PrevVoice;
  // Cleared links keep a later relink from carrying stale neighbours.
  Voice.PrevVoice = Voice.NextVoice = nullptr;
  --VoiceCount;
}

bool TSoundMixer::MixVoiceInLockedState(TSoundBuffer& Voice, float* Out, int Frames) {
  const TSoundData& Data = *Voice.Data;
  // One of four readers is chosen once per voice and callback, so the per-frame loop in MixFrames
  // has no format branches.
  const bool Stereo = Data.Format.Channels == 2;
  if (Data.Format.BitsPerSample == 16) {
    return Stereo ? MixFrames<TStereo16>(Data, Voice.Cursor, Voice.Step, Voice.Gain,
                                         Voice.IsLooping, Out, Frames)
                  : MixFrames<TMono16>(Data, Voice.Cursor, Voice.Step, Voice.Gain, Voice.IsLooping,
                                       Out, Frames);
  }
  return Stereo ? MixFrames<TStereo8>(Data, Voice.Cursor, Voice.Step, Voice.Gain, Voice.IsLooping,
                                      Out, Frames)
                : MixFrames<TMono8>(Data, Voice.Cursor, Voice.Step, Voice.Gain, Voice.IsLooping,
                                    Out, Frames);
}

void TSoundMixer::Mix(float* Out, int Frames) {
  if (Frames <= 0) return;
  // Out holds 2 * Frames interleaved floats; it is zeroed before the lock is taken, and each voice
  // adds into it.
  std::fill(Out, Out + 2 * static_cast<std::size_t>(Frames), 0.0f);
  std::lock_guard Guard(Mutex);
  for (TSoundBuffer* Voice = FirstVoice; Voice;) {
    // Next is read first because unlinking a finished voice clears its NextVoice.
    TSoundBuffer* Next = Voice->NextVoice;
    if (!MixVoiceInLockedState(*Voice, Out, Frames)) {
      // The mixer stops a finished one-shot voice itself, so Playing() turns false with no call
      // from the owner.
      Voice->IsPlaying = false;
      UnlinkInLockedState(*Voice);
    }
    Voice = Next;
  }
  // The clamp comes after summing: two full-level voices adding to 2.0 are cut to 1.0.
  for (std::size_t I = 0; I < 2 * static_cast<std::size_t>(Frames); ++I)
    Out[I] = std::clamp(Out[I], -1.0f, 1.0f);
  // Mixed counts output frames, a clock that advances on the dummy driver too.
  Mixed += static_cast<std::uint64_t>(Frames);
}

std::uint64_t TSoundMixer::FramesMixed() const {
  std::lock_guard Guard(Mutex);
  return Mixed;
}

int TSoundMixer::PlayingVoices() const {
  std::lock_guard Guard(Mutex);
  return VoiceCount;
}

// -- TSoundDevice ----------------------------------------------------------------------------

TSoundDevice::TSoundDevice(std::shared_ptr<TSoundMixer> Mixer, std::string Problem)
    : MixerPtr(std::move(Mixer)), ProblemText(std::move(Problem)) {}

TSoundDevice::~TSoundDevice() = default;

std::unique_ptr<TSoundBuffer> TSoundDevice::CreateBuffer(const TSoundFormat& Format,
                                                         std::uint32_t Bytes) {
  // Null for an invalid format or for a size that is below one block, not a multiple of
  // BlockAlign, or above kMaxBufferBytes.
  if (!Format.Valid()) return nullptr;
  const auto Block = static_cast<std::uint32_t>(Format.BlockAlign);
  if (Bytes < Block || Bytes > kMaxBufferBytes || Bytes % Block != 0) return nullptr;
  auto Data = std::make_shared<TSoundData>();
  Data->Format = Format;
  Data->Bytes = std::make_unique<std::uint8_t[]>(Bytes);  // zeroed
  // Silence of 8-bit data is the middle value.
  if (Format.BitsPerSample == 8) std::memset(Data->Bytes.get(), 0x80, Bytes);
  Data->Size = Bytes;
  Data->Frames = Bytes / Block;
  return std::unique_ptr<TSoundBuffer>(new TSoundBuffer(MixerPtr, std::move(Data)));
}

std::unique_ptr<TSoundBuffer> TSoundDevice::DuplicateBuffer(const TSoundBuffer& Source) {
  // The copy shares the source's TSoundData, so the PCM bytes are not copied and an Unlock through
  // either buffer reaches both; it keeps its own cursor and play state and takes the source's
  // volume.
  std::unique_ptr<TSoundBuffer> Copy(new TSoundBuffer(MixerPtr, Source.Data));
  Copy->SetVolume(Source.Volume());
  return Copy;
}

// -- WAV output ------------------------------------------------------------------------------

std::int16_t FloatToPcm16(float Value) {
  // The second clamp is needed because 1.0 scales to 32768, one past the int16 range: 1.0 gives
  // 32767, -1.0 gives -32768, 0.5 gives 16384.
  const float Scaled = std::clamp(Value, -1.0f, 1.0f) * 32768.0f;
  return static_cast<std::int16_t>(std::clamp(std::lround(Scaled), -32768L, 32767L));
}

std::string EncodeWav(const TSoundFormat& Format, const void* Data, std::size_t Bytes) {
  std::string File;
  auto Put32 = [&File](std::uint32_t Value) {
    // Low byte first, the little-endian order RIFF uses.
    for (int Shift = 0; Shift < 32; Shift += 8)
      File.push_back(static_cast<char>(Value >> Shift));
  };
  auto Put16 = [&File](std::uint32_t Value) {
    File.push_back(static_cast<char>(Value));
    File.push_back(static_cast<char>(Value >> 8));
  };
  // 44 header bytes, the data and one possible pad byte.
  File.reserve(44 + Bytes + 1);
  File += "RIFF";
  // The RIFF size counts everything after its own 8 bytes: 36 more header bytes, the data and its
  // pad, so 3 data bytes give 40.
  Put32(static_cast<std::uint32_t>(36 + Bytes + (Bytes & 1)));
  File += "WAVEfmt ";
  // A 16-byte fmt chunk: format tag, channels, rate, byte rate, block align and bits.
  Put32(16);
  Put16(1);  // PCM
  Put16(static_cast<std::uint32_t>(Format.Channels));
  Put32(static_cast<std::uint32_t>(Format.SampleRate));
  Put32(static_cast<std::uint32_t>(Format.BytesPerSecond));
  Put16(static_cast<std::uint32_t>(Format.BlockAlign));
  Put16(static_cast<std::uint32_t>(Format.BitsPerSample));
  File += "data";
  // The data chunk's size is the unpadded byte count; the pad byte written after it is not
  // counted.
  Put32(static_cast<std::uint32_t>(Bytes));
  File.append(static_cast<const char*>(Data), Bytes);
  if (Bytes & 1) File.push_back('\0');  // chunks are padded to an even length
  return File;
}

}  // namespace Platform
