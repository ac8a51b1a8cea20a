// ScreensCheckTests.cpp -- a check of every control of every form and dialog the game registers:
// unique names, boxes inside the layout, textures and emitters the data set has, captions the
// English texts have. It runs the real game on the Null platform (English texts, the generated
// data set) and finds the screens through the GUI's containers only, so every screen registered
// later is checked without a change here; test-only screens show that it catches each fault.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EngineGui.h"
#include "EngineParticles.h"
#include "EngineRenderer.h"
#include "EngineTestSupport.h"
#include "Game.h"
#include "GameTextures.h"
#include "Languages.h"
#include "NullPlatform.h"
#include "Register.h"
#include "Widgets/Effects.h"

namespace {

// ---- The check ----------------------------------------------------------------------------------
//
// Every control of a form or dialog must meet these rules:
// - Name: a non-empty name belongs to one control of its form only (unnamed controls are free).
// - Bounds: its box, Position ± Size / 2 in the design space (origin at the layout's centre, the
//   control's own Scale not applied), lies inside the 1280 x 800 layout, edges included, within
//   0.01 units. Exempt are full-screen veils: a control whose Texture is "Blank" (the plain
//   picture laid over the screen, which may reach past the layout on wide screens), or one whose
//   Size is at least the layout's, 1280 x 800.
// - Texture: an effect control's Texture names a particle emitter the game defines; any other
//   control's non-empty Texture is one of the game's textures (TextureInventory) and loads from
//   the data folder into a device texture with segments.
// - Caption: a CaptionId other than 0 is a text id (1..332) that has a text in the language the
//   game runs in, the English one.
class TControlCheck {
 public:
  TControlCheck() {
    for (const TTextureNeed& Need : TextureInventory())
      Inventory.insert(Need.Name);
  }

  int FormsChecked = 0;
  int ControlsChecked = 0;

  // The faults of every dialog and form registered with Gui, each "Form/Control: what".
  std::vector<std::string> CheckGui(TGui& Gui) {
    std::vector<std::string> Faults;
    for (TContainer* List : {&Gui.Dialogs, &Gui.Forms})
      for (TContainerItem* Item = List->First(); Item; Item = Item->Next()) {
        std::vector<std::string> Found = CheckForm(static_cast<TGuiForm&>(*Item));
        Faults.insert(Faults.end(), Found.begin(), Found.end());
      }
    return Faults;
  }

  // The faults of one form's controls, in control order.
  std::vector<std::string> CheckForm(TGuiForm& Form) {
    ++FormsChecked;
    std::vector<std::string> Faults;
    std::map<std::string, int> Uses;
    for (TContainerItem* Item = Form.Controls.First(); Item; Item = Item->Next())
      if (!Item->Name.empty()) ++Uses[Item->Name];
    int Index = 0;
    for (TContainerItem* Item = Form.Controls.First(); Item; Item = Item->Next(), ++Index) {
      ++ControlsChecked;
      const auto& Control = static_cast<const TGuiControl&>(*Item);
      const std::string Where =
          Form.Name + "/" + (Control.Name.empty() ? "#" + std::to_string(Index) : Control.Name);
      auto Fault = [&](const std::string& What) { Faults.push_back(Where + ": " + What); };
      if (!Control.Name.empty() && Uses[Control.Name] > 1) {
        Fault("the name is used by " + std::to_string(Uses[Control.Name]) + " controls");
        Uses[Control.Name] = 0;  // reported once
      }
      if (!InsideLayout(Control) && !IsVeil(Control))
        Fault("the box " + Box(Control) + " leaves the layout");
      CheckTexture(Control, Fault);
      if (Control.CaptionId != 0 && !HasEnglishText(Control.CaptionId))
        Fault("caption id " + std::to_string(Control.CaptionId) + " has no English text");
    }
    return Faults;
  }

 private:
  std::set<std::string> Inventory;

  static constexpr float Tolerance = 0.01f;

  static bool InsideLayout(const TGuiControl& Control) {
    const float HalfWidth = Control.Size.X / 2, HalfHeight = Control.Size.Y / 2;
    return Control.Position.X - HalfWidth >= -DesignWidth / 2 - Tolerance &&
           Control.Position.X + HalfWidth <= DesignWidth / 2 + Tolerance &&
           Control.Position.Y - HalfHeight >= -DesignHeight / 2 - Tolerance &&
           Control.Position.Y + HalfHeight <= DesignHeight / 2 + Tolerance;
  }
  static bool IsVeil(const TGuiControl& Control) {
    return Control.Texture == "Blank" ||
           (Control.Size.X >= DesignWidth && Control.Size.Y >= DesignHeight);
  }
  // The box as the constructors take it: left, top, width x height from the layout's corner.
  static std::string Box(const TGuiControl& Control) {
    auto Whole = [](float Value) { return std::to_string(static_cast<int>(Value)); };
    return Whole(Control.Position.X - Control.Size.X / 2 + DesignWidth / 2) + ", " +
           Whole(Control.Position.Y - Control.Size.Y / 2 + DesignHeight / 2) + ", " +
           Whole(Control.Size.X) + " x " + Whole(Control.Size.Y);
  }

