// Widgets/Counters.cpp -- the clock, goals, resource counters and the two panels: the number
// formats, the texts they take and where they place them, and what they read from the mission.
#include "Widgets/Counters.h"

#include <cstdlib>
#include <string_view>

#include "EngineAudio.h"
#include "EngineInput.h"
#include "EngineTexts.h"
#include "Glyphs.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Utils.h"
#include "Widgets/Icons.h"

namespace {

constexpr float kLabelZoom = 0.9375f;
constexpr float kSmallZoom = 0.7f;
constexpr float kPanelZoom = 0.78125f;
constexpr char kClockGlyph = Glyph::Clock;  // the clock pictogram of the default font
constexpr char kGoalGlyph = Glyph::Goals;   // the goals pictogram of the default font

// Places a text and fades it with its control.
void Place(TText& Text, const TGuiControl& Control, TVector Where) {
  // The text takes its control's alpha so that it fades with the screen; every Refresh below
  // places its texts through this.
  Text.SetPosition(Where);
  Text.SetAlpha(Control.GetAlpha());
}

}  // namespace

std::string FormatStock(std::int32_t N) {
  // Widening to 64 bits lets the most negative 32-bit value be negated without overflow. Only one
  // separator is inserted: 1234567 becomes "1234", the separator, "567". With the sign, the
  // longest result is 12 characters.
  const std::int64_t Wide = N;
  const std::int64_t Magnitude = Wide < 0 ? -Wide : Wide;
  std::string Digits = std::to_string(Magnitude);
  if (Magnitude >= 1000) Digits.insert(Digits.size() - 3, 1, ThousandsSeparator);
  return N < 0 ? "-" + Digits : Digits;
}

// ---- Clock --------------------------------------------------------------------------------------

TGuiControlTime::TGuiControlTime(std::int32_t Z) : TGuiControl({}, Z, 50, 12, 570, 76) {}

TGuiControlTime::~TGuiControlTime() {
  HideIfShown();
}

void TGuiControlTime::SetElapsed(std::int32_t Value) {
  // Each setter invalidates only on a change, so an Update that finds the same values causes no
  // Refresh.
  if (Elapsed == Value) return;
  Elapsed = Value;
  Invalidate();
}

void TGuiControlTime::SetPaused(bool Value) {
  if (Paused == Value) return;
  Paused = Value;
  Invalidate();
}

void TGuiControlTime::SetLimitText(std::string_view Value) {
  if (LimitText == Value) return;
  LimitText = Value;
  Invalidate();
}

void TGuiControlTime::Show() {
  TGuiControl::Show();
  // The clock box is 190 x 76 and the limits box 370 x 76, both left-aligned.
  Texts->CreateText(Clock, GetLayer(), kAlignMiddleLeft, kLabelZoom, {190, 76});
  Texts->CreateText(Limits, GetLayer(), kAlignMiddleLeft, kSmallZoom, {370, 76});
}

void TGuiControlTime::Hide() {
  Texts->FreeText(Clock);
  Texts->FreeText(Limits);
  TGuiControl::Hide();
}

void TGuiControlTime::Update() {
  const TMission* Mission = ShownMission();
  // Without a mission the clock shows zero, not paused, with an empty limits line.
  SetElapsed(Mission ? Mission->ElapsedSeconds() : 0);
  SetPaused(Mission && Mission->Paused);
  if (Mission)
    Mission->GetTimeText(Building);
  else
    Building.clear();
  SetLimitText(Building);
  // A paused clock blinks.
  if (Paused) Invalidate();
}

void TGuiControlTime::Refresh() {
  // Subtracting half of the 570 x 76 size from the centre gives the top-left corner. From there
  // the clock box centred at 95 spans 0..190 and the limits box centred at 385 spans 200..570.
  const TVector Corner = VectorSubtract(GetScreenPosition(), {285, 38});
  // A paused clock shows the paused label in the second half of each second and the time in the
  // first half. Without Input it shows only the time.
  const bool ShowPaused = Paused && Input && Input->SecondFraction() > 0.5f;
  Place(*Clock, *this, VectorAdd(Corner, {95, 38}));
  // ClockLine is rebuilt in place so its memory carries over from one refresh to the next.
  ClockLine.assign({kClockGlyph, ' '});
  ClockLine += StringTable[sidLabelTime];
  ClockLine += ' ';
  if (ShowPaused)
    ClockLine += StringTable[sidLabelPaused];
  else
    ClockLine += FormatTime(Elapsed);  // "h:mm:ss" at most: short enough to need no allocation
  Clock->SetText(ClockLine);
  Place(*Limits, *this, VectorAdd(Corner, {385, 38}));
  Limits->SetText(LimitText);
}

// ---- Goals --------------------------------------------------------------------------------------

TGuiControlGoals::TGuiControlGoals(std::int32_t Z) : TGuiControl({}, Z, 630, 12, 630, 76) {}

TGuiControlGoals::~TGuiControlGoals() {
  HideIfShown();
}

