// Forms/SplashForm.cpp -- the splash pictures, the one-time loading behind the first one, and
// the first screen of a run.
#include "Forms/SplashForm.h"

#include <string>

#include "EngineAudio.h"
#include "EngineInput.h"
#include "EngineRenderer.h"
#include "EngineTextures.h"
#include "Platform.h"
#include "Register.h"
#include "ScreenNames.h"

namespace {

// Where a splash picture may lie in the branding folder; the texture loader takes the same ones.
constexpr const char* kSplashExtensions[] = {".png", ".jpg", ".dds"};

}  // namespace

TGuiFormSplash::TGuiFormSplash(std::span<const std::string> StartupTextures)
    : TGuiForm(std::string(ScreenName::Splash)),
      StartupTextures(StartupTextures.begin(), StartupTextures.end()) {}

TGuiFormSplash::~TGuiFormSplash() {
  // The GUI closes a form before freeing it; this only covers a form freed on its own.
  if (Visible) Hide();
}

bool TGuiFormSplash::PrepareSplashes() {
  bool Any = false;
  for (int I = 0; I < SplashCount; ++I) {
    std::string& Name = SplashNames[static_cast<std::size_t>(I)];
    Name = PictureNames[I];
    bool Found = false;
    for (const char* Extension : kSplashExtensions)
      if (Platform::FileExists(Register.BrandingFolder + Name + Extension)) {
        Found = true;
        break;
      }
    if (Found)
      Any = true;
    else
      Name.clear();
  }
  NextSplash();
  return Any;
}

void TGuiFormSplash::NextSplash() {
  Current.clear();
  for (std::string& Name : SplashNames)
    if (!Name.empty()) {
      Current.swap(Name);
      return;
    }
}

void TGuiFormSplash::LoadResourcesOnce() {
  if (Loaded) return;
  if (Audio) Audio->LoadSounds();
  if (Renderer)
    LoadStartupTextures(StartupTextures,
                        [](const std::string& Name) { Renderer->GetTexture(Name); });
  Loaded = true;
}

void TGuiFormSplash::Show() {
  TGuiForm::Show();
  Remaining = ShowTime;
  if (!Renderer || Current.empty() || Sprite) return;
  Shown = Current;
  Sprite = Renderer->AddSprite(Layer);
  Sprite->SetPosition({0.0f, 0.0f});
  Sprite->SetTexture(Shown);
  FitPicture();
}

void TGuiFormSplash::Hide() {
  if (Sprite) {
    Sprite->Remove();
    Sprite = nullptr;
  }
  if (!Shown.empty() && Renderer) {
    if (TContainerItem* Picture = Renderer->Textures.Find(Shown)) Picture->Remove();
  }
  Shown.clear();
  TGuiForm::Hide();
}

void TGuiFormSplash::Activate() {
  TGuiForm::Activate();
  LoadResourcesOnce();
}

void TGuiFormSplash::Update() {
  TGuiForm::Update();
  if (!Active) return;
  Remaining -= Input ? Input->FrameTime() : 0.0f;
  if (Remaining > 0.0f && !SkipPressed()) return;
  TGui* Root = Owner();
  if (!Root) return;
  NextSplash();
  Root->StartTransition(Current.empty() ? ScreenName::Menu : ScreenName::Splash, "Splash");
}

void TGuiFormSplash::Refresh() {
  TGuiForm::Refresh();
  FitPicture();
}

void TGuiFormSplash::FitPicture() {
  if (!Sprite || !Sprite->Texture()) return;
  const TVector Picture = Sprite->Texture()->SegmentSize(0);
  const float Width = Register.ViewWidth, Height = Register.ViewHeight;
  if (Picture.X <= 0.0f || Picture.Y <= 0.0f || Width <= 0.0f || Height <= 0.0f) return;
  const float PictureAspect = Picture.X / Picture.Y;
  if (PictureAspect >= Width / Height)
    Sprite->SetSize({Width, Width / PictureAspect});
  else
    Sprite->SetSize({Height * PictureAspect, Height});
}

bool SkipPressed() {
  return Input && (Input->MousePressed() || Input->EscapePressed() || Input->ConfirmPressed());
}

void StartFirstScreen(TGui& Gui) {
  auto* Splash = dynamic_cast<TGuiFormSplash*>(Gui.Forms.Find(ScreenName::Splash));
  if (Splash && Splash->PrepareSplashes()) {
    Gui.StartTransition(ScreenName::Splash, "Splash");
    return;
  }
  LoadResourcesOnce(Gui);
  Gui.StartTransition(ScreenName::Menu, "Splash");
}

void LoadResourcesOnce(TGui& Gui) {
  if (auto* Splash = dynamic_cast<TGuiFormSplash*>(Gui.Forms.Find(ScreenName::Splash))) {
    Splash->LoadResourcesOnce();
    return;
  }
  // Without the splash form nothing remembers the loading, nor knows the start-up textures; the
  // sounds find what they loaded before, so a second call costs little.
  if (Audio) Audio->LoadSounds();
}
