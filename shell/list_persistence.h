#pragma once

class CopyEngine;
class SettingsStore;

// The engine's lists as stored: a count and one numbered key per entry
// (two for a destination: folder and extension). Loading empties the
// engine's list and appends the entries present in numeric order, skipping
// empty ones, so engine positions follow the stored order.
void loadExtensions(const SettingsStore& settings, CopyEngine& engine);
void saveExtensions(SettingsStore& settings, const CopyEngine& engine);
void loadDestinations(const SettingsStore& settings, CopyEngine& engine);
void saveDestinations(SettingsStore& settings, const CopyEngine& engine);
