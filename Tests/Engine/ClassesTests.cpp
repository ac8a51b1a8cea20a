// ClassesTests.cpp -- tests of the named containers: insertion order, removal during walks, item
// pools, look-ups by name, the shared enumerator pool and allocation-free steady state.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "EngineClasses.h"

namespace {

// An item kept in increasing Depth (given to Insert and Add as a pointer to an int).
class TTestItem : public TContainerItem {
 public:
  // Sort key compared by IsBefore; OnInsert sets it from the insertion parameter, so each reuse of
  // a pooled item starts again from the new parameter or from 0.
  int Depth = 0;
  int* Removals = nullptr;  // counts OnRemove calls when set

  // Reads Param as a pointer to int. A null Param gives Depth 0, which is why a pooled item
  // reinserted without a depth reads 0 rather than its old value.
  void OnInsert(TContainer&, void* Param) override {
    Depth = Param ? *static_cast<int*>(Param) : 0;
    // Cleared on every insertion so a reused pooled item stops counting into a counter from its
    // earlier life. Tests therefore set Removals only after the item is inserted.
    Removals = nullptr;
  }
  void OnRemove(TContainer&) override {
    if (Removals) ++*Removals;
  }
  // A strict comparison, so equal depths are never "before" each other. The Sorted case below
  // expects the newest item to go first among equal depths.
  bool IsBefore(const TContainerItem& Other) const override {
    // The cast assumes the other item is also a TTestItem. Every container that sorts in these
    // tests holds only TTestItem, through Item or MakeItem<TTestItem>.
    return Depth < static_cast<const TTestItem&>(Other).Depth;
  }
};

// Makes a non-pooled item. The caller hands ownership to Insert through the unique_ptr.
std::unique_ptr<TTestItem> Item(const std::string& Name) {
  auto Made = std::make_unique<TTestItem>();
  Made->Name = Name;
  return Made;
}

// The names in list order, separated by spaces. Also checks that walking backwards through Prev
// meets the same items.
std::string Order(const TContainer& List) {
  // The forward walk gives the order returned. The backward walk below only cross-checks the Prev
  // links.
  std::vector<const TContainerItem*> Forward;
  for (const TContainerItem* I = List.First(); I; I = I->Next())
    Forward.push_back(I);
  std::vector<const TContainerItem*> Backward;
  // Inserting each item at the front reverses the backward walk, so both vectors hold the items in
  // forward order and can be compared directly.
  for (const TContainerItem* I = List.Last(); I; I = I->Prev())
    Backward.insert(Backward.begin(), I);
  EXPECT_EQ(Forward, Backward) << "Prev and Next links disagree";
  // Count must equal the number of items reachable by Next, so a stale count is caught together
  // with broken links.
  EXPECT_EQ(static_cast<int>(Forward.size()), List.Count());
  std::string Names;
  for (const TContainerItem* I : Forward)
    Names += (Names.empty() ? "" : " ") + I->Name;
  return Names;
}

// Inserts non-pooled items named by the letters of Names at the back.
void Fill(TContainer& List, const std::string& Names) {
  // Each character becomes a one-letter name. The default mode links at the back, so "ABC" lists
  // as "A B C".
  for (char Name : Names)
    List.Insert(Item(std::string(1, Name)));
}

// ---- Insertion ----

TEST(ContainerTest, InsertLinksWhereTheModeSays) {
  // One insertion: the item's name, the mode to insert with and the depth passed as the OnInsert
  // parameter.
  struct Step {
    const char* Name;
    TInsertMode Mode;
    int Depth;
  };
  struct Case {
    const char* Title;
    std::vector<Step> Steps;
    const char* Expected;
  };
  // Traces. Front and back: A; B at front gives B A; C at back gives B A C; D at front gives D B A
  // C. Sorted: a5; b1 gives b a; c5 lands before the equal a, giving b c a; d9 gives b c a d; e1
  // goes before the equal b, giving e b c a d.
  const Case Cases[] = {
      {"front and back",
       {{"A", TInsertMode::Back, 0},
        {"B", TInsertMode::Front, 0},
        {"C", TInsertMode::Back, 0},
        {"D", TInsertMode::Front, 0}},
       "D B A C"},
      {"sorted by depth, newest first among equals",
       {{"a", TInsertMode::Sorted, 5},
        {"b", TInsertMode::Sorted, 1},
        {"c", TInsertMode::Sorted, 5},
        {"d", TInsertMode::Sorted, 9},
        {"e", TInsertMode::Sorted, 1}},
       "e b c a d"},
      {"any other mode value links at the back",
       {{"A", TInsertMode::Front, 0}, {"B", static_cast<TInsertMode>(7), 0}},
       "A B"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Title);
    TContainer List;
    // S is a copy made for each step. Its Depth stays alive for the whole Insert call, which is
    // when OnInsert reads it through the pointer.
    for (Step S : C.Steps) {
      TTestItem* Inserted = List.Insert(Item(S.Name), &S.Depth, S.Mode);
      ASSERT_NE(Inserted, nullptr);
      // Every inserted item must point back at its container and be marked as not pooled, since it
      // came from Insert rather than from a pool.
      EXPECT_EQ(Inserted->Container(), &List);
      EXPECT_FALSE(Inserted->Pooled());
    }
    EXPECT_EQ(Order(List), C.Expected);
  }
}

// A null item is refused. Nothing is linked and the count stays 0.
TEST(ContainerTest, InsertOfNothingIsIgnored) {
  TContainer List;
  EXPECT_EQ(List.Insert(nullptr), nullptr);
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(List.First(), nullptr);
  EXPECT_EQ(List.Last(), nullptr);
}

TEST(ContainerTest, RemoveUnlinksAndCallsOnRemoveOnce) {
  TContainer List;
  Fill(List, "ABC");
  int Removals = 0;
  // The counter is attached after Fill because OnInsert clears it. Remove is called on the item
  // itself, not through the list.
  auto* B = static_cast<TTestItem*>(List.Find("B"));
  B->Removals = &Removals;
  B->Remove();
  EXPECT_EQ(Removals, 1);
  EXPECT_EQ(Order(List), "A C");
  // The neighbours left behind must have null outer links, so the list is still properly ended at
  // both sides.
  EXPECT_EQ(List.First()->Prev(), nullptr);
  EXPECT_EQ(List.Last()->Next(), nullptr);
}

TEST(ContainerTest, DestructorRemovesEveryItem) {
  int Removals = 0;
  {
    // A pool of two items, so the third AddAs has to grow it. The destructor must call OnRemove
    // for pooled and owned items alike.
    TContainer List(MakeItem<TTestItem>, 2);
    for (const char* Name : {"A", "B", "C"})  // the third grows the pool
      List.AddAs<TTestItem>(Name)->Removals = &Removals;
    List.Insert(Item("Own"))->Removals = &Removals;
  }
  // Three pooled items plus the one inserted with Insert.
  EXPECT_EQ(Removals, 4);
}

// ---- Walking ----

// Walks [A B C D]; on reaching At, removes the named items (or clears the list for "*").
struct WalkCase {
  // Title names the gtest instance. At is the item whose visit triggers the removals. Removed
  // lists names to remove in order, with "*" meaning Clear. Visited is the expected visit sequence
  // and Left the expected final order.
  const char* Title;
  const char* At;
  std::vector<const char*> Removed;
  const char* Visited;
  const char* Left;
};

class ContainerWalkRemovalTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ContainerWalkRemovalTest, ContinuesAfterRemovals) {
  const WalkCase& C = GetParam();
  TContainer List;
  Fill(List, "ABCD");
  std::string Visited;
  // Taken from the shared enumerator pool. It has to be handed back with Release once the walk
  // ends.
  TContainerEnumerator* Walk = List.GetEnumerator();
  while (Walk->HasCurrent()) {
    TContainerItem* Current = Walk->Current();
    // Removals happen after Current is read and before MoveNext, so every visit here must still
    // find an item.
    ASSERT_NE(Current, nullptr);
    Visited += Current->Name;
    if (Current->Name == C.At) {
      for (const char* Name : C.Removed) {
        // The "*" entry clears the whole list instead of removing one item.
        if (std::string(Name) == "*")
          List.Clear();
        else
          List.Find(Name)->Remove();
      }
    }
    // The cases show where the walk resumes. For example, at B removing C, the walk visits A B D;
    // removing the current B still goes on to C.
    Walk->MoveNext();
  }
  Walk->Release();
  EXPECT_EQ(Visited, C.Visited);
  EXPECT_EQ(Order(List), C.Left);
}

