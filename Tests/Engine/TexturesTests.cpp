// TexturesTests.cpp -- textures by name: DDS, PNG and JPEG loading, padding to powers of two,
// the folder search, segment files, language pictures, failures, and calvora-data texture.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineImages.h"
#include "EngineTestSupport.h"
#include "EngineTextures.h"
#include "Languages.h"
#include "MediaSupport.h"
#include "NullPlatform.h"
#include "Platform.h"
#include "Register.h"
#include "RegisterReset.h"

using Platform::TTextureFormat;

namespace {

using TBytes = std::vector<std::uint8_t>;

// ---- Picture files made by the tests ----

// The pixel-format block of a DDS header.
struct TDdsFormat {
  // The fields come in the order MakeDds writes them after the block's own size word: flags,
  // FourCC code, bits per pixel, then the red, green, blue and alpha masks.
  std::uint32_t Flags, FourCC, BitCount, R, G, B, A;
  // Rgb888 keeps A8R8G8B8 here, but that value is never compared, because the loader refuses that
  // format before anything reaches the device.
  TTextureFormat Format;  // what the texture keeps
};

const TDdsFormat Argb8888 = {0x41,   0,    32,         0xFF0000,
                             0xFF00, 0xFF, 0xFF000000, TTextureFormat::A8R8G8B8};
// The three 16-bit entries share a bit count and differ only in masks and flags, so the loader has
// to tell them apart by their masks.
const TDdsFormat Rgb565 = {0x40, 0, 16, 0xF800, 0x07E0, 0x001F, 0, TTextureFormat::R5G6B5};
const TDdsFormat Argb1555 = {0x41, 0, 16, 0x7C00, 0x03E0, 0x001F, 0x8000, TTextureFormat::A1R5G5B5};
const TDdsFormat Argb4444 = {0x41, 0, 16, 0x0F00, 0x00F0, 0x000F, 0xF000, TTextureFormat::A4R4G4B4};
// Each DXT entry has flags of exactly 0x4, a FourCC code, and zero bit count and masks, which is
// what IsBlocks tests.
const TDdsFormat Dxt1 = {0x4, FourCC('D', 'X', 'T', '1'), 0, 0, 0, 0, 0, TTextureFormat::DXT1};
const TDdsFormat Dxt3 = {0x4, FourCC('D', 'X', 'T', '3'), 0, 0, 0, 0, 0, TTextureFormat::DXT3};
const TDdsFormat Dxt5 = {0x4, FourCC('D', 'X', 'T', '5'), 0, 0, 0, 0, 0, TTextureFormat::DXT5};
const TDdsFormat Rgb888 = {0x40, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0, TTextureFormat::A8R8G8B8};

// Only formats whose flags are exactly 0x4 count as block formats: the three DXT entries and the
// refusal test's own Dxt2. RowBytes and ElementRows then count 4 x 4 blocks instead of pixels.
bool IsBlocks(const TDdsFormat& F) {
  return F.Flags == 0x4;
}

// Bytes of one row of elements (blocks or pixels) of a picture Width pixels wide.
std::size_t RowBytes(const TDdsFormat& F, int Width) {
  // DXT1 blocks take 8 bytes and DXT3 and DXT5 blocks take 16. For example, 300 pixels of DXT1
  // make 75 blocks, or 600 bytes, while 300 pixels of Argb8888 make 1200 bytes. The width is
  // divided without rounding, so block widths passed here are multiples of 4.
  if (IsBlocks(F)) return static_cast<std::size_t>(Width / 4) * (F.FourCC == Dxt1.FourCC ? 8 : 16);
  return static_cast<std::size_t>(Width) * (F.BitCount / 8);
}

// A 200-pixel-high DXT picture has 50 rows of blocks, while a pixel format has one row per pixel.
std::size_t ElementRows(const TDdsFormat& F, int Height) {
  return static_cast<std::size_t>(IsBlocks(F) ? Height / 4 : Height);
}

// Deterministic bytes that differ from pixel to pixel.
TBytes Noise(std::size_t Size, std::uint32_t Seed) {
  TBytes Bytes(Size);
  for (std::uint8_t& B : Bytes) {
    // This is a linear congruential step, and each byte takes the top 8 bits of the state, whose
    // low bits repeat with short periods. The same Seed always gives the same bytes, so a test can
    // rebuild the data it wrote.
    Seed = Seed * 1664525u + 1013904223u;
    B = static_cast<std::uint8_t>(Seed >> 24);
  }
  return Bytes;
}

// Header fields a test may spoil.
struct THeaderEdit {
  // The defaults make a header the loader accepts, and each refusal case changes exactly one field
  // away from them.
  std::uint32_t Magic = 0x20534444;
  std::uint32_t Size = 124;
  std::uint32_t Flags = 0x1007;  // caps, height, width, pixel format
  std::uint32_t Caps = 0x1000;
  // MakeDds adds the pitch bit to the flags only when this is true. Pitch is written into the
  // header either way, so its value matters only when the flag is set.
  bool WritePitch = false;
  std::uint32_t Pitch = 0;
};

// The least significant byte comes first, the byte order of every word in the DDS header built
// below.
void Put32(std::string& Out, std::uint32_t V) {
  for (int I = 0; I < 4; ++I)
    Out.push_back(static_cast<char>(V >> (8 * I)));
}

// The function builds a 128-byte header and appends Data unchecked. This lets tests write too few
// pixel bytes, or extra ones after the first level.
std::string MakeDds(int Width, int Height, const TDdsFormat& F, const TBytes& Data,
                    const THeaderEdit& Edit = {}) {
  std::string File;
  Put32(File, Edit.Magic);
  Put32(File, Edit.Size);
  // Bit 0x1000 is always set, so an edit can only clear the other bits. NoWidth's 0x1003 drops
  // just the width bit from the default 0x1007.
  Put32(File, Edit.Flags | 0x1000 | (Edit.WritePitch ? 0x8 : 0));
  Put32(File, static_cast<std::uint32_t>(Height));
  Put32(File, static_cast<std::uint32_t>(Width));
  Put32(File, Edit.Pitch);
  Put32(File, 0);  // depth
  // The header always declares one level, so any bytes after the first level are surplus that the
  // loader must ignore.
  Put32(File, 1);  // mipmaps
  // Eleven reserved words bring the header to the pixel-format block at byte 76.
  for (int I = 0; I < 11; ++I)
    Put32(File, 0);
  // The pixel-format block opens with its own size, 32 bytes, which is this word plus the seven
  // fields of F.
  for (std::uint32_t V : {32u, F.Flags, F.FourCC, F.BitCount, F.R, F.G, F.B, F.A})
    Put32(File, V);
  // Caps and four zero words end the header at 128 bytes. That is the offset where the "no pixels"
  // case cuts the file.
  Put32(File, Edit.Caps);
  for (int I = 0; I < 4; ++I)
    Put32(File, 0);
  File.append(Data.begin(), Data.end());
  return File;
}

// A DDS picture of noise; Seed picks the noise.
std::string NoiseDds(int Width, int Height, const TDdsFormat& F, std::uint32_t Seed = 1) {
  // The noise is sized to exactly one level. For example, 4 x 4 Argb8888 gives 64 bytes.
  return MakeDds(Width, Height, F, Noise(RowBytes(F, Width) * ElementRows(F, Height), Seed));
}

// RGBA pixels with every pixel different.
TBytes RgbaNoise(int Width, int Height) {
  return Noise(static_cast<std::size_t>(Width) * Height * 4, 7);
}

// The picture is encoded in two passes with the libpng simplified API. The first call has a null
// buffer and only reports Size; the second writes into a buffer of that size, and resize trims the
// buffer to the bytes written.
std::string MakePng(int Width, int Height, const TBytes& Rgba) {
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  Image.width = static_cast<png_uint_32>(Width);
  Image.height = static_cast<png_uint_32>(Height);
  Image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t Size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&Image, nullptr, &Size, 0, Rgba.data(), 0, nullptr));
  std::string File(Size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&Image, File.data(), &Size, 0, Rgba.data(), 0, nullptr));
  File.resize(Size);
  return File;
}

