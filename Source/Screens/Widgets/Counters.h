// Widgets/Counters.h -- the mission screen's text displays: the clock with its time limits,
// the goals, the four resource counters and the statistics and information panels. They are
// passive: every frame they copy numbers and prepared texts from the profile's active mission
// (read afresh, never kept) and play a sound on the mission's one-frame events. Without a mission
// the counters show zero values and the panels hide.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "EngineGui.h"

class TText;

// N in decimal with the thousands separator before the last three digits from 1000 on, and no
// other: the wood and stone counters.
std::string FormatStock(std::int32_t N);

// -- Clock ----------------------------------------------------------------------------------------

// The elapsed time and the time limits; a paused clock alternates every half second between the
// frozen time and the word for paused.
class TGuiControlTime : public TGuiControl {
 public:
  explicit TGuiControlTime(std::int32_t Z);
  ~TGuiControlTime() override;

  std::int32_t Elapsed = 0;
  bool Paused = false;
  std::string LimitText;

  void SetElapsed(std::int32_t Value);
  void SetPaused(bool Value);
  void SetLimitText(std::string_view Value);

  void Show() override;
  void Hide() override;
  void Update() override;
  void Refresh() override;

  const TText* ClockText() const { return Clock; }
  const TText* LimitsText() const { return Limits; }

 private:
  TText* Clock = nullptr;
  TText* Limits = nullptr;
  // The limits as the mission writes them, compared with LimitText; and the clock's line. Kept
  // so that rebuilding them every frame reuses their room.
  std::string Building, ClockLine;
};

// -- Goals ----------------------------------------------------------------------------------------

// The label ("Goal" or "Goals", in the caption) and the goals, one line each.
class TGuiControlGoals : public TGuiControl {
 public:
  explicit TGuiControlGoals(std::int32_t Z);
  ~TGuiControlGoals() override;

  std::string GoalsText;
  void SetGoalsText(std::string_view Value);

  void Show() override;
  void Hide() override;
  void Update() override;
  void Refresh() override;

  const TText* LabelText() const { return Label; }
  const TText* ListText() const { return List; }

 private:
  TText* Label = nullptr;
  TText* List = nullptr;
  // The caption and the goals as built this frame, compared with what is shown; kept so that
  // rebuilding them every frame reuses their room.
  std::string Building;
};

// -- Resource counters ----------------------------------------------------------------------------

// A label and a value in one text at the bottom of the screen.
class TGuiControlCounter : public TGuiControl {
 public:
  ~TGuiControlCounter() override;

  void Show() override;
  void Hide() override;
  void Refresh() override;

  const TText* ValueText() const { return Value; }

 protected:
  TGuiControlCounter(std::int32_t Z, float Left);
  // Appends what the text reads to Out.
  virtual void Compose(std::string& Out) const = 0;
  // Stores and invalidates, when changed.
  void Store(std::int32_t& Field, std::int32_t NewValue);
  // A one-shot sound owned by the counter.
  void Play(std::string_view Name) const;

 private:
  TText* Value = nullptr;
  std::string Line;  // the text as composed last, kept for its room
};

// The town's money with separators and the currency; one of three coin sounds on each income.
class TGuiControlMoney : public TGuiControlCounter {
 public:
  explicit TGuiControlMoney(std::int32_t Z);
  std::int32_t Money = 0;
  void Update() override;

 protected:
  void Compose(std::string& Out) const override;
};

// The wood in stock; "DeliveredWood" on each delivery.
class TGuiControlWood : public TGuiControlCounter {
 public:
  explicit TGuiControlWood(std::int32_t Z);
  std::int32_t Wood = 0;
  void Update() override;

 protected:
  void Compose(std::string& Out) const override;
};

// The stone in stock; "DeliveredStone" on each delivery.
class TGuiControlStone : public TGuiControlCounter {
 public:
  explicit TGuiControlStone(std::int32_t Z);
  std::int32_t Stone = 0;
  void Update() override;

 protected:
  void Compose(std::string& Out) const override;
};

// Free workers " / " all workers; "Trained" on each trained worker.
class TGuiControlWorkers : public TGuiControlCounter {
 public:
  explicit TGuiControlWorkers(std::int32_t Z);
  std::int32_t Workers = 0, FreeWorkers = 0;
  void Update() override;

 protected:
  void Compose(std::string& Out) const override;
};

// -- Panels ---------------------------------------------------------------------------------------

// Seven lines of text in narrowing boxes; rebuilt every frame while shown, in place.
class TGuiControlPanel : public TGuiControl {
 public:
  ~TGuiControlPanel() override;

  // Where one line goes: its zoom, box and centre, measured from the anchor corner.
  struct TLineLayout {
    float Zoom, Width, Height, CentreX, CentreY;
  };

  std::array<std::string, 7> Lines;

  void Show() override;
  void Hide() override;
  void Refresh() override;

  const TText* LineText(int Line) const { return Line >= 0 && Line < 7 ? Parts[Line] : nullptr; }

 protected:
  // RightAnchored: the lines hang from the top-right corner, aligned right.
  TGuiControlPanel(std::int32_t Z, float Left, const TLineLayout (&Layout)[7], bool RightAnchored);

 private:
  const TLineLayout (&Layout)[7];
  bool RightAnchored;
  std::array<TText*, 7> Parts{};
};

// The town's income and totals, on the left.
class TGuiControlStats : public TGuiControlPanel {
 public:
  explicit TGuiControlStats(std::int32_t Z);
  void Update() override;
};

// What the hovered icon or the selected pane is, on the right; hidden while it says nothing.
class TGuiControlInfo : public TGuiControlPanel {
 public:
  explicit TGuiControlInfo(std::int32_t Z);
  void Update() override;
};
