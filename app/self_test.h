#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/launch_options.h"

namespace engine {
class Localization;
class Platform;
}  // namespace engine

namespace kit {
class FrontendUi;
}

namespace brimvale {

class BattleRunner;
class MusicPolicy;
class ScreenFlow;
class SettingsStore;
struct BattleView;
struct UserSettings;

// The running game as the self-test drives it, handed over by the frame loop once start-up is done.
struct SelfTestGame {
    engine::Platform& platform;
    engine::Localization& localization;
    SettingsStore& store;
    UserSettings& settings;
    BattleView& view;
    BattleRunner& runner;  // every step of the self-test's battles goes through it, as the game's do
    MusicPolicy& music;
    kit::FrontendUi& ui;
    ScreenFlow& flow;
    // The frame exactly as the frame loop draws it, without presenting it.
    std::function<void()> drawFrame;
    // A new battle on a map choice (-1 random) with an optional seed, as the frame loop starts one.
    std::function<void(std::int32_t mapChoice, std::optional<std::uint32_t> seed)> startBattle;
    // The map of the current battle, so a restart replays it.
    std::function<std::int32_t()> currentMapChoice;
    // Pushes the settings to the game, as a settings action does.
    std::function<void()> applySettings;
    // Where the game keeps the replays of the battles from now on, and reads the records from.
    std::function<void(const std::filesystem::path& folder)> keepReplaysIn;
};

// The scripted self-test: the input self-test on a virtual gamepad, then the frontend, settings, music and
// battle in English and in Russian, each checked screen optionally saved as a screenshot. Returns the exit
// code: 0 when every check passed, 1 at the first failed check, which is logged.
int runSelfTest(SelfTestGame& game, const LaunchOptions& options);

}  // namespace brimvale
