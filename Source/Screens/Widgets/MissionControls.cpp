// Widgets/MissionControls.cpp -- the map, the selector, the panes and the work sounds.
#include "Widgets/MissionControls.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "EngineAudio.h"
#include "EngineInput.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "Glyphs.h"
#include "PaneGrid.h"
#include "Players.h"

namespace {

// Top-left corner of the map picture in design units; the map box starts 80 units below the top of
// the screen.
constexpr float kMapLeft = 0.0f;
constexpr float kMapTop = 80.0f;

// The selector breathes between 1.035 and 1.105 once a second.
constexpr float kSelectorScale = 1.035f;
// Added, times the input pulse, to kSelectorScale: a pulse of 0 gives 1.035, 0.5 gives 1.07 and 1
// gives 1.105.
constexpr float kSelectorBreath = 0.07f;

// Where the pane boxes lie: the box of pane (2, 2) has its top-left corner here, 13 units higher
// than a box centred on the diamond would.
constexpr float kPaneLeft = DesignWidth / 2 - PaneGrid::PictureWidth / 2.0f;
constexpr float kPaneTop =
    DesignHeight / 2 - PaneGrid::PictureHeight / 2.0f - PaneGrid::PictureRaise;

// The parts of a pane: depth offsets from its layer, sizes, textures and segments.
constexpr int kFaceDepth = 1;
// Drawn upward from the picture: face, icon, ring and overlay, then both texts, with the damage
// sign above them all.
constexpr int kIconDepth = 2;
constexpr int kRingDepth = 3;
constexpr int kOverlayDepth = 4;
constexpr int kTextDepth = 5;
constexpr int kDamageDepth = 6;
constexpr int kEffectDepth = 1;
constexpr TVector kFaceSize{60.0f, 60.0f};
constexpr TVector kIconSize{40.0f, 40.0f};
constexpr TVector kDamageSize{52.0f, 52.0f};
constexpr int kFaceSegment = 0;
constexpr int kOverlaySegment = 1;
constexpr float kRingOpacity = 0.4f;  // black at 40 %
constexpr int kRingEmpty = 63;        // the ring's segment with nothing done; 0 = complete
// Offsets from the pane's screen position, multiplied by its scale through Offset: the job face 15
// units up, the happiness text 20 up, the upgrade marks 30 down.
constexpr TVector kFaceOffset{0.0f, -15.0f};
constexpr TVector kHappinessOffset{0.0f, -20.0f};
constexpr TVector kMarksOffset{0.0f, 30.0f};

// The two texts of a pane, centred in their boxes.
constexpr float kHappinessZoom = 0.9375f;
constexpr TVector kHappinessBox{160.0f, 30.0f};
constexpr float kMarksZoom = 0.78125f;
constexpr TVector kMarksBox{160.0f, 25.0f};

// Symbol glyphs of the default font after a happiness number.
constexpr char kHappyGlyph = Glyph::Happy;
constexpr char kUnhappyGlyph = Glyph::Unhappy;

// The damage sign swells and turns until phase 0.4, then settles back.
constexpr float kWobbleTurn = 0.4f;

// The work sounds fade in or out over 1000 ms.
constexpr int kFullVolume = 1000;

// Base plus By times Scale: Base (100, 200), By (0, -15) and Scale 2 give (100, 170).
TVector Offset(TVector Base, TVector By, float Scale) {
  return {Base.X + By.X * Scale, Base.Y + By.Y * Scale};
}

}  // namespace

// ---- Map ----------------------------------------------------------------------------------------

TGuiControlMap::TGuiControlMap(std::int32_t Z)
    : TGuiControlPicture("", Z, kMapLeft, kMapTop, PaneGrid::MapWidth, PaneGrid::MapHeight, "", 0) {
}

TGuiControlMap::~TGuiControlMap() {
  HideIfShown();
}

// Set every frame, so a change of mission or of its map shows up without any notice to the
// control.
void TGuiControlMap::Update() {
  const TMission* Mission = ShownMission();
  SetTexture(Mission ? std::string_view(Mission->MapName) : std::string_view("Blank"));
}

// ---- Selector -----------------------------------------------------------------------------------

TGuiControlSelector::TGuiControlSelector(std::int32_t Z)
    : TGuiControl("", Z, 0, 0, PaneGrid::Width, PaneGrid::Height) {
  Texture = "Selector";
}

