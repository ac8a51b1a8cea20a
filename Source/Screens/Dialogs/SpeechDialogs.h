// Dialogs/SpeechDialogs.h -- the three speech-bubble dialogs of a campaign mission: "Start" (the
// scenario's opening words), "End" (the closing words over a burst of petals, and the recording of
// the won scenario in the profile) and "Congratulations" (the pending messages of the profile, one
// per dialog).
#pragma once

#include <cstdint>

#include "EngineGuiButtons.h"
#include "Progress.h"

class TGuiControlButtonLink;
class TGuiControlLabel;
class TGuiControlPicture;

// A speech bubble over a dimmed screen: the "Talk" picture, a face from "Faces", the words in the
// label "Content" and the link "OK", which Enter, Space and Escape press too. Every dialog of the
// game fades in and out in FadeTime.
class TGuiDialogSpeech : public TGuiDialog {
 public:
  static constexpr float FadeTime = 0.3f;  // seconds of fading in, and of fading out
  static constexpr float DimAlpha = 0.5f;  // the veil's opacity over the screen below

  // The controls a speech dialog shows, in the order they are added (the effect only on "End").
  TGuiControlPicture* Dim = nullptr;
  TGuiControlPicture* Bubble = nullptr;
  TGuiControlPicture* Face = nullptr;
  TGuiControlLabel* Content = nullptr;
  TGuiControlButtonLink* Ok = nullptr;

 protected:
  // DimZ: the veil's depth; Effect: an effect control named "Effect" playing "Final" is added
  // right after the veil; FaceFrame: the segment of "Faces" that speaks.
  TGuiDialogSpeech(std::string DialogName, std::int32_t DimZ, bool Effect, int FaceFrame);

  // The player confirmed (OK on ClickPress, or its keys). Called once per showing: a second
  // press while the dialog fades out does nothing.
  virtual void Confirm() = 0;
  // Show resets the once-per-showing guard of Confirm; subclasses call it first.
  void Show() override;
  // Closes the dialog (fading out).
  void CloseSelf();

 private:
  bool Confirmed = false;  // Confirm ran since the last Show

  void OkClick(TGuiControl& Sender, TClickKind Kind);
};

// "Start": the active mission's start words and the "Horn". OK marks the start message as
// confirmed and moves the mission's tutorial to its first stage.
class TGuiDialogStart : public TGuiDialogSpeech {
 public:
  TGuiDialogStart();

  // "Content" shows the text of the active mission's StartText (nothing without a mission);
  // plays "Horn".
  void Show() override;

 protected:
  // Closes; an active mission whose start was not confirmed yet gets StartShown and NextStage.
  void Confirm() override;
};

// "End": the won campaign mission's end words over the "Final" petals, with "Horn" and
// "Applause". Showing it for a won campaign mission not yet recorded works out what the win earns
// (TPlayer::AwardCampaignWin) and sets the profile's pending messages; confirming stores the
// result, retires the mission, saves the profiles and goes to "Campaign" (or, after the last
// scenario with nothing to announce, to "Menu").
class TGuiDialogEnd : public TGuiDialogSpeech {
 public:
  TGuiDialogEnd();

  TScenarioProgress Result;  // what the win stores, from the last Show
  int Scenario = 0;          // the scenario Result belongs to; 0 when Show found nothing to record

  // "Content" shows the text of the active mission's EndText; the award rules run for a won
  // campaign mission not yet recorded; plays "Horn" and "Applause".
  void Show() override;
  // Stops the dialog's sounds, then the base Hide: no fanfare outlives the dialog.
  void Hide() override;

 protected:
  // Closes; records the win (once, and only while the won mission is still the active campaign
  // mission of Scenario), saves the profiles and shows the next form.
  void Confirm() override;
};

// "Congratulations": the profile's first pending message and the sound "Message". OK empties that
// message; the campaign screen shows the dialog again while any is left.
class TGuiDialogCongratulations : public TGuiDialogSpeech {
 public:
  TGuiDialogCongratulations();

  // "Content" shows the first non-empty one of the award, collection and campaign messages.
  void Show() override;

 protected:
  // Closes and empties the first non-empty message.
  void Confirm() override;
};
