#pragma once

#include "app/settings_store.h"
#include "app/user_settings.h"

namespace brimvale {

// The changes the settings screen makes. Each only changes the values; the caller applies the settings
// afterwards (which pushes them to the game and writes the file).

enum class VolumeChannel { Master, Music, Effects };

// Moves through system, then the languages in settings order (English, Russian, German, ... Korean) by
// direction steps, wrapping around in both directions.
void cycleLanguage(SettingsStore& store, int direction);
// The volume goes up by 10 per step of direction (down for a negative one), clamped by the store.
void raiseVolume(SettingsStore& store, VolumeChannel channel, int direction);
// Always 10 down, whatever direction the input had.
void lowerVolume(SettingsStore& store, VolumeChannel channel);
void toggleFullscreen(SettingsStore& store);
void toggleVSync(SettingsStore& store);
void togglePixelArt(UserSettings& settings);

} // namespace brimvale