// In "everything", clearing at B ends the walk after A B and leaves "".
INSTANTIATE_TEST_SUITE_P(
    Removals, ContainerWalkRemovalTest,
    ::testing::Values(WalkCase{"current", "B", {"B"}, "ABCD", "A C D"},
                      WalkCase{"current and first", "A", {"A"}, "ABCD", "B C D"},
                      WalkCase{"current and last", "D", {"D"}, "ABCD", "A B C"},
                      WalkCase{"the next one", "B", {"C"}, "ABD", "A B D"},
                      WalkCase{"an earlier one", "C", {"A"}, "ABCD", "B C D"},
                      WalkCase{"current, then its predecessor", "B", {"B", "A"}, "ABCD", "C D"},
                      WalkCase{"current, then its successor", "B", {"B", "C"}, "ABD", "A D"},
                      WalkCase{"everything", "B", {"*"}, "AB", ""}),
    [](const auto& Info) {
      // gtest accepts only letters, digits and underscores in a test name, so every other
      // character is dropped: "current and first" becomes "currentandfirst".
      std::string Name;
      for (char Ch : std::string(Info.param.Title))
        if (std::isalnum(static_cast<unsigned char>(Ch))) Name += Ch;
      return Name;
    });

// Removing the item the walk stands on, when it has no predecessor, leaves HasCurrent true but
// Current null. MoveNext then reaches B.
TEST(ContainerWalkTest, RemovingTheFirstLeavesNoCurrentUntilMoveNext) {
  TContainer List;
  Fill(List, "AB");
  TContainerWalker Walk(List);
  List.First()->Remove();
  EXPECT_TRUE(Walk.HasCurrent());
  EXPECT_EQ(Walk.Current(), nullptr);
  Walk.MoveNext();
  ASSERT_NE(Walk.Current(), nullptr);
  EXPECT_EQ(Walk.Current()->Name, "B");
}