// This uses the same two-pass encoding for one channel, with every pixel equal to Level. Unlike
// MakePng, it does not check the results of the calls.
std::string MakeGrayPng(int Width, int Height, std::uint8_t Level) {
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  Image.width = static_cast<png_uint_32>(Width);
  Image.height = static_cast<png_uint_32>(Height);
  Image.format = PNG_FORMAT_GRAY;
  const TBytes Gray(static_cast<std::size_t>(Width) * Height, Level);
  png_alloc_size_t Size = 0;
  png_image_write_to_memory(&Image, nullptr, &Size, 0, Gray.data(), 0, nullptr);
  std::string File(Size, '\0');
  png_image_write_to_memory(&Image, File.data(), &Size, 0, Gray.data(), 0, nullptr);
  File.resize(Size);
  return File;
}

void WriteBinary(const std::string& Path, const std::string& Bytes) {
  WriteTextFile(Path, Bytes);
}

// ---- Fixture ----

class TexturesTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order of declaration, so Settings outlives Scratch and
  // Device.
  TRegisterReset Settings;
  TScratchFolder Scratch;
  Platform::TNullGraphicsDevice Device;

  void SetUp() override {
    // Every folder the tests read or write lies inside the scratch folder.
    UseFolders(Scratch.Path() + "/");
    // The log is freed before it is created, so each test begins with an empty log; the many
    // Log().empty() checks depend on this.
    ErrorLog.Free();
    ErrorLog.Create();
    // Each test starts with no TLanguages object; only tests that call StartLanguages have one.
    Languages.reset();
  }

  void TearDown() override {
    Languages.reset();
    ClearStringTable();
    ErrorLog.Free();
  }

  // Textures, Languages and Branding folders under Root.
  void UseFolders(const std::string& Root) {
    Register.TexturesFolder = Root + "Textures/";
    Register.LanguagesFolder = Root + "Languages/";
    Register.BrandingFolder = Root + "Branding/";
  }

  void AddLanguage(const std::string& Name) {
    // The folder's name is the language's name. Its file holds a single entry under the
    // sidGameTitle key.
    WriteTextFile(Register.LanguagesFolder + Name + "/Language.txt", "[sidGameTitle]\n" + Name);
  }

  // Finds the languages and selects Wanted.
  void StartLanguages(const std::string& Wanted) {
    // The wanted name goes into Register before TLanguages is made, and every test selects its
    // language through this order.
    Register.Language = Wanted;
    Languages = std::make_unique<TLanguages>();
  }

  std::unique_ptr<TTexture> Load(const std::string& Name) {
    // The texture starts with only its Name, and LoadTexture does the search and decoding. A
    // failed load leaves a blank texture and one log line rather than throwing, as the refusal
    // tests show.
    auto Texture = std::make_unique<TTexture>();
    Texture->Name = Name;
    LoadTexture(*Texture, Device);
    return Texture;
  }

  static const Platform::TNullTexture& Pixels(const TTexture& Texture) {
    // A blank texture has no device texture, and dynamic_cast of a null pointer gives null. The
    // throw therefore turns a failed load into a test error instead of a null dereference.
    const auto* Made = dynamic_cast<const Platform::TNullTexture*>(Texture.DeviceTexture.get());
    if (!Made) throw std::runtime_error("no device texture");
    return *Made;
  }

  std::vector<std::string> Log() const { return ErrorLog.Lines(); }
};

// This is the state every failed load leaves: no device texture, a 4 x 4 size, and one 4 x 4
// segment. The segment's matrix is compared with the identity byte for byte.
void ExpectBlank(const TTexture& Texture) {
  EXPECT_EQ(Texture.DeviceTexture, nullptr);
  EXPECT_EQ(Texture.Width, 4);
  EXPECT_EQ(Texture.Height, 4);
  ASSERT_EQ(Texture.Segments.size(), 1u);
  EXPECT_EQ(Texture.SegmentSize(0).X, 4.0f);
  EXPECT_EQ(Texture.SegmentSize(0).Y, 4.0f);
  const TMatrix I = Identity();
  EXPECT_EQ(std::memcmp(&Texture.Segments[0].Matrix, &I, sizeof I), 0);
}

// The four values of a segment matrix a texture coordinate uses.
std::array<float, 4> UvMap(const TTextureSegment& Segment) {
  // M11 and M22 scale the coordinates, and M31 and M32 shift them. For example, a 300 x 200
  // picture in a 512 x 256 texture gives {300/512, 200/256, 0, 0}.
  return {Segment.Matrix.M11, Segment.Matrix.M22, Segment.Matrix.M31, Segment.Matrix.M32};
}

// The R, G, B, A bytes of a pixel as one value (R lowest).
std::uint32_t Packed(const std::uint8_t* P) {
  // P[1] and P[2] promote to int and stay in range when shifted. P[3] << 24 could pass the top of
  // int, so P[3] is made unsigned first.
  return static_cast<std::uint32_t>(P[0]) | P[1] << 8 | P[2] << 16 |
         static_cast<std::uint32_t>(P[3]) << 24;
}

std::uint32_t RgbaAt(const TBytes& Rgba, int Width, int X, int Y) {
  // Pixel (X, Y) starts (Y * Width + X) * 4 bytes into a tightly packed RGBA buffer.
  return Packed(&Rgba[(static_cast<std::size_t>(Y) * Width + X) * 4]);
}

// A pixel of a texture on the Null device.
std::uint32_t TexelAt(const TTexture& Texture, int X, int Y) {
  return Packed(NullPixel(Texture, X, Y));
}

// ---- Sizes and padding ----

TEST_F(TexturesTest, PictureOnAPowerOfTwoDeviceIsPaddedAndItsEdgesRepeat) {
  // Every format the device keeps is loaded on a device that needs power-of-two sides. The 300 x
  // 200 picture therefore lands in a 512 x 256 texture.
  const TDdsFormat* Formats[] = {&Argb8888, &Rgb565, &Argb1555, &Argb4444, &Dxt1, &Dxt3, &Dxt5};
  Device.AnySize = false;
  for (const TDdsFormat* F : Formats) {
    SCOPED_TRACE(static_cast<int>(F->Format));
    const TBytes Data = Noise(RowBytes(*F, 300) * ElementRows(*F, 200), 3);
    WriteBinary(Register.TexturesFolder + "Wide.dds", MakeDds(300, 200, *F, Data));
    const auto Texture = Load("Wide");
    // The streamed Log()[0] is evaluated only when the assertion fails, which means the log is not
    // empty, so it never indexes an empty vector.
    ASSERT_TRUE(Log().empty()) << Log()[0];
    EXPECT_EQ(Texture->Width, 512);
    EXPECT_EQ(Texture->Height, 256);
    EXPECT_EQ(Texture->ImageWidth, 300);
    EXPECT_EQ(Texture->ImageHeight, 200);
    EXPECT_FALSE(Texture->IsLocalized);
    ASSERT_EQ(Texture->Segments.size(), 1u);
    EXPECT_EQ(Texture->SegmentSize(0).X, 300.0f);
    EXPECT_EQ(Texture->SegmentSize(0).Y, 200.0f);
    // Only the picture's share of the texture is mapped: 300/512 across and 200/256 down, with no
    // offset.
    EXPECT_EQ(UvMap(Texture->Segments[0]),
              (std::array<float, 4>{300.0f / 512, 200.0f / 256, 0, 0}));

    const Platform::TNullTexture& Made = Pixels(*Texture);
    EXPECT_EQ(Made.Format(), F->Format);
    EXPECT_FALSE(Made.IsLocked());
    // The Null device keeps an RGBA copy of the whole padded surface: 512 x 256 pixels of 4 bytes
    // each.
    ASSERT_EQ(Made.Rgba.size(), 512u * 256u * 4u);
    // The picture itself is unchanged...
    TBytes Picture(300 * 200 * 4);
    // The source bytes are decoded with the same converter at the file's row size, giving the RGBA
    // that the picture area must hold.
    Platform::ConvertToRgba(F->Format, Data.data(), static_cast<int>(RowBytes(*F, 300)), 300, 200,
                            Picture.data());
    int Differences = 0;
    for (int Y = 0; Y < 200; ++Y)
      for (int X = 0; X < 300; ++X)
        Differences += TexelAt(*Texture, X, Y) != RgbaAt(Picture, 300, X, Y);
    EXPECT_EQ(Differences, 0);
    // ...column 300 repeats column 299, and row 200 repeats row 199 up to column 300.
    for (int Y = 0; Y < 200; ++Y)
      ASSERT_EQ(TexelAt(*Texture, 300, Y), TexelAt(*Texture, 299, Y)) << "row " << Y;
    // X runs to 300 inclusive, so the corner texel (300, 200) is also checked. It must equal (300,
    // 199), which the loop above has already tied to (299, 199).
    for (int X = 0; X <= 300; ++X)
      ASSERT_EQ(TexelAt(*Texture, X, 200), TexelAt(*Texture, X, 199)) << "column " << X;
    // The log is reset so that the next format's empty-log assertion sees only that format's
    // lines.
    ErrorLog.Free();
    ErrorLog.Create();
  }
}

