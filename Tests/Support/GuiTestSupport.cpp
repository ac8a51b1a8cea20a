// GuiTestSupport.cpp -- the GUI fixture: services on the Null platform, textures in memory, input
// frame by frame and the sounds played.
#include "GuiTestSupport.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "EngineAudio.h"
#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "EngineTimer.h"
#include "Register.h"

namespace {

// A white texture of Columns x Rows segments of CellWidth x CellHeight pixels, row by row.
void MakeTexture(const std::string& Name, int Columns, int Rows, int CellWidth, int CellHeight) {
  // The texture spans the whole grid of cells, so "DefaultFont" (16 x 16 cells of 16 x 32 pixels)
  // is 256 x 512 pixels; ImageWidth and ImageHeight are given the same size as Width and Height.
  auto Texture = std::make_unique<TTexture>();
  Texture->Name = Name;
  Texture->Width = Texture->ImageWidth = Columns * CellWidth;
  Texture->Height = Texture->ImageHeight = Rows * CellHeight;
  Texture->DeviceTexture = Renderer->GraphicsDevice().CreateTexture(
      Texture->Width, Texture->Height, Platform::TTextureFormat::A8R8G8B8);
  int Pitch = 0;
  // Lock reports the row pitch in bytes, so Pitch times Height covers every row and any padding at
  // row ends; filling it with 0xFF makes each A8R8G8B8 pixel opaque white.
  std::memset(Texture->DeviceTexture->Lock(Pitch), 0xFF,
              static_cast<std::size_t>(Pitch) * static_cast<std::size_t>(Texture->Height));
  Texture->DeviceTexture->Unlock();
  // Segments are appended row by row, left to right, so a cell's index is Row * Columns + Column:
  // in a 16-column font, index 65 is column 1 of row 4.
  for (int Row = 0; Row < Rows; ++Row)
    for (int Column = 0; Column < Columns; ++Column)
      Texture->Segments.push_back(Texture->PixelSegment(
          static_cast<float>(Column * CellWidth), static_cast<float>(Row * CellHeight),
          static_cast<float>(CellWidth), static_cast<float>(CellHeight)));
  // The unique_ptr moves into the renderer's texture list, where Made later finds the texture by
  // name.
  Renderer->Textures.Insert(std::move(Texture), nullptr, TInsertMode::Front);
}

}  // namespace

void TGuiTest::SetUp() {
  // The base fixture resets the home folder, the XDG variables and the settings record first, so
  // the settings written below survive and are not wiped by that reset.
  TFreshUserTest::SetUp();
  ErrorLog.Create();
  Register.WindowWidth = Register.DesktopWidth = 1280;
  Register.WindowHeight = Register.DesktopHeight = 800;
  Register.FullScreen = false;
  Register.SpritePool = 256;
  Register.TextPool = 32;
  Register.SourcePool = 16;
  Register.SfxVolume = 10;
  Register.TexturesFolder = Home.Path() + "/Textures/";
  Register.BrandingFolder = Home.Path() + "/Branding/";
  Register.SamplesFolder = Home.Path() + "/Samples/";
  // Input, Audio and Renderer are built over the fixture's Null platform; TTexts takes the
  // renderer, so it comes after the renderer and after the textures made in it.
  Input = std::make_unique<TInput>(Platform);
  Timer = std::make_unique<TTimer>();
  Audio = std::make_unique<TAudio>(Platform);
  Renderer = std::make_unique<TRenderer>(Platform);
  MakeTexture("DefaultFont", 16, 16, 16, 32);
  MakeTexture("IconsFont", 16, 16, 16, 32);
  MakeTexture("Buttons", 3, 3, 8, 8);
  MakeTexture("Arrows", 4, 1, 8, 8);
  for (const char* Name : {"Blank", "Dialog68", "FormMenu"})
    MakeTexture(Name, 1, 1, 8, 8);
  Texts = std::make_unique<TTexts>(*Renderer);
  Gui = std::make_unique<TGui>();
  // The cursor is added before SetCursor, which selects it by the name "Default".
  Gui->AddCursor(std::make_unique<TPlainCursor>());
  Gui->SetCursor("Default");
  // (-100, -100) in window pixels lies outside the window, so no control is under the pointer on
  // the first frame.
  PointOutside();
  Input->Activate();
}

void TGuiTest::TearDown() {
  // Services are released in the reverse of the order SetUp made them, before the base fixture
  // resets the settings record they were configured from.
  Gui.reset();
  Texts.reset();
  Renderer.reset();
  Audio.reset();
  Timer.reset();
  Input.reset();
  TFreshUserTest::TearDown();
}

void TGuiTest::Frame() {
  // The platform's frame begins before Input reads it, and the timer advances by the frame time
  // Input measured, before the GUI updates.
  Platform.BeginFrame();
  Input->Update();
  Timer->Update(Input->FrameTime());
  Gui->Update();
}

void TGuiTest::Frames(int Count) {
  for (int I = 0; I < Count; ++I)
    Frame();
}

void TGuiTest::PointAt(float X, float Y) {
  // Design space has its origin at the window centre, so adding half the design size turns it into
  // window coordinates: (0, 0) lands at (DesignWidth / 2, DesignHeight / 2).
  Platform.SetCursor(X + DesignWidth / 2, Y + DesignHeight / 2);
}

void TGuiTest::PointAt(const TGuiControl& Control) {
  const TVector Centre = Control.GetScreenPosition();
  PointAt(Centre.X, Centre.Y);
}

void TGuiTest::PointOutside() {
  Platform.SetCursor(-100, -100);
}

void TGuiTest::Hold(Platform::TKey Key, bool Down) {
  Platform.SetKey(Key, Down);
}

void TGuiTest::Tap(Platform::TKey Key) {
  // The key is seen down for one frame and up in the next, and it stays up after Tap returns.
  Hold(Key);
  Frame();
  Hold(Key, false);
  Frame();
}

void TGuiTest::ClickMouse() {
  Tap(Platform::TKey::MouseLeft);
}

TGuiForm& TGuiTest::ShowForm(const std::string& Name) {
  // The GUI owns the form; the returned reference stays valid only while Gui lives.
  TGuiForm& Form = *Gui->AddForm(std::make_unique<TGuiForm>(Name));
  Gui->ShowForm(Name);
  Frame();
  return Form;
}

std::vector<std::string> TGuiTest::Sounds(const void* Owner) const {
  std::vector<std::string> Played;
  // Sources taken from the pool go in front: the oldest is last.
  for (TContainerItem* Item = Audio->Sources().Last(); Item; Item = Item->Prev()) {
    const auto* Source = static_cast<const TSource*>(Item);
    if (!Owner || Source->Owner == Owner) Played.push_back(Source->Name);
  }
  return Played;
}

void TGuiTest::ClearSounds() {
  // The samples are unknown, so every source is stopped and goes back.
  Audio->Update(0.0f);
}

TTexture& TGuiTest::Made(const std::string& Name) {
  // Static, so it reads the global Renderer; that renderer exists only between SetUp and TearDown.
  return Renderer->GetTexture(Name);
}

std::string GlyphCodes(const TText& Text) {
  std::string Codes;
  for (const TGlyph& Glyph : Text.Glyphs())
    Codes.push_back(static_cast<char>(Glyph.Sprite->Segment()));
  return Codes;
}
