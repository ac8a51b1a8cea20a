// EngineGuiButtons.cpp -- push and group buttons, the click event and the button sounds.
#include "EngineGuiButtons.h"

#include <utility>

#include "EngineAudio.h"

TGuiControlButton::TGuiControlButton(std::string ControlName, std::int32_t Z, float Left, float Top,
                                     float Width, float Height, TClickHandler Handler,
                                     std::string ButtonGroup)
    : TGuiControl(std::move(ControlName), Z, Left, Top, Width, Height),
      OnClick(std::move(Handler)),
      Group(std::move(ButtonGroup)) {
  Interactive = true;
}

void TGuiControlButton::SetDown(bool Value) {
  // Skipping an unchanged value avoids a needless redraw when GroupSelected reaches every button
  // of the group.
  if (Value == Down) return;
  Down = Value;
  Invalidate();
}

void TGuiControlButton::SetEnabled(bool Value) {
  if (Value == Enabled) return;
  Enabled = Value;
  Invalidate();
}

void TGuiControlButton::MouseEnter() {
  TGuiControl::MouseEnter();
  Invalidate();
}

void TGuiControlButton::MouseLeave() {
  TGuiControl::MouseLeave();
  // A held push button that the pointer leaves comes up; a group button keeps its selection.
  if (IsPush()) SetDown(false);
  Invalidate();
}

void TGuiControlButton::MouseDown() {
  if (IsPush()) {
    SetDown(true);
    return;
  }
  // Pressing the already selected group button neither reselects it nor fires ClickSelect again.
  if (Down) return;
  // A button outside a form has no group to look through: it selects itself.
  if (Form)
    Form->SelectInGroup(Name, Group);
  else
    SetDown(true);
  // Enabled is not checked here, so a disabled group button still fires.
  Fire(ClickSelect);
}

void TGuiControlButton::MouseUp() {
  // A group button ignores the release, because its state changed on the press.
  if (IsPush()) SetDown(false);
}

void TGuiControlButton::Click() {
  // A disabled push button still goes down and up, but it never fires.
  if (IsPush() && Enabled) Fire(ClickPress);
}

void TGuiControlButton::GroupSelected(std::string_view Selected, std::string_view Grouped) {
  // An empty Group never matches. With Selected "Easy" and Grouped "Level", the button "Easy" goes
  // down and the rest of "Level" come up.
  if (Group.empty() || Grouped != Group) return;
  SetDown(Name == Selected);
}

void TGuiControlButton::PlaySound(std::string_view SoundName) const {
  if (Enabled && Audio) Audio->PlaySound(this, SoundName, 1.0f);
}

void TGuiControlButton::FocusSound() const {
  PlaySound("Focus");
}

void TGuiControlButton::PressSound() const {
  // This reads Down before MouseDown changes it.
  if (IsPush())
    PlaySound("Click");
  else if (!Down)
    PlaySound("Switch");
}

void TGuiControlButton::Fire(TClickKind Kind) {
  if (!OnClick) return;
  // Nothing of the button is touched after the call.
  const TClickHandler Handler = OnClick;
  Handler(*this, Kind);
}
