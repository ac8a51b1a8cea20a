// Widgets/Icons.cpp -- the action bar's slots and the licence icons: the slot table, the
// sprites they show, what they read from the mission each frame and what a click orders.
#include "Widgets/Icons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Dialogs/MessageDialogs.h"
#include "EngineAudio.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "Forms/MissionForm.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"

namespace {

constexpr float kIconSize = 60.0f;
constexpr TVector kPictureSize{40.0f, 40.0f};   // the icon drawn on the face
constexpr TVector kPressOffset{2.0f, 2.0f};     // a held icon's face moves this far
constexpr TVector kBadgeOffset{20.0f, -17.0f};  // the licence badge, from the face's centre
constexpr float kCountZoom = 0.78125f;
constexpr TColor kBlueprintTint = 0x6699FF;  // licences 1..12
constexpr TColor kLicenceTint = 0x33FF66;    // licences above 12
constexpr int kLastBlueprint = 12;

// Each slot of the action bar: its top-left corner and, for the town's slots, its icon (the
// pane-action slots take theirs from the pane; the pause icon switches while paused).
struct TSlotRow {
  float Left, Top;
  int Icon;
};
constexpr TSlotRow kSlots[ActionBarSlotCount] = {
    {875, 605, 0},  {940, 570, 0},  {1005, 540, 0}, {1070, 505, 0}, {1135, 475, 0}, {1200, 440, 0},
    {940, 635, 0},  {1005, 605, 0}, {1070, 570, 0}, {1135, 540, 0}, {1200, 505, 0}, {1070, 635, 0},
    {1135, 605, 0}, {1200, 570, 0}, {1200, 635, 0}, {50, 720, 8},  // tcIncome
    {350, 720, 9},                                                 // tcOrderWood
    {650, 720, 10},                                                // tcOrderStone
    {950, 720, 11},                                                // tcTrainWorker
    {345, 605, 7},                                                 // tcLicenses
    {20, 440, 2},                                                  // tcPause (1 while paused)
    {85, 475, 3},                                                  // tcRestart
    {150, 505, 4},                                                 // tcHelp
    {215, 540, 5},                                                 // tcOptions
    {280, 570, 6},                                                 // tcExit
};
constexpr int kPausedIcon = 1;

int ClampSlot(int Slot) {
  return std::clamp(Slot, 0, ActionBarSlotCount - 1);
}

// What the face of an icon looks like this frame; the other parts follow it.
struct TFaceLook {
  TVector Place;
  float Scale;
  TColor Opacity;  // the alpha byte
};

TFaceLook DrawFace(const TGuiControlButton& Button, TSprite& Face, bool FullColour) {
  TVector Place = Button.GetScreenPosition();
  if (Button.Down && Button.Enabled) Place = VectorAdd(Place, kPressOffset);
  const TFaceLook Look{Place, Button.GetScale(), AlphaByte(Button.GetAlpha())};
  Face.SetPosition(Look.Place);
  Face.SetSize(Button.Size);
  Face.SetScale(Look.Scale);
  Face.SetTexture(std::string_view(Button.Texture));
  Face.SetSegment(Button.Frame);
  Face.SetColor(Look.Opacity << 24 | ((FullColour ? Button.Color : ButtonGreyTint) & 0xFFFFFF));
  return Look;
}

// The icon at the face, at full opacity or half of it.
void DrawPicture(TSprite& Picture, const TFaceLook& Look, int Segment, bool FullColour) {
  Picture.SetPosition(Look.Place);
  Picture.SetScale(Look.Scale);
  Picture.SetColor((FullColour ? Look.Opacity : Look.Opacity / 2) << 24 | 0xFFFFFF);
  Picture.SetSegment(Segment);
}

// The rim over the face, highlighted under the pointer when enabled.
void DrawOverlay(const TGuiControlButton& Button, TSprite& Overlay, const TFaceLook& Look) {
  Overlay.SetPosition(Look.Place);
  Overlay.SetScale(Look.Scale);
  Overlay.SetColor(Look.Opacity << 24 | 0xFFFFFF);
  Overlay.SetSegment(Button.Frame +
                     (Button.Hot && Button.Enabled ? ButtonRimHot : ButtonRimNormal));
}

// The tutorial's recommended control of the button's form, or nullptr.
const TGuiControl* Recommended(const TGuiControl& Control) {
  return Control.Form ? Control.Form->Recommended : nullptr;
}

}  // namespace

