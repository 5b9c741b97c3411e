#pragma once

#include "app/user_settings.h"

#include <cstdint>

namespace brimvale {

// The six settings the store keeps, read together.
struct SettingsSnapshot {
    std::int32_t language = 0;
    std::int32_t masterVolume = 100;
    std::int32_t musicVolume = 40;
    std::int32_t sfxVolume = 80;
    bool fullscreen = false;
    bool vsync = true;

    bool operator==(const SettingsSnapshot&) const = default;
};

// The live settings behind setters that keep every value in range: a language outside 0 to 13 becomes 0
// (follow the system), volumes are clamped to 0 to 100. Pixel art stays with UserSettings.
class SettingsStore {
public:
    explicit SettingsStore(const UserSettings& settings);

    // Each setter returns whether the stored value changed.
    bool setLanguage(std::int32_t language);
    bool setMasterVolume(std::int32_t volume);
    bool setMusicVolume(std::int32_t volume);
    bool setSfxVolume(std::int32_t volume);
    bool setFullscreen(bool on);
    bool setVSync(bool on);

    SettingsSnapshot snapshot() const { return values; }

private:
    SettingsSnapshot values;
};

// Copies the store's six values into the record that is written to the file; pixelArt is left alone.
void copySnapshotInto(const SettingsSnapshot& snapshot, UserSettings& settings);

} // namespace brimvale
