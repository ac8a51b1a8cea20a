// Dialogs/OptionsDialog.cpp -- the options dialog: its controls, the settings it selects, the
// display mode it follows, and the options it hands to the current profile.
#include "Dialogs/OptionsDialog.h"

#include <memory>
#include <string>

#include "EngineTexts.h"
#include "Glyphs.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"
#include "Register.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

// The lamps of a volume: 48 units square, side by side from the left one.
constexpr float kLampsLeft = 400.0f;
// Lamp n sits at 400 + 48 n: lamp 3 at 544, between the left arrow at 330 and the right arrow at
// 890.
constexpr float kLampSide = 48.0f;
constexpr int kLampOff = 0;  // segments of "Dot"
constexpr int kLampOn = 1;

// A section title across the panel.
std::unique_ptr<TGuiControlLabel> SectionLabel(float Top, int CaptionId) {
  return std::make_unique<TGuiControlLabel>("", 0, 320, Top, 640, 30, CaptionId, 0.9375f,
                                            kAlignCentre, kWhite);
}

}  // namespace

TGuiDialogOptions::TGuiDialogOptions()
    : TGuiDialog(std::string(ScreenName::Options), FadeTime, FadeTime) {
  // One handler serves every button; ButtonClick splits radio selections from presses by the
  // click's kind, then by the control's name.
  const TClickHandler Handler = ClickHandler(this, &TGuiDialogOptions::ButtonClick);
  // A half-transparent veil over the screen below, the panel and its title.
  AddControl(std::make_unique<TGuiControlPicture>("", -2000, 0, -112, 1280, 1024, "Blank", 0))
      ->SetAlpha(0.5f);
  AddControl(std::make_unique<TGuiControlPicture>("", -1000, 300, 90, 680, 620, "Dialog68", 0));
  AddControl(std::make_unique<TGuiControlLabel>("", 0, 320, 110, 640, 40, sidButtonOptions, 1.25f,
                                                kAlignCentre, kWhite));

  // Buttons sharing a Group form one radio group, and each Name is the string that Show and
  // SelectOption match.
  const auto Radio = [this, &Handler](const char* Name, float Left, float Top, int CaptionId,
                                      const char* Group, TBumpSelStyle Style) {
    AddControl(std::make_unique<TGuiControlButtonBumpSel>(Name, 0, Left, Top, Handler, CaptionId,
                                                          Group, Style));
  };
  AddControl(SectionLabel(155, sidLabelDifficulty));
  // The three difficulties sit 210 apart at 330, 540 and 750; the wide pairs below use 330 and
  // 650.
  Radio("Easy", 330, 190, sidButtonEasy, "Diff", TBumpSelStyle::Narrow);
  Radio("Normal", 540, 190, sidButtonNormal, "Diff", TBumpSelStyle::Narrow);
  Radio("Hard", 750, 190, sidButtonHard, "Diff", TBumpSelStyle::Narrow);
  Radio("DeadlineOff", 330, 265, sidButtonDeadlineOff, "Deadline", TBumpSelStyle::Wide);
  Radio("DeadlineOn", 650, 265, sidButtonDeadlineOn, "Deadline", TBumpSelStyle::Wide);
  AddControl(SectionLabel(335, sidLabelDisplayMode));
  Radio("FullScreen", 330, 370, sidButtonFullScreen, "Mode", TBumpSelStyle::Wide);
  Radio("Windowed", 650, 370, sidButtonWindowed, "Mode", TBumpSelStyle::Wide);
  AddControl(SectionLabel(440, sidLabelSfxVolume));
  // Each volume row sits 25 units below its title: 440 to 465 for effects, 525 to 550 for music.
  Sfx = AddVolumeRow("Sfx", 465, Handler);
  AddControl(SectionLabel(525, sidLabelMusicVolume));
  Music = AddVolumeRow("Music", 550, Handler);

  TGuiControlButtonBump* Close = AddControl(std::make_unique<TGuiControlButtonBump>(
      "Close", 0, 540, 625, Handler, sidButtonClose, TBumpStyle::Narrow));
  EnterControl = Close;
  EscapeControl = Close;
}

TGuiDialogOptions::TVolumeRow TGuiDialogOptions::AddVolumeRow(const char* Prefix, float Top,
                                                              const TClickHandler& Handler) {
  // The row only points at controls handed to the dialog by AddControl; it is copied into Sfx or
  // Music.
  TVolumeRow Row;
  // The lamps sit 6 units lower than the arrows, centred on the arrows' row.
  for (int Step = 0; Step < VolumeSteps; ++Step)
    Row.Lamps[static_cast<std::size_t>(Step)] = AddControl(std::make_unique<TGuiControlPicture>(
        Prefix + std::to_string(Step), 0, kLampsLeft + kLampSide * static_cast<float>(Step),
        Top + 6, kLampSide, kLampSide, "Dot", kLampOff));
  // Named PrefixLeft and PrefixRight, the names PressButton matches, such as SfxLeft.
  Row.Lower = AddControl(std::make_unique<TGuiControlButtonBump>(
      std::string(Prefix) + "Left", 0, 330, Top, Handler, sidNone, TBumpStyle::Square));
  // Created with no caption id, the arrows take their glyph text afterwards.
  Row.Lower->SetCaption(Glyph::ArrowLeftText);
  Row.Higher = AddControl(std::make_unique<TGuiControlButtonBump>(
      std::string(Prefix) + "Right", 0, 890, Top, Handler, sidNone, TBumpStyle::Square));
  Row.Higher->SetCaption(Glyph::ArrowRightText);
  return Row;
}