TEST_F(TexturesTest, TextureSizeFollowsTheDevice) {
  struct Case {
    int Width, Height;
    bool AnySize;
    int TextureWidth, TextureHeight;
  };
  // On a power-of-two device each side rounds up on its own: 68 becomes 128, 1028 becomes 2048,
  // and 12 x 20 becomes 16 x 32. Sides that are already powers of two, like 4 x 2048, stay as they
  // are. With AnySize, 300 x 200 is kept.
  const Case Cases[] = {
      {300, 200, true, 300, 200}, {256, 64, false, 256, 64}, {256, 68, false, 256, 128},
      {4, 2048, false, 4, 2048},  {1028, 8, false, 2048, 8}, {12, 20, false, 16, 32},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Width) + "x" + std::to_string(C.Height));
    Device.AnySize = C.AnySize;
    // DXT1 is used because every side in the cases is a multiple of 4, the block size.
    WriteBinary(Register.TexturesFolder + "Sized.dds", NoiseDds(C.Width, C.Height, Dxt1));
    const auto Texture = Load("Sized");
    EXPECT_EQ(Texture->Width, C.TextureWidth);
    EXPECT_EQ(Texture->Height, C.TextureHeight);
    EXPECT_EQ(Pixels(*Texture).Width(), C.TextureWidth);
    // An unpadded texture maps with a scale of exactly 1. A padded one scales by picture size over
    // texture size, for example 68/128.
    const bool Exact = C.Width == C.TextureWidth && C.Height == C.TextureHeight;
    EXPECT_EQ(
        UvMap(Texture->Segments[0]),
        (std::array<float, 4>{Exact ? 1.0f : float(C.Width) / float(C.TextureWidth),
                              Exact ? 1.0f : float(C.Height) / float(C.TextureHeight), 0, 0}));
  }
  EXPECT_TRUE(Log().empty());
}

TEST_F(TexturesTest, Dxt5PaddingBlocksTakeTheNeighboursEndpointsAndShiftedIndices) {
  // Three blocks across, padded to four: block 3 derives from block 2.
  Device.AnySize = false;
  // A 12 x 4 DXT5 picture is three 16-byte blocks in one block row. The padded 16-pixel width adds
  // a fourth block.
  WriteBinary(Register.TexturesFolder + "Odd.dds", MakeDds(12, 4, Dxt5, Noise(3 * 16, 9)));
  const auto Odd = Load("Odd");
  ASSERT_EQ(Odd->Width, 16);
  ASSERT_EQ(Odd->Height, 4);
  // Pixels() is the raw device memory in the kept format, not the RGBA copy, so blocks can be read
  // at 16-byte offsets.
  const TBytes& Memory = Pixels(*Odd).Pixels();
  const std::uint8_t* Last = Memory.data() + 2 * 16;
  const std::uint8_t* Pad = Memory.data() + 3 * 16;
  // The lambda reads Bytes bytes at P as a little-endian unsigned number, the byte order of the
  // fields in a DXT5 block.
  auto Field = [](const std::uint8_t* P, int Bytes) {
    std::uint64_t V = 0;
    for (int I = Bytes - 1; I >= 0; --I)
      V = V << 8 | P[I];
    return V;
  };
  EXPECT_EQ(Pad[0], Last[0]);  // alpha endpoints
  EXPECT_EQ(Pad[1], Last[1]);
  // Bytes 2 to 7 hold sixteen 3-bit alpha indices. Shifting the 48-bit field right by 9 drops
  // three of them, so index k of the padding block equals index k + 3 of the last block.
  EXPECT_EQ(Field(Pad + 2, 6), Field(Last + 2, 6) >> 9);  // alpha indices
  // Bytes 8 to 11 are the two colour endpoints, copied unchanged.
  EXPECT_EQ(Field(Pad + 8, 4), Field(Last + 8, 4));       // colour endpoints
  // Bytes 12 to 15 hold sixteen 2-bit colour indices. A 6-bit shift moves them by three places,
  // just like the alpha indices.
  EXPECT_EQ(Field(Pad + 12, 4), Field(Last + 12, 4) >> 6);
}

// ---- DDS checks ----

