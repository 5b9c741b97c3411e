#pragma once

#include <cstdint>
#include <string>

#include "engine/languages.h"

namespace brimvale {

// How the battle sounds while a screen is shown: silent (every sound stopped), running, or paused under the
// pause menus.
enum class BattleSoundState : std::int32_t { Silent = 0, Active = 1, Paused = 2 };

// What the victory and defeat screens report of the last battle.
struct BattleStatistics {
    double elapsedTime = 0.0;  // the battle clock, seconds
    std::int32_t kills = 0;
    std::int32_t heroLevel = 1;
};

// The one battle of the run and its presentation, as the menus drive it. The game hands over its battle;
// tests hand over a fake.
class BattleStage {
public:
    virtual ~BattleStage() = default;

    // A new battle on a map choice (-1 random, else 0 to 19) with a fresh seed, its camera placed and its
    // arrival notice given.
    virtual void startBattle(std::int32_t mapChoice) = 0;
    // The map the current battle uses (0 to 19), so a restart replays it.
    virtual std::int32_t currentMapChoice() const = 0;
    virtual BattleStatistics statistics() const = 0;
    virtual void setSoundState(BattleSoundState state) = 0;
    virtual void setPixelArtMode(bool on) = 0;
    virtual void setLanguage(engine::Language language) = 0;
    virtual void setArrivalNotice(const std::string& title, const std::string& subtitle) = 0;
};

}  // namespace brimvale