  void CheckTexture(const TGuiControl& Control,
                    const std::function<void(const std::string&)>& Fault) {
    const std::string Quoted = "\"" + Control.Texture + "\"";
    if (dynamic_cast<const TGuiControlEffect*>(&Control)) {
      if (!Particles->FindEmitter(Control.Texture))
        Fault("the effect names no particle emitter " + Quoted);
      return;
    }
    if (Control.Texture.empty()) return;
    if (!Inventory.count(Control.Texture)) {
      Fault("texture " + Quoted + " is not one of the game's textures");
      return;
    }
    const TTexture& Texture = Renderer->GetTexture(Control.Texture);
    if (!Texture.DeviceTexture || Texture.Segments.empty())
      Fault("texture " + Quoted + " does not load from the data folder");
  }

  static bool HasEnglishText(int Id) {
    return Id > 0 && Id < kStringCount && !StringTable[Id].empty();
  }
};

std::string Lines(const std::vector<std::string>& List) {
  std::string Text;
  for (const std::string& Line : List)
    Text += Line + "\n";
  return Text;
}

// ---- The game, installed with its English texts and the generated data set ----------------------

class ScreensCheck : public TFreshUserTest {
 protected:
  Platform::TNullPlatform Platform;
  TGameOptions Options;

  void SetUp() override {
    TFreshUserTest::SetUp();
    // Texts left over from other tests must not stand in for missing ones.
    ClearStringTable();
    InstallGame(Platform);
    const std::optional<std::string> English = ReadTextFile(CALVORA_ENGLISH_TEXTS);
    ASSERT_TRUE(English);
    WriteTextFile(GameFolder() + "Languages/English/Language.txt", *English);
    Options.Frames = 2;
  }
  void TearDown() override {
    ClearStringTable();
    TFreshUserTest::TearDown();
  }