void TGuiControlGoals::SetGoalsText(std::string_view Value) {
  if (GoalsText == Value) return;
  GoalsText = Value;
  Invalidate();
}

void TGuiControlGoals::Show() {
  TGuiControl::Show();
  Texts->CreateText(Label, GetLayer(), kAlignMiddleRight, kLabelZoom, {110, 76});
  Texts->CreateText(List, GetLayer(), kAlignMiddleLeft, kSmallZoom, {510, 76});
}

void TGuiControlGoals::Hide() {
  Texts->FreeText(Label);
  Texts->FreeText(List);
  TGuiControl::Hide();
}

void TGuiControlGoals::Update() {
  const TMission* Mission = ShownMission();
  if (!Mission) {
    // Without a mission the caption is cleared through id 0. With a mission but a goal count of
    // zero or below, it is set empty directly.
    SetCaptionId(0);
    SetGoalsText({});
    return;
  }
  const std::int32_t Count = Mission->GoalCount();
  if (Count <= 0) {
    SetCaption({});
    SetGoalsText({});
    return;
  }
  Building.assign({kGoalGlyph, ' '});
  // A count of 1 takes the singular label, any other positive count the plural.
  Building += StringTable[Count == 1 ? sidLabelGoal : sidLabelGoals];
  SetCaption(Building);
  // Building is reused for the goals text once the label has gone to SetCaption.
  Mission->GetGoalsText(Building);
  SetGoalsText(Building);
}

void TGuiControlGoals::Refresh() {
  // Half of 630 x 76 again gives the top-left corner: the label box covers 0..110, the list box
  // 120..630.
  const TVector Corner = VectorSubtract(GetScreenPosition(), {315, 38});
  Place(*Label, *this, VectorAdd(Corner, {55, 38}));
  Label->SetText(GetCaption());
  Place(*List, *this, VectorAdd(Corner, {375, 38}));
  List->SetText(GoalsText);
}

// ---- Resource counters --------------------------------------------------------------------------

TGuiControlCounter::TGuiControlCounter(std::int32_t Z, float Left)
    : TGuiControl({}, Z, Left, 715, 210, 70) {}

TGuiControlCounter::~TGuiControlCounter() {
  HideIfShown();
}

void TGuiControlCounter::Show() {
  TGuiControl::Show();
  // The value is laid out left-aligned in the whole 210 x 70 box.
  Texts->CreateText(Value, GetLayer(), kAlignMiddleLeft, kLabelZoom, Size);
}

void TGuiControlCounter::Hide() {
  Texts->FreeText(Value);
  TGuiControl::Hide();
}

void TGuiControlCounter::Refresh() {
  Place(*Value, *this, GetScreenPosition());
  // Compose only appends, so Line is cleared first; as a member, it keeps its memory between
  // refreshes.
  Line.clear();
  Compose(Line);
  Value->SetText(Line);
}

void TGuiControlCounter::Store(std::int32_t& Field, std::int32_t NewValue) {
  // Refresh is requested only when the stored value really changes.
  if (Field == NewValue) return;
  Field = NewValue;
  Invalidate();
}

void TGuiControlCounter::Play(std::string_view Name) const {
  // Without an audio engine the sound is skipped.
  if (Audio) Audio->PlaySound(this, Name, 1.0f);
}

// The four counters sit 300 apart at left edges 120, 420, 720 and 1020, each 210 x 70 at top 715.
TGuiControlMoney::TGuiControlMoney(std::int32_t Z) : TGuiControlCounter(Z, 120) {}

void TGuiControlMoney::Update() {
  const TMission* Mission = ShownMission();
  Store(Money, Mission ? Mission->Money : 0);
  // The sound plays on every Update that finds the flag set; Random(3) indexes one of the three
  // coin sounds.
  if (Mission && Mission->IncomePaid) {
    static constexpr std::string_view kCoins[] = {"Collected1", "Collected2", "Collected3"};
    Play(kCoins[Random(3)]);
  }
}

void TGuiControlMoney::Compose(std::string& Out) const {
  Out += StringTable[sidLabelMoney];
  Out += ' ';
  AppendMoney(Out, Money);
}

TGuiControlWood::TGuiControlWood(std::int32_t Z) : TGuiControlCounter(Z, 420) {}

void TGuiControlWood::Update() {
  const TMission* Mission = ShownMission();
  Store(Wood, Mission ? Mission->Wood : 0);
  if (Mission && Mission->WoodDelivered) Play("DeliveredWood");
}

void TGuiControlWood::Compose(std::string& Out) const {
  Out += StringTable[sidLabelWood];
  Out += ' ';
  Out += FormatStock(Wood);  // at most 12 characters: no allocation
}

TGuiControlStone::TGuiControlStone(std::int32_t Z) : TGuiControlCounter(Z, 720) {}

void TGuiControlStone::Update() {
  const TMission* Mission = ShownMission();
  Store(Stone, Mission ? Mission->Stone : 0);
  if (Mission && Mission->StoneDelivered) Play("DeliveredStone");
}

