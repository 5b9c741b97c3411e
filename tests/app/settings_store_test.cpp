/*
 * Tests for SettingsStore and the settings actions, each driven by a table of inputs and expected
 * snapshots. The store clamps volumes to 0..100 and sends any language outside 0..13 back to 0.
 * Its setters report whether the stored value changed after that correction. copySnapshotInto
 * writes the store's six fields back into a UserSettings record. The actions step the language
 * round a ring of 14 preferences, step volumes by 10 within bounds, and flip one flag each.
 */
#include "app/settings_store.h"

#include "app/settings_actions.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using brimvale::SettingsSnapshot;
using brimvale::SettingsStore;
using brimvale::UserSettings;
using brimvale::VolumeChannel;

// Volumes clamp to the nearer end (101 gives 100, -1 gives 0, INT_MIN gives 0), but a language out
// of range gives 0, not 13: both 14 and -1 become 0 while 13 stays.
TEST(SettingsStore, ConstructionClampsLanguageAndVolumes) {
    struct Case {
        UserSettings settings;
        SettingsSnapshot expected;
    };
    // A snapshot drops the seventh field, pixelArt, so {2, 0, 100, 55, true, false, true} is
    // expected as {2, 0, 100, 55, true, false}.
    const std::vector<Case> cases = {
        {UserSettings(), {0, 100, 40, 80, false, true}},
        {{2, 0, 100, 55, true, false, true}, {2, 0, 100, 55, true, false}},
        {{14, 101, -1, 250, false, true, false}, {0, 100, 0, 100, false, true}},
        {{13, 0, 100, 55, true, false, true}, {13, 0, 100, 55, true, false}},
        {{-1, INT_MIN, INT_MAX, 50, true, true, false}, {0, 0, 100, 50, true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsStore(c.settings).snapshot(), c.expected);
}

TEST(SettingsStore, SettersClampAndReportChanges) {
    SettingsStore store{UserSettings()};
    // A setter returns true only when the value after correction differs from the stored one;
    // setting language 0 on the default 0 changes nothing.
    EXPECT_FALSE(store.setLanguage(0));
    EXPECT_TRUE(store.setLanguage(2));
    // 14 is out of range and falls back to 0, which differs from the stored 2, so this counts as a
    // change.
    EXPECT_TRUE(store.setLanguage(14));
    EXPECT_EQ(store.snapshot().language, 0);
    // 250 clamps to 100, the default master volume, so nothing changes and the setter returns
    // false.
    EXPECT_FALSE(store.setMasterVolume(250));
    EXPECT_TRUE(store.setMusicVolume(-20));
    EXPECT_EQ(store.snapshot().musicVolume, 0);
    // -1 clamps to 0, which the previous line already stored, so this reports no change.
    EXPECT_FALSE(store.setMusicVolume(-1));
    EXPECT_TRUE(store.setSfxVolume(33));
    EXPECT_TRUE(store.setFullscreen(true));
    EXPECT_FALSE(store.setFullscreen(true));
    EXPECT_TRUE(store.setVSync(false));
    EXPECT_EQ(store.snapshot(), (SettingsSnapshot{0, 100, 0, 33, true, false}));
}

// The six shared fields are overwritten; pixelArt, which the snapshot lacks, keeps its true.
TEST(SettingsStore, SnapshotCopiesIntoTheRecordButNotPixelArt) {
    UserSettings settings{0, 100, 40, 80, false, true, true};
    brimvale::copySnapshotInto({2, 10, 20, 30, true, false}, settings);
    EXPECT_EQ(settings, (UserSettings{2, 10, 20, 30, true, false, true}));
}

// cycleLanguage moves by direction modulo the 14 preferences without overflowing: 0 by 15 gives 1,
// 0 by -15 gives 13. INT_MIN is -2 modulo 14, so 1 goes to 13; INT_MAX is 1 modulo 14, so 1 goes
// to 2.
TEST(SettingsActions, LanguageCyclesBothWays) {
    struct Case {
        std::int32_t from;
        int direction;
        std::int32_t to;
    };
    // System, then English, Russian, German, ... Korean (13), and round again.
    const std::vector<Case> cases = {{0, 1, 1},   {1, 1, 2},   {2, 1, 3},   {12, 1, 13},      {13, 1, 0},
                                     {0, -1, 13}, {2, -1, 1},  {1, -1, 0},  {0, 14, 0},       {0, 15, 1},
                                     {0, -15, 13}, {3, 4, 7},  {1, INT_MIN, 13}, {1, INT_MAX, 2}};
    for (const Case& c : cases) {
        SettingsStore store{UserSettings{c.from}};
        brimvale::cycleLanguage(store, c.direction);
        EXPECT_EQ(store.snapshot().language, c.to) << c.from << " by " << c.direction;
    }
}

// raiseVolume steps 10 up with direction 1 and 10 down with -1; lowerVolume steps 10 down. Results
// clamp to 0..100, so 95 raised gives 100 and 5 lowered gives 0. An extreme direction lands on 100
// or 0 without overflow.
TEST(SettingsActions, VolumeStepsAreClamped) {
    struct Case {
        std::int32_t from;
        bool raise;
        int direction;
        std::int32_t to;
    };
    const std::vector<Case> cases = {
        {95, true, 1, 100}, {5, false, 1, 0}, {5, false, -1, 0}, {40, true, 1, 50}, {40, true, -1, 30},
        {40, false, 1, 30}, {100, true, 1, 100}, {0, false, 1, 0}, {50, true, INT_MAX, 100}, {50, true, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        for (const VolumeChannel channel : {VolumeChannel::Master, VolumeChannel::Music, VolumeChannel::Effects}) {
            // All three volumes start equal, so the checks below can tell that only the chosen
            // channel moved and the other two kept c.from.
            SettingsStore store{UserSettings{0, c.from, c.from, c.from}};
            if (c.raise)
                brimvale::raiseVolume(store, channel, c.direction);
            else
                brimvale::lowerVolume(store, channel);
            const SettingsSnapshot after = store.snapshot();
            const std::int32_t master = channel == VolumeChannel::Master ? c.to : c.from;
            const std::int32_t music = channel == VolumeChannel::Music ? c.to : c.from;
            const std::int32_t effects = channel == VolumeChannel::Effects ? c.to : c.from;
            EXPECT_EQ(after.masterVolume, master) << c.from;
            EXPECT_EQ(after.musicVolume, music) << c.from;
            EXPECT_EQ(after.sfxVolume, effects) << c.from;
        }
    }
}

// Toggling fullscreen and vsync twice each returns to the default snapshot.
TEST(SettingsActions, TogglesFlipOneSettingEach) {
    UserSettings settings;
    SettingsStore store{settings};
    brimvale::toggleFullscreen(store);
    EXPECT_EQ(store.snapshot(), (SettingsSnapshot{0, 100, 40, 80, true, true}));
    brimvale::toggleVSync(store);
    EXPECT_EQ(store.snapshot(), (SettingsSnapshot{0, 100, 40, 80, true, false}));
    brimvale::toggleFullscreen(store);
    brimvale::toggleVSync(store);
    EXPECT_EQ(store.snapshot(), SettingsSnapshot());
    // togglePixelArt works on the UserSettings record itself, since the store's snapshot has no
    // pixel-art field.
    brimvale::togglePixelArt(settings);
    EXPECT_TRUE(settings.pixelArt);
    brimvale::togglePixelArt(settings);
    EXPECT_FALSE(settings.pixelArt);
}