void TGuiDialogOptions::Show() {
  TGuiDialog::Show();
  const TOptions Options = OptionsInEffect();
  // Any difficulty other than hard or easy shows as Normal.
  const char* Difficulty = "Normal";
  if (Options.Difficulty == dfHard)
    Difficulty = "Hard";
  else if (Options.Difficulty == dfEasy)
    Difficulty = "Easy";
  SelectInGroup(Difficulty, "Diff");
  SelectInGroup(Options.Deadline ? "DeadlineOn" : "DeadlineOff", "Deadline");
  // Unlike the options, so that the first Update selects the display mode.
  ModeShown = !Options.FullScreen;
  // Lamps and arrows are set from the options in effect, as after each volume press.
  RefreshVolumes();
}

void TGuiDialogOptions::Update() {
  TGuiDialog::Update();
  // Read every frame, so a display mode changed elsewhere is shown too; the opposite value Show
  // left in ModeShown makes the first pass always select.
  const bool FullScreen = OptionsInEffect().FullScreen;
  if (FullScreen == ModeShown) return;
  ModeShown = FullScreen;
  SelectInGroup(ModeShown ? "FullScreen" : "Windowed", "Mode");
}

void TGuiDialogOptions::RefreshVolumes() {
  const TOptions Options = OptionsInEffect();
  RefreshVolumeRow(Sfx, Options.SfxVolume);
  RefreshVolumeRow(Music, Options.MusicVolume);
}

void TGuiDialogOptions::RefreshVolumeRow(TVolumeRow& Row, int Level) {
  for (int Step = 0; Step < VolumeSteps; ++Step)
    Row.Lamps[static_cast<std::size_t>(Step)]->SetFrame(Step < Level ? kLampOn : kLampOff);
  // Lower is disabled at 0 and Higher at VolumeSteps, so the enabled arrows keep the level within
  // 0..VolumeSteps.
  Row.Lower->SetEnabled(Level > 0);
  Row.Higher->SetEnabled(Level < VolumeSteps);
}

void TGuiDialogOptions::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  // Any other kind of click does nothing.
  if (Kind == ClickSelect)
    SelectOption(Sender.Name);
  else if (Kind == ClickPress)
    PressButton(Sender.Name);
}

void TGuiDialogOptions::SelectOption(const std::string& Name) {
  // Only the named field changes and every other option keeps its value in effect; a name matching
  // none returns before anything is chosen.
  TOptions Chosen = OptionsInEffect();
  if (Name == "Easy")
    Chosen.Difficulty = dfEasy;
  else if (Name == "Normal")
    Chosen.Difficulty = dfNormal;
  else if (Name == "Hard")
    Chosen.Difficulty = dfHard;
  else if (Name == "DeadlineOff")
    Chosen.Deadline = false;
  else if (Name == "DeadlineOn")
    Chosen.Deadline = true;
  else if (Name == "FullScreen")
    Chosen.FullScreen = true;
  else if (Name == "Windowed")
    Chosen.FullScreen = false;
  else
    return;
  ChooseOptions(Chosen);
  // A mission on show plays under the new options at once.
  if (TMission* Shown = ShownMission()) Shown->Settings = CurrentMissionSettings();
  // The display mode is also a setting of Game.ini, written at once so that a crash keeps it.
  if (Name == "FullScreen" || Name == "Windowed") SaveSettingsFile();
}

void TGuiDialogOptions::PressButton(const std::string& Name) {
  // Close returns before the options are read, so closing changes no setting.
  if (Name == "Close") {
    if (TGui* Root = Owner()) Root->CloseDialog();
    return;
  }
  // As in SelectOption, one volume moves one step from the level in effect: level 4 with SfxRight
  // becomes 5.
  TOptions Chosen = OptionsInEffect();
  if (Name == "SfxLeft")
    --Chosen.SfxVolume;
  else if (Name == "SfxRight")
    ++Chosen.SfxVolume;
  else if (Name == "MusicLeft")
    --Chosen.MusicVolume;
  else if (Name == "MusicRight")
    ++Chosen.MusicVolume;
  else
    return;
  ChooseOptions(Chosen);
  SaveSettingsFile();  // the volumes are settings of Game.ini too
  // The lamps and arrows are refreshed after choosing, from the options now in effect.
  RefreshVolumes();
}
