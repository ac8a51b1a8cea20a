// Glyphs.h -- the character codes of the game's two bitmap fonts, "DefaultFont" and "IconsFont":
// which code holds which pictogram or layout mark. The texts that carry pictograms (the mission's
// texts, the screens), the text renderer and the font generator (calvora-assets) all take the
// codes from here, so a font and the texts drawn with it cannot drift apart.
#pragma once

// Every font holds one glyph per byte value. Codes FirstText..255 are Windows-1252 text; the codes
// below are the layout codes and the pictures, carried in texts as control characters. The two
// fonts share the text and most pictograms; the icon font puts its own pictures on a few codes
// (the arrows and the upgrade marks below).
namespace Glyph {

inline constexpr int Count = 256;     // glyphs in a font, one per byte value
inline constexpr int FirstText = 32;  // the space, the first Windows-1252 code
inline constexpr char Space = ' ';    // drawn as nothing; its width moves the pen

// -- Layout codes: never drawn --------------------------------------------------------------------
inline constexpr char End = '\0';        // ends a text; drawn as nothing
inline constexpr char Overlay = '\x08';  // backspace: the next glyph is drawn over the one before
inline constexpr char LineBreak = '\x0D';

// -- Pictograms of the default font (the icon font has them too, except on its own codes) ---------
inline constexpr char Money = '\x01';
inline constexpr char Wood = '\x02';
inline constexpr char Stone = '\x03';
inline constexpr char Workers = '\x04';
inline constexpr char MarkEnough = '\x05';  // marks drawn over a pictogram after Overlay
inline constexpr char MarkNotEnough = '\x06';
inline constexpr char MarkMissingService = '\x07';
inline constexpr char Happy = '\x09';
inline constexpr char Unhappy = '\x0A';
inline constexpr char License = '\x0B';
inline constexpr char House = '\x0C';
inline constexpr char Clock = '\x16';  // the hourglass: time left, a deadline
inline constexpr char Goals = '\x17';  // the flag: the goals counter
inline constexpr char Star = '\x18';   // also shown alone as a 32 x 32 sprite
inline constexpr char Trophy = '\x19';
inline constexpr char Residents = '\x1A';
inline constexpr char Religion = '\x1B';  // the four service families, in their order
inline constexpr char Commerce = '\x1C';
inline constexpr char Healthcare = '\x1D';
inline constexpr char Culture = '\x1E';
inline constexpr char GoalBullet = '\x1F';

// The services (1..8) and the upgrade marks (1..13) share their codes: 13 + the number. The default
// font draws the service pictograms there, the icon font the upgrade marks.
inline constexpr int NumberedBase = 13;
inline constexpr int ServiceCount = 8;
inline constexpr int UpgradeMarkCount = 13;
// The pictogram of service N (1..ServiceCount) in the default font.
constexpr char Service(int N) {
  return static_cast<char>(NumberedBase + N);
}
// The mark of upgrade N (1..UpgradeMarkCount) in the icon font: the house upgrades first, then
// the service upgrades.
constexpr char UpgradeMark(int N) {
  return static_cast<char>(NumberedBase + N);
}

// -- The icon font's own pictures -----------------------------------------------------------------
inline constexpr char ArrowLeft = '\x01';  // the round arrow buttons
inline constexpr char ArrowRight = '\x02';
// The same arrows as texts of one character, the captions of the round arrow buttons.
inline constexpr char ArrowLeftText[] = {ArrowLeft, End};
inline constexpr char ArrowRightText[] = {ArrowRight, End};
inline constexpr int HouseUpgradeMarks = 5;  // marks 1..5; the service upgrades follow

}  // namespace Glyph
