// Utils.h -- small maths, colour, texture-format, text and random-number helpers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A 0xAARRGGBB colour.
using TColor = std::uint32_t;
// Opaque white as 0xRRGGBB, the colour texts and sprites have unless told otherwise.
constexpr TColor kWhite = 0xFFFFFF;

// A 2D point or direction in screen units (y grows downward).
struct TVector {
  float X, Y;
};

// A 4x4 matrix stored by rows; points are row vectors multiplied from the left.
struct TMatrix {
  float M11, M12, M13, M14;
  float M21, M22, M23, M24;
  float M31, M32, M33, M34;
  float M41, M42, M43, M44;
};

// ---- Integers and rounding ----

// Whole part of X when its fraction is below 1 - 10 * 2^-20 (about 0.9999905), else the next
// whole number; saturates to the int range, NaN gives 0.
int FloorToInt(float X);
// The larger of A and B.
int Max(int A, int B);
// The smaller of A and B.
int Min(int A, int B);
// V raised to at least Low, then lowered to at most High (High wins if Low > High).
int Clamp(int V, int Low, int High);
// True for the texture sizes 4, 8, 16, ..., 2048.
bool IsPowerOfTwo(int N);
// Smallest texture size 4..1024 that is >= N, else 2048.
int NextPowerOfTwo(int N);

// ---- Floats ----

// X limited to 0..1; NaN gives 0.
float Clamp01(float X);
// X minus its whole part, keeping the sign of X.
float Frac(float X);
// Remainder of X / 360 with the sign of X.
float WrapAngle(float X);
// Arc cosine of X in radians, via atan2(sqrt(1 - X^2), X); NaN outside -1..1.
float ArcCos(float X);
// From + (To - From) * T.
float Lerp(float From, float To, float T);
// From + (To - From) * T evaluated in double, rounded half-to-even and saturated; NaN T gives 0.
int LerpInt(int From, int To, float T);
// Blue, green and red interpolated per byte (rounded, clamped to 0..255); alpha kept from From.
TColor LerpColor(TColor From, TColor To, float T);
// The alpha byte of an opacity: 255 x Opacity rounded half-to-even and kept within 0..255.
TColor AlphaByte(float Opacity);
// Rgb (its low 24 bits, white when left out) with the opacity's alpha byte on top.
TColor WithOpacity(float Opacity, TColor Rgb = 0xFFFFFF);
// Value's position in InFrom..InTo (clamped to 0..1) mapped onto OutFrom..OutTo.
float MapRange(float Value, float InFrom, float InTo, float OutFrom, float OutTo);

// ---- Vectors ----

// True when both components have identical bit patterns (-0 differs from +0).
bool VectorEquals(TVector A, TVector B);
// Euclidean length of V.
float VectorLength(TVector V);
// A + B, A - B and V x Factor, component by component.
inline TVector VectorAdd(TVector A, TVector B) {
  return {A.X + B.X, A.Y + B.Y};
}
inline TVector VectorSubtract(TVector A, TVector B) {
  return {A.X - B.X, A.Y - B.Y};
}
inline TVector VectorScale(TVector V, float Factor) {
  return {V.X * Factor, V.Y * Factor};
}
// V scaled to length 1; a zero vector gives non-finite components.
TVector Normalize(TVector V);
// Unit direction for a compass angle: 0 degrees is up the screen, 90 is to the right.
TVector AngleToVector(float Degrees);

// ---- Matrices ----

// The identity matrix.
TMatrix Identity();
// Moves by V, flipping screen y (down) to world y (up).
TMatrix Translation(TVector V);
// Shifts texture coordinates by (U, V).
TMatrix TextureTranslation(float U, float V);
// Rotates about the z axis by Radians.
TMatrix RotationZ(float Radians);
// Scales x and y by V.X and V.Y.
TMatrix Scaling(TVector V);
// Scales x, y and z.
TMatrix Scaling3(float X, float Y, float Z);
// The product A x B: applies A first, then B, to a row vector.
TMatrix Multiply(const TMatrix& A, const TMatrix& B);

