// GameTextures.cpp -- the screens' textures and the pane pictures by name.
#include "GameTextures.h"

#include <algorithm>
#include <string>

#include "Mission.h"

static_assert(MapPictureCount == CampaignScenarioCount, "one map picture per campaign scenario");

namespace {

// The pane pictures of the game's pane table, in the table's order: four segments for every
// Look of the pane.
void AddPanePictures(std::vector<TTextureNeed>& Needs) {
  const std::size_t First = Needs.size();
  for (const TPaneInfo& Info : PaneInfo) {
    const std::string Name = Info.Texture;
    if (Name.empty()) continue;
    const int Segments = 4 * Info.Looks;
    const auto Known = std::find_if(Needs.begin() + First, Needs.end(),
                                    [&](const TTextureNeed& Need) { return Need.Name == Name; });
    if (Known == Needs.end())
      Needs.push_back({Name, Segments});
    else
      Known->Segments = std::max(Known->Segments, Segments);
  }
}

}  // namespace

std::vector<TTextureNeed> TextureInventory() {
  std::vector<TTextureNeed> Needs = ScreenTextures();
  AddPanePictures(Needs);
  return Needs;
}