TEST_F(TexturesTest, DdsFilesThatAreRefused) {
  // Argb4x4 is 64 bytes, exactly 4 x 4 pixels of 4 bytes. Dxt1Data is 32 bytes, which is 2 x 2
  // blocks of 8, the data of an 8 x 8 DXT1 picture.
  const TBytes Argb4x4 = Noise(64, 2);
  const TBytes Dxt1Data = Noise(8 * 2 * 2, 2);
  THeaderEdit BadMagic;
  BadMagic.Magic = 0x20534444 + 1;
  THeaderEdit SmallHeader;
  SmallHeader.Size = 100;
  THeaderEdit NoWidth;
  NoWidth.Flags = 0x1003;
  THeaderEdit NoCaps;
  NoCaps.Caps = 0x8;
  THeaderEdit WrongPitch;
  WrongPitch.WritePitch = true;
  WrongPitch.Pitch = 20;  // 4 pixels of 4 bytes make 16
  // This is a block format under a FourCC code the loader refuses, so its Format field is never
  // used.
  const TDdsFormat Dxt2 = {0x4, FourCC('D', 'X', 'T', '2'), 0, 0, 0, 0, 0, TTextureFormat::DXT1};
  // These are the 5-6-5 masks with the alpha flag set but a zero alpha mask, a combination the
  // refusal case expects to fail.
  const TDdsFormat Rgb565WithAlpha = {0x41,   0,      16, 0xF800,
                                      0x07E0, 0x001F, 0,  TTextureFormat::R5G6B5};
  // Prefixes of this valid file make the truncated cases. Cutting at 100 bytes ends inside the
  // header, cutting at 128 ends right after it, and one byte short ends inside the pixels.
  const std::string Good = MakeDds(4, 4, Argb8888, Argb4x4);
  struct Case {
    const char* What;
    std::string File;
    const char* Message;
  };
  // Sides of 3 and 2049 are refused, while 4 and 2048 load elsewhere. A DXT side of 6 is refused
  // even though it is in that range, because it is not a whole number of blocks.
  const Case Cases[] = {
      {"empty file", "", "Invalid file format"},
      {"three bytes", "DDS", "Invalid file format"},
      {"wrong magic", MakeDds(4, 4, Argb8888, Argb4x4, BadMagic), "Invalid file format"},
      {"header cut short", Good.substr(0, 100), "Invalid file format"},
      {"header size", MakeDds(4, 4, Argb8888, Argb4x4, SmallHeader), "Invalid file format"},
      {"no width flag", MakeDds(4, 4, Argb8888, Argb4x4, NoWidth), "Invalid file format"},
      {"no texture caps", MakeDds(4, 4, Argb8888, Argb4x4, NoCaps), "Invalid file format"},
      {"2049 wide", MakeDds(2049, 4, Argb8888, {}), "Unsupported width or height of dds file"},
      {"2049 high", MakeDds(4, 2049, Argb8888, {}), "Unsupported width or height of dds file"},
      {"3 wide", MakeDds(3, 4, Argb8888, {}), "Unsupported width or height of dds file"},
      {"24-bit", MakeDds(4, 4, Rgb888, Noise(48, 1)), "Unsupported pixel format of dds file"},
      {"DXT2", MakeDds(4, 4, Dxt2, Dxt1Data), "Unsupported pixel format of dds file"},
      {"5-6-5 flagged with alpha", MakeDds(4, 4, Rgb565WithAlpha, Noise(32, 1)),
       "Unsupported pixel format of dds file"},
      {"pitch", MakeDds(4, 4, Argb8888, Argb4x4, WrongPitch),
       "Unsupported combination of width and pixel format of dds file"},
      {"DXT1 6 wide", MakeDds(6, 8, Dxt1, Dxt1Data),
       "Unsupported combination of width and pixel format of dds file"},
      {"DXT1 6 high", MakeDds(8, 6, Dxt1, Dxt1Data),
       "Unsupported combination of width and pixel format of dds file"},
      {"pixels cut short", Good.substr(0, Good.size() - 1), "Unexpected end of dds file"},
      {"no pixels", Good.substr(0, 128), "Unexpected end of dds file"},
  };
  // Each case clears the log and overwrites the same Bad.dds, so the comparison sees exactly the
  // one line that case produces.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    ErrorLog.Free();
    ErrorLog.Create();
    WriteBinary(Register.TexturesFolder + "Bad.dds", C.File);
    const auto Texture = Load("Bad");
    ExpectBlank(*Texture);
    EXPECT_EQ(Log(), std::vector<std::string>{std::string("Failed to create texture \"Bad\" (") +
                                              C.Message + ")"});
  }
}

TEST_F(TexturesTest, PitchFlagWithTheRightPitchAndExtraDataAreAccepted) {
  THeaderEdit RightPitch;
  RightPitch.WritePitch = true;
  RightPitch.Pitch = 16;
  // The data is 64 bytes of the first level followed by 16 more; the comparison below expects only
  // the first 64 to reach the device.
  TBytes WithMipmaps = Noise(64 + 16, 4);  // a second level after the first is ignored
  WriteBinary(Register.TexturesFolder + "Fine.dds",
              MakeDds(4, 4, Argb8888, WithMipmaps, RightPitch));
  const auto Texture = Load("Fine");
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Pixels(*Texture).Pixels(), TBytes(WithMipmaps.begin(), WithMipmaps.begin() + 64));
}

// ---- PNG and JPEG ----

TEST_F(TexturesTest, PngAndJpegBecomeArgbPixels) {
  // English is selected, so its folder holds Colours and Gray, while Photo and Mono exist only in
  // Branding.
  AddLanguage("English");
  StartLanguages("English");
  const std::string Folder = Register.LanguagesFolder + "English/";
  const TBytes Rgba = RgbaNoise(6, 5);
  WriteBinary(Folder + "Colours.png", MakePng(6, 5, Rgba));
  WriteBinary(Folder + "Gray.png", MakeGrayPng(4, 4, 0x40));
  WriteBinary(Register.BrandingFolder + "Photo.jpg", FlatJpeg(20, 12, 3, 200, 100, 50, 95));
  WriteBinary(Register.BrandingFolder + "Mono.jpg", FlatJpeg(8, 8, 1, 90, 90, 90, 95));

  // Padding is on, so the 6 x 5 PNG goes into an 8 x 8 texture and its repeated edges can be
  // checked.
  Device.AnySize = false;
  const auto Colours = Load("Colours");
  // The picture was found in the selected language's folder, so it is marked localized and can
  // follow a later language change.
  EXPECT_TRUE(Colours->IsLocalized);
  EXPECT_EQ(Colours->Width, 8);
  EXPECT_EQ(Colours->Height, 8);
  const Platform::TNullTexture& Made = Pixels(*Colours);
  EXPECT_EQ(Made.Format(), TTextureFormat::A8R8G8B8);
  for (int Y = 0; Y < 5; ++Y)
    for (int X = 0; X < 6; ++X)
      ASSERT_EQ(TexelAt(*Colours, X, Y), RgbaAt(Rgba, 6, X, Y)) << X << "," << Y;
  for (int Y = 0; Y < 5; ++Y)
    EXPECT_EQ(TexelAt(*Colours, 6, Y), TexelAt(*Colours, 5, Y));
  for (int X = 0; X <= 6; ++X)
    EXPECT_EQ(TexelAt(*Colours, X, 5), TexelAt(*Colours, X, 4));
  // The memory holds little-endian ARGB: B, G, R, A.
  EXPECT_EQ(Made.Pixels()[0], Rgba[2]);
  // TexelAt reads R, G, B, A, but byte 0 of device memory is blue and byte 2 is red, so Rgba[2]
  // and Rgba[0] appear swapped.
  EXPECT_EQ(Made.Pixels()[2], Rgba[0]);

  struct Case {
    const char* Name;
    int Width, Height;
    int R, G, B;
  };
  const Case Flat[] = {{"Gray", 4, 4, 0x40, 0x40, 0x40},
                       {"Photo", 20, 12, 200, 100, 50},
                       {"Mono", 8, 8, 90, 90, 90}};
  for (const Case& C : Flat) {
    SCOPED_TRACE(C.Name);
    const auto Texture = Load(C.Name);
    ASSERT_NE(Texture->DeviceTexture, nullptr);
    EXPECT_EQ(Texture->ImageWidth, C.Width);
    EXPECT_EQ(Texture->ImageHeight, C.Height);
    const std::uint32_t Pixel = TexelAt(*Texture, 1, 1);
    // Three steps per channel covers JPEG's lossy coding.
    EXPECT_NEAR(int(Pixel & 0xFF), C.R, 3);
    EXPECT_NEAR(int(Pixel >> 8 & 0xFF), C.G, 3);
    EXPECT_NEAR(int(Pixel >> 16 & 0xFF), C.B, 3);
    // Neither the gray PNG nor the JPEGs carry alpha, so each of them comes out fully opaque.
    EXPECT_EQ(Pixel >> 24, 255u);
  }
  EXPECT_TRUE(Log().empty());
}

