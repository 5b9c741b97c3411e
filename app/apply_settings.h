#pragma once

#include <filesystem>
#include <functional>

#include "app/settings_store.h"
#include "app/user_settings.h"
#include "engine/display.h"

namespace engine {
class Localization;
class Platform;
}  // namespace engine

namespace brimvale {

// Everything the settings reach. In the self-test the window is left as it is and nothing is written.
struct SettingsTargets {
    SettingsStore& store;
    UserSettings& settings;
    std::filesystem::path path;  // the settings file; empty in the self-test
    bool selfTest = false;
    engine::Localization& localization;
    engine::Platform& platform;
    // The music gain to use; empty means the plain product of the music and master volumes.
    std::function<float(const SettingsSnapshot&)> musicGain;
    // Last, once the settings are in force and saved: the texts that show them and the battle's
    // language-dependent state. May be empty.
    std::function<void()> refreshTexts;
};

// Music volume times master volume, 0 to 1.
float volumeMusicGain(const SettingsSnapshot& snapshot);
// Sound-effect volume times master volume, 0 to 1.
float volumeEffectsGain(const SettingsSnapshot& snapshot);

// Takes the window's fullscreen and vsync into the store when either differs from the stored setting, as an
// Alt+Return toggle made by the platform does; true when the settings changed and must be applied (and so
// saved).
bool adoptDisplayState(SettingsStore& store, const engine::DisplayState& display);

// Pushes the settings to the localization, the audio and the window, takes back what the window really
// is, writes the file and refreshes the texts.
void applySettings(SettingsTargets& targets);

}  // namespace brimvale