// ---- Action icon --------------------------------------------------------------------------------

TGuiControlActionIcon::TGuiControlActionIcon(int SlotNumber, std::int32_t Z)
    : TGuiControlButton("Action" + std::to_string(ClampSlot(SlotNumber)), Z,
                        kSlots[ClampSlot(SlotNumber)].Left, kSlots[ClampSlot(SlotNumber)].Top,
                        kIconSize, kIconSize, {}),
      Slot(ClampSlot(SlotNumber)),
      Icon(kSlots[ClampSlot(SlotNumber)].Icon) {
  Texture = "Buttons";
  Frame = ButtonFaceSquare;
  Color = WhiteTint;
}

TGuiControlActionIcon::~TGuiControlActionIcon() {
  HideIfShown();
}

TVector TGuiControlActionIcon::SlotPlace(int Slot) {
  if (Slot < 0 || Slot >= ActionBarSlotCount) return {0.0f, 0.0f};
  return {kSlots[Slot].Left, kSlots[Slot].Top};
}

void TGuiControlActionIcon::SetIcon(int Value) {
  if (Icon == Value) return;
  Icon = Value;
  Invalidate();
}

void TGuiControlActionIcon::SetCount(int Value) {
  if (Count == Value) return;
  Count = Value;
  Invalidate();
}

void TGuiControlActionIcon::SetProgress(float Value) {
  if (Progress == Value) return;
  Progress = Value;
  Invalidate();
}

bool TGuiControlActionIcon::HitTest(TVector Point) const {
  return RoundHitTest(*this, Point);
}

void TGuiControlActionIcon::Show() {
  TGuiControlButton::Show();
  const std::int32_t Layer = GetLayer();
  Face = Renderer->AddSprite(Layer, Size, Texture, Frame);
  IconPart = Renderer->AddSprite(Layer + 1, kPictureSize, "ActionIcons", Icon);
  Gauge = Renderer->AddSprite(Layer + 2, Size, "Progress", GaugeSegments);
  Gauge->SetFlipX(true);
  Texts->CreateText(CountPart, Layer + 3, kAlignCentre, kCountZoom, kPictureSize);
  Overlay = Renderer->AddSprite(Layer + 4, Size, Texture, Frame + ButtonRimNormal);
}

void TGuiControlActionIcon::Hide() {
  Release(Face);
  Release(IconPart);
  Release(Gauge);
  Texts->FreeText(CountPart);
  Release(Overlay);
  TGuiControlButton::Hide();
}

void TGuiControlActionIcon::MouseEnter() {
  TGuiControlButton::MouseEnter();
  if (TMission* Mission = ShownMission()) Mission->SetHoverAction(Slot);
  FocusSound();
}

void TGuiControlActionIcon::MouseLeave() {
  TGuiControlButton::MouseLeave();
  if (TMission* Mission = ShownMission()) Mission->SetHoverAction(HoverNone);
}

