// GameScript.h -- the language of play scripts: input for the real game frame by frame (pointer,
// mouse button, keys, typed text) and a few checks, read from text, written back by the
// recorder, and placed on the window whatever its size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform.h"

// What one line of a play script does.
enum class TScriptOp : std::uint8_t {
  Frames,        // frames N
  Wait,          // wait S
  Move,          // move X Y
  Press,         // press
  Release,       // release
  Click,         // click X Y
  Hold,          // hold KEY
  Let,           // let KEY
  Key,           // key KEY
  Type,          // type TEXT
  ExpectForm,    // expect form NAME
  ExpectDialog,  // expect dialog NAME
  Screenshot,    // screenshot FILE
  Quit,          // quit
};

// One command as read, with what it needs.
struct TScriptCommand {
  TScriptOp Op = TScriptOp::Quit;
  int Line = 0;              // its line in the file, from 1
  std::uint32_t Frames = 0;  // Frames: how many
  double Seconds = 0.0;      // Wait: seconds of game time
  double X = 0.0;            // Move, Click: the point in the 1280 x 800 layout, from the top left
  double Y = 0.0;
  Platform::TKey Key = Platform::TKey::Count;  // Hold, Let, Key
  // Type: the characters' codes (Windows-1252); ExpectForm, ExpectDialog: the name ("-" for
  // none); Screenshot: the file.
  std::string Text;
};

// A whole play script.
struct TScript {
  std::optional<std::uint32_t> Seed;  // the seed line, when there is one
  std::vector<TScriptCommand> Commands;
};

// The result of reading a play script: the script, or why the first bad line is bad.
struct TScriptParse {
  TScript Script;
  std::string Error;  // "line N: REASON"; empty when the whole text is good
  bool Ok() const { return Error.empty(); }
};

// Reads and checks the whole text; the script is only of use when the result is Ok.
TScriptParse ParseScript(std::string_view Text);

// -- Keys --------------------------------------------------------------------------------------
// A key a script can hold, with its name in scripts.
struct TScriptKey {
  std::string_view Name;
  Platform::TKey Key;
};
// Every key a script can hold, in the order the recorder writes them.
std::span<const TScriptKey> ScriptKeys();
// The key of a name (exact case); TKey::Count for a name that is none.
Platform::TKey ScriptKeyOf(std::string_view Name);

// -- Writing scripts ---------------------------------------------------------------------------
// A coordinate as written in a script: rounded to hundredths, without trailing zeros ("12.5",
// "-3", "0").
std::string FormatScriptCoordinate(double Value);
// A number as a script's coordinates and seconds are read: an optional '-', digits, an optional
// '.' and digits. False for anything else.
bool ParseScriptDecimal(std::string_view Word, double& Value);
// Character codes as TEXT: in double quotes, with \" and \\, and \xHH for every byte outside
// printable ASCII.
std::string QuoteScriptText(std::string_view Codes);

// -- Time and place ----------------------------------------------------------------------------
// The frames `wait Seconds` runs at Step seconds a frame: ceil(Seconds / Step), where a quotient
// a rounding error away from a whole number counts as that number.
std::uint64_t WaitFrames(double Seconds, double Step);

// What places the layout on the window: the back buffer's size in pixels and the size of the view
// (virtual units, centred on the layout's centre) that it shows. See TRegister.
struct TViewMetrics {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  float ViewWidth = 0.0f;
  float ViewHeight = 0.0f;
};
// The current ones, from the settings record.
TViewMetrics CurrentViewMetrics();
// A layout point in client-area pixels, so that the GUI, which turns the pointer into view units
// as ((MouseX - 0.5) x ViewWidth, (MouseY - 0.5) x ViewHeight), finds that layout point again.
// Without a size the pixels are the layout point itself.
void LayoutToClient(double X, double Y, const TViewMetrics& View, float& PixelX, float& PixelY);
// The other way: the layout point under client-area pixels.
void ClientToLayout(float PixelX, float PixelY, const TViewMetrics& View, double& X, double& Y);