// Png with the chunk Type holding Data inserted after its header chunk; Claimed, when given, is
// the length the chunk states instead of its real one.
std::string WithChunk(const std::string& Png, const std::string& Type, const std::string& Data,
                      std::optional<std::uint32_t> Claimed = std::nullopt) {
  // The most significant byte comes first, the order PNG uses for chunk lengths and CRCs.
  const auto Big = [](std::uint32_t V) {
    return std::string{static_cast<char>(V >> 24), static_cast<char>(V >> 16 & 0xFF),
                       static_cast<char>(V >> 8 & 0xFF), static_cast<char>(V & 0xFF)};
  };
  // This is the bitwise CRC-32 that PNG chunks carry. It covers type and data, starts from all
  // ones, and is inverted at the end.
  std::uint32_t Crc = 0xFFFFFFFFu;
  for (const char C : Type + Data) {
    Crc ^= static_cast<std::uint8_t>(C);
    for (int Bit = 0; Bit < 8; ++Bit)
      Crc = (Crc & 1) ? (Crc >> 1) ^ 0xEDB88320u : Crc >> 1;
  }
  // The length field takes Claimed when it is given, but the data and CRC stay those of Data. A
  // chunk can therefore claim far more than the file holds while its CRC still matches its real
  // bytes.
  const std::string Chunk = Big(Claimed.value_or(static_cast<std::uint32_t>(Data.size()))) + Type +
                            Data + Big(Crc ^ 0xFFFFFFFFu);
  // The offset is the 8 signature bytes plus the header chunk: 12 bytes of length, type and CRC
  // around 13 bytes of data.
  const std::size_t AfterHeader = 8 + 12 + 13;
  return Png.substr(0, AfterHeader) + Chunk + Png.substr(AfterHeader);
}

// Texts, comments and private chunks are not the picture: it decodes as without them.
TEST_F(TexturesTest, ChunksThatAreNotPixelsDoNotChangeAPng) {
  const TBytes Rgba = RgbaNoise(6, 5);
  const std::string Plain = MakePng(6, 5, Rgba);
  // The explicit length of 20 keeps the embedded null byte, which std::string would otherwise
  // treat as the end of the literal.
  std::string Busy = WithChunk(Plain, "tEXt", std::string("Comment\0made by hand", 20));
  Busy = WithChunk(Busy, "prVt", std::string(3000, 'x'));
  Busy = WithChunk(Busy, "sPLT", std::string("pal\0\x08", 5) + std::string(60, '\x01'));
  // All three chunks lie between the header and the pixel data, and the decoded pixels must match
  // the plain PNG byte for byte.
  EXPECT_EQ(DecodeImage(Busy, 4, 2048).Pixels, DecodeImage(Plain, 4, 2048).Pixels);
}

TEST_F(TexturesTest, DamagedOrOversizedImagesAreRefused) {
  const std::string Png = MakePng(40, 30, RgbaNoise(40, 30));
  const std::string Jpeg = FlatJpeg(40, 32, 3, 10, 20, 30, 95);
  struct Case {
    const char* What;
    const char* File;
    std::string Bytes;
    std::string Message;  // empty: any decoder message
  };
  const Case Cases[] = {
      {"PNG 2049 wide", "Big.png", MakePng(2049, 4, RgbaNoise(2049, 4)),
       "Unsupported width or height of image file"},
      {"PNG 3 high", "Big.png", MakePng(8, 3, RgbaNoise(8, 3)),
       "Unsupported width or height of image file"},
      {"JPEG 2049 high", "Big.jpg", FlatJpeg(4, 2049, 3, 1, 2, 3, 95),
       "Unsupported width or height of image file"},
      {"PNG signature only", "Big.png", Png.substr(0, 8), ""},
      {"PNG cut in its header", "Big.png", Png.substr(0, 20), ""},
      {"PNG cut in its pixels", "Big.png", Png.substr(0, Png.size() / 2), ""},
      // A chunk that claims 2 GB in a small file: refused without reading (or making room for)
      // what it claims.
      {"PNG text claims 2 GB", "Big.png", WithChunk(Png, "tEXt", "a\0b", 0x7FFFFFFFu), ""},
      {"PNG ends in a text that claims 2 GB", "Big.png",
       WithChunk(Png, "tEXt", "a\0b", 0x7FFFFFFFu).substr(0, 43), ""},
      {"PNG palette claims 2 GB", "Big.png", WithChunk(Png, "sPLT", "a\0b", 0x7FFFFFFFu), ""},
      {"PNG gamma claims 512 MB", "Big.png", WithChunk(Png, "gAMA", "abcd", 0x20000000u), ""},
      {"JPEG cut in its header", "Big.jpg", Jpeg.substr(0, 40), ""},
      {"JPEG cut in its pixels", "Big.jpg", Jpeg.substr(0, Jpeg.size() - 60), ""},
      {"not a picture", "Big.png", "hello, world", "Unknown image file format"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    ErrorLog.Free();
    ErrorLog.Create();
    // Branding is emptied for each case, because a Big.jpg left by an earlier case would be found
    // before a later Big.png; the search order test shows Branding's JPEG is tried ahead of its
    // PNG.
    std::filesystem::remove_all(Register.BrandingFolder);
    WriteBinary(Register.BrandingFolder + C.File, C.Bytes);
    const auto Texture = Load("Big");
    ExpectBlank(*Texture);
    ASSERT_EQ(Log().size(), 1u);
    const std::string Prefix = "Failed to create texture \"Big\" (";
    EXPECT_EQ(Log()[0].substr(0, Prefix.size()), Prefix);
    // When no exact message is given, the line must still hold at least one character between the
    // prefix and the closing parenthesis.
    if (!C.Message.empty()) {
      EXPECT_EQ(Log()[0], Prefix + C.Message + ")");
    }
    EXPECT_GT(Log()[0].size(), Prefix.size() + 1);
    EXPECT_EQ(Log()[0].back(), ')');
  }
}

// ---- Failures of the device ----

// A device whose textures lock with a wider pitch than needed, or not at all, or too narrow.
class TPickyDevice : public Platform::TNullGraphicsDevice {
 public:
  // Wide adds 12 spare bytes to each row, Narrow gives one byte less than a row needs, and Throws
  // fails the lock. The counters and RowPitch record what the loader did, and Memory is the
  // surface it writes into.
  enum class TLock { Wide, Throws, Narrow };
  TLock Mode = TLock::Wide;
  int Locks = 0;
  int Unlocks = 0;
  std::vector<std::uint8_t> Memory;
  int RowPitch = 0;

  std::unique_ptr<Platform::TDeviceTexture> CreateTexture(int Width, int Height,
                                                          TTextureFormat Format) override {
    return std::make_unique<TPickyTexture>(*this, Width, Height, Format);
  }

 private:
  class TPickyTexture : public Platform::TDeviceTexture {
   public:
    TPickyTexture(TPickyDevice& Owner, int Width, int Height, TTextureFormat Format)
        : TDeviceTexture(Width, Height, Format), Owner(Owner) {}
    std::uint8_t* Lock(int& Pitch) override {
      ++Owner.Locks;
      if (Owner.Mode == TLock::Throws)
        throw Platform::EGraphicsError("Failed to lock texture surface");
      // Needed is one row's bytes. For 4 pixels of Argb8888 it is 16, so Wide hands out a pitch of
      // 28 and Narrow a pitch of 15.
      const int Needed = Width() * Platform::ElementBytes(Format());
      Owner.RowPitch = Pitch = Owner.Mode == TLock::Wide ? Needed + 12 : Needed - 1;
      // The surface is reassigned on each lock and filled with 0xCC, so it holds only the latest
      // texture, and bytes the loader skips keep that value.
      Owner.Memory.assign(static_cast<std::size_t>(Owner.RowPitch) * Height(), 0xCC);
      return Owner.Memory.data();
    }
    void Unlock() override { ++Owner.Unlocks; }

   private:
    TPickyDevice& Owner;
  };
};

TEST_F(TexturesTest, DeviceFailuresLeaveABlankTextureAndTheSurfaceUnlocked) {
  const TBytes Data = Noise(4 * 4 * 4, 5);
  WriteBinary(Register.TexturesFolder + "Pic.dds", MakeDds(4, 4, Argb8888, Data));

  // A device that cannot create a texture at all still leaves a blank texture and logs the
  // device's message.
  Device.TextureFails = true;
  ExpectBlank(*Load("Pic"));
  EXPECT_EQ(Log().back(), "Failed to create texture \"Pic\" (Failed to create texture)");

  TPickyDevice Picky;
  struct Case {
    TPickyDevice::TLock Mode;
    int Unlocks;
    bool Loads;
  };
  // With Throws the lock fails before a surface exists, so no unlock is expected. With Narrow the
  // lock succeeds but the load fails, and the surface must still be unlocked once.
  const Case Cases[] = {{TPickyDevice::TLock::Wide, 1, true},
                        {TPickyDevice::TLock::Throws, 0, false},
                        {TPickyDevice::TLock::Narrow, 1, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Mode));
    ErrorLog.Free();
    ErrorLog.Create();
    Picky.Mode = C.Mode;
    Picky.Locks = Picky.Unlocks = 0;
    // A local texture is loaded straight through LoadTexture with the picky device instead of the
    // fixture's device.
    TTexture Texture;
    Texture.Name = "Pic";
    LoadTexture(Texture, Picky);
    EXPECT_EQ(Picky.Locks, 1);
    EXPECT_EQ(Picky.Unlocks, C.Unlocks);
    if (C.Loads) {
      EXPECT_TRUE(Log().empty());
      for (int Y = 0; Y < 4; ++Y)  // rows land Pitch bytes apart
        EXPECT_EQ(0,
                  std::memcmp(Picky.Memory.data() + Y * Picky.RowPitch, Data.data() + Y * 16, 16));
    } else {
      ExpectBlank(Texture);
      EXPECT_EQ(Log(), std::vector<std::string>{
                           "Failed to create texture \"Pic\" (Failed to lock texture surface)"});
    }
  }
}