// Both walkers start at A and step to B. Removing B moves both back to A, so their next MoveNext
// reaches C without skipping it.
TEST(ContainerWalkTest, TwoEnumeratorsOnTheRemovedItemBothStepBack) {
  TContainer List;
  Fill(List, "ABC");
  TContainerWalker First(List);
  TContainerWalker Second(List);
  First.MoveNext();
  Second.MoveNext();
  List.Find("B")->Remove();
  for (TContainerWalker* Walk : {&First, &Second}) {
    ASSERT_TRUE(Walk->HasCurrent());
    EXPECT_EQ(Walk->Current()->Name, "A");
    Walk->MoveNext();
    EXPECT_EQ(Walk->Current()->Name, "C");
  }
}

// The inner walk removes B, which is the outer walk's current item, and C. The outer walk still
// resumes at D, so the visits are A B D.
TEST(ContainerWalkTest, InnerWalkRemovingTheOuterItemKeepsTheOuterWalkGoing) {
  TContainer List;
  Fill(List, "ABCD");
  std::string Visited;
  for (TContainerWalker Outer(List); Outer.HasCurrent(); Outer.MoveNext()) {
    Visited += Outer.Current()->Name;
    if (Outer.Current()->Name != "B") continue;
    for (TContainerWalker Inner(List); Inner.HasCurrent(); Inner.MoveNext())
      if (Inner.Current()->Name == "B" || Inner.Current()->Name == "C") Inner.Current()->Remove();
  }
  EXPECT_EQ(Visited, "ABD");
  EXPECT_EQ(Order(List), "A D");
}

// An empty list has no current item, and MoveNext on it leaves things as they were.
TEST(ContainerWalkTest, EmptyContainerHasNoCurrent) {
  TContainer List;
  TContainerWalker Walk(List);
  EXPECT_FALSE(Walk.HasCurrent());
  EXPECT_EQ(Walk.Current(), nullptr);
  Walk.MoveNext();
  EXPECT_FALSE(Walk.HasCurrent());
}

