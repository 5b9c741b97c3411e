#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/battle_stage.h"

namespace engine {
class Localization;
}

namespace brimvale {

struct BattleView;
class GameReplays;

// The battle stage of the game: the one battle view of the run, with the map the current battle uses.
class ViewStage : public BattleStage {
public:
    // `replays`, when given, records every battle started here.
    ViewStage(BattleView& view, const engine::Localization& localization, GameReplays* replays = nullptr);

    void startBattle(std::int32_t mapChoice) override { startBattle(mapChoice, std::nullopt); }
    // Restarts the battle (with the seed when one is given, else the view's generator's next one), keeps
    // the map it landed on for the next restart and gives the arrival notice.
    void startBattle(std::int32_t mapChoice, std::optional<std::uint32_t> seed);
    std::int32_t currentMapChoice() const override { return mapChoice; }
    BattleStatistics statistics() const override;
    void setSoundState(BattleSoundState state) override;
    void setPixelArtMode(bool on) override;
    void setLanguage(engine::Language language) override;
    void setArrivalNotice(const std::string& title, const std::string& subtitle) override;

private:
    BattleView& view;
    const engine::Localization& localization;
    GameReplays* replays;
    std::int32_t mapChoice = -1;  // -1 before the first battle
};

}  // namespace brimvale