// ---- Where pictures come from ----

TEST_F(TexturesTest, SearchOrderAndLocalization) {
  // Each place holds a picture of its own width and a segment file of two segments.
  struct TPlace {
    std::string Folder;  // under the case's root
    const char* Extension;
    int Width;
  };
  // The places are listed in search order: Textures .dds, then the language's .dds and .png, then
  // Branding's .jpg, .png and .dds.
  const TPlace Places[] = {
      {"Textures/", ".dds", 4},           {"Languages/English/", ".dds", 8},
      {"Languages/English/", ".png", 12}, {"Branding/", ".jpg", 16},
      {"Branding/", ".png", 20},          {"Branding/", ".dds", 24},
  };
  struct Case {
    int FirstPlace;  // places from this one on hold the picture; 6: none does
    int Width;
    bool Localized;
    std::size_t Segments;
  };
  // Case k fills places k to 5, so the picture's width shows which place is searched first. Only
  // the language folder makes a picture localized. The two-segment file is used beside the
  // Textures and language pictures but not beside the Branding ones.
  const Case Cases[] = {{0, 4, false, 2},  {1, 8, true, 2},   {2, 12, true, 2},
                        {3, 16, false, 1}, {4, 20, false, 1}, {5, 24, false, 1}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.FirstPlace);
    // Each case gets its own root, so files written by earlier cases, which fill earlier places,
    // cannot be found.
    const std::string Root = Scratch.Path() + "/case" + std::to_string(C.FirstPlace) + "/";
    UseFolders(Root);
    AddLanguage("English");
    for (int Place = C.FirstPlace; Place < 6; ++Place) {
      const TPlace& P = Places[Place];
      const std::string Base = Root + P.Folder + "Pic";
      const std::string Extension = P.Extension;
      if (Extension == ".dds")
        WriteBinary(Base + Extension, NoiseDds(P.Width, 4, Argb8888));
      else if (Extension == ".png")
        WriteBinary(Base + Extension, MakePng(P.Width, 4, RgbaNoise(P.Width, 4)));
      else
        WriteBinary(Base + Extension, FlatJpeg(P.Width, 4, 3, 1, 2, 3, 95));
      WriteTextFile(Base + ".tsg", "SEGMENTS = 2\n");
    }
    StartLanguages("English");
    const auto Texture = Load("Pic");
    EXPECT_EQ(Texture->ImageWidth, C.Width);
    EXPECT_EQ(Texture->IsLocalized, C.Localized);
    EXPECT_EQ(Texture->Segments.size(), C.Segments);
  }
  EXPECT_TRUE(Log().empty());

  const auto Missing = Load("Nowhere");
  ExpectBlank(*Missing);
  EXPECT_EQ(Log(), std::vector<std::string>{"Failed to create texture \"Nowhere\" (Missing file)"});
}

TEST_F(TexturesTest, PanePicturesShareTheirSizesSegmentFile) {
  // In this table, names that begin with pane in any mix of case followed by 1, 2 or 4 map to Pane
  // plus that digit. The names pane3Lake, panel, pane, xpane1 and the empty name keep their own.
  const std::map<std::string, std::string> Expected = {
      {"pane1grass", "Pane1"},    {"Pane1Road", "Pane1"},
      {"PANE2House", "Pane2"},    {"pAnE4", "Pane4"},
      {"pane3Lake", "pane3Lake"}, {"panel", "panel"},
      {"pane", "pane"},           {"xpane1", "xpane1"},
      {"Pane1", "Pane1"},         {"", ""}};
  for (const auto& [Name, File] : Expected)
    EXPECT_EQ(SegmentFileName(Name), File) << Name;

  WriteTextFile(Register.TexturesFolder + "Pane1.tsg", "SEGMENTS = 2\n");
  WriteTextFile(Register.TexturesFolder + "panel.tsg", "SEGMENTS = 3\n");
  // Here the picture's own segment file has a different count, to show that the shared Pane1.tsg
  // is the one read.
  WriteTextFile(Register.TexturesFolder + "pane1grass.tsg", "SEGMENTS = 7\n");  // not used
  for (const char* Name : {"pane1grass", "Pane1Road", "panel"})
    WriteBinary(Register.TexturesFolder + Name + ".dds", NoiseDds(4, 4, Rgb565));
  EXPECT_EQ(Load("pane1grass")->Segments.size(), 2u);
  EXPECT_EQ(Load("Pane1Road")->Segments.size(), 2u);
  // Per the table, panel is not a pane name, so its own three-segment file applies.
  EXPECT_EQ(Load("panel")->Segments.size(), 3u);
  EXPECT_TRUE(Log().empty());
}