TGuiControlSelector::~TGuiControlSelector() {
  HideIfShown();
}

void TGuiControlSelector::Show() {
  TGuiControl::Show();
  // Created with the control's size, texture and frame; position, scale and colour come from
  // Refresh.
  Sprite = Renderer->AddSprite(GetLayer(), Size, Texture, Frame);
}

void TGuiControlSelector::Hide() {
  Release(Sprite);
  TGuiControl::Hide();
}

void TGuiControlSelector::Update() {
  const TMission* Mission = ShownMission();
  const TPane* Pane = Mission ? Mission->Selected : nullptr;
  // No mission or no selection hides the marker.
  if (!Pane) {
    SetVisible(false);
    return;
  }
  const PaneGrid::TGridPoint Centre = PaneGrid::Centre(Pane->Row, Pane->Column);
  SetPosition({static_cast<float>(Centre.X), static_cast<float>(Centre.Y)});
  // Without input the pulse counts as 0 and the marker stays at 1.035.
  SetScale(kSelectorScale + kSelectorBreath * (Input ? Input->Pulse() : 0.0f));
  SetVisible(true);
}

void TGuiControlSelector::Refresh() {
  Sprite->SetPosition(GetScreenPosition());
  Sprite->SetScale(GetScale());
  Sprite->SetColor(WithOpacity(GetAlpha()));
  Sprite->SetTexture(std::string_view(Texture));
}

// ---- Pane ---------------------------------------------------------------------------------------

TGuiControlPane::TGuiControlPane(int PaneRow, int PaneColumn, std::int32_t Z, bool IsLive)
    : TGuiControl(std::string("Pane") + static_cast<char>('0' + PaneRow) +
                      static_cast<char>('0' + PaneColumn),
                  Z, kPaneLeft + static_cast<float>(PaneGrid::Centre(PaneRow, PaneColumn).X),
                  kPaneTop + static_cast<float>(PaneGrid::Centre(PaneRow, PaneColumn).Y), Width,
                  Height),
      Row(PaneRow),
      Column(PaneColumn),
      Live(IsLive) {
  // Interactive from the start; Update narrows this each frame while a tutorial recommends a
  // control.
  Interactive = true;
}

TGuiControlPane::~TGuiControlPane() {
  HideIfShown();
}

void TGuiControlPane::SetPictureFrame(int Value) {
  if (Value == PictureFrame) return;
  PictureFrame = Value;
  Invalidate();
}

void TGuiControlPane::SetAction(std::uint8_t Value) {
  if (Value == Action) return;
  Action = Value;
  Invalidate();
}

void TGuiControlPane::SetProgress(float Value) {
  if (Value == Progress) return;
  Progress = Value;
  Invalidate();
}

void TGuiControlPane::SetDamaged(bool Value) {
  if (Value == Damaged) return;
  Damaged = Value;
  Invalidate();
}

void TGuiControlPane::SetDamagePhase(float Value) {
  if (Value == DamagePhase) return;
  DamagePhase = Value;
  Invalidate();
}

void TGuiControlPane::SetHappiness(int Value) {
  if (Value == Happiness) return;
  Happiness = Value;
  Invalidate();
}

void TGuiControlPane::SetMarks(std::string_view Value) {
  if (Value == Marks) return;
  Marks.assign(Value);
  Invalidate();
}

void TGuiControlPane::SetWorkEffect(std::string_view Name) {
  if (Name != WorkEffect) {
    if (Effect && Particles) Particles->StopEffect(Effect);
    WorkEffect.assign(Name);
  }
  // Started only while shown, so a hidden pane never leaves dust behind.
  if (!Effect && !WorkEffect.empty() && Shown && Particles) {
    Particles->StartEffect(Effect, WorkEffect, GetLayer() + kEffectDepth);
  }
  // Runs on every call, and Update calls this every frame, so a running effect follows the pane's
  // position and stops emitting while the mission is paused.
  UpdateEffect();
}

void TGuiControlPane::UpdateEffect() {
  if (!Effect) return;
  Effect->SetPosition(GetScreenPosition());
  const TMission* Mission = ShownMission();
  // A pane that is not live, or a paused or missing mission, keeps the effect but stops its
  // emission.
  const bool Running = Live && Mission && !Mission->Paused;
  // Switching on restarts the emission, so only a change is passed on.
  if (Effect->Active != Running) Effect->SetActive(Running);
}

