/*
 * Turns the settings store into live state: the language, the music and effect gains, the window's
 * fullscreen and vsync, and the saved file. applySettings takes a snapshot and pushes it out. It
 * writes back what the window actually granted, copies the store into the user settings, saves
 * them, and only then refreshes the texts. adoptDisplayState works the other way, taking a window
 * change into the store.
 */
#include "app/apply_settings.h"

#include "engine/audio.h"
#include "engine/localization.h"
#include "engine/platform.h"

namespace brimvale {

// The two volumes are multiplied before the division; for example, music 50 and master 80 give
// 4000 / 10000 = 0.4.
float volumeMusicGain(const SettingsSnapshot& snapshot) {
    return static_cast<float>(snapshot.musicVolume * snapshot.masterVolume) / 10000.0f;
}

float volumeEffectsGain(const SettingsSnapshot& snapshot) {
    return static_cast<float>(snapshot.sfxVolume * snapshot.masterVolume) / 10000.0f;
}

bool adoptDisplayState(SettingsStore& store, const engine::DisplayState& display) {
    const SettingsSnapshot stored = store.snapshot();
    if (display.fullscreen == stored.fullscreen && display.vsync == stored.vsync) {
        return false;
    }
    store.setFullscreen(display.fullscreen);
    store.setVSync(display.vsync);
    return true;
}

void applySettings(SettingsTargets& targets) {
    const SettingsSnapshot snapshot = targets.store.snapshot();
    targets.localization.setLanguage(snapshot.language);

    engine::Audio& audio = targets.platform.audio();
    // A caller-supplied gain replaces only the music product; the effects gain below is always the
    // plain product.
    audio.setMusicGain(targets.musicGain ? targets.musicGain(snapshot) : volumeMusicGain(snapshot));
    audio.setEffectsGain(volumeEffectsGain(snapshot));

    if (!targets.selfTest) {
        const engine::DisplayState before = targets.platform.displayState();
        if (snapshot.fullscreen != before.fullscreen) {
            targets.platform.setFullscreen(snapshot.fullscreen);
        }
        if (snapshot.vsync != before.vsync) {
            targets.platform.setVSync(snapshot.vsync);
        }
        // The settings record what the window really is, so a refused request is not saved as granted.
        const engine::DisplayState after = targets.platform.displayState();
        targets.store.setFullscreen(after.fullscreen);
        targets.store.setVSync(after.vsync);
    }

    // This is a fresh snapshot, because the display writes above may have changed the store since
    // the first one was taken.
    copySnapshotInto(targets.store.snapshot(), targets.settings);

    if (!targets.selfTest && !saveUserSettings(targets.path, targets.settings)) {
        targets.platform.log("Brimvale could not save user settings");
    }

    if (targets.refreshTexts) {
        targets.refreshTexts();
    }
}

}  // namespace brimvale
