// ControlLayoutSupport.h -- one check of a form's or dialog's controls against the table of the
// layout it promises: each control's kind, name, box in the 1280 x 800 layout, depth, and where
// the table has them its texture, frame and caption. Header only, for the programs that link the
// screens (calvora_screens).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "EngineGui.h"
#include "Widgets/Buttons.h"
#include "Widgets/Counters.h"
#include "Widgets/Effects.h"
#include "Widgets/Icons.h"
#include "Widgets/MissionControls.h"
#include "Widgets/Pictures.h"
#include "Widgets/ScenarioIcons.h"
#include "Widgets/StageBubbles.h"

// Control is a TClass (or derives from it).
template <class TClass>
bool IsControlOf(const TGuiControl& Control) {
  return dynamic_cast<const TClass*>(&Control) != nullptr;
}

// The kind of a control as the layout tables name it ("Picture", "Bump", "Radio", "Map", ...), the
// most derived class first; "?" for a control of a class no table names.
inline std::string ControlKind(const TGuiControl& Control) {
  if (IsControlOf<TGuiControlMap>(Control)) return "Map";
  if (IsControlOf<TGuiControlPicture>(Control)) return "Picture";
  if (IsControlOf<TGuiControlEffect>(Control)) return "Effect";
  if (IsControlOf<TGuiControlLabel>(Control)) return "Label";
  if (IsControlOf<TGuiControlButtonLink>(Control)) return "Link";
  if (IsControlOf<TGuiControlButtonBumpSel>(Control)) return "Radio";
  if (IsControlOf<TGuiControlButtonBump>(Control)) return "Bump";
  if (IsControlOf<TGuiControlScenarioIcon>(Control)) return "Icon";
  if (IsControlOf<TGuiControlLicenseIcon>(Control)) return "Licence";
  if (IsControlOf<TGuiControlActionIcon>(Control)) return "ActionIcon";
  if (IsControlOf<TGuiControlRecommendedArrow>(Control)) return "Arrow";
  if (IsControlOf<TGuiControlStage>(Control)) return "Stage";
  if (IsControlOf<TGuiControlStageMessage>(Control)) return "StageMessage";
  if (IsControlOf<TGuiControlSelector>(Control)) return "Selector";
  if (IsControlOf<TGuiControlPane>(Control)) return "Pane";
  if (IsControlOf<TGuiControlPaneSounds>(Control)) return "PaneSounds";
  if (IsControlOf<TGuiControlTime>(Control)) return "Time";
  if (IsControlOf<TGuiControlGoals>(Control)) return "Goals";
  if (IsControlOf<TGuiControlMoney>(Control)) return "Money";
  if (IsControlOf<TGuiControlWood>(Control)) return "Wood";
  if (IsControlOf<TGuiControlStone>(Control)) return "Stone";
  if (IsControlOf<TGuiControlWorkers>(Control)) return "Workers";
  if (IsControlOf<TGuiControlStats>(Control)) return "Stats";
  if (IsControlOf<TGuiControlInfo>(Control)) return "Info";
  return "?";
}

// How ExpectControlLayout compares a control's box with its row.
enum class TBoxMatch {
  Nearly,  // left and top corner, width and height within four units in the last place
  Skip,    // not at all, for rows whose control places itself (a pointer-following arrow)
};

// Checks Form's controls one row each, in order: as many controls as rows, then each control's
// kind (ControlKind), name, depth Z and box (its left, top, width and height in the layout, as
// Match gives it for that row), and the row's Texture, Frame and CaptionId where its type has
// those members. Extra(Control, Row) adds the checks of one table's own. Rows have Kind, Name,
// Left, Top, Width, Height and Z.
template <class TRow>
void ExpectControlLayout(const TGuiForm& Form, const std::vector<TRow>& Rows,
                         const std::function<TBoxMatch(const TRow&)>& Match = {},
                         const std::function<void(const TGuiControl&, const TRow&)>& Extra = {}) {
  ASSERT_EQ(Form.Controls.Count(), static_cast<int>(Rows.size()));
  const TContainerItem* Item = Form.Controls.First();
  for (std::size_t Index = 0; Index < Rows.size(); ++Index, Item = Item->Next()) {
    const auto& Control = static_cast<const TGuiControl&>(*Item);
    const TRow& Row = Rows[Index];
    SCOPED_TRACE("control " + std::to_string(Index) + " " + std::string(Row.Kind) + " " +
                 std::string(Row.Name));
    EXPECT_EQ(ControlKind(Control), Row.Kind);
    EXPECT_EQ(Control.Name, Row.Name);
    EXPECT_EQ(Control.Z, Row.Z);
    if (!Match || Match(Row) == TBoxMatch::Nearly) {
      EXPECT_FLOAT_EQ(Control.Position.X - Control.Size.X / 2 + 640, Row.Left);
      EXPECT_FLOAT_EQ(Control.Position.Y - Control.Size.Y / 2 + 400, Row.Top);
      EXPECT_FLOAT_EQ(Control.Size.X, Row.Width);
      EXPECT_FLOAT_EQ(Control.Size.Y, Row.Height);
    }
    if constexpr (requires { Row.Texture; }) {
      EXPECT_EQ(Control.Texture, Row.Texture);
    }
    if constexpr (requires { Row.Frame; }) {
      EXPECT_EQ(Control.Frame, Row.Frame);
    }
    if constexpr (requires { Row.CaptionId; }) {
      EXPECT_EQ(Control.CaptionId, Row.CaptionId);
    }
    if (Extra) Extra(Control, Row);
  }
}