// ---- Textures ----

// Pixel layouts the texture loader understands.
enum class TPixelFormat { Unknown, DXT1, DXT3, DXT5, R5G6B5, A1R5G5B5, A4R4G4B4, A8R8G8B8 };

// The 32-byte pixel-format block of a DDS header, as little-endian values.
struct TDdsPixelFormat {
  std::uint32_t Size, Flags, FourCC, RGBBitCount, RBitMask, GBitMask, BBitMask, ABitMask;
};

// What a DDS pixel format means: bytes per 4x4 block (compressed) or per pixel.
struct TDdsFormatInfo {
  TPixelFormat Format;
  int BytesPerUnit;
  bool Compressed;
};

// A little-endian four-character code, as stored in DDS headers.
constexpr std::uint32_t FourCC(char A, char B, char C, char D) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(A)) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(B)) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(C)) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(D)) << 24;
}

// Recognises the DDS pixel formats the game ships; anything else is Unknown.
TDdsFormatInfo DdsFormat(const TDdsPixelFormat& PixelFormat);

// ---- Text ----

// "M:SS" below one hour, "H:MM:SS" from then on; negative times show as "0:00".
std::string FormatTime(int Seconds);

// Whether EscapeText also writes the double quote as \xHH: needed where the text stands between
// double quotes, so that the closing quote is the only one on the line.
enum class TQuoteEscape { Keep, Escape };
// Text made printable on one line of a tool's listing: every byte below 32 or above 126 and the
// backslash (and the double quote, with TQuoteEscape::Escape) as \xHH with lowercase digits.
std::string EscapeText(const std::string& Text, TQuoteEscape Quote);
// The bytes in lowercase hexadecimal, two digits a byte, nothing between them.
std::string HexBytes(const std::string& Bytes);

// ---- Reading what the player typed ----

// Text without its leading and trailing blanks and control characters (bytes 0..32 and 127).
std::string_view TrimBlanks(std::string_view Text);
// Text with every occurrence of Part taken out, from left to right (what the removal joins is not
// looked at again); an empty Part takes out nothing.
std::string RemoveAll(std::string_view Text, std::string_view Part);
// Text as a whole decimal number: an optional "+" or "-", then one digit or more, nothing else. A
// number beyond the int range gives the nearer end of the range; anything else gives 0.
int ReadDecimal(std::string_view Text);

// ---- Random numbers ----

// A linear congruential generator: each draw moves the seed to seed * 134775813 + 1 and scales the
// new seed into the range asked for. A value: copies draw on independently, and a generator seeded
// with S draws exactly what the program-wide one below draws after Randomize(S).
class TRandom {
 public:
  explicit TRandom(std::uint32_t InitialSeed = 0) : State(InitialSeed) {}
  // Sets the seed.
  void Seed(std::uint32_t NewSeed) { State = NewSeed; }
  // The current seed.
  std::uint32_t CurrentSeed() const { return State; }
  // Uniform in 0..N-1 (0 for N = 0); negative N draws over the bit pattern of N and may be
  // negative.
  int Draw(int N);
  // Uniform in [0, 1).
  float DrawFloat();

 private:
  std::uint32_t State;
  // Moves the seed one step on and returns the new seed.
  std::uint32_t Next();
};

// The program-wide generator, for the screens, particles and sounds; the town simulation draws
// from a TRandom of its own. Sets its seed.
void Randomize(std::uint32_t Seed);
void Randomize(std::uint32_t Seed);
// The generator's current seed.
std::uint32_t RandomSeed();
// Uniform in 0..N-1 (0 for N = 0); negative N draws over the bit pattern of N and may be negative.
int Random(int N);
// Uniform in [0, 1).
float RandomFloat();
