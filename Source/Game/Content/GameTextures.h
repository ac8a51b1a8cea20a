// GameTextures.h -- every texture the game looks up by name: the interface textures with the
// segments their drawing needs and their place in the start-up load, the map and view pictures,
// the pane pictures of the mission's pane table, the optional splash pictures and the particle
// paths. The game's start-up, the data checks (calvora-data check) and the data-set tests all read
// this one list; it is the library calvora_content, which the tools link without the program.
#pragma once

#include <span>
#include <string>
#include <vector>

// A texture looked up by name, and how many segments its drawing needs (1: any).
struct TTextureNeed {
  std::string Name;
  int Segments = 1;
  bool Font = false;  // glyph metrics come from its segments: segment 0 must be listed
};

// One map picture per campaign scenario ("Map1".."Map24"; the sandbox maps reuse them).
inline constexpr int MapPictureCount = 24;

// Every texture the screens look up by a fixed name, interface pictures first, then the map
// pictures and the campaign screen's town views ("View1".."View13"). The pane pictures are named by
// the mission's pane table instead.
std::vector<TTextureNeed> ScreenTextures();

// The textures the first screens need, in loading order (a subset of ScreenTextures): what the
// game hands the splash screen's one-time loading. The list lives as long as the program.
const std::vector<std::string>& StartupTextureNames();

// Every texture the game draws, except the optional splash pictures: ScreenTextures() first, then
// each pane picture once, in the pane table's order.
std::vector<TTextureNeed> TextureInventory();

// The optional splash pictures ("Splash1".."Splash4"), shown only from the branding folder: the
// splash screen's own candidates, in its order. The names live as long as the program.
std::span<const char* const> SplashPictureNames();

// The particle paths the effects walk ("Final" and "Logo", see Widgets/Effects.h).
inline const char* const ParticlePathNames[] = {"Final", "Logo"};
