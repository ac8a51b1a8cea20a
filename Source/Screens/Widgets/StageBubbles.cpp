// Widgets/StageBubbles.cpp -- the tutorial's stage driver, its speech bubble and its two links.
#include "Widgets/StageBubbles.h"

#include <string>
#include <string_view>
#include <utility>

#include "EngineAudio.h"
#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTexts.h"
#include "Languages.h"
#include "Mission.h"
#include "Players.h"

namespace {

// Adds the two vectors component by component. Load uses it to place the links from the message's
// centre, and Refresh uses it to place the face and the text from the bubble's centre.
TVector Plus(TVector A, TVector B) {
  return {A.X + B.X, A.Y + B.Y};
}

}  // namespace

// ---- Driver -------------------------------------------------------------------------------------

TGuiControlStage::TGuiControlStage() : TGuiControl(StageDriverName, 0, 0, 0, 1280, 800) {}

TGuiControlStage::~TGuiControlStage() {
  HideIfShown();
}

// Resetting SeenStage to -1 and CurrentState to ssUnknown makes the SetState(ssIdle) below do its
// entry work even if the driver was idle before. The partners therefore start hidden and
// transparent with no recommendation, and the first Update treats the mission's stage as new.
void TGuiControlStage::Show() {
  TGuiControl::Show();
  SeenStage = -1;
  CurrentState = ssUnknown;
  SetState(ssIdle);
}

// Each partner that FindControl finds gets the same opacity, and missing ones are skipped. The
// fades in Update drive this every frame.
void TGuiControlStage::SetPartnersAlpha(float Value) {
  if (!Form) return;
  for (const char* Name : {StageMessageName, StageContinueName, StageSkipAllName}) {
    if (TGuiControl* Partner = Form->FindControl(Name)) Partner->SetAlpha(Value);
  }
}

// A stage with Text 0 leaves the bubble and the skip link as ssIdle left them, hidden. The
// message's arrow fields are written before SetVisible(true) because the bubble's Show reads
// ArrowShown and ArrowDirection. Example: At (110, -100) puts the continue link at (330, 0) and
// the skip link at (-30, 0).
void TGuiControlStage::Load() {
  const TMission* Mission = ShownMission();
  if (!Mission || !Form) return;
  const TStage Stage = Mission->GetStage();
  const TStageLayout Layout = LayoutOf(Mission->Scenario, Mission->Stage);
  const std::string Target = StageTargetName(Stage.Target);
  const TVector At{static_cast<float>(Layout.X), static_cast<float>(Layout.Y)};
  if (Stage.Text != 0) {
    if (auto* Message =
            dynamic_cast<TGuiControlStageMessage*>(Form->FindControl(StageMessageName))) {
      Message->SetCaptionId(Stage.Text);
      Message->SetPosition(At);
      Message->ArrowShown = Layout.Arrow;
      Message->ArrowDirection = Layout.ArrowDirection;
      Message->ArrowPoint = {Layout.ArrowX, Layout.ArrowY};
      Message->SetVisible(true);
    }
    // The sound plays even when the form has no bubble to show.
    if (Audio) Audio->PlaySound(this, "Message");
  }
  // An empty target name means the stage waits for no control, or StageTargetName could not name
  // it. The continue link then becomes the thing to press.
  if (Target.empty()) {
    if (TGuiControl* Continue = Form->FindControl(StageContinueName)) {
      Continue->SetPosition(Plus(At, ContinueOffset));
      Continue->SetVisible(true);
      Form->SetRecommended(StageContinueName, ContinueDirection);
    }
  }
  if (Stage.Text != 0) {
    if (TGuiControl* Skip = Form->FindControl(StageSkipAllName)) {
      Skip->SetPosition(Plus(At, SkipOffset));
      Skip->SetVisible(true);
    }
  }
  if (!Target.empty()) Form->SetRecommended(Target, Layout.TargetArrow);
}

