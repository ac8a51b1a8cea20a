// MediaSupport.h -- sound and picture files a test writes as fixtures: WAV through the platform's
// own encoder, JPEG through libjpeg (the platform reads JPEG but writes none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of a 16-bit mono PCM WAV file of Frames frames at Rate frames a second, every sample
// Value (silence by default).
std::string MonoWav(std::size_t Frames, std::int16_t Value = 0, int Rate = 22050);

// The bytes of a baseline JPEG file of Width x Height in one flat colour: R, G, B when Components
// is 3, one grey channel of R when it is 1. Quality as libjpeg takes it (75, its default, unless
// given).
std::string FlatJpeg(int Width, int Height, int Components, std::uint8_t R, std::uint8_t G,
                     std::uint8_t B, int Quality = 75);
