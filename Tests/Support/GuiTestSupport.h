// GuiTestSupport.h -- a fixture for the tests of controls, forms and dialogs: the services the GUI
// stands on over the Null platform (a window of 1280 x 800 at 60 frames a second), textures made
// in memory under the names the controls ask for, input set frame by frame, and the sounds the
// GUI played.
#pragma once

#include <string>
#include <vector>

#include "EngineGui.h"
#include "EngineTestSupport.h"
#include "NullPlatform.h"

class TText;
class TTexture;

// A cursor that only follows the pointer.
class TPlainCursor : public TGuiCursor {
 public:
  TPlainCursor() : TGuiCursor("Default") {}
  void Draw() override {}
};

// A transition "Image" that covers and uncovers at once, for screens that ask for the game's
// transition where the test registers none of its own. Owned by the GUI it is added to.
class TInstantTransition : public TGuiTransition {
 public:
  TInstantTransition() : TGuiTransition("Image") {}
  void Start() override {}
  void Finish() override {}
  bool CoverBegin() override { return true; }
  bool Covering() override { return true; }
  bool CoverEnd() override { return true; }
  bool UncoverBegin() override { return true; }
  bool Uncovering() override { return true; }
  bool UncoverEnd() override { return true; }
};

// Input, Timer, Renderer, Texts, Audio and Gui as the shell makes them, with the cursor "Default"
// registered and current and the pointer outside the window. Textures made in memory:
// "DefaultFont" and "IconsFont" (256 glyphs of 16 x 32 pixels), "Buttons" (9 segments), "Arrows"
// (4), "Blank", "Dialog68" and "FormMenu".
class TGuiTest : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Platform;

  void SetUp() override;
  void TearDown() override;

  // One frame as the shell runs it, without the audio update (so the sounds played stay listed
  // until ClearSounds).
  void Frame();
  void Frames(int Count);
  // The pointer at a point of the design space (origin at the centre of the window).
  void PointAt(float X, float Y);
  void PointAt(const TGuiControl& Control);
  void PointOutside();
  void Hold(Platform::TKey Key, bool Down = true);
  // Key goes down in one frame and up in the next.
  void Tap(Platform::TKey Key);
  // The primary button goes down in one frame and up in the next.
  void ClickMouse();

  // A form of that name, registered, shown and taking input after one frame.
  TGuiForm& ShowForm(const std::string& Name = "Main");

  // The names of the sounds played since the start or the last ClearSounds, oldest first; only
  // those of Owner when it is given.
  std::vector<std::string> Sounds(const void* Owner = nullptr) const;
  // Lets the audio service take back the sources played so far.
  void ClearSounds();

  // The texture of that name made in memory.
  static TTexture& Made(const std::string& Name);
};

// The characters a text shows, glyph by glyph (a text keeps its string; this reads its sprites).
std::string GlyphCodes(const TText& Text);
