/*
 * Stands in for the battle the menus drive. Each override only stores its argument in a public
 * field the tests read back. currentMapChoice and statistics return fields a test may preset. No
 * battle runs.
 */
#pragma once

#include "app/battle_stage.h"

#include <cstdint>
#include <string>
#include <vector>

// A battle that only records what the menus ask of it. A random map choice becomes map 5.
class FakeBattleStage : public brimvale::BattleStage {
public:
    void startBattle(std::int32_t mapChoice) override {
        starts.push_back(mapChoice);
        map = mapChoice < 0 ? 5 : mapChoice;
    }
    std::int32_t currentMapChoice() const override { return map; }
    brimvale::BattleStatistics statistics() const override { return stats; }
    void setSoundState(brimvale::BattleSoundState state) override { soundStates.push_back(state); }
    void setPixelArtMode(bool on) override { pixelArt = on; }
    void setLanguage(engine::Language spoken) override { language = spoken; }
    void setArrivalNotice(const std::string& title, const std::string& subtitle) override {
        arrivalTitle = title;
        arrivalSubtitle = subtitle;
    }

    // Every requested choice in call order, including -1 for random.
    std::vector<std::int32_t> starts;
    // The map reported before any start.
    std::int32_t map = 3;
    brimvale::BattleStatistics stats;
    // Every state set, in order, so a test can see repeats and not just the last one.
    std::vector<brimvale::BattleSoundState> soundStates;
    bool pixelArt = false;
    engine::Language language = engine::Language::English;
    std::string arrivalTitle;
    std::string arrivalSubtitle;
};