TEST_F(TexturesTest, LanguageNamePicturesComeFromTheLanguageByIndex) {
  AddLanguage("English");
  AddLanguage("German");
  // The widths tell the sources apart: 4 for English, 8 for German, 12 for the languages folder
  // itself, and 16 and 20 for Textures.
  WriteBinary(Register.LanguagesFolder + "English/LanguageName.dds", NoiseDds(4, 4, Dxt1));
  WriteBinary(Register.LanguagesFolder + "German/LanguageName.dds", NoiseDds(8, 4, Dxt1));
  WriteTextFile(Register.LanguagesFolder + "German/LanguageName.tsg", "SEGMENTS = 5\n");
  WriteBinary(Register.LanguagesFolder + "LanguageName.dds", NoiseDds(12, 4, Dxt1));
  WriteBinary(Register.TexturesFolder + "LanguageName.dds", NoiseDds(16, 4, Dxt1));
  WriteBinary(Register.TexturesFolder + "LanguageName123.dds", NoiseDds(20, 4, Dxt1));
  // German is selected, yet the cases below reach English with index 0: the index in the name
  // picks the folder, not the selection.
  StartLanguages("German");

  struct Case {
    const char* Name;
    int Width;  // 0: missing
    std::size_t Segments;
  };
  // One or two characters after LanguageName form an index. Suffixes 1 and 01 reach German with
  // its five-segment file, while 0, X and XY reach English. Suffix 12 matches no language, so the
  // picture in the languages folder itself is used. None of these is marked localized.
  const Case Cases[] = {
      {"LanguageName0", 4, 1},  {"LanguageName1", 8, 5},    {"LanguageNameX", 4, 1},
      {"LanguageName01", 8, 5}, {"LanguageName12", 12, 1},   // no such language: the folder itself
      {"LanguageName", 16, 1},  {"LanguageName123", 20, 1},  // other lengths are ordinary names
      {"LanguageNameXY", 4, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto Texture = Load(C.Name);
    EXPECT_EQ(Texture->ImageWidth, C.Width);
    EXPECT_EQ(Texture->Segments.size(), C.Segments);
    EXPECT_FALSE(Texture->IsLocalized);
  }
  EXPECT_TRUE(Log().empty());

  // With the languages-folder picture removed, an index with no language finds nothing and fails
  // as a missing file.
  std::filesystem::remove(Register.LanguagesFolder + "LanguageName.dds");
  ExpectBlank(*Load("LanguageName7"));
  EXPECT_EQ(Log(),
            std::vector<std::string>{"Failed to create texture \"LanguageName7\" (Missing file)"});
}

TEST_F(TexturesTest, ReloadingLocalizedTexturesAfterALanguageChange) {
  AddLanguage("English");
  AddLanguage("French");
  AddLanguage("German");
  const std::string LanguageFolders = Register.LanguagesFolder;
  WriteBinary(LanguageFolders + "English/Title.dds", NoiseDds(4, 4, Argb8888));
  WriteBinary(LanguageFolders + "English/Plain.dds", NoiseDds(4, 4, Argb8888));
  WriteBinary(Register.TexturesFolder + "Shared.dds", NoiseDds(4, 4, Argb8888));
  WriteBinary(LanguageFolders + "German/Title.dds", NoiseDds(8, 4, Argb8888));
  WriteTextFile(LanguageFolders + "German/Title.tsg", "SEGMENTS = 3\n");
  WriteBinary(LanguageFolders + "German/Shared.dds", NoiseDds(8, 4, Argb8888));
  // French's Title is not a valid DDS file; it is used for the failed reload step below.
  WriteBinary(LanguageFolders + "French/Title.dds", "DDS broken");
  WriteBinary(LanguageFolders + "English/Sign.png", MakePng(4, 4, RgbaNoise(4, 4)));
  WriteBinary(LanguageFolders + "German/Sign.png", MakePng(12, 4, RgbaNoise(12, 4)));
  WriteTextFile(LanguageFolders + "German/Sign.tsg", "SEGMENTS = 2\n");
  StartLanguages("English");

  const auto Sign = Load("Sign");
  const auto Title = Load("Title");
  const auto Plain = Load("Plain");
  const auto Shared = Load("Shared");
  // Title came from English's folder and is localized. Shared came from Textures, which is
  // searched first, so it is not localized even though German holds a Shared.dds.
  ASSERT_TRUE(Title->IsLocalized);
  ASSERT_FALSE(Shared->IsLocalized);

  Languages->Select(Languages->IndexOf("German"));
  // Every texture is passed in, so ReloadLocalized itself has to leave the ones that are not
  // localized untouched.
  for (TTexture* Texture : {Title.get(), Plain.get(), Shared.get(), Sign.get()})
    ReloadLocalized(*Texture, Device);
  EXPECT_EQ(Title->ImageWidth, 8);
  EXPECT_EQ(Title->Segments.size(), 3u);
  EXPECT_EQ(Sign->ImageWidth, 12);  // a PNG of the language follows it too
  EXPECT_EQ(Sign->Segments.size(), 2u);
  EXPECT_EQ(Plain->ImageWidth, 4);  // German has no picture of it: kept
  ASSERT_NE(Plain->DeviceTexture, nullptr);
  EXPECT_EQ(Shared->ImageWidth, 4);  // not localized: never reloaded
  EXPECT_TRUE(Log().empty());

  Languages->Select(Languages->IndexOf("French"));
  // A failed reload blanks the texture but keeps it marked localized. Its log line says "load"
  // where a first load says "create".
  ReloadLocalized(*Title, Device);
  ExpectBlank(*Title);
  EXPECT_TRUE(Title->IsLocalized);
  EXPECT_EQ(Log(),
            std::vector<std::string>{"Failed to load texture \"Title\" (Invalid file format)"});

  Languages->Select(Languages->IndexOf("German"));
  ReloadLocalized(*Title, Device);  // a later language brings it back
  EXPECT_EQ(Title->ImageWidth, 8);
}

// ---- Segment files ----

TEST_F(TexturesTest, SegmentFileLines) {
  struct TSeg {
    int Index;
    float Width, Height;
    std::array<float, 4> Uv;
  };
  // Whole is the scale of the starting segment: 200 x 100 of a 256 x 128 texture.
  const std::array<float, 4> Whole = {200.0f / 256, 100.0f / 128, 0, 0};
  struct Case {
    const char* What;
    std::string Text;
    bool Ok;
    std::size_t Count;
    std::vector<TSeg> Checks;
  };
  // A segment line gives x, y, width, height. SEGMENT65 = 32, 64, 16, 32 maps segment 65 as 16/256
  // and 32/128 scale with a 32/256 and 64/128 offset. A count fills new segments with copies of
  // the whole picture, and a count of zero or less keeps the one segment.
  const Case Cases[] = {
      {"atlas",
       "SEGMENTS = 256\nSEGMENT65 = 32, 64, 16, 32\n",
       true,
       256,
       {{65, 16, 32, {16.0f / 256, 32.0f / 128, 32.0f / 256, 64.0f / 128}}, {64, 200, 100, Whole}}},
      {"no segments", "SEGMENTS = 0\n", true, 1, {{0, 200, 100, Whole}}},
      {"negative count", "SEGMENTS = -4\n", true, 1, {{0, 200, 100, Whole}}},
      {"three numbers stop the reading",
       "SEGMENTS = 4\r\nSEGMENT 1 = 0,0,8,8\r\nSEGMENT 3 = 1, 2, 3\r\nSEGMENT 2 = 0, 0, 8, 8\r\n",
       false,
       4,
       {{1, 8, 8, {8.0f / 256, 8.0f / 128, 0, 0}}, {2, 200, 100, Whole}, {3, 200, 100, Whole}}},
      {"five numbers",
       "SEGMENTS = 2\nSEGMENT1 = 1, 2, 3, 4, 5\n",
       false,
       2,
       {{1, 200, 100, Whole}}},
      {"not a number", "SEGMENTS = 2\nSEGMENT1 = 1, 2, x, 4\n", false, 2, {{1, 200, 100, Whole}}},
      {"count not a number", "SEGMENTS = many\n", false, 1, {}},
      {"absurd count", "SEGMENTS = 2000000000\n", false, 1, {}},
      {"index not a number", "SEGMENTS = 2\nSEGMENTX = 1, 2, 3, 4\n", false, 2, {}},
      {"ignored lines",
       "# atlas\nSEGMENTS = 3\n\nsegment1 = 1, 1, 1, 1\nSEGMENT 7 = 1, 1, 1, 1\n"
       "SEGMENT -1 = 1, 1, 1, 1\nOTHER = x\nSEGMENT 2 =  +4 ,  -6 , 10 , 20  ",
       true,
       3,
       {{1, 200, 100, Whole}, {2, 10, 20, {10.0f / 256, 20.0f / 128, 4.0f / 256, -6.0f / 128}}}},
      {"segment lines before the count are lost",
       "SEGMENT1 = 0, 0, 8, 8\nSEGMENTS = 2\n",
       true,
       2,
       {{1, 200, 100, Whole}}},
  };
  // Each case starts from a 256 x 128 texture holding one 200 x 100 segment, as a load leaves it
  // before any segment file is read.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TTexture Texture;
    Texture.Width = 256;
    Texture.Height = 128;
    Texture.Segments.assign(1, TTextureSegment{{200, 100}, Scaling({200.0f / 256, 100.0f / 128})});
    // The reader stops at the first line it cannot read and returns false, but keeps what it had
    // applied. Lines with out-of-range indices, comments, blanks and other keys are skipped
    // without failing.
    EXPECT_EQ(ReadSegments(Texture, C.Text), C.Ok);
    EXPECT_EQ(Texture.Segments.size(), C.Count);
    for (const TSeg& S : C.Checks) {
      SCOPED_TRACE(S.Index);
      EXPECT_EQ(Texture.SegmentSize(S.Index).X, S.Width);
      EXPECT_EQ(Texture.SegmentSize(S.Index).Y, S.Height);
      EXPECT_EQ(UvMap(Texture.Segments[S.Index]), S.Uv);
    }
  }
}

