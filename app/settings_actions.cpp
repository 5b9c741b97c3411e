/*
 * Turns settings-screen inputs into store changes. Language cycling wraps modulo the preference
 * count. Each volume step goes through one helper that reads the current value, adds the step and
 * clamps it. Toggles flip the current value. Pixel art is kept only in UserSettings, so its toggle
 * does not go through the store.
 */
#include "app/settings_actions.h"

#include <algorithm>
#include <cstdint>

#include "engine/localization.h"

namespace brimvale {

namespace {

std::int32_t volumeOf(const SettingsSnapshot& snapshot, VolumeChannel channel) {
    switch (channel) {
    case VolumeChannel::Master: return snapshot.masterVolume;
    case VolumeChannel::Music: return snapshot.musicVolume;
    case VolumeChannel::Effects: return snapshot.sfxVolume;
    }
    // Reached only for a channel value outside the three enumerators.
    return 0;
}

// Steps are added in 64 bits and clamped before they reach the store, so no direction can overflow.
void changeVolume(SettingsStore& store, VolumeChannel channel, std::int64_t change) {
    const std::int64_t wanted = volumeOf(store.snapshot(), channel) + change;
    // For example, 95 raised by one step wants 105 and stores 100. Widening first keeps a huge
    // direction times 10 from wrapping.
    const auto volume = static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 0, 100));
    switch (channel) {
    case VolumeChannel::Master: store.setMasterVolume(volume); break;
    case VolumeChannel::Music: store.setMusicVolume(volume); break;
    case VolumeChannel::Effects: store.setSfxVolume(volume); break;
    }
}

} // namespace

void cycleLanguage(SettingsStore& store, int direction) {
    constexpr std::int64_t kChoices = engine::kLanguagePreferenceCount;
    const std::int64_t next =
        (store.snapshot().language + static_cast<std::int64_t>(direction) % kChoices + kChoices) % kChoices;
    store.setLanguage(static_cast<std::int32_t>(next));
}

void raiseVolume(SettingsStore& store, VolumeChannel channel, int direction) {
    changeVolume(store, channel, 10 * static_cast<std::int64_t>(direction));
}

void lowerVolume(SettingsStore& store, VolumeChannel channel) {
    changeVolume(store, channel, -10);
}

void toggleFullscreen(SettingsStore& store) {
    store.setFullscreen(!store.snapshot().fullscreen);
}

void toggleVSync(SettingsStore& store) {
    store.setVSync(!store.snapshot().vsync);
}

void togglePixelArt(UserSettings& settings) {
    settings.pixelArt = !settings.pixelArt;
}

} // namespace brimvale