  // Runs the game and calls Check in its first frame, when the screens are registered.
  void InGame(const std::function<void()>& Check) {
    Platform.OnFrame = [&Check](int Frame) {
      if (Frame == 1) Check();
    };
    ASSERT_EQ(RunGame(Platform, Options), 0);
  }
  std::optional<std::string> SavedFile(const std::string& Name) {
    return ReadTextFile(SaveFolder() + Name);
  }
};

TEST_F(ScreensCheck, EveryControlOfEveryRegisteredFormAndDialogPasses) {
  TControlCheck Check;
  std::vector<std::string> Faults;
  int Registered = 0;
  InGame([&] {
    ASSERT_EQ(Languages->Current().Name, "English");
    // The game's start-up ran RegisterScreens: its cursor is there.
    ASSERT_NE(Gui->Cursors.Find("Default"), nullptr);
    Registered = Gui->Forms.Count() + Gui->Dialogs.Count();
    Faults = Check.CheckGui(*Gui);
  });
  EXPECT_EQ(Check.FormsChecked, Registered);
  EXPECT_TRUE(Faults.empty()) << Lines(Faults);
  // Every texture the check loaded loaded cleanly.
  EXPECT_FALSE(SavedFile("Error.log")) << SavedFile("Error.log").value_or("");
  std::printf("checked %d forms and dialogs with %d controls\n", Check.FormsChecked,
              Check.ControlsChecked);
}

// ---- Test-only screens: the check catches each fault --------------------------------------------

// A screen that passes: a background, a full-screen veil reaching past the layout, a caption, a
// button in the layout's very corner, two unnamed controls, the logo effect.
template <class T>
std::unique_ptr<T> GoodScreen(std::unique_ptr<T> Screen) {
  auto Add = [&Screen](const char* Name, float Left, float Top, float Width, float Height,
                       const char* Texture, int CaptionId) {
    auto Control = std::make_unique<TGuiControl>(Name, 0, Left, Top, Width, Height);
    Control->SetTexture(Texture);
    Control->SetCaptionId(CaptionId);
    Screen->AddControl(std::move(Control));
  };
  Add("Background", 0, 0, 1280, 800, "FormMenu", 0);
  Add("Veil", -400, -100, 2080, 1000, "Blank", 0);
  Add("Title", 0, 0, 1280, 40, "", sidGameTitle);
  Add("OK", 1180, 760, 100, 40, "Buttons", sidButtonOK);
  Add("", 10, 10, 20, 20, "Dot", 0);
  Add("", 40, 10, 20, 20, "Dot", 0);
  Screen->AddControl(std::make_unique<TGuiControlEffect>("Logo", -600, 340, 90, 600, 140, "Logo"));
  return Screen;
}

TEST_F(ScreensCheck, TheCheckFindsEachFaultOfAScreenRegisteredWithTheGui) {
  struct TCase {
    const char* What;
    bool AsDialog;
    std::function<void(TGuiForm&)> Spoil;
    std::vector<std::string> Faults;
  };
  auto Add = [](TGuiForm& Screen, const char* Name, float Left, float Top, float Width,
                float Height) -> TGuiControl& {
    return *Screen.AddControl(std::make_unique<TGuiControl>(Name, 0, Left, Top, Width, Height));
  };
  const TCase Cases[] = {
      {"a good form", false, [](TGuiForm&) {}, {}},
      {"a good dialog", true, [](TGuiForm&) {}, {}},
      {"a name used twice",
       false,
       [&](TGuiForm& Screen) { Add(Screen, "OK", 100, 100, 100, 40); },
       {"Probe/OK: the name is used by 2 controls"}},
      {"a control past the right edge",
       true,
       [&](TGuiForm& Screen) { Add(Screen, "Wide", 1200, 100, 100, 40); },
       {"Probe/Wide: the box 1200, 100, 100 x 40 leaves the layout"}},
      {"a control above the top",
       false,
       [&](TGuiForm& Screen) { Add(Screen, "High", 100, -1, 100, 40); },
       {"Probe/High: the box 100, -1, 100 x 40 leaves the layout"}},
      {"wider than the layout but not as high",
       false,
       [&](TGuiForm& Screen) { Add(Screen, "Band", -100, 300, 1480, 100); },
       {"Probe/Band: the box -100, 300, 1480 x 100 leaves the layout"}},
      {"an unknown texture",
       false,
       [&](TGuiForm& Screen) { Add(Screen, "Picture", 10, 10, 20, 20).SetTexture("Nowhere"); },
       {"Probe/Picture: texture \"Nowhere\" is not one of the game's textures"}},
      {"an emitter name on a plain control",
       false,
       [&](TGuiForm& Screen) { Add(Screen, "Glow", 10, 10, 20, 20).SetTexture("Logo"); },
       {"Probe/Glow: texture \"Logo\" is not one of the game's textures"}},
      {"an effect of an unknown emitter",
       true,
       [](TGuiForm& Screen) {
         Screen.AddControl(
             std::make_unique<TGuiControlEffect>("Effect", 0, 0, 0, 100, 100, "Sparkles"));
       },
       {"Probe/Effect: the effect names no particle emitter \"Sparkles\""}},
      {"a caption id beyond the texts",
       false,
       [&](TGuiForm& Screen) { Add(Screen, "Label", 10, 10, 20, 20).SetCaptionId(kStringCount); },
       {"Probe/Label: caption id 333 has no English text"}},
      {"every fault at once",
       false,
       [&](TGuiForm& Screen) {
         TGuiControl& Bad = Add(Screen, "Logo", 1270, 790, 20, 20);
         Bad.SetTexture("Nowhere");
         Bad.SetCaptionId(-4);
       },
       {"Probe/Logo: the name is used by 2 controls",
        "Probe/Logo: the box 1270, 790, 20 x 20 leaves the layout",
        "Probe/Logo: texture \"Nowhere\" is not one of the game's textures",
        "Probe/Logo: caption id -4 has no English text"}},
      // Last, since the game's textures are looked for in an empty folder from here on.
      {"a texture of the game missing from the data folder",
       true,
       [&](TGuiForm& Screen) {
         Register.TexturesFolder = GameFolder() + "Empty/";
         Add(Screen, "View", 10, 10, 20, 20).SetTexture("View13");
       },
       {"Probe/View: texture \"View13\" does not load from the data folder"}},
  };
  InGame([&] {
    for (const TCase& Case : Cases) {
      SCOPED_TRACE(Case.What);
      TGuiForm* Probe = Case.AsDialog
                            ? static_cast<TGuiForm*>(Gui->AddDialog(
                                  GoodScreen(std::make_unique<TGuiDialog>("Probe", 0.3f, 0.3f))))
                            : Gui->AddForm(GoodScreen(std::make_unique<TGuiForm>("Probe")));
      Case.Spoil(*Probe);
      // Found through the GUI's containers, as the check of the game's own screens finds them.
      TControlCheck Check;
      std::vector<std::string> Faults = Check.CheckGui(*Gui);
      std::erase_if(Faults, [](const std::string& Fault) { return Fault.rfind("Probe/", 0) != 0; });
      EXPECT_EQ(Faults, Case.Faults) << Lines(Faults);
      Probe->Remove();
    }
  });
}

}  // namespace