void TGuiControlActionIcon::Update() {
  const TMission* Mission = ShownMission();
  if (!Mission) {
    SetVisible(false);
    return;
  }
  if (Slot < tcIncome) {
    const TPane* Pane = Mission->Selected;
    if (!Pane) {
      SetVisible(false);
      return;
    }
    SetVisible(!Pane->IsActionHidden(Slot));
    if (!Visible) return;
    SetEnabled(Pane->CanStartAction(Slot));
    SetColor(Pane->GetActionColor(Slot) & 0xFFFFFF);
    SetIcon(Pane->GetActionIcon(Slot));
    return;
  }

  SetVisible(true);
  SetColor(WhiteTint);
  SetIcon(Slot == tcPause && Mission->Paused ? kPausedIcon : kSlots[Slot].Icon);
  // The gauge of an order: its count, and its progress while one is under way.
  const auto Order = [this](bool Allowed, int Pending, float Done) {
    SetEnabled(Allowed);
    SetCount(Pending);
    if (Pending >= 0) SetProgress(Done);
  };
  switch (Slot) {
    case tcIncome:
      SetEnabled(false);
      SetCount(0);
      SetProgress(Mission->IncomeProgress());
      break;
    case tcOrderWood:
      Order(Mission->CanOrderWood(), Mission->WoodOrders, Mission->WoodProgress());
      break;
    case tcOrderStone:
      Order(Mission->CanOrderStone(), Mission->StoneOrders, Mission->StoneProgress());
      break;
    case tcTrainWorker:
      Order(Mission->CanTrainWorker(), Mission->Trainees, Mission->TrainingProgress());
      break;
    default:
      SetEnabled(true);
      break;
  }
}

void TGuiControlActionIcon::Refresh() {
  // The income gauge cannot be clicked, yet is drawn in full colour.
  const bool FullColour = Enabled || Slot == tcIncome;
  const TFaceLook Look = DrawFace(*this, *Face, FullColour);
  DrawPicture(*IconPart, Look, FullColour ? Icon : Icon + GreyedIcons, FullColour);

  if (Count < 0) {
    Gauge->SetVisible(false);
    CountPart->SetText("");
  } else {
    Gauge->SetVisible(true);
    Gauge->SetPosition(Look.Place);
    Gauge->SetScale(Look.Scale);
    const auto RingOpacity = static_cast<TColor>(std::lround(0.4 * Look.Opacity));
    Gauge->SetColor(RingOpacity << 24);
    const float Done = std::clamp(Progress, 0.0f, 1.0f);
    Gauge->SetSegment(GaugeSegments - static_cast<int>(std::lround(GaugeSegments * Done)));
    if (Count < 1) {
      CountPart->SetText("");
    } else {
      // The orders pending, the one under way included.
      CountPart->SetPosition(Look.Place);
      CountPart->SetZoom(Look.Scale);
      CountPart->SetAlpha(static_cast<float>(Look.Opacity) / 255.0f);
      CountPart->SetText(std::to_string(Count + 1));
    }
  }
  DrawOverlay(*this, *Overlay, Look);
}

void TGuiControlActionIcon::Click() {
  TMission* Mission = ShownMission();
  if (!Enabled || !Mission) return;
  PlaySound("Click");

  const TGuiControl* Wanted = Recommended(*this);
  if (!Wanted || Wanted == this) {
    // Enabled was read in the last update; the mission may have changed (or been replaced) since,
    // and its operations do not check their own preconditions.
    if (Slot < tcIncome) {
      if (TPane* Pane = Mission->Selected; Pane && Pane->CanStartAction(Slot))
        Pane->StartAction(Slot);
    } else if (Slot == tcOrderWood) {
      if (Mission->CanOrderWood()) Mission->OrderWood();
    } else if (Slot == tcOrderStone) {
      if (Mission->CanOrderStone()) Mission->OrderStone();
    } else if (Slot == tcTrainWorker) {
      if (Mission->CanTrainWorker()) Mission->TrainWorker();
    } else if (Slot == tcLicenses) {
      if (Gui) Gui->ShowDialog(ScreenName::Licenses);
    }
    if (Wanted == this) Mission->NextStage();
  }

  switch (Slot) {
    case tcPause:
      Mission->Paused = !Mission->Paused;
      break;
    case tcRestart:
      Ask(this, StringTable[sidQueryRestart], &TGuiControlActionIcon::RestartMission);
      break;
    case tcHelp:
      if (Gui) Gui->ShowDialog(ScreenName::Help);
      break;
    case tcOptions:
      if (Gui) Gui->ShowDialog(ScreenName::Options);
      break;
    case tcExit:
      Ask(this, StringTable[sidQueryExit], &TGuiControlActionIcon::ExitToMenu);
      break;
    default:
      break;
  }
}

