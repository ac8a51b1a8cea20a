// EngineTextureList.h -- the textures the screens look up by a fixed name, with how many segments
// their drawing needs and their place in the start-up load; the optional splash pictures and the
// particle paths. The loader, the data checks and the data-set tests all read this one list.
#pragma once

#include <string>
#include <vector>

// A texture looked up by name, and how many segments its drawing needs (1: any).
struct TTextureNeed {
  std::string Name;
  int Segments = 1;
  bool Font = false;  // glyph metrics come from its segments: segment 0 must be listed
};

// One map picture per campaign scenario ("Map1".."Map24"; the sandbox maps reuse them) and the
// town views of the campaign screen ("View1".."View13").
inline constexpr int MapPictureCount = 24;
inline constexpr int ViewPictureCount = 13;

// Every texture the screens look up by a fixed name, interface pictures first, then the map and
// view pictures. The pane pictures are named by the mission's pane table instead.
std::vector<TTextureNeed> ScreenTextures();

// The textures the first screens need, in loading order (a subset of ScreenTextures).
const std::vector<std::string>& StartupTextureNames();

// The optional splash pictures, shown only from the branding folder.
inline const char* const SplashPictureNames[] = {"Splash1", "Splash2", "Splash3", "Splash4"};

// The particle paths the effects walk.
inline const char* const ParticlePathNames[] = {"Final", "Logo"};