bool TGuiControlPane::HitTest(TVector Point) const {
  const TVector Centre = GetScreenPosition();
  // A diamond test on the unscaled half sizes, centred PictureRaise below the box centre: a point
  // 63 right of that centre and 31.5 below it gives 0.5 + 0.5 = 1, just inside.
  const float Across = std::abs(Point.X - Centre.X) / PaneGrid::HalfWidth;
  const float Down = std::abs(Point.Y - (Centre.Y + PaneGrid::PictureRaise)) / PaneGrid::HalfHeight;
  return Across + Down <= 1.0f;
}

void TGuiControlPane::Show() {
  TGuiControl::Show();
  const std::int32_t Layer = GetLayer();
  // Every part is created on showing, whatever the pane holds; Refresh then hides the parts that
  // the current state does not use.
  Picture = Renderer->AddSprite(Layer, Size, Texture, PictureFrame);
  Face = Renderer->AddSprite(Layer + kFaceDepth, kFaceSize, "Buttons", kFaceSegment);
  Icon = Renderer->AddSprite(Layer + kIconDepth, kIconSize, "ActionIcons", 0);
  Ring = Renderer->AddSprite(Layer + kRingDepth, kFaceSize, "Progress", kRingEmpty);
  Ring->SetFlipX(true);
  Overlay = Renderer->AddSprite(Layer + kOverlayDepth, kFaceSize, "Buttons", kOverlaySegment);
  DamageSign = Renderer->AddSprite(Layer + kDamageDepth, kDamageSize, "Damage", 0);
  Texts->CreateText(HappinessLine, Layer + kTextDepth, kAlignCentre, kHappinessZoom, kHappinessBox);
  Texts->CreateIconText(MarksLine, Layer + kTextDepth, kAlignCentre, kMarksZoom, kMarksBox);
}

void TGuiControlPane::Hide() {
  Release(Picture);
  Release(Face);
  Release(Icon);
  Release(Ring);
  Release(Overlay);
  Release(DamageSign);
  Texts->FreeText(HappinessLine);
  Texts->FreeText(MarksLine);
  // An empty name stops the running effect and clears WorkEffect, so after the next Show the
  // following Update starts it again.
  SetWorkEffect({});
  TGuiControl::Hide();
}

void TGuiControlPane::Update() {
  // While a tutorial recommends a control, only that pane takes the pointer; if the recommended
  // control is not a pane, none of them does.
  SetInteractive(!Form || !Form->Recommended || Form->Recommended == this);
  TMission* Mission = ShownMission();
  TPane* Pane = Mission ? Mission->GetPane(Row, Column) : nullptr;
  if (!Pane) {
    // Without a pane everything is blanked; Progress and DamagePhase keep their old values, which
    // Refresh never uses with Action 0 and no damage.
    SetTexture({});
    SetAction(0);
    SetDamaged(false);
    SetHappiness(0);
    SetMarks({});
    SetWorkEffect({});
    return;
  }
  SetTexture(Pane->GetTextureName());
  // Variant 2 with Look 1 gives segment 9.
  SetPictureFrame(Pane->Variant * 4 + Pane->Look);
  SetAction(Pane->Action);
  // Progress and the damage phase are read only while they will be drawn.
  if (Action != 0) SetProgress(Pane->GetProgress());
  SetDamaged(Pane->Damaged);
  if (Damaged) SetDamagePhase(Pane->GetDamagePhase());
  SetHappiness(Pane->Happiness);
  SetMarks(Pane->GetUpgradeMarks());
  SetWorkEffect(Pane->GetWorkEffect());
  // One-shot events named by the pane are played at the pane on every update in which they are not
  // empty.
  if (!Pane->SoundEvent.empty() && Audio) Audio->PlaySound(this, Pane->SoundEvent, 1.0f);
  if (!Pane->EffectEvent.empty() && Particles)
    Particles->SpawnEffect(this, Pane->EffectEvent, GetLayer() + kEffectDepth, GetScreenPosition(),
                           1.0f, 1.0f);
}