void TGuiControlActionIcon::RestartMission() {
  // The screen's restart: it looks the mission up again, since the question may outlive the
  // mission it was asked about, and drops the pause kept for after the question.
  RestartShownMission();
}

void TGuiControlActionIcon::ExitToMenu() {
  ExitMissionToMenu();
}

// ---- Licence icon -------------------------------------------------------------------------------

TGuiControlLicenseIcon::TGuiControlLicenseIcon(int Licence, std::int32_t Z, float Left, float Top)
    : TGuiControlButton("License" + std::to_string(Licence), Z, Left, Top, kIconSize, kIconSize,
                        {}),
      License(Licence) {
  Texture = "Buttons";
  Frame = ButtonFaceSquare;
  Color = Licence > kLastBlueprint ? kLicenceTint : kBlueprintTint;
}

TGuiControlLicenseIcon::~TGuiControlLicenseIcon() {
  HideIfShown();
}

void TGuiControlLicenseIcon::SetState(int Value) {
  if (State == Value) return;
  State = Value;
  Invalidate();
}

bool TGuiControlLicenseIcon::HitTest(TVector Point) const {
  return RoundHitTest(*this, Point);
}

void TGuiControlLicenseIcon::Show() {
  TGuiControlButton::Show();
  const std::int32_t Layer = GetLayer();
  Face = Renderer->AddSprite(Layer, Size, Texture, Frame);
  IconPart = Renderer->AddSprite(Layer + 1, kPictureSize, "ActionIcons", License + IconBase);
  Overlay = Renderer->AddSprite(Layer + 2, Size, Texture, Frame + ButtonRimNormal);
  Badge = Renderer->AddSprite(Layer + 3, kPictureSize, "ActionIcons", LockedBadge);
}

void TGuiControlLicenseIcon::Hide() {
  Release(Face);
  Release(IconPart);
  Release(Overlay);
  Release(Badge);
  TGuiControlButton::Hide();
}

void TGuiControlLicenseIcon::MouseEnter() {
  TGuiControlButton::MouseEnter();
  if (TMission* Mission = ShownMission()) Mission->SetHoverLicense(License);
  FocusSound();
}

void TGuiControlLicenseIcon::MouseLeave() {
  TGuiControlButton::MouseLeave();
  if (TMission* Mission = ShownMission()) Mission->SetHoverLicense(HoverNone);
}

void TGuiControlLicenseIcon::Update() {
  const TMission* Mission = ShownMission();
  if (!Mission) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  SetState(Mission->LicenseState(License));
  SetEnabled(State == lsForSale);
}

void TGuiControlLicenseIcon::Refresh() {
  const bool FullColour = Enabled || State == lsOwned;
  const TFaceLook Look = DrawFace(*this, *Face, FullColour);
  DrawPicture(*IconPart, Look, License + (FullColour ? IconBase : GreyedIconBase), FullColour);
  DrawOverlay(*this, *Overlay, Look);

  if (State <= lsForSale) {
    Badge->SetVisible(false);
    return;
  }
  Badge->SetVisible(true);
  Badge->SetPosition(VectorAdd(Look.Place, VectorScale(kBadgeOffset, Look.Scale)));
  Badge->SetScale(Look.Scale);
  Badge->SetColor(Look.Opacity << 24 | 0xFFFFFF);
  Badge->SetSegment(State == lsLocked ? LockedBadge : OwnedBadge);
}

void TGuiControlLicenseIcon::Click() {
  TMission* Mission = ShownMission();
  if (!Enabled || !Mission) return;
  const TGuiControl* Wanted = Recommended(*this);
  if (Wanted && Wanted != this) return;
  // Bought only in the state the icon was enabled for; the mission may have changed since.
  if (Mission->LicenseState(License) != lsForSale) return;
  PlaySound("Click");
  PlaySound("Message");
  Mission->BuyLicense(License);
  if (Wanted == this) Mission->NextStage();
}