void TGuiControlStone::Compose(std::string& Out) const {
  Out += StringTable[sidLabelStone];
  Out += ' ';
  Out += FormatStock(Stone);
}

TGuiControlWorkers::TGuiControlWorkers(std::int32_t Z) : TGuiControlCounter(Z, 1020) {}

void TGuiControlWorkers::Update() {
  const TMission* Mission = ShownMission();
  Store(Workers, Mission ? Mission->Workers : 0);
  // Both counts go through Store, so a change to either one redraws the line.
  Store(FreeWorkers, Mission ? Mission->FreeWorkers : 0);
  if (Mission && Mission->WorkerTrained) Play("Trained");
}

void TGuiControlWorkers::Compose(std::string& Out) const {
  Out += StringTable[sidLabelWorkers];
  Out += ' ';
  // Free workers come first, then the total: 3 of 5 reads "3 / 5".
  Out += std::to_string(FreeWorkers);
  Out += " / ";
  Out += std::to_string(Workers);
}

// ---- Panels -------------------------------------------------------------------------------------

namespace {

// The statistics hang from the top-left corner, the information from the top-right one.
constexpr TGuiControlPanel::TLineLayout kStatsLines[7] = {
    {kPanelZoom, 480, 25, 240, 20},  {kPanelZoom, 430, 25, 215, 45},
    {kPanelZoom, 380, 25, 190, 70},  {kPanelZoom, 330, 25, 165, 95},
    {kPanelZoom, 280, 25, 140, 120}, {kPanelZoom, 230, 25, 115, 145},
    {kPanelZoom, 180, 25, 90, 170},
};
// The first information line uses the label zoom in a taller box, the second a smaller zoom.
// Centre x is minus half the width, so each box ends at the right-hand anchor.
constexpr TGuiControlPanel::TLineLayout kInfoLines[7] = {
    {kLabelZoom, 480, 30, -240, 22},  {0.625f, 440, 20, -220, 45},
    {kPanelZoom, 390, 25, -195, 67},  {kPanelZoom, 340, 25, -170, 92},
    {kPanelZoom, 290, 25, -145, 120}, {kPanelZoom, 240, 25, -120, 145},
    {kPanelZoom, 190, 25, -95, 170},
};

}  // namespace

// Lines is kept by reference and must outlive the panel; both tables are namespace-scope
// constants.
TGuiControlPanel::TGuiControlPanel(std::int32_t Z, float Left, const TLineLayout (&Lines)[7],
                                   bool RightAnchor)
    : TGuiControl({}, Z, Left, 94, 400, 300), Layout(Lines), RightAnchored(RightAnchor) {}

TGuiControlPanel::~TGuiControlPanel() {
  HideIfShown();
}

void TGuiControlPanel::Show() {
  TGuiControl::Show();
  const int Alignment = RightAnchored ? kAlignMiddleRight : kAlignMiddleLeft;
  // Parts, Lines and Layout are indexed by the same I, so Parts must not have more entries than
  // the seven layout rows.
  for (std::size_t I = 0; I < Parts.size(); ++I)
    Texts->CreateText(Parts[I], GetLayer(), Alignment, Layout[I].Zoom,
                      {Layout[I].Width, Layout[I].Height});
}

void TGuiControlPanel::Hide() {
  for (TText*& Part : Parts)
    Texts->FreeText(Part);
  TGuiControl::Hide();
}

void TGuiControlPanel::Refresh() {
  const TVector Centre = GetScreenPosition();
  const float Half = Size.X / 2;
  // Anchor is the top-left corner for the statistics or the top-right corner for the information.
  // Half of the 400 x 300 size is taken from the centre; a centre x of 1060 gives a right anchor
  // of 1260.
  const TVector Anchor{RightAnchored ? Centre.X + Half : Centre.X - Half, Centre.Y - Size.Y / 2};
  for (std::size_t I = 0; I < Parts.size(); ++I) {
    Place(*Parts[I], *this, VectorAdd(Anchor, {Layout[I].CentreX, Layout[I].CentreY}));
    Parts[I]->SetText(Lines[I]);
  }
}

TGuiControlStats::TGuiControlStats(std::int32_t Z) : TGuiControlPanel(Z, 20, kStatsLines, false) {}

void TGuiControlStats::Update() {
  const TMission* Mission = ShownMission();
  if (!Mission) {
    // Hidden without a mission. With one, the texts are fetched again and redrawn on every Update.
    SetVisible(false);
    return;
  }
  SetVisible(true);
  Mission->GetStatsTexts(Lines);
  Invalidate();
}

TGuiControlInfo::TGuiControlInfo(std::int32_t Z) : TGuiControlPanel(Z, 860, kInfoLines, true) {}

void TGuiControlInfo::Update() {
  const TMission* Mission = ShownMission();
  if (!Mission) {
    SetVisible(false);
    return;
  }
  Mission->GetInfoText(Lines);
  // The panel shows only while at least one line has text, so an empty information list hides it.
  bool Says = false;
  for (const std::string& Line : Lines)
    Says = Says || !Line.empty();
  SetVisible(Says);
  Invalidate();
}