void TGuiControlPane::Refresh() {
  const float Opacity = GetAlpha();
  const float Zoom = GetScale();
  const TColor White = WithOpacity(Opacity);
  const TVector Place = GetScreenPosition();

  Picture->SetPosition(Place);
  Picture->SetScale(Zoom);
  Picture->SetColor(White);
  Picture->SetTexture(std::string_view(Texture));
  Picture->SetSegment(PictureFrame);

  // An action of ActionKindCount or more counts as no job, so ActionInfo is never indexed with it.
  const bool Working = Action != 0 && Action < ActionKindCount;
  Face->SetVisible(Working);
  Icon->SetVisible(Working);
  Ring->SetVisible(Working);
  Overlay->SetVisible(Working);
  // Cleared first: a working or damaged pane shows no happiness, so the job face outranks the
  // damage sign, which outranks the number.
  Number.clear();
  if (Working) {
    const TActionInfo& Info = ActionInfo[Action];
    const TVector FacePlace = Offset(Place, kFaceOffset, Zoom);
    for (TSprite* Part : {Face, Icon, Ring, Overlay}) {
      Part->SetPosition(FacePlace);
      Part->SetScale(Zoom);
    }
    Face->SetColor(WithOpacity(Opacity, Info.Color));
    Icon->SetColor(White);
    Icon->SetSegment(Info.Icon);
    Ring->SetColor(WithOpacity(kRingOpacity * Opacity, 0x000000));
    // Progress 0 gives segment 63 (empty) and 1 gives 0 (full); 0.5 gives 63 - lround(31.5) = 63 -
    // 32 = 31.
    Ring->SetSegment(kRingEmpty - static_cast<int>(std::lround(kRingEmpty * Progress)));
    Overlay->SetColor(White);
    DamageSign->SetVisible(false);
  } else if (Damaged) {
    const float P = DamagePhase;
    // Swell goes from 1 to 1.25 at phase 0.4 and back to 1 at phase 1; Turn goes from 5 to -10 and
    // back to 5. At 0.7: 1.25 - 0.25 x 0.3 / 0.6 = 1.125 and -10 + 15 x 0.5 = -2.5.
    const float Swell = P <= kWobbleTurn ? 1.0f + 0.25f * P / kWobbleTurn
                                         : 1.25f - 0.25f * (P - kWobbleTurn) / (1 - kWobbleTurn);
    const float Turn = P <= kWobbleTurn ? 5.0f - 15.0f * P / kWobbleTurn
                                        : -10.0f + 15.0f * (P - kWobbleTurn) / (1 - kWobbleTurn);
    DamageSign->SetPosition(Place);
    DamageSign->SetScale(Swell * Zoom);
    DamageSign->SetAngle(Turn);
    DamageSign->SetColor(White);
    DamageSign->SetVisible(true);
  } else {
    DamageSign->SetVisible(false);
    if (Happiness > 0) {
      // Happiness 3 gives "+3" and the happy glyph; -2 gives "-2" (to_string supplies the sign)
      // and the unhappy glyph; 0 leaves the text empty.
      Number = "+" + std::to_string(Happiness) + kHappyGlyph;
    } else if (Happiness < 0) {
      Number = std::to_string(Happiness) + kUnhappyGlyph;
    }
  }
  // Both texts are refreshed even when empty, so a cleared number or marks string disappears.
  HappinessLine->SetPosition(Offset(Place, kHappinessOffset, Zoom));
  HappinessLine->SetZoom(Zoom);
  HappinessLine->SetAlpha(Opacity);
  HappinessLine->SetText(Number);

  MarksLine->SetPosition(Offset(Place, kMarksOffset, Zoom));
  MarksLine->SetZoom(Zoom);
  MarksLine->SetAlpha(Opacity);
  MarksLine->SetText(Marks);
}

void TGuiControlPane::Click() {
  TMission* Mission = ShownMission();
  if (!Mission || !Live) return;
  const TGuiControl* Recommended = Form ? Form->Recommended : nullptr;
  if (Recommended && Recommended != this) return;
  if (Audio) Audio->PlaySound(this, "Select");
  Mission->SelectPane(Row, Column);
  // Recommended was read before SelectPane, so the tutorial moves on only for the click that
  // matched its recommendation.
  if (Recommended == this) Mission->NextStage();
}

