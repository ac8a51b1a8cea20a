// GameTextures.cpp -- the interface textures, the map, view and pane pictures by name.
#include "GameTextures.h"

#include <algorithm>
#include <string>

#include "Forms/CampaignForm.h"
#include "Forms/SplashForm.h"
#include "Mission.h"

// Adding a campaign scenario without raising MapPictureCount, or the reverse, stops the build
// here, so ScreenTextures always lists one "MapN" per scenario.
static_assert(MapPictureCount == CampaignScenarioCount, "one map picture per campaign scenario");

namespace {

// StartupOrder 0 means the texture is left out of StartupTextureNames; the other orders only need
// to rank, since they are sorted.
constexpr int NotAtStartup = 0;

// An interface texture and, when the first screens need it, its place in the start-up load.
struct TInterfaceTexture {
  const char* Name;
  int Segments;
  bool Font;
  int StartupOrder;  // 1 = loaded first; NotAtStartup = on first use
};

// This table's order is the order ScreenTextures lists the interface textures. The start-up order
// comes only from StartupOrder; std::sort is not stable, so two equal orders would load in no
// fixed order.
constexpr TInterfaceTexture InterfaceTextures[] = {
    {"Blank", 1, false, 1},
    {"DefaultFont", 256, true, 2},
    {"IconsFont", 256, true, NotAtStartup},
    {"Buttons", 9, false, 10},
    {"ActionIcons", 137, false, 3},
    {"Progress", 64, false, 12},
    {"Selector", 1, false, 13},
    {"Damage", 1, false, NotAtStartup},
    {"Arrows", 4, false, NotAtStartup},
    {"Talk", 1, false, 14},
    {"Faces", 2, false, NotAtStartup},
    {"Dot", 2, false, NotAtStartup},
    {"Particles", 8, false, 11},
    {"FormMenu", 1, false, 4},
    {"FormPanel", 1, false, 5},
    {"FormMission", 1, false, 6},
    {"GameLogo", 1, false, NotAtStartup},
    {"Dialog66", 1, false, 9},
    {"Dialog68", 1, false, 8},
    {"Dialog72", 1, false, 7},
    {"Dialog100", 1, false, NotAtStartup},
};

// The pane pictures of the game's pane table, in the table's order: four segments for every
// Look of the pane.
void AddPanePictures(std::vector<TTextureNeed>& Needs) {
  // The duplicate search starts at First, so a pane picture is merged only with earlier pane
  // pictures, never with an interface texture of the same name.
  const std::size_t First = Needs.size();
  for (const TPaneInfo& Info : PaneInfo) {
    const std::string Name = Info.Texture;
    if (Name.empty()) continue;
    // A pane with 3 Looks needs 12 segments.
    const int Segments = 4 * Info.Looks;
    const auto Known = std::find_if(Needs.begin() + First, Needs.end(),
                                    [&](const TTextureNeed& Need) { return Need.Name == Name; });
    // A second pane naming the same texture widens its entry rather than adding one: needs of 8
    // and then 12 segments leave one entry of 12.
    if (Known == Needs.end())
      Needs.push_back({Name, Segments});
    else
      Known->Segments = std::max(Known->Segments, Segments);
  }
}

}  // namespace

std::vector<TTextureNeed> ScreenTextures() {
  std::vector<TTextureNeed> Needs;
  for (const TInterfaceTexture& Texture : InterfaceTextures)
    Needs.push_back({Texture.Name, Texture.Segments, Texture.Font});
  for (int Map = 1; Map <= MapPictureCount; ++Map)
    Needs.push_back({"Map" + std::to_string(Map)});
  for (int View = 1; View <= TGuiFormCampaign::ViewCount; ++View)
    Needs.push_back({"View" + std::to_string(View)});
  return Needs;
}

const std::vector<std::string>& StartupTextureNames() {
  // Built once, on first call; the table's orders give Blank, DefaultFont, ActionIcons, FormMenu
  // and so on through Talk.
  static const std::vector<std::string> Names = [] {
    std::vector<const TInterfaceTexture*> Startup;
    for (const TInterfaceTexture& Texture : InterfaceTextures)
      if (Texture.StartupOrder != NotAtStartup) Startup.push_back(&Texture);
    std::sort(Startup.begin(), Startup.end(),
              [](const auto* A, const auto* B) { return A->StartupOrder < B->StartupOrder; });
    std::vector<std::string> Result;
    for (const TInterfaceTexture* Texture : Startup)
      Result.emplace_back(Texture->Name);
    return Result;
  }();
  return Names;
}

std::vector<TTextureNeed> TextureInventory() {
  std::vector<TTextureNeed> Needs = ScreenTextures();
  AddPanePictures(Needs);
  return Needs;
}

// The span views the splash form's own name array; nothing is copied.
std::span<const char* const> SplashPictureNames() {
  return TGuiFormSplash::PictureNames;
}
