/*
 * Keeps the live settings in one snapshot that only range-checked setters write. Each value passes
 * through a validator, then a shared helper writes it only if it differs and reports whether it
 * did. The constructor validates a loaded UserSettings the same way, and copySnapshotInto writes
 * the values back into that record.
 */
#include "app/settings_store.h"

#include "engine/localization.h"

#include <algorithm>

namespace brimvale {

namespace {

std::int32_t validLanguage(std::int32_t language) {
    // An out-of-range language falls back to 0 rather than being clamped to the nearest end.
    return language >= 0 && language < engine::kLanguagePreferenceCount ? language : 0;
}

std::int32_t validVolume(std::int32_t volume) {
    return std::clamp(volume, 0, 100);
}

template <typename T>
bool store(T& field, T value) {
    // The comparison runs after validation, so with 100 stored, setMasterVolume(120) reports no
    // change.
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

SettingsStore::SettingsStore(const UserSettings& settings) {
    values.language = validLanguage(settings.language);
    values.masterVolume = validVolume(settings.masterVolume);
    values.musicVolume = validVolume(settings.musicVolume);
    values.sfxVolume = validVolume(settings.sfxVolume);
    values.fullscreen = settings.fullscreen;
    values.vsync = settings.vsync;
}

bool SettingsStore::setLanguage(std::int32_t language) { return store(values.language, validLanguage(language)); }
bool SettingsStore::setMasterVolume(std::int32_t volume) { return store(values.masterVolume, validVolume(volume)); }
bool SettingsStore::setMusicVolume(std::int32_t volume) { return store(values.musicVolume, validVolume(volume)); }
bool SettingsStore::setSfxVolume(std::int32_t volume) { return store(values.sfxVolume, validVolume(volume)); }
bool SettingsStore::setFullscreen(bool on) { return store(values.fullscreen, on); }
bool SettingsStore::setVSync(bool on) { return store(values.vsync, on); }

// No validation is needed here, since every snapshot value already passed a validator.
void copySnapshotInto(const SettingsSnapshot& snapshot, UserSettings& settings) {
    settings.language = snapshot.language;
    settings.masterVolume = snapshot.masterVolume;
    settings.musicVolume = snapshot.musicVolume;
    settings.sfxVolume = snapshot.sfxVolume;
    settings.fullscreen = snapshot.fullscreen;
    settings.vsync = snapshot.vsync;
}

} // namespace brimvale
