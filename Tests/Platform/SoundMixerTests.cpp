// SoundMixerTests.cpp -- the sound device's software mixer: formats, gains, resampling, play once
// and looping, duplicates, region locks, the output thread, WAV output and the Null device.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "NullPlatform.h"
#include "PlatformSound.h"
#include "TestSupport.h"

namespace {

using Platform::TSoundBuffer;
using Platform::TSoundFormat;

// A device over a mixer the test runs by hand.
class SoundMixerTest : public ::testing::Test {
 protected:
  // The device and the test share this mixer. With no output thread, each Mix call advances every
  // playing voice by exactly Frames frames, so positions and outputs are deterministic.
  std::shared_ptr<Platform::TSoundMixer> Mixer = std::make_shared<Platform::TSoundMixer>();
  Platform::TSoundDevice Device{Mixer};

  // A buffer holding these 16-bit samples.
  std::unique_ptr<TSoundBuffer> Buffer16(int Channels, int Rate,
                                         const std::vector<std::int16_t>& Samples) {
    // The size is 2 bytes per sample, with channels interleaved as given. The samples are copied
    // raw by Fill.
    auto Buffer = Device.CreateBuffer(TSoundFormat::Pcm(Channels, 16, Rate),
                                      static_cast<std::uint32_t>(Samples.size() * 2));
    Fill(*Buffer, 0, Samples.data(), Samples.size() * 2);
    return Buffer;
  }
  // Data goes in through Lock and Unlock, so it reaches the mixer the same way game code would
  // send it. A failing ASSERT here returns from Fill only, and the test goes on.
  static void Fill(TSoundBuffer& Buffer, std::uint32_t Offset, const void* Data,
                   std::size_t Bytes) {
    std::span<std::uint8_t> Region = Buffer.Lock(Offset, static_cast<std::uint32_t>(Bytes));
    ASSERT_EQ(Region.size(), Bytes);
    std::memcpy(Region.data(), Data, Bytes);
    Buffer.Unlock();
  }
  // The next Frames frames of the mix: left, right, left, ...
  std::vector<float> Mix(int Frames) {
    // Prefilled with 99 so any value Mix leaves unwritten stands out. The output is interleaved
    // stereo.
    std::vector<float> Out(2 * static_cast<std::size_t>(Frames), 99.0f);
    Mixer->Mix(Out.data(), Frames);
    return Out;
  }
};

// One step of a 16-bit sample on the float scale, where -32768 maps to -1.0.
constexpr float kLsb = 1.0f / 32768.0f;

// ---- Formats and buffers ----------------------------------------------------------------------

TEST(SoundFormat, ValidLayouts) {
  struct Case {
    TSoundFormat Format;
    bool Valid;
  };
  // The cases below show which rules Valid enforces: 1 or 2 channels, 8 or 16 bits, and rates from
  // 100 to 200000. Moving BlockAlign or BytesPerSecond away from what Pcm set also makes the
  // format invalid.
  TSoundFormat BadAlign = TSoundFormat::Pcm(2, 16, 44100);
  BadAlign.BlockAlign = 2;
  TSoundFormat BadRate = TSoundFormat::Pcm(1, 8, 22050);
  BadRate.BytesPerSecond = 22051;
  const Case Cases[] = {
      {TSoundFormat::Pcm(1, 8, 8000), true},
      {TSoundFormat::Pcm(2, 16, 44100), true},
      {TSoundFormat::Pcm(1, 16, 100), true},
      {TSoundFormat::Pcm(2, 8, 200000), true},
      {TSoundFormat::Pcm(0, 16, 44100), false},
      {TSoundFormat::Pcm(3, 16, 44100), false},
      {TSoundFormat::Pcm(2, 24, 44100), false},
      {TSoundFormat::Pcm(2, 32, 44100), false},
      {TSoundFormat::Pcm(2, 16, 99), false},
      {TSoundFormat::Pcm(2, 16, 200001), false},
      {TSoundFormat::Pcm(2, 16, 0), false},
      {BadAlign, false},
      {BadRate, false},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(C.Format.Valid(), C.Valid)
        << C.Format.Channels << " x " << C.Format.BitsPerSample << " @ " << C.Format.SampleRate;
}

TEST_F(SoundMixerTest, BuffersHoldWholeFramesOfAValidFormat) {
  const TSoundFormat Stereo16 = TSoundFormat::Pcm(2, 16, 44100);
  // The size must be a non-zero whole number of frames (4 bytes for stereo 16-bit), so 2 and 6
  // fail and 8 succeeds. 0x10000000 is refused as too large, and an invalid format gets no buffer.
  EXPECT_EQ(Device.CreateBuffer(Stereo16, 0), nullptr);
  EXPECT_EQ(Device.CreateBuffer(Stereo16, 2), nullptr);  // half a frame
  EXPECT_EQ(Device.CreateBuffer(Stereo16, 6), nullptr);
  EXPECT_EQ(Device.CreateBuffer(Stereo16, 0x10000000), nullptr);
  EXPECT_EQ(Device.CreateBuffer(TSoundFormat::Pcm(2, 24, 44100), 6), nullptr);
  auto Buffer = Device.CreateBuffer(Stereo16, 8);
  ASSERT_NE(Buffer, nullptr);
  EXPECT_EQ(Buffer->Size(), 8u);
  EXPECT_EQ(Buffer->Format().SampleRate, 44100);
  EXPECT_FALSE(Buffer->Playing());
  // A new buffer starts stopped, at position 0, with volume 0, which means full gain.
  EXPECT_EQ(Buffer->Volume(), 0);
  EXPECT_EQ(Buffer->Position(), 0u);
}

TEST_F(SoundMixerTest, NewBuffersAreSilentIn8And16Bits) {
  // In 8-bit, silence is the byte 0x80, since 0x00 mixes as -1 below. The 8-bit buffer must
  // therefore start filled with 128 for this test to hear 0.
  auto Eight = Device.CreateBuffer(TSoundFormat::Pcm(1, 8, Platform::kMixRate), 64);
  auto Sixteen = Device.CreateBuffer(TSoundFormat::Pcm(2, 16, Platform::kMixRate), 64);
  Eight->Play(true);
  Sixteen->Play(true);
  // Looping through 100 frames covers the 64-byte buffers more than once.
  for (float Value : Mix(100))
    EXPECT_EQ(Value, 0.0f);
}

// ---- What is heard ----------------------------------------------------------------------------

TEST_F(SoundMixerTest, EachLayoutReachesBothOutputChannels) {
  struct Case {
    int Channels, Bits;
    std::vector<std::uint8_t> Bytes;
    std::vector<float> Expected;  // left, right of each frame
  };
  auto Le = [](std::int16_t V) {
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(V & 0xFF),
                                     static_cast<std::uint8_t>((V >> 8) & 0xFF)};
  };
  auto Join = [](std::initializer_list<std::vector<std::uint8_t>> Parts) {
    std::vector<std::uint8_t> All;
    for (const auto& Part : Parts)
      All.insert(All.end(), Part.begin(), Part.end());
    return All;
  };
  // 8-bit samples are unsigned, (byte - 128) / 128: 0xC0 -> 0.5, 0x00 -> -1, 0xFF -> 127/128.
  // 16-bit samples are divided by 32768. Mono goes to both sides, and stereo maps left then right.
  const Case Cases[] = {
      {1, 8, {0x80, 0xC0, 0x00, 0xFF}, {0, 0, 0.5f, 0.5f, -1, -1, 127 / 128.0f, 127 / 128.0f}},
      {2, 8, {0x40, 0xC0, 0x80, 0x00}, {-0.5f, 0.5f, 0, -1}},
      {1, 16, Join({Le(16384), Le(-32768)}), {0.5f, 0.5f, -1, -1}},
      {2, 16, Join({Le(-8192), Le(32767), Le(1), Le(0)}), {-0.25f, 32767 * kLsb, kLsb, 0}},
  };
  for (const Case& C : Cases) {
    auto Buffer = Device.CreateBuffer(TSoundFormat::Pcm(C.Channels, C.Bits, Platform::kMixRate),
                                      static_cast<std::uint32_t>(C.Bytes.size()));
    Fill(*Buffer, 0, C.Bytes.data(), C.Bytes.size());
    Buffer->Play(false);
    const int Frames = static_cast<int>(C.Expected.size() / 2);
    // One extra frame checks that a buffer played once is silent and stopped after its last frame.
    std::vector<float> Out = Mix(Frames + 1);
    for (std::size_t I = 0; I < C.Expected.size(); ++I)
      EXPECT_EQ(Out[I], C.Expected[I]) << C.Channels << " x " << C.Bits << " value " << I;
    EXPECT_EQ(Out[C.Expected.size()], 0.0f);  // played once: then silence
    EXPECT_FALSE(Buffer->Playing());
  }
}

TEST_F(SoundMixerTest, VolumeIsHundredthsOfADecibel) {
  struct Case {
    int Volume, Stored;
    float Gain;
  };
  // Gain is 10^(Volume / 2000), so -600 -> 10^-0.3 = 0.50119 and -2000 -> 0.1. Volume is clamped
  // to [-10000, 0], and -10000 alone is exact silence: -9999 still gives about 1e-5, and 500 is
  // stored as 0.
  const Case Cases[] = {{0, 0, 1.0f},
                        {-600, -600, 0.50119f},
                        {-2000, -2000, 0.1f},
                        {-700, -700, 0.44668f},
                        {-9999, -9999, 1.00115e-5f},
                        {-10000, -10000, 0.0f},
                        {-20000, -10000, 0.0f},
                        {500, 0, 1.0f}};
  auto Buffer = Buffer16(1, Platform::kMixRate, {16384});
  for (const Case& C : Cases) {
    Buffer->SetVolume(C.Volume);
    EXPECT_EQ(Buffer->Volume(), C.Stored);
    // The previous single play ended the one-frame buffer, so it is rewound before each case.
    Buffer->SetPosition(0);
    Buffer->Play(false);
    // The sample 16384 is 0.5, so Heard / 0.5 is the applied gain.
    const float Heard = Mix(1)[0];
    if (C.Gain == 0.0f)
      EXPECT_EQ(Heard, 0.0f) << C.Volume;
    else
      EXPECT_NEAR(Heard / 0.5f, C.Gain, C.Gain * 1e-4f) << C.Volume;
  }
}

TEST_F(SoundMixerTest, VoicesAddUpAndTheSumIsClipped) {
  auto A = Buffer16(1, Platform::kMixRate, {8192, 30000, -30000});
  auto B = Buffer16(2, Platform::kMixRate, {4096, -4096, 30000, 30000, -30000, -1000});
  A->Play(false);
  B->Play(false);
  // Frame 0: left 8192 + 4096 = 12288 -> 0.375, right 8192 - 4096 -> 0.125. Frame 1 sums to 60000
  // and clips to 1.0. Frame 2 clips left at -60000, while right, -31000, passes. Clipping acts on
  // the sum, not on each voice.
  std::vector<float> Out = Mix(3);
  EXPECT_FLOAT_EQ(Out[0], 0.375f);
  EXPECT_FLOAT_EQ(Out[1], 0.125f);
  EXPECT_EQ(Out[2], 1.0f);
  EXPECT_EQ(Out[3], 1.0f);
  EXPECT_EQ(Out[4], -1.0f);
  EXPECT_FLOAT_EQ(Out[5], -31000 * kLsb);
  EXPECT_EQ(Mixer->PlayingVoices(), 0);
}

TEST_F(SoundMixerTest, OtherRatesAreInterpolatedToTheOutputRate) {
  // 24 kHz: every second output frame lies halfway between two source frames.
  auto Half = Buffer16(1, 24000, {0, 1000, 3000, -1000});
  Half->Play(false);
  // Output frame n reads source position n / 2. Frame 7, at 3.5, blends -1000 with the silence
  // past the end, giving -500.
  const float Expected[] = {0, 500, 1000, 2000, 3000, 1000, -1000, -500};
  std::vector<float> Out = Mix(9);
  for (int I = 0; I < 8; ++I)
    EXPECT_NEAR(Out[2 * I], Expected[I] * kLsb, 1e-7f) << I;
  EXPECT_EQ(Out[16], 0.0f);
  EXPECT_FALSE(Half->Playing());

  // 44.1 kHz stereo, a ramp: output frame n plays source position n x 44100 / 48000.
  std::vector<std::int16_t> Ramp;
  for (int I = 0; I < 4410; ++I)
    Ramp.insert(Ramp.end(), {static_cast<std::int16_t>(I), 0});
  auto Cd = Buffer16(2, 44100, Ramp);
  Cd->Play(false);
  Out = Mix(3999);
  for (int N : {0, 1, 7, 160, 1999, 3998})
    EXPECT_NEAR(Out[2 * N] / kLsb, N * 44100.0 / 48000.0, 2e-3) << N;
  // Position is in bytes: 3674 whole frames of 4 bytes, the fraction 0.08 truncated.
  EXPECT_EQ(Cd->Position(), 3674u * 4u);  // 3999 x 44100 / 48000 = 3674.08

  // Stopped so the ramp adds nothing to the next check.
  Cd->Stop();

  // 96 kHz is read every second frame.
  auto Double = Buffer16(1, 96000, {10, 20, 30, 40, 50, 60});
  Double->Play(false);
  Out = Mix(4);
  EXPECT_NEAR(Out[0] / kLsb, 10, 1e-3);
  EXPECT_NEAR(Out[2] / kLsb, 30, 1e-3);
  EXPECT_NEAR(Out[4] / kLsb, 50, 1e-3);
  EXPECT_EQ(Out[6], 0.0f);
}

TEST_F(SoundMixerTest, LoopingWrapsWithoutAGapAndPlayingOnceStopsAtTheStart) {
  auto Loop = Buffer16(1, Platform::kMixRate, {100, 200, 300});
  Loop->Play(true);
  std::vector<float> Out = Mix(7);
  const float Expected[] = {100, 200, 300, 100, 200, 300, 100};
  for (int I = 0; I < 7; ++I)
    EXPECT_NEAR(Out[2 * I] / kLsb, Expected[I], 1e-3) << I;
  EXPECT_TRUE(Loop->Playing());
  // Seven frames of a three-frame loop leave 7 mod 3 = 1 frame played, which is 2 bytes.
  EXPECT_EQ(Loop->Position(), 2u);  // the next frame is the second

  // At half the rate the last frame leads into the first again.
  auto Slow = Buffer16(1, 24000, {100, 300});
  Slow->Play(true);
  Loop->Stop();
  // Positions 0, 0.5, 1, 1.5 and 2 wrap modulo 2. At 1.5 the value blends 300 into the first
  // frame, 100, giving 200.
  Out = Mix(5);
  const float SlowExpected[] = {100, 200, 300, 200, 100};
  for (int I = 0; I < 5; ++I)
    EXPECT_NEAR(Out[2 * I] / kLsb, SlowExpected[I], 1e-3) << I;

  // Switching a playing loop to "once" lets it end at its end.
  Slow->Play(false);
  EXPECT_FALSE(Slow->Looping());
  Mix(10);
  EXPECT_FALSE(Slow->Playing());
  EXPECT_EQ(Slow->Position(), 0u);
}

TEST_F(SoundMixerTest, StopKeepsThePositionAndSetPositionTakesWholeFrames) {
  auto Buffer = Buffer16(2, Platform::kMixRate, std::vector<std::int16_t>(200, 5));
  Buffer->Play(false);
  Mix(10);
  Buffer->Stop();
  // Ten stereo 16-bit frames are 40 bytes. A stopped voice does not advance on the next Mix.
  EXPECT_EQ(Buffer->Position(), 40u);
  Mix(10);
  EXPECT_EQ(Buffer->Position(), 40u);
  Buffer->SetPosition(47);  // inside the twelfth frame
  EXPECT_EQ(Buffer->Position(), 44u);
  Buffer->SetPosition(400);  // the end counts as the start
  EXPECT_EQ(Buffer->Position(), 0u);
  // 396 is the last frame, and Mix(2) plays it and ends. PlayingVoices drops from 1 to 0.
  Buffer->SetPosition(396);
  Buffer->Play(false);
  EXPECT_EQ(Mixer->PlayingVoices(), 1);
  Mix(2);
  EXPECT_FALSE(Buffer->Playing());
  EXPECT_EQ(Mixer->PlayingVoices(), 0);
}

// ---- Duplicates and locks ---------------------------------------------------------------------

TEST_F(SoundMixerTest, DuplicatesShareDataButNotPositionOrVolume) {
  auto Original = Buffer16(1, Platform::kMixRate, {1000, 2000, 3000, 4000});
  Original->SetVolume(-600);
  // The copy takes the original's volume and size but starts stopped.
  auto Copy = Device.DuplicateBuffer(*Original);
  EXPECT_EQ(Copy->Volume(), -600);
  EXPECT_EQ(Copy->Size(), Original->Size());
  EXPECT_FALSE(Copy->Playing());

  Copy->SetVolume(0);
  Original->Play(false);
  Mix(2);
  Copy->Play(false);
  std::vector<float> Out = Mix(2);  // original at frame 2 (half volume), copy at frame 0
  // The original is at frame 2 (3000 at a gain of about 0.501) and the copy is at frame 0 (1000 at
  // full gain). Their sum is about 2504.
  EXPECT_NEAR(Out[0] / kLsb, 3000 * 0.501187 + 1000, 0.5);

  // What is written through one is heard through the other; the copy outlives the original.
  const std::int16_t Loud[] = {8000, 8000, 8000, 8000};
  Fill(*Original, 0, Loud, sizeof(Loud));
  // The copy, after the original is destroyed, still plays data written through the original, so
  // the sample storage is shared.
  Original.reset();
  Copy->SetPosition(0);
  Copy->Play(false);
  Out = Mix(1);
  EXPECT_NEAR(Out[0] / kLsb, 8000, 1e-3);
}

TEST_F(SoundMixerTest, ALockedRegionReachesTheMixerOnlyAtUnlock) {
  auto Buffer = Buffer16(1, Platform::kMixRate, {1, 2, 3, 4, 5, 6, 7, 8});
  // The buffer is 16 bytes. A region running past the end, or one of zero length, yields an empty
  // span.
  EXPECT_TRUE(Buffer->Lock(0, 18).empty());  // beyond the end
  EXPECT_TRUE(Buffer->Lock(16, 1).empty());
  EXPECT_TRUE(Buffer->Lock(4, 0).empty());
  // Bytes 4 to 11 hold samples 2 to 5, with the values 3 to 6.
  std::span<std::uint8_t> Region = Buffer->Lock(4, 8);  // frames 2..5
  ASSERT_EQ(Region.size(), 8u);
  EXPECT_TRUE(Buffer->Lock(0, 2).empty());  // one lock at a time
  std::int16_t Seen[4];
  std::memcpy(Seen, Region.data(), sizeof(Seen));
  EXPECT_EQ(Seen[0], 3);
  EXPECT_EQ(Seen[3], 6);
  const std::int16_t New[] = {-30, -40, -50, -60};
  std::memcpy(Region.data(), New, sizeof(New));

  Buffer->Play(true);
  std::vector<float> Out = Mix(8);
  // Out[4] is frame 2. Writes into a locked region are not heard until Unlock.
  EXPECT_NEAR(Out[4] / kLsb, 3, 1e-3);  // not yet handed over
  Buffer->Unlock();
  // The looping voice has wrapped to frame 0, so this pass starts from the beginning.
  Out = Mix(8);
  const float Expected[] = {1, 2, -30, -40, -50, -60, 7, 8};
  for (int I = 0; I < 8; ++I)
    EXPECT_NEAR(Out[2 * I] / kLsb, Expected[I], 1e-3) << I;
  // After Unlock, a new lock is granted again.
  EXPECT_FALSE(Buffer->Lock(0, 2).empty());
}

// The output thread mixes while the main thread rewrites a playing buffer: every mixed block sees
// the buffer either wholly before or wholly after an Unlock, never half written.
TEST_F(SoundMixerTest, TheOutputThreadNeverSeesAHalfWrittenRegion) {
  // The whole buffer always holds one value, so a consistent block mixes to a single constant. A
  // Mix that saw part of a rewrite would hold both +1000 and -1000 and be counted as Torn.
  constexpr int kFrames = 4096;
  auto Buffer = Buffer16(1, Platform::kMixRate, std::vector<std::int16_t>(kFrames, 1000));
  Buffer->Play(true);
  std::atomic<bool> Done = false;
  std::atomic<int> Torn = 0, Blocks = 0;
  std::thread Output([&] {
    std::vector<float> Out(2 * 256);
    while (!Done) {
      Mixer->Mix(Out.data(), 256);
      for (float Value : Out)
        if (Value != Out[0]) ++Torn;
      ++Blocks;
    }
  });
  std::vector<std::int16_t> Fill(kFrames);
  // At least 400 rewrites, and more until the output thread has mixed at least 50 blocks.
  for (int Round = 0; Round < 400 || Blocks < 50; ++Round) {
    std::span<std::uint8_t> Region = Buffer->Lock(0, kFrames * 2);
    ASSERT_FALSE(Region.empty());
    std::fill(Fill.begin(), Fill.end(), static_cast<std::int16_t>(Round % 2 ? 1000 : -1000));
    // Write it slowly, in pieces, as a decoder would.
    for (int Piece = 0; Piece < 8; ++Piece)
      std::memcpy(Region.data() + Piece * kFrames / 4, Fill.data() + Piece * kFrames / 8,
                  kFrames / 4);
    Buffer->Unlock();
    if (Round % 50 == 0) {
      // The duplicate is destroyed at the end of this block while still playing. Together with the
      // volume change, this also exercises voices being added, removed and regained during mixing.
      auto Copy = Device.DuplicateBuffer(*Buffer);
      Copy->Play(true);
      Buffer->SetVolume(Round % 100 ? 0 : -10);
    }
  }
  Done = true;
  Output.join();
  EXPECT_EQ(Torn, 0);
  EXPECT_GT(Blocks, 0);
}

TEST_F(SoundMixerTest, MixingAllocatesNothing) {
  std::vector<std::unique_ptr<TSoundBuffer>> Voices;
  for (int I = 0; I < 8; ++I) {
    // The voices alternate mono and stereo at rates from 22050 to 57050. Every voice with I % 3 ==
    // 0 plays once and ends mid-run, so ending voices and both resampling directions are covered.
    Voices.push_back(Buffer16(I % 2 + 1, 22050 + 5000 * I, std::vector<std::int16_t>(5000, 7)));
    Voices.back()->Play(I % 3 != 0);
  }
  std::vector<float> Out(2 * 1024);
  const std::size_t Before = AllocationCount();
  for (int Block = 0; Block < 50; ++Block)
    Mixer->Mix(Out.data(), 1024);
  EXPECT_EQ(AllocationCount() - Before, 0u);
  // FramesMixed totals the frames across all Mix calls.
  EXPECT_EQ(Mixer->FramesMixed(), 50u * 1024u);
}

// ---- WAV output and the Null device -----------------------------------------------------------

TEST(SoundWav, FloatsBecomeRoundedClippedSixteenBitSamples) {
  struct Case {
    float Value;
    std::int16_t Pcm;
  };
  // The value is scaled by 32768, rounded to the nearest integer and clamped: 1.0 -> 32768 ->
  // 32767, 0.49 LSB -> 0, 0.51 LSB -> 1.
  const Case Cases[] = {{0.0f, 0},         {0.5f, 16384},      {-0.5f, -16384}, {1.0f, 32767},
                        {-1.0f, -32768},   {2.0f, 32767},      {-3.0f, -32768}, {kLsb * 0.49f, 0},
                        {kLsb * 0.51f, 1}, {-kLsb * 0.51f, -1}};
  for (const Case& C : Cases)
    EXPECT_EQ(Platform::FloatToPcm16(C.Value), C.Pcm) << C.Value;
}

TEST(SoundWav, EncodesARiffHeaderAndPadsOddData) {
  const std::uint8_t Data[] = {1, 2, 3};
  const std::string File = Platform::EncodeWav(TSoundFormat::Pcm(1, 8, 11025), Data, 3);
  // The RIFF size 40 is 4 ("WAVE") + 24 (fmt chunk) + 11 (data header and 3 bytes) + 1 zero pad
  // byte, which the data size 3 leaves out. 11025 is 0x2B11 in little-endian order, and a block
  // align of 1 suits mono 8-bit.
  const std::uint8_t Expected[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                   'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                   0x11, 0x2B, 0,   0,   0x11, 0x2B, 0, 0, 1,   0,   8,   0,
                                   'd',  'a',  't', 'a', 3,    0,    0, 0, 1,   2,   3,   0};
  ASSERT_EQ(File.size(), sizeof(Expected));
  EXPECT_EQ(std::memcmp(File.data(), Expected, sizeof(Expected)), 0);
}

TEST(NullSoundDevice, MixesAsTheFrameClockAdvancesAndWritesWhatItMixed) {
  Platform::TNullPlatform Null(0.01);
  // Frames that pass before the device exists mix nothing, since the count below covers only the
  // three later frames.
  Null.BeginFrame();  // before the device opens: nothing to mix
  Null.CaptureSound = true;
  auto Device = Null.OpenSoundDevice();
  ASSERT_NE(Null.SoundMixer(), nullptr);
  auto Buffer = Device->CreateBuffer(TSoundFormat::Pcm(1, 16, Platform::kMixRate), 2 * 600);
  const std::vector<std::int16_t> Half(600, 16384);
  std::span<std::uint8_t> Region = Buffer->Lock(0, 1200);
  std::memcpy(Region.data(), Half.data(), 1200);
  Buffer->Unlock();
  Buffer->Play(false);
  for (int I = 0; I < 3; ++I)
    Null.BeginFrame();
  // Each BeginFrame here mixes 480 frames.
  EXPECT_EQ(Null.SoundMixer()->FramesMixed(), 1440u);  // 30 ms at 48 kHz
  ASSERT_EQ(Null.CapturedSound.size(), 2u * 1440u);
  EXPECT_EQ(Null.CapturedSound[0], 0.5f);
  // The capture is interleaved stereo, so this is the right channel of frame 599, the last one
  // with data. Frame 600 is silent because the voice played once.
  EXPECT_EQ(Null.CapturedSound[2 * 599 + 1], 0.5f);
  EXPECT_EQ(Null.CapturedSound[2 * 600], 0.0f);
  EXPECT_FALSE(Buffer->Playing());

  TScratchFolder Folder;
  const std::string Path = Folder.Path() + "/mix.wav";
  EXPECT_EQ(Null.WriteCapturedSound(Path), "");
  std::optional<std::string> File = ReadTextFile(Path);
  ASSERT_TRUE(File);
  // A 44-byte header, then 1440 stereo 16-bit frames of 4 bytes each. Mixed 0.5 is written back as
  // 16384.
  ASSERT_EQ(File->size(), 44u + 4u * 1440u);
  std::int16_t First[2];
  std::memcpy(First, File->data() + 44, 4);
  EXPECT_EQ(First[0], 16384);
  EXPECT_EQ(First[1], 16384);
  EXPECT_EQ(File->compare(0, 4, "RIFF"), 0);
}

TEST(NullSoundDevice, AFailureToStandForAMissingSoundCard) {
  Platform::TNullPlatform Null;
  // A set SoundFailure makes OpenSoundDevice throw std::runtime_error carrying exactly this text.
  Null.SoundFailure = "Failed to open sound device (no card)";
  try {
    Null.OpenSoundDevice();
    FAIL() << "opened";
  } catch (const std::runtime_error& Error) {
    EXPECT_STREQ(Error.what(), "Failed to open sound device (no card)");
  }
}

}  // namespace