// Destroying the list mid-walk must end the walk. The next HasCurrent turns false after A and B.
TEST(ContainerWalkTest, DestroyingTheContainerEndsTheWalk) {
  auto List = std::make_unique<TContainer>();
  Fill(*List, "ABC");
  std::string Visited;
  for (TContainerWalker Walk(*List); Walk.HasCurrent(); Walk.MoveNext()) {
    Visited += Walk.Current()->Name;
    if (Walk.Current()->Name == "B") List.reset();
  }
  EXPECT_EQ(Visited, "AB");
}

// ---- Pools ----

TEST(ContainerPoolTest, GrowsByHalfItsSizeAndAtLeastFour) {
  // Growth adds half the current size, but at least 4. Traces: 3072 gives 4608 then 6912; 5 gives
  // 9 (5/2 is 2, raised to 4) then 13; 11 gives 16 then 24. Negative sizes start as 0, so -3 grows
  // like 0: 4, then 8.
  struct Case {
    int Initial;
    std::vector<int> SizesAfterEachExhaustion;
  };
  const Case Cases[] = {
      {3072, {4608, 6912}}, {5, {9, 13}}, {0, {4, 8}}, {1, {5, 9}}, {-3, {4, 8}}, {11, {16, 24}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Initial);
    TContainer Pool(MakeItem<TTestItem>, C.Initial);
    int Expected = std::max(C.Initial, 0);
    EXPECT_EQ(Pool.CacheCount(), Expected);
    for (int Size : C.SizesAfterEachExhaustion) {
      // Uses up every cached item first. Growth may only happen on the Add that finds none free.
      while (Pool.Count() < Expected)
        Pool.Add("");
      EXPECT_EQ(Pool.CacheCount(), Expected) << "grew before the free items ran out";
      Pool.Add("");
      EXPECT_EQ(Pool.CacheCount(), Size);
      Expected = Size;
    }
  }
}

// A removed pooled item goes back to the pool. The next Add hands out the same object with its
// name replaced and OnInsert run again.
TEST(ContainerPoolTest, RemovedItemsAreReusedNotFreed) {
  TContainer Pool(MakeItem<TTestItem>, 1);
  int Depth = 7;
  TTestItem* First = Pool.AddAs<TTestItem>("Spark", &Depth);
  EXPECT_TRUE(First->Pooled());
  EXPECT_EQ(First->Depth, 7);
  First->Remove();
  // Once removed, the pooled item is in no container, but its memory stays with the pool for
  // reuse.
  EXPECT_EQ(First->Container(), nullptr);
  TTestItem* Again = Pool.AddAs<TTestItem>("Glow");
  EXPECT_EQ(Again, First);
  EXPECT_EQ(Again->Name, "Glow");
  EXPECT_EQ(Again->Depth, 0) << "OnInsert did not run again";
  EXPECT_EQ(Pool.CacheCount(), 1);
}

// Add only draws from a pool. A list built without a factory returns null and stays empty.
TEST(ContainerPoolTest, AddWithoutAPoolGivesNothing) {
  TContainer List;
  EXPECT_FALSE(List.HasPool());
  EXPECT_EQ(List.Add("A"), nullptr);
  EXPECT_EQ(List.Count(), 0);
}

// A factory that yields no item, which the constructor must reject just like a missing factory.
std::unique_ptr<TContainerItem> MakeNothing() {
  return nullptr;
}

// Both a null factory and one that returns null must throw before the container counts itself
// among the live ones.
TEST(ContainerPoolTest, MissingOrBrokenFactoryThrows) {
  const int Live = TContainer::LiveContainers();
  for (TItemFactory Factory : {TItemFactory(nullptr), TItemFactory(MakeNothing)}) {
    try {
      TContainer Pool(Factory, 4);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& Error) {
      EXPECT_STREQ(Error.what(), "Invalid TContainer CacheItemClass parameter");
    }
    EXPECT_EQ(TContainer::LiveContainers(), Live);
  }
}

// ---- Find ----