void AddPaneGrid(TGuiForm& Form, bool Live) {
  // Diagonal is Column - Row: on the 5 x 5 grid it runs from -4, which holds only (4, 0), to 4,
  // which holds only (0, 4); diagonal -1 adds (1, 0), (2, 1), (3, 2), (4, 3) in that order.
  for (int Diagonal = -(PaneGrid::Rows - 1); Diagonal <= PaneGrid::Columns - 1; ++Diagonal)
    for (int Row = 0; Row < PaneGrid::Rows; ++Row) {
      const int Column = Row + Diagonal;
      // Skips the rows whose column would fall off the grid, so each of the Rows x Columns panes
      // is added exactly once.
      if (Column < 0 || Column >= PaneGrid::Columns) continue;
      Form.AddControl(
          std::make_unique<TGuiControlPane>(Row, Column, PaneGrid::Z(Row, Column), Live));
    }
}

void AddMissionBackdrop(TGuiForm& Form, bool Live) {
  // Each control lies at its own depth: the map at -1200, the frame picture at -1000, the selector
  // at -950 and the panes at their grid depths.
  Form.AddControl(std::make_unique<TGuiControlMap>(-1200));
  if (Live) Form.AddControl(std::make_unique<TGuiControlSelector>(-950));
  Form.AddControl(std::make_unique<TGuiControlPicture>("", -1000, 0.0f, 0.0f, DesignWidth,
                                                       DesignHeight, "FormMission", 0));
  AddPaneGrid(Form, Live);
}

// ---- Pane sounds --------------------------------------------------------------------------------

TGuiControlPaneSounds::TGuiControlPaneSounds() : TGuiControl("", 0, 0, 0, 1, 1) {}

TGuiControlPaneSounds::~TGuiControlPaneSounds() {
  HideIfShown();
}

void TGuiControlPaneSounds::Show() {
  TGuiControl::Show();
  // Kind 0 has no loop; every other loop starts silent and paused at volume 0, so it fades in from
  // nothing.
  for (int Kind = 1; Kind < WorkSoundCount; ++Kind) {
    Volumes[Kind] = 0;
    if (!Audio) continue;
    TSource*& Source = Sources[Kind];
    Audio->StartLoop(Source, SoundNames[Kind]);
    // A loop that could not be had stays null, and Update skips it.
    if (!Source) continue;
    Source->SetVolume(0.0f);
    Source->SetPlaying(false);
  }
}

void TGuiControlPaneSounds::Hide() {
  for (TSource*& Source : Sources)
    if (Source && Audio) Audio->StopLoop(Source);
  // Cleared even without audio, so Loop returns nullptr once the control is hidden.
  Sources.fill(nullptr);
  TGuiControl::Hide();
}

void TGuiControlPaneSounds::Update() {
  const TMission* Mission = ShownMission();
  std::int32_t SelectedSound = wsNone;
  // Without a mission every loop fades out rather than playing on at its last volume.
  if (Mission)
    Mission->CountWorkSounds(Counts, SelectedSound);
  else
    Counts.fill(0);
  const bool Running = Mission && !Mission->Paused;
  // Volume is in thousandths and Step in milliseconds, so a full fade takes 1000 ms; without input
  // Step is 0 and every volume holds still.
  const int Step = Input ? Input->FrameMs() : 0;
  for (int Kind = 1; Kind < WorkSoundCount; ++Kind) {
    TSource* Source = Sources[Kind];
    if (!Source) continue;
    const int Target = Running && Counts[Kind] > 0 ? kFullVolume : 0;
    int& Volume = Volumes[Kind];
    const int Before = Volume;
    // Moves toward the target without passing it: 400 with Step 16 toward 1000 gives 416, while
    // 990 gives 1000, not 1006.
    if (Volume < Target)
      Volume = Volume + Step < Target ? Volume + Step : Target;
    else if (Volume > Target)
      Volume = Volume - Step > Target ? Volume - Step : Target;
    // The volume is sent only when it changes, but the playing flag every frame: a loop plays
    // exactly while its volume is above 0.
    if (Volume != Before) Source->SetVolume(static_cast<float>(Volume) / kFullVolume);
    Source->SetPlaying(Volume > 0);
  }
}

const TSource* TGuiControlPaneSounds::Loop(int Kind) const {
  // Kind 0 and kinds out of range give nullptr rather than an index into Sources.
  return Kind > 0 && Kind < WorkSoundCount ? Sources[static_cast<std::size_t>(Kind)] : nullptr;
}