// The early return keeps the recursive call from ssLoad from looping. It also means a second
// SetState(ssFadingOut) during a fade-out does not restart its timer.
void TGuiControlStage::SetState(std::int32_t NewState) {
  if (NewState == CurrentState) return;
  CurrentState = NewState;
  switch (NewState) {
    case ssIdle:
      if (!Form) break;
      for (const char* Name : {StageMessageName, StageContinueName, StageSkipAllName}) {
        if (TGuiControl* Partner = Form->FindControl(Name)) {
          Partner->SetVisible(false);
          Partner->SetAlpha(0.0f);
        }
      }
      // An empty name clears the recommendation, so panes and action slots take clicks again.
      Form->SetRecommended("", 0);
      break;
    case ssLoad:
      Load();
      // ssLoad is transient: by the time this call returns, the state is already ssFadingIn.
      SetState(ssFadingIn);
      break;
    case ssFadingIn:
      FadeTimer = FadeTime;
      break;
    case ssShown:
      SetPartnersAlpha(1.0f);
      break;
    case ssFadingOut:
      FadeTimer = FadeTime;
      // Blocks every pane and action slot, and hides the recommended arrow, until idle again.
      if (Form) Form->SetRecommended(StageDriverName, 0);
      break;
    default:
      break;
  }
}

// A change seen while idle is only recorded, and the last line of Update loads it. A change during
// a fade-out only replaces the index, so the load that follows takes the newest stage.
void TGuiControlStage::SetStageSeen(std::int32_t Index) {
  if (Index == SeenStage) return;
  SeenStage = Index;
  if (CurrentState != ssIdle) SetState(ssFadingOut);
}

void TGuiControlStage::Update() {
  const TMission* Mission = ShownMission();
  if (!Mission) {
    // Nothing to teach: hide at once and forget the stage, so a mission that comes later starts
    // with its own message.
    SeenStage = NoStage;
    SetState(ssIdle);
    return;
  }
  SetStageSeen(Mission->Stage);
  if (CurrentState == ssFadingIn || CurrentState == ssFadingOut) {
    // Without Input no time passes, and the fade stays where it is.
    FadeTimer -= Input ? Input->FrameTime() : 0.0f;
    if (FadeTimer > 0.0f) {
      // Faded runs from 1 down to 0. Example: 0.3 s into a 0.4 s fade the timer is 0.1, so Faded
      // is 0.25: opacity 0.75 when fading in, 0.25 when fading out.
      const float Faded = FadeTimer / FadeTime;
      SetPartnersAlpha(CurrentState == ssFadingOut ? Faded : 1.0f - Faded);
    } else {
      SetState(CurrentState == ssFadingIn ? ssShown : ssIdle);
    }
  }
  // When a fade-out ends in idle, this loads the waiting stage in the same frame.
  if (CurrentState == ssIdle && SeenStage > NoStage) SetState(ssLoad);
}

// ---- Bubble -------------------------------------------------------------------------------------

TGuiControlStageMessage::TGuiControlStageMessage(std::int32_t Z)
    : TGuiControl(StageMessageName, Z, 0, 0, Width, Height) {
  Texture = "Talk";
}

TGuiControlStageMessage::~TGuiControlStageMessage() {
  HideIfShown();
}

void TGuiControlStageMessage::Show() {
  TGuiControl::Show();
  const std::int32_t Layer = GetLayer();
  Bubble = Renderer->AddSprite(Layer);
  Bubble->SetSize(Size);
  Bubble->SetTexture(std::string_view(Texture));
  Face = Renderer->AddSprite(Layer + 1);
  Face->SetSize(FaceSize);
  Face->SetTexture(std::string_view("Faces"));
  Face->SetSegment(FaceSegment);
  Texts->CreateText(Text, Layer + 1, kAlignCentre, TextZoom, TextBox);
  // The message does not change while it shows.
  Text->SetText(GetCaption());
  Arrow = Renderer->AddSprite(Layer + 2);
  Arrow->SetSize({ArrowSide, ArrowSide});
  Arrow->SetTexture(std::string_view("Arrows"));
  Arrow->SetVisible(ArrowShown);
  Arrow->SetSegment(ArrowDirection);
}

