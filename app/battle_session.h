#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "battle/rules/hero_names.h"
#include "battle/sim/battle.h"

namespace brimvale {

// The one battle of the run and what starts it: the simulation, the generator of battle seeds (seeded once
// from the system's random device) and the hero names.
class BattleSession {
public:
    using LogSink = std::function<void(const std::string&)>;

    BattleSession();
    // A fixed generator seed, for reproducible runs.
    explicit BattleSession(std::uint32_t generatorSeed);
    ~BattleSession();
    BattleSession(const BattleSession&) = delete;
    BattleSession& operator=(const BattleSession&) = delete;

    // The balance overrides of `balanceFolder` and the hero names of `heroNamesFile`. A balance that does not
    // load is logged and fails the load; hero names that do not load are logged and the built-in pair stays.
    bool loadAssets(const std::filesystem::path& balanceFolder, const std::filesystem::path& heroNamesFile,
                    const LogSink& log);

    // mapChoice -1 lets the seed pick the map. Without a seed the next output of the generator is used.
    void start(std::int32_t mapChoice, std::optional<std::uint32_t> seed = std::nullopt);
    // One battle step with the camera placed and its view reported back, as every frame does.
    void frameStep(float dt, Vec2 move, bool dash);

    Battle& battle() { return *battle_; }
    const Battle& battle() const { return *battle_; }
    const HeroNames& heroNames() const { return names; }
    // The map the current battle uses (0 to 19), so a restart replays it with a new seed; -1 before the first.
    std::int32_t currentMapChoice() const { return mapChoice; }
    // The battle would start a dash if it were pressed now.
    bool dashReady() const;

private:
    std::unique_ptr<Battle> battle_;
    std::mt19937 generator;
    HeroNames names;
    std::int32_t mapChoice = -1;
};

}  // namespace brimvale