TEST_F(TexturesTest, SegmentSizeOutsideTheSegmentsIsZero) {
  WriteBinary(Register.TexturesFolder + "Font.dds", NoiseDds(16, 8, Dxt3));
  WriteTextFile(Register.TexturesFolder + "Font.tsg", "SEGMENTS = 3\nSEGMENT 2 = 4, 0, 4, 8\n");
  const auto Font = Load("Font");
  ASSERT_EQ(Font->Segments.size(), 3u);
  struct Case {
    int Index;
    float Width, Height;
  };
  // Indices below zero, or at or past the count, give a 0 x 0 size instead of reading outside the
  // list.
  for (const Case& C :
       {Case{-1, 0, 0}, Case{0, 16, 8}, Case{2, 4, 8}, Case{3, 0, 0}, Case{1000, 0, 0}}) {
    EXPECT_EQ(Font->SegmentSize(C.Index).X, C.Width) << C.Index;
    EXPECT_EQ(Font->SegmentSize(C.Index).Y, C.Height) << C.Index;
  }
  EXPECT_TRUE(Log().empty());
}

TEST_F(TexturesTest, ABadSegmentFileKeepsThePictureAndLogsItsName) {
  WriteBinary(Register.TexturesFolder + "pane2House.dds", NoiseDds(8, 8, Argb4444));
  // The count of 4 is applied before the three-number line fails, so four segments remain. The log
  // names the picture's name with .tsg, not the shared Pane2.tsg that was actually read.
  WriteTextFile(Register.TexturesFolder + "Pane2.tsg", "SEGMENTS = 4\nSEGMENT 3 = 1, 2, 3\n");
  const auto Texture = Load("pane2House");
  ASSERT_NE(Texture->DeviceTexture, nullptr);
  EXPECT_EQ(Texture->Segments.size(), 4u);
  EXPECT_EQ(Log(), std::vector<std::string>{"Failed to load texture segments \"pane2House.tsg\""});
}

// The loader knows no names: it asks for exactly the caller's list, in its order (the game's list
// and its order are checked with the game's content, Tests/Game/GameContentTests.cpp).
TEST(StartupTextures, AsksForTheCallersListInOrder) {
  // The empty list asks for nothing, and a name listed twice is asked for twice.
  const std::vector<std::vector<std::string>> Lists = {
      {},
      {"Blank"},
      {"FormMenu", "Blank", "Dialog72", "DefaultFont"},
      {"Talk", "Talk"},
  };
  for (const std::vector<std::string>& List : Lists) {
    std::vector<std::string> Asked;
    LoadStartupTextures(List, [&](const std::string& Name) { Asked.push_back(Name); });
    EXPECT_EQ(Asked, List) << List.size();
  }
}

// ---- calvora-data texture ----

TToolRun RunTool(const std::string& Folder, const std::string& Arguments) {
  // This runs the built data tool's texture command with Arguments and sends its error output to
  // stderr.txt in Folder.
  return RunProgram(Quoted(CALVORA_DATA_TOOL) + " texture " + Arguments, Folder + "/stderr.txt");
}

TEST(DataTextureTool, ReportsSizesAndSegmentsAndWritesThePicture) {
  TScratchFolder Scratch;
  const std::string Folder = Scratch.Path() + "/Textures/";
  const TBytes Data = Noise(300 * 200 * 4, 8);
  WriteBinary(Folder + "Board.dds", MakeDds(300, 200, Argb8888, Data));
  WriteTextFile(Folder + "Board.tsg", "SEGMENTS = 12\n");
  const std::string Png = Scratch.Path() + "/board.png";

  const TToolRun Run =
      RunTool(Scratch.Path(), Quoted(Folder + "Board.dds") + " --png " + Quoted(Png));
  EXPECT_EQ(Run.Status, 0) << Run.Errors;
  // The first line reports the texture's sizes, and the second reports the segment count read from
  // Board.tsg.
  EXPECT_EQ(Run.Output, "texture 300 200 300 200\nsegments 12\n");
  EXPECT_EQ(Run.Errors, "");
  const auto File = Platform::ReadFile(Png);
  ASSERT_TRUE(File);
  const TImage Image = DecodeImage(*File, 1, 4096);
  ASSERT_EQ(Image.Width, 300);
  ASSERT_EQ(Image.Height, 200);
  EXPECT_EQ(Image.Pixels, Data);  // the PNG holds the file's own B, G, R, A pixels

  // The tool finds segment files the same way the loader does, so pane4Fort takes the six segments
  // of Pane4.tsg.
  WriteBinary(Folder + "pane4Fort.dds", NoiseDds(8, 8, Dxt1));
  WriteTextFile(Folder + "Pane4.tsg", "SEGMENTS = 6\n");
  EXPECT_EQ(RunTool(Scratch.Path(), Quoted(Folder + "pane4Fort.dds")).Output,
            "texture 8 8 8 8\nsegments 6\n");
}

TEST(DataTextureTool, FailuresPrintTheLogLineAndExitWithOne) {
  TScratchFolder Scratch;
  const std::string Folder = Scratch.Path() + "/";
  WriteBinary(Folder + "Deep.dds", MakeDds(4, 4, Rgb888, Noise(48, 1)));
  WriteBinary(Folder + "Atlas.dds", NoiseDds(4, 4, Dxt5));
  WriteTextFile(Folder + "Atlas.tsg", "SEGMENTS = 2\nSEGMENT 1 = 1, 2\n");
  struct Case {
    std::string Arguments;
    int Status;
    std::string Output;
    std::string Errors;
  };
  // A refused or missing picture prints only the log line. A bad segment file still prints the
  // texture's report first. All three cases exit with status 1.
  const Case Cases[] = {
      {Quoted(Folder + "Deep.dds"), 1, "",
       "Failed to create texture \"Deep\" (Unsupported pixel format of dds file)\n"},
      {Quoted(Folder + "Gone.png"), 1, "", "Failed to create texture \"Gone\" (Missing file)\n"},
      {Quoted(Folder + "Atlas.dds"), 1, "texture 4 4 4 4\nsegments 2\n",
       "Failed to load texture segments \"Atlas.tsg\"\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Arguments);
    const TToolRun Run = RunTool(Scratch.Path(), C.Arguments);
    EXPECT_EQ(Run.Status, C.Status);
    EXPECT_EQ(Run.Output, C.Output);
    EXPECT_EQ(Run.Errors, C.Errors);
  }
  // No file, --png without files, or two files are usage errors, which end with status 2.
  for (const char* Bad : {"", "--png", "a.dds b.dds"})
    EXPECT_EQ(RunTool(Scratch.Path(), Bad).Status, 2) << Bad;
}

}  // namespace