TEST(ContainerFindTest, MatchesNamesExactly) {
  // Look-ups compare whole names and respect case. Even with an item named "", the query "" finds
  // nothing.
  TContainer List;
  List.Insert(Item("Click"));
  List.Insert(Item("Theme1"));
  List.Insert(Item(""));
  struct Case {
    const char* Query;
    const char* Found;  // nullptr: nothing
  };
  const Case Cases[] = {
      {"Click", "Click"}, {"Theme1", "Theme1"}, {"click", nullptr}, {"CLICK", nullptr},
      {"Clic", nullptr},  {"Click ", nullptr},  {"", nullptr},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Query);
    TContainerItem* Found = List.Find(C.Query);
    if (!C.Found) {
      EXPECT_EQ(Found, nullptr);
    } else {
      ASSERT_NE(Found, nullptr);
      EXPECT_EQ(Found->Name, C.Found);
    }
  }
}

// The last hit is remembered. After Newer is linked at the front, "Click" still returns Older. The
// miss on "Theme1" forgets the hit, so the next look-up walks from the front and meets Newer
// first.
TEST(ContainerFindTest, ReturnsTheRememberedHitWithoutWalking) {
  TContainer List;
  TContainerItem* Older = List.Insert(Item("Click"));
  EXPECT_EQ(List.Find("Click"), Older);
  TContainerItem* Newer = List.Insert(Item("Click"), nullptr, TInsertMode::Front);
  EXPECT_EQ(List.Find("Click"), Older) << "walked instead of using the last hit";
  EXPECT_EQ(List.Find("Theme1"), nullptr);
  EXPECT_EQ(List.Find("Click"), Newer) << "a miss must forget the last hit";
}

// A removed pooled item keeps its name, so the remembered hit has to be dropped on removal or Find
// would return an unlinked item.
TEST(ContainerFindTest, ForgetsTheRememberedHitWhenItIsRemoved) {
  TContainer Pool(MakeItem<TTestItem>, 4);
  TContainerItem* Hit = Pool.Add("Click");
  EXPECT_EQ(Pool.Find("Click"), Hit);
  Hit->Remove();  // back in the pool, still carrying its old name
  EXPECT_EQ(Pool.Find("Click"), nullptr);
}

// ---- The shared enumerator pool ----

TEST(EnumeratorPoolTest, LivesAsLongAsAnyContainer) {
  // The enumerator pool and its counters are shared by all containers, so the expected numbers
  // only hold when no other container is alive.
  ASSERT_EQ(TContainer::LiveContainers(), 0) << "another container is alive in this program";
  {
    TContainer A;
    // The first container creates ten enumerators and a second creates none.
    EXPECT_EQ(TContainer::EnumeratorsMade(), 10);
    TContainer B;
    EXPECT_EQ(TContainer::EnumeratorsMade(), 10) << "only the first container makes enumerators";
    EXPECT_EQ(TContainer::LiveContainers(), 2);
    std::vector<TContainerEnumerator*> Taken;
    // Taking eleven uses up the ten and grows the pool to 15, which leaves 15 - 11 = 4 free.
    for (int I = 0; I < 11; ++I)
      Taken.push_back(A.GetEnumerator());
    EXPECT_EQ(TContainer::EnumeratorsMade(), 15);
    EXPECT_EQ(TContainer::FreeEnumerators(), 4);
    for (TContainerEnumerator* E : Taken)
      E->Release();
    EXPECT_EQ(TContainer::FreeEnumerators(), 15);
  }
  EXPECT_EQ(TContainer::LiveContainers(), 0);
  // When the last container goes, every free enumerator is destroyed. A new container starts again
  // from ten.
  EXPECT_EQ(TContainer::EnumeratorsMade(), 0);
  EXPECT_EQ(TContainer::FreeEnumerators(), 0);
  TContainer Again;
  EXPECT_EQ(TContainer::EnumeratorsMade(), 10);
  EXPECT_EQ(TContainer::FreeEnumerators(), 10);
}

// The enumerator still held when its container dies survives alone, reports no current item, and
// is destroyed by its own Release.
TEST(EnumeratorPoolTest, AWalkOutlivingEveryContainerIsFreedOnRelease) {
  ASSERT_EQ(TContainer::LiveContainers(), 0) << "another container is alive in this program";
  auto List = std::make_unique<TContainer>();
  TContainerEnumerator* Walk = List->GetEnumerator();
  List.reset();
  EXPECT_FALSE(Walk->HasCurrent());
  EXPECT_EQ(TContainer::EnumeratorsMade(), 1);
  Walk->Release();
  EXPECT_EQ(TContainer::EnumeratorsMade(), 0);
}

