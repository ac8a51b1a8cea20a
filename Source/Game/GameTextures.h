// GameTextures.h -- every texture the game looks up by name: the screens' textures and the pane
// pictures of the mission's pane table, with the segments their drawing needs. The data checks
// (calvora-data check, the data-set tests) go through this list.
#pragma once

#include <vector>

#include "EngineTextureList.h"

// Every texture the game draws, except the optional splash pictures: ScreenTextures() first, then
// each pane picture once, in the pane table's order.
std::vector<TTextureNeed> TextureInventory();
