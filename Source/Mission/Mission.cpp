// Mission.cpp -- the mission and its panes: construction, the map and pane kinds.
#include "Mission.h"

#include "MissionRules.h"
#include "Utils.h"

namespace {

// Offsets (row, column) of a pane's eight neighbours, in the order panes keep them.
constexpr std::array<std::array<std::int32_t, 2>, 8> NeighbourOffsets{{
    {-1, -1},
    {0, -1},
    {1, -1},
    {-1, 0},
    {1, 0},
    {-1, 1},
    {0, 1},
    {1, 1},
}};

// Prices the constructor gives every mission; they are not saved, so a loaded mission gets them
// afresh.
constexpr std::int32_t StartWoodPrice = 500;
constexpr std::int32_t StartStonePrice = 500;
constexpr std::int32_t StartTrainPrice = 1500;

}  // namespace

// ---- TPane ----

TPane::TPane(TMission& Owner, std::int32_t PaneRow, std::int32_t PaneColumn)
    : Mission(&Owner), Row(PaneRow), Column(PaneColumn) {}

// Draws from the mission's generator once for the variant, and only when the kind has two or more
// looks, then always once for the damage delay, so how many draws a pane takes depends on its
// kind.
void TPane::SetKind(std::uint8_t NewKind) {
  const TPaneInfo& Info = PaneInfo[NewKind];
  Kind = NewKind;
  Variant = Info.Looks >= 2 ? Mission->Random->Draw(Info.Looks) : 0;
  Upgrades = 1;  // bit 0 is always set
  Slots = Info.Slots;
  Damageable = Info.Damageable;
  DamageDelay = MissionRules::NewDamageDelay(*Mission->Random);
  Damaged = false;
  Happiness = Info.BaseHappiness;
  IncomeBonus = 0;
  Residents = Info.Residents;
  Religion = Info.Religion;
  Commerce = Info.Commerce;
  Healthcare = Info.Healthcare;
  Culture = Info.Culture;
}

void TPane::Setup(std::int32_t NewLook, std::uint8_t NewKind, std::int32_t NewVariant) {
  Look = NewLook;
  SetKind(NewKind);
  // SetKind has already made its draws, so a given variant changes nothing in the generator's
  // sequence: a kind with four looks and NewVariant 2 still draws, then keeps 2.
  if (NewVariant >= 0) Variant = NewVariant;
  Action = akNone;
  ClearJob();
}

// Leaves Action untouched; Setup sets it to akNone first, so a pane placed by set-up is idle.
void TPane::ClearJob() {
  Workers = 0;
  WorkNeeded = 0.0f;
  WoodSpent = 0;
  StoneSpent = 0;
  WorkersStart = 0;
  WorkersMax = 0;
  WorkDone = 0.0f;
}

std::string_view TPane::GetTextureName() const {
  // Kind indexes the table unchecked and must be below PaneKindCount.
  return MissionRules::TableText(PaneInfo[Kind].Texture);
}

// ---- TMission ----

TMission::TMission(TCampaignProgress* MissionOwner, TRandom& MissionRandom,
                   const TMissionSettings& MissionSettings)
    : Owner(MissionOwner),
      Random{&MissionRandom},
      Settings{MissionSettings},
      WoodPrice(StartWoodPrice),
      StonePrice(StartStonePrice),
      TrainPrice(StartTrainPrice) {
  // Every pane must exist before the neighbour loop below, since a pane's later neighbours have
  // not been built yet when it is made; row 2, column 3 is index 13.
  for (std::int32_t R = 0; R < MapSize; ++R)
    for (std::int32_t C = 0; C < MapSize; ++C)
      Panes[static_cast<std::size_t>(R * MapSize + C)] = std::make_unique<TPane>(*this, R, C);
  // Edge panes get null neighbours from GetPane: pane (0, 0) keeps only entries 4, 6 and 7, its
  // panes below, right and below-right.
  for (const std::unique_ptr<TPane>& Pane : Panes)
    for (std::size_t N = 0; N < NeighbourOffsets.size(); ++N)
      Pane->Neighbours[N] =
          GetPane(Pane->Row + NeighbourOffsets[N][0], Pane->Column + NeighbourOffsets[N][1]);
}

TMission::~TMission() = default;

TPane* TMission::GetPane(std::int32_t Row, std::int32_t Column) const {
  // Any row or column outside 0..4 gives null rather than an index outside the array.
  if (Row < 0 || Row >= MapSize || Column < 0 || Column >= MapSize) return nullptr;
  return Panes[static_cast<std::size_t>(Row * MapSize + Column)].get();
}

void TMission::SelectPane(std::int32_t Row, std::int32_t Column) {
  TPane* Pane = GetPane(Row, Column);
  // Clicking the selected pane again or a point outside the map (null) clears the selection.
  Selected = Pane == Selected ? nullptr : Pane;
}
