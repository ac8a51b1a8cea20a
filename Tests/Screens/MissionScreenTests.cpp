// MissionScreenTests.cpp -- the mission screen on a busy mission (BusyMissionSupport.h) over the
// generated data set and the English texts: once every text has been as long as it gets, a frame
// allocates nothing, while the jobs run, the dust flies, the clock ticks and the info panel
// follows the pointer from pane to pane and icon to icon.
#include <cstddef>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "BusyMissionSupport.h"
#include "EngineParticles.h"
#include "EngineTestSupport.h"
#include "EngineTexts.h"
#include "Widgets/Counters.h"

namespace {

// One whole tour of the pointer and a second more, then ten seconds measured.
constexpr int kWarmFrames = BusyMission::kTourFrames + 60;
constexpr int kMeasuredFrames = 600;

// The first control of Form that is a T, or nullptr.
template <class T>
const T* FindKind(const TGuiForm& Form) {
  for (TContainerItem* Item = Form.Controls.First(); Item; Item = Item->Next())
    if (const auto* Control = dynamic_cast<const T*>(Item)) return Control;
  return nullptr;
}

// What a text shows, as a number; 0 for no text.
std::size_t Fingerprint(const TText* Text) {
  return Text ? std::hash<std::string_view>{}(Text->Text()) : 0;
}

class MissionScreenTest : public TFreshUserTest {};

TEST_F(MissionScreenTest, ABusyFrameAllocatesNothingOnceWarm) {
  BusyMission::TScreen Busy(CALVORA_DATA_FOLDER, CALVORA_ENGLISH_TEXTS, Home.Path());
  const TGuiForm* Screen = Busy.Screen();
  ASSERT_NE(Screen, nullptr);
  const auto* Info = FindKind<TGuiControlInfo>(*Screen);
  const auto* Time = FindKind<TGuiControlTime>(*Screen);
  ASSERT_NE(Info, nullptr);
  ASSERT_NE(Time, nullptr);
  const int Jobs = BusyMission::Jobs(Busy.Mission());
  ASSERT_GE(Jobs, 15);

  for (int Frame = 0; Frame < kWarmFrames; ++Frame)
    Busy.Frame();
  // What the info panel and the clock showed, frame by frame: room taken before counting.
  std::vector<std::size_t> InfoShown, ClockShown;
  InfoShown.reserve(kMeasuredFrames);
  ClockShown.reserve(kMeasuredFrames);

  const std::size_t Before = AllocationCount();
  for (int Frame = 0; Frame < kMeasuredFrames; ++Frame) {
    Busy.Frame();
    std::size_t Lines = 0;
    for (int Line = 0; Line < 7; ++Line)
      Lines = Lines * 31 + Fingerprint(Info->LineText(Line));
    InfoShown.push_back(Lines);
    ClockShown.push_back(Fingerprint(Time->ClockText()));
  }
  const std::size_t Allocations = AllocationCount() - Before;
  EXPECT_EQ(Allocations, 0u);

  // The frames measured were busy ones: the panel said many things, the clock ticked each
  // second, no job ended and the dust kept flying.
  EXPECT_GE(std::set<std::size_t>(InfoShown.begin(), InfoShown.end()).size(), 12u);
  EXPECT_GE(std::set<std::size_t>(ClockShown.begin(), ClockShown.end()).size(),
            static_cast<std::size_t>(kMeasuredFrames / 60));
  EXPECT_EQ(BusyMission::Jobs(Busy.Mission()), Jobs);
  EXPECT_GT(Particles->LiveParticles.Count(), 100);
  EXPECT_EQ(Busy.Screen(), Screen);
}

}  // namespace
