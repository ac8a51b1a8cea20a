// Dialogs/LicensesDialog.cpp -- the licences dialog: its controls, the tooltip of the licence under
// the pointer, and the Close button under the tutorial's rules.
#include "Dialogs/LicensesDialog.h"

#include <memory>
#include <string>

#include "EngineTexts.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Icons.h"
#include "Widgets/Pictures.h"
#include "Widgets/StageBubbles.h"

namespace {

constexpr float kTitleZoom = 0.9375f;
constexpr const char* kCloseName = "Close";

// One row of licence icons: the licences First..Last side by side, 80 units apart.
struct TIconRow {
  int First, Last;
  float Left, Top;
};
// The house and service blueprints in two rows, the guilds and special licences in a third.
constexpr TIconRow kRows[] = {
    {1, 4, 490, 206},
    {5, 12, 330, 286},
    {13, 18, 410, 396},
};
constexpr float kIconSpacing = 80.0f;

}  // namespace

TVector TGuiDialogLicenses::IconPlace(int Id) {
  for (const TIconRow& Row : kRows)
    if (Id >= Row.First && Id <= Row.Last)
      return {Row.Left + kIconSpacing * static_cast<float>(Id - Row.First), Row.Top};
  return {0.0f, 0.0f};
}

TGuiDialogLicenses::TGuiDialogLicenses()
    : TGuiDialog(std::string(ScreenName::Licenses), FadeTime, FadeTime) {
  // A half-transparent veil over the screen below (taller than the layout, for taller views),
  // and the panel.
  AddControl(std::make_unique<TGuiControlPicture>("", -2000, 0, -112, 1280, 1024, "Blank", 0))
      ->SetAlpha(0.5f);
  AddControl(std::make_unique<TGuiControlPicture>("", -1000, 280, 144, 720, 512, "Dialog72", 0));
  AddControl(std::make_unique<TGuiControlLabel>("", 0, 320, 166, 640, 30, sidLabelBlueprints,
                                                kTitleZoom, kAlignCentre, kWhite));
  for (int Id = 1; Id <= 12; ++Id) {
    const TVector Place = IconPlace(Id);
    AddControl(std::make_unique<TGuiControlLicenseIcon>(Id, 0, Place.X, Place.Y));
  }
  AddControl(std::make_unique<TGuiControlLabel>("", 0, 320, 356, 640, 30, sidLabelLicenses,
                                                kTitleZoom, kAlignCentre, kWhite));
  for (int Id = 13; Id <= LicenceCount; ++Id) {
    const TVector Place = IconPlace(Id);
    AddControl(std::make_unique<TGuiControlLicenseIcon>(Id, 0, Place.X, Place.Y));
  }
  Info = AddControl(std::make_unique<TGuiControlLabel>("Info", 0, 320, 474, 640, 90, sidNone,
                                                       kTitleZoom, kAlignCentre, kWhite));
  EscapeControl = AddControl(std::make_unique<TGuiControlButtonBump>(
      kCloseName, 0, 540, 572, ClickHandler(this, &TGuiDialogLicenses::ButtonClick), sidButtonClose,
      TBumpStyle::Narrow));
  // The tutorial points at the licence a stage asks for, or at Close, as on the mission screen.
  AddControl(std::make_unique<TGuiControlRecommendedArrow>(ArrowZ));
  AddControl(std::make_unique<TGuiControlStage>());
}

TGuiDialogLicenses::~TGuiDialogLicenses() = default;

void TGuiDialogLicenses::Update() {
  TGuiDialog::Update();
  const TMission* Mission = ShownMission();
  Info->SetCaption(Mission ? Mission->GetLicenseText() : std::string());
}

void TGuiDialogLicenses::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind != ClickPress || Sender.Name != kCloseName) return;
  // A tutorial stage waiting for a licence (or its driver fading a stage out) keeps the shop open.
  const bool Wanted = Recommended == &Sender;
  if (Recommended && !Wanted) return;
  if (TGui* Root = Owner()) Root->CloseDialog();
  if (!Wanted) return;
  // The recommendation was taken from the mission's stage in an earlier frame: move on only when
  // the mission shown now still waits for Close, so that a mission which replaced it meanwhile
  // does not skip a stage of its own.
  TMission* Mission = ShownMission();
  if (Mission && Mission->GetStage().Target.Kind == tkLicensesClose) Mission->NextStage();
}