// ---- Misuse (debug builds) ----

TEST(ContainerDeathTest, UseAfterReturnStopsDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "the checks are compiled out of release builds";
#else
  // In debug builds, removing a returned pooled item a second time must abort with a message
  // containing "not linked"; the next two blocks do the same for an enumerator used or released
  // after Release.
  EXPECT_DEATH(
      {
        TContainer Pool(MakeItem<TTestItem>, 2);
        TContainerItem* Returned = Pool.Add("A");
        Returned->Remove();
        Returned->Remove();
      },
      "not linked");
  EXPECT_DEATH(
      {
        TContainer List;
        TContainerEnumerator* Walk = List.GetEnumerator();
        Walk->Release();
        Walk->MoveNext();
      },
      "used after Release");
  EXPECT_DEATH(
      {
        TContainer List;
        TContainerEnumerator* Walk = List.GetEnumerator();
        Walk->Release();
        Walk->Release();
      },
      "released twice");
#endif
}

// ---- Steady state ----

TEST(ContainerSteadyStateTest, WarmPoolsAllocateNothingForAThousandFrames) {
  // Checks that the counter sees the global operator new: one allocation must add exactly one, or
  // the zero counts below would prove nothing.
  const std::size_t Probe = AllocationCount();
  void* volatile Probed = ::operator new(1);  // volatile: not optimised away
  ::operator delete(Probed);
  const std::size_t Counted = AllocationCount() - Probe;
  ASSERT_EQ(Counted, 1u) << "the allocation counter is not in use";

  // Non-pooled textures, searched by name each frame, and a pool of 16 sprites that is allowed to
  // grow during the warm-up.
  TContainer Textures;
  for (const char* Name : {"Buttons", "Pane2House1", "Cursor"})
    Textures.Insert(Item(Name));
  TContainer Sprites(MakeItem<TTestItem>, 16);
  // One frame: add a few sprites sorted by depth, look up a texture, walk the sprites and remove
  // some of them (with a second walk over the textures inside), and clear when many are shown.
  auto RunFrame = [&](int Frame) {
    for (int I = 0; I < 6; ++I) {
      // Frame 0 gives depths 0, 3, 6, 9, 2 and 5, so sorted inserts land at varied places.
      int Depth = (Frame * 7 + I * 3) % 10;
      Sprites.Add(I % 2 ? "Glow" : "Spark", &Depth, TInsertMode::Sorted);
    }
    // Alternating names makes the remembered hit miss every frame, so Find has to walk.
    TContainerItem* Texture = Textures.Find(Frame % 2 ? "Buttons" : "Cursor");
    for (TContainerWalker Walk(Sprites); Walk.HasCurrent(); Walk.MoveNext()) {
      auto* Sprite = Walk.CurrentAs<TTestItem>();
      if ((Sprite->Depth + Frame) % 3 != 0) continue;
      // A second enumerator taken and released while the outer walk holds one, so the shared pool
      // has to serve nested walks too.
      TContainerEnumerator* Inner = Textures.GetEnumerator();
      while (Inner->HasCurrent() && Inner->Current() != Texture)
        Inner->MoveNext();
      Inner->Release();
      Sprite->Remove();
    }
    // Keeps the pool bounded, since removals happen only for some depths.
    if (Sprites.Count() > 40) Sprites.Clear();
  };
  // The warm-up lets the sprite pool and the enumerator pool reach the sizes the measured frames
  // need.
  for (int Frame = 0; Frame < 100; ++Frame)
    RunFrame(Frame);
  const int WarmSize = Sprites.CacheCount();

  const std::size_t Before = AllocationCount();
  for (int Frame = 0; Frame < 1000; ++Frame)
    RunFrame(Frame);
  // Once warm, a thousand frames must neither allocate nor grow the pool.
  EXPECT_EQ(AllocationCount() - Before, 0u);
  EXPECT_EQ(Sprites.CacheCount(), WarmSize);
}

}  // namespace
