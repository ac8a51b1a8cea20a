// Progress.cpp -- a profile's campaign progress.
#include "Progress.h"

// Scenario N is stored at index N - 1. Any N that IsCampaignScenario rejects reads as a default,
// all-zero entry, so callers need no range check.
TScenarioProgress TCampaignProgress::GetProgress(int N) const {
  return IsCampaignScenario(N) ? Progress[static_cast<std::size_t>(N - 1)] : TScenarioProgress{};
}

// Writes for other N are dropped silently, just as reads of them return an empty entry.
void TCampaignProgress::SetProgress(int N, const TScenarioProgress& Entry) {
  if (IsCampaignScenario(N)) Progress[static_cast<std::size_t>(N - 1)] = Entry;
}

bool TCampaignProgress::IsScenarioOpen(int N) const {
  return N == 1 || GetProgress(N).Completed || (N > 1 && GetProgress(N - 1).Completed);
}

// Scans from the last scenario down, so the first completed entry found is the highest one,
// whatever gaps lie below it.
int TCampaignProgress::HighestCompleted() const {
  for (int N = CampaignScenarioCount; N >= 1; --N)
    if (GetProgress(N).Completed) return N;
  return 0;
}

int TCampaignProgress::CountStars() const {
  int Count = 0;
  for (const TScenarioProgress& Entry : Progress)
    Count += Entry.Star ? 1 : 0;
  return Count;
}

int TCampaignProgress::CountTrophies() const {
  int Count = 0;
  for (const TScenarioProgress& Entry : Progress)
    Count += Entry.Trophy ? 1 : 0;
  return Count;
}
