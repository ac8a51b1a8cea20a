// Forms/ProfilesForm.cpp -- the profiles screen: its controls, the slots, and the small chain of
// dialogs that names a new profile.
#include "Forms/ProfilesForm.h"

#include <memory>
#include <string>

#include "Dialogs/MessageDialogs.h"
#include "EngineInput.h"
#include "EngineTexts.h"
#include "Languages.h"
#include "Players.h"
#include "ScreenNames.h"
#include "Widgets/Buttons.h"
#include "Widgets/Pictures.h"

namespace {

// The slots' column, the first slot's top and the step between slots.
constexpr float kSlotLeft = 490;
constexpr float kSlotTop = 250;
constexpr float kSlotStep = 70;
// The buttons' row.
constexpr float kButtonTop = 715;
// Besides the space and the control characters (codes up to 32, and 127), the no-break space of
// the game's code page looks like a blank.
constexpr unsigned char kDelete = 127;
constexpr unsigned char kNoBreakSpace = 0xA0;

}  // namespace

std::string ProfileNameFromInput(std::string_view Typed) {
  // A name of blanks only would be a profile nobody can see, so the no-break space goes too.
  const auto Blank = [](char C) {
    const auto Byte = static_cast<unsigned char>(C);
    return Byte <= ' ' || Byte == kDelete || Byte == kNoBreakSpace;
  };
  while (!Typed.empty() && Blank(Typed.front()))
    Typed.remove_prefix(1);
  while (!Typed.empty() && Blank(Typed.back()))
    Typed.remove_suffix(1);
  return std::string(Typed);
}

TGuiFormProfiles::TGuiFormProfiles() : TGuiForm(std::string(ScreenName::Profiles)) {
  const TClickHandler Handler = ClickHandler(this, &TGuiFormProfiles::ButtonClick);
  AddControl(std::make_unique<TGuiControlPicture>("", -1000, 0.0f, 0.0f, DesignWidth, DesignHeight,
                                                  "FormPanel", 0));
  AddControl(std::make_unique<TGuiControlLabel>("", 0, 490, 30, 300, 40, sidLabelProfiles, 1.25f,
                                                kAlignCentre, kWhite));
  AddControl(std::make_unique<TGuiControlLabel>("", 0, 330, 80, 620, 100, sidHelpProfiles, 0.78125f,
                                                kAlignCentre, kWhite));
  AddControl(std::make_unique<TGuiControlLabel>("", 0, 490, 210, 300, 30, sidLabelChooseProfile,
                                                0.9375f, kAlignCentre, kWhite));
  for (int Slot = 0; Slot < MaxProfiles; ++Slot)
    Slots[Slot] = AddControl(std::make_unique<TGuiControlButtonBumpSel>(
        std::to_string(Slot), 0, kSlotLeft, kSlotTop + kSlotStep * static_cast<float>(Slot),
        Handler, sidNone, "Players", TBumpSelStyle::WideOrange));
  AddControl(std::make_unique<TGuiControlButtonBump>("New", 0, 320, kButtonTop, Handler,
                                                     sidButtonNew, TBumpStyle::Narrow));
  AddControl(std::make_unique<TGuiControlButtonBump>("Delete", 0, 540, kButtonTop, Handler,
                                                     sidButtonDelete, TBumpStyle::Narrow));
  TGuiControlButtonBump* Ok = AddControl(std::make_unique<TGuiControlButtonBump>(
      "OK", 0, 760, kButtonTop, Handler, sidButtonOK, TBumpStyle::Narrow));
  AddControl(std::make_unique<TGuiControlRecommendedArrow>(1000));

  // Enter, Space and Escape all go back to the menu.
  EnterControl = Ok;
  EscapeControl = Ok;
}

TGuiFormProfiles::~TGuiFormProfiles() = default;

void TGuiFormProfiles::Show() {
  NameTaken = false;
  AskNameAgain = false;
  RefreshSlots();
  SetRecommended(ProfileCount() < 2 ? "New" : "", 0);
  TGuiForm::Show();
}

void TGuiFormProfiles::Activate() {
  TGuiForm::Activate();
  // Each follow-up opens only once the dialog before it has closed and handed the input back.
  if (NameTaken) {
    NameTaken = false;
    Tell(this, StringTable[sidMsgProfileAlreadyExists], &TGuiFormProfiles::AskNameAgainLater);
  } else if (AskNameAgain) {
    AskNameAgain = false;
    AskName();
  }
}

void TGuiFormProfiles::RefreshSlots() {
  const int Count = ProfileCount();
  for (int Slot = 0; Slot < MaxProfiles; ++Slot) {
    TGuiControlButtonBumpSel& Button = *Slots[Slot];
    if (Slot < Count) {
      const TPlayer& Player = *Players->Items()[static_cast<std::size_t>(Slot)];
      Button.SetCaption(Player.Name);
      Button.SetDown(&Player == &Players->Current());
    } else {
      Button.SetDown(false);
    }
    Button.SetVisible(Slot < Count);
  }
}

void TGuiFormProfiles::CreateProfile() {
  if (!Players || !Input) return;
  const std::string Name = ProfileNameFromInput(Input->InputText());
  if (Name.empty()) return;
  if (Players->Exists(Name)) {
    NameTaken = true;
    return;
  }
  // The name dialog opens only below the limit, and nothing adds a profile while it is open.
  if (ProfileCount() >= MaxProfiles) return;
  Players->SelectOrCreate(Name);
  RefreshSlots();
  SetRecommended("OK", 0);
}

void TGuiFormProfiles::AskNameAgainLater() {
  AskNameAgain = true;
}

void TGuiFormProfiles::DeleteProfile() {
  if (ProfileCount() < 2) return;
  Players->DeleteCurrent();
  RefreshSlots();
  SetRecommended("", 0);
}

int TGuiFormProfiles::ProfileCount() const {
  return Players ? static_cast<int>(Players->Items().size()) : 0;
}

void TGuiFormProfiles::AskName() {
  Prompt(this, StringTable[sidInputName], TTextKind::Text, &TGuiFormProfiles::CreateProfile);
}

void TGuiFormProfiles::ButtonClick(TGuiControl& Sender, TClickKind Kind) {
  if (Kind == ClickSelect) {
    for (int Slot = 0; Slot < MaxProfiles; ++Slot)
      if (&Sender == Slots[Slot] && Slot < ProfileCount()) {
        Players->Select(Slot);
        SetRecommended("OK", 0);
      }
    return;
  }
  if (Kind != ClickPress) return;
  if (Sender.Name == "New") {
    if (ProfileCount() < MaxProfiles)
      AskName();
    else
      Tell(this, StringTable[sidMsgTooManyProfiles], nullptr);
  } else if (Sender.Name == "Delete") {
    if (ProfileCount() < 2)
      Tell(this, StringTable[sidMsgCantDeleteProfile], nullptr);
    else
      Ask(this, StringTable[sidQueryDeleteProfile], &TGuiFormProfiles::DeleteProfile);
  } else if (Sender.Name == "OK") {
    if (TGui* Root = Owner()) Root->StartTransition(ScreenName::Menu, "Image");
  }
}
