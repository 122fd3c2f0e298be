#pragma once

#include <QString>

#include <functional>

// The directory watcher behind startWatch and stopWatch (shell/program.h):
// a 100 ms timer on the user-interface thread whose ticks open the change
// notification of the folder (Opening) and then look at it without waiting
// (Watching), reporting each tick that found a change once.

enum class WatchState { Stopped, Opening, Watching };

WatchState currentWatchState();
// Whether the folder is compared by listing as well (network file system,
// or inotify not to be had).
bool watchComparesListing();

// One tick of the watcher's timer; tests drive it directly.
void watchTick();

// Where reports go; empty (the default) means the main window's
// onFolderChanged. Tests point it elsewhere.
void SetWatchReportHook(std::function<void()> hook);
// Tests: behave as if inotify could not be had, so that only the listing
// comparison watches.
void SetWatchListingOnly(bool listingOnly);
// Ticks between two listing comparisons (15 ticks: 1.5 s).
inline constexpr int kListingEveryTicks = 15;
