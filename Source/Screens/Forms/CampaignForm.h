// Forms/CampaignForm.h -- the campaign screen: the town's view, grown as far as the current
// profile has come, framed by the 24 scenario icons; the player picks an open scenario and starts
// it, and the congratulations a win earned are shown here one after another.
#pragma once

#include <string>

#include "EngineGuiButtons.h"

class TGuiControlPicture;
class TGuiControlScenarioIcon;

// The screen registered as "Campaign". It keeps no profile state: Show reads the current
// profile's progress afresh, and the chosen scenario lives in the profile (CampaignScenario).
class TGuiFormCampaign : public TGuiForm {
 public:
  static constexpr int ControlCount = 29;  // panel, view, 24 icons, Start, Cancel, arrow
  static constexpr int ViewCount = 13;     // the town's pictures "View1".."View13"

  TGuiFormCampaign();
  ~TGuiFormCampaign() override;

  TGuiControlPicture* View = nullptr;  // the town's picture, "View1".."View13"

  // The view of the profile's progress, the first scenario not completed chosen and selected,
  // the controls shown and the arrow on "Start".
  void Show() override;
  // Opens "Congratulations" while the profile has a message pending: one dialog each time the
  // screen takes the input, so the messages follow one another as each dialog closes.
  void Activate() override;

  // The town's picture after HighestCompleted scenarios: "View1" for none, then one stage for
  // every two scenarios, up to "View13".
  static std::string ViewFor(int HighestCompleted);
  // The top-left corner of scenario N's icon (1..24; others (0, 0)): up the left edge, along the
  // top and down the right edge of the screen.
  static TVector IconPlace(int N);

 private:
  // "Start": a new campaign mission of the chosen scenario and the mission screen. "Cancel": the
  // menu.
  void ButtonClick(TGuiControl& Sender, TClickKind Kind);
};
