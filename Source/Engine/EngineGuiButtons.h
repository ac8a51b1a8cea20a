// EngineGuiButtons.h -- the clickable control every button of the game derives from: press and
// release, radio groups within a form, the click event, and the standard button sounds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "EngineGui.h"

// What a click handler is told. Handlers of push buttons act on ClickPress only.
enum TClickKind : std::uint8_t {
  ClickSelect = 1,  // a group button was selected (on the press)
  ClickPress = 2,   // a push button was clicked (released over itself, or its shortcut key)
};

// The event of a button: the button that was clicked and how. Handlers tell their buttons apart by
// the sender's Name.
using TClickHandler = std::function<void(TGuiControl& Sender, TClickKind Kind)>;

// Target->Method as a click handler, for forms that handle all their buttons in one method.
template <class T>
TClickHandler ClickHandler(T* Target, void (T::*Method)(TGuiControl&, TClickKind)) {
  return
      [Target, Method](TGuiControl& Sender, TClickKind Kind) { (Target->*Method)(Sender, Kind); };
}

// A button: with an empty Group a push button (down while the primary button is held over it,
// clicked when released over it); otherwise one of the radio group of that name within its form
// (selected on the press). It has no visuals of its own: the screens' button kinds draw it.
//
// The base plays no sounds by itself, so that buttons with sounds of their own (the mission's
// icons) do not play them twice; the usual kinds call FocusSound in MouseEnter and PressSound in
// MouseDown.
class TGuiControlButton : public TGuiControl {
 public:
  // Interactive and Enabled. Group "" makes a push button.
  TGuiControlButton(std::string ControlName, std::int32_t Z, float Left, float Top, float Width,
                    float Height, TClickHandler OnClick, std::string Group = {});

  TClickHandler OnClick;  // may be empty: clicks then do nothing (sounds still play)
  bool Down = false;      // push button: held down under the pointer; group button: the selected
  bool Enabled = true;    // a disabled button is greyed, silent and fires no click, yet still hot
  std::string Group;      // "" for a push button, else the radio group within the form

  // Store and invalidate, when changed.
  void SetDown(bool Value);
  void SetEnabled(bool Value);

  // Hot, and invalidated.
  void MouseEnter() override;
  // Not hot; a push button comes up.
  void MouseLeave() override;
  // Push button: down. Group button: unless already selected, it becomes the selected one of its
  // group and fires ClickSelect (whether enabled or not).
  void MouseDown() override;
  // Push button: up. A group button stays as it is.
  void MouseUp() override;
  // Push button: fires ClickPress when enabled. A group button does nothing.
  void Click() override;

  TGuiControlButton* AsButton() override { return this; }
  // SetDown(Name == Selected) when Group is this button's (non-empty) group.
  void GroupSelected(std::string_view Selected, std::string_view Grouped) override;

  // A push button (no group).
  bool IsPush() const { return Group.empty(); }

 protected:
  // Plays the sound of that name once, owned by this button, when the button is enabled and an
  // audio service runs.
  void PlaySound(std::string_view SoundName) const;
  // "Focus": the pointer arrived.
  void FocusSound() const;
  // The press, played before the press changes anything: "Click" for a push button, "Switch" for
  // a group button that is not selected yet (re-pressing the selected one is silent).
  void PressSound() const;

 private:
  // Calls OnClick through a copy: the handler may replace OnClick, or free the button.
  void Fire(TClickKind Kind);
};
