/*
 * Owns the battle simulation, the seed generator and the hero names. Each battle starts from one
 * seed that feeds both the battle reset and the name pick, so a given seed reproduces both.
 */
#include "app/battle_session.h"

#include "battle/sim/battle_queries.h"

namespace brimvale {

BattleSession::BattleSession() : BattleSession(std::random_device{}()) {}

BattleSession::BattleSession(std::uint32_t generatorSeed)
    : battle_(std::make_unique<Battle>()), generator(generatorSeed) {}

BattleSession::~BattleSession() = default;

bool BattleSession::loadAssets(const std::filesystem::path& balanceFolder, const std::filesystem::path& heroNamesFile,
                               const LogSink& log) {
    std::string message;
    // Only a failed balance load is fatal; hero names that fail to load are logged and the call
    // still returns true.
    if (!battle_->loadBalance(balanceFolder, message)) {
        log("Unable to load battle balance: " + message);
        return false;
    }
    if (!names.load(heroNamesFile, message)) {
        log("Unable to load hero names: " + message);
    }
    return true;
}

void BattleSession::start(std::int32_t choice, std::optional<std::uint32_t> seed) {
    const std::uint32_t battleSeed = seed ? *seed : static_cast<std::uint32_t>(generator());
    battle_->reset(battleSeed, choice);
    names.pick(battleSeed);
    reportCameraView(*battle_);
    // The map is read back after the reset, so a choice of -1 is stored as the map the seed
    // actually picked.
    mapChoice = mapIndex(*battle_);
}

void BattleSession::frameStep(float dt, Vec2 move, bool dash) {
    battle_->step(dt, move, dash);
    reportCameraView(*battle_);
}

bool BattleSession::dashReady() const {
    return brimvale::dashReady(*battle_);
}

}  // namespace brimvale