void TGuiControlStageMessage::Hide() {
  Release(Bubble);
  Release(Face);
  Release(Arrow);
  Texts->FreeText(Text);
  TGuiControl::Hide();
}

void TGuiControlStageMessage::Update() {
  if (!Visible || !ArrowShown) return;
  // Left for directions 0 and 3, up for 0 and 1; any other value stands below left.
  const bool Left = ArrowDirection == 0 || !(ArrowDirection >= 0 && ArrowDirection <= 2);
  const bool Up = ArrowDirection == 0 || ArrowDirection == 1;
  const float Across = Left ? -1.0f : 1.0f;
  const float Down = Up ? -1.0f : 1.0f;
  const TVector Far{ArrowPoint.X + Across * FarDistance, ArrowPoint.Y + Down * FarDistance};
  const TVector Near{ArrowPoint.X + Across * NearDistance, ArrowPoint.Y + Down * NearDistance};
  const float Pulse = Input ? Input->Pulse() : 0.0f;
  ArrowPosition = {Far.X + (Near.X - Far.X) * Pulse, Far.Y + (Near.Y - Far.Y) * Pulse};
  // Marks the control for a redraw so Refresh moves the arrow sprite to the new ArrowPosition.
  Invalidate();
}

void TGuiControlStageMessage::Refresh() {
  const float Opacity = GetAlpha();
  const float FormScale = Form ? Form->Scale : 1.0f;
  const TVector Origin = Form ? Form->Origin : TVector{0.0f, 0.0f};
  const TVector At = GetScreenPosition();
  Bubble->SetPosition(At);
  Bubble->SetScale(GetScale());
  Bubble->SetColor(WithOpacity(Opacity));
  Face->SetPosition(Plus(At, FaceOffset));
  Face->SetScale(GetScale());
  Face->SetColor(WithOpacity(Opacity));
  Text->SetPosition(Plus(At, TextOffset));
  Text->SetZoom(GetScale());
  Text->SetAlpha(static_cast<float>(AlphaByte(Opacity)) / 255.0f);
  // The arrow's point is laid out like the bubble: relative to the form's origin and scale.
  Arrow->SetPosition(
      {Origin.X + ArrowPosition.X * FormScale, Origin.Y + ArrowPosition.Y * FormScale});
  Arrow->SetScale(GetScale());
  Arrow->SetColor(WithOpacity(Opacity));
  Arrow->SetVisible(ArrowShown);
  Arrow->SetSegment(ArrowDirection);
}

// ---- Links --------------------------------------------------------------------------------------

void StageLinkClicked(TGuiControl& Sender, TClickKind Kind) {
  if (Kind != ClickPress) return;
  TMission* Mission = ShownMission();
  if (!Mission) return;
  // Recommended is compared by address with the sender. A continue press during a fade-out, when
  // the driver is recommended, or while a target is recommended, therefore does nothing.
  if (Sender.Name == StageContinueName) {
    if (Sender.Form && Sender.Form->Recommended == &Sender) Mission->NextStage();
  } else if (Sender.Name == StageSkipAllName) {
    Mission->SkipStages();
  }
}

std::unique_ptr<TGuiControlButtonLink> NewStageContinueLink(std::int32_t Z) {
  return std::make_unique<TGuiControlButtonLink>(StageContinueName, Z, 0, 0, 150, 25,
                                                 StageLinkClicked, sidButtonContinue,
                                                 TLinkStyle::Centred);
}

std::unique_ptr<TGuiControlButtonLink> NewStageSkipLink(std::int32_t Z) {
  // Both links share one handler, which tells them apart only by Sender.Name. Renaming either
  // control breaks its click.
  return std::make_unique<TGuiControlButtonLink>(
      StageSkipAllName, Z, 0, 0, 320, 20, StageLinkClicked, sidSkipTutorial, TLinkStyle::SmallLeft);
}
