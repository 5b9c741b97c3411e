/*
 * Adapts the battle view for the frame loop. It starts battles with replay bookkeeping and
 * forwards sound, pixel-art, language and notice changes to the view.
 */
#include "app/view_stage.h"

#include "app/game_replays.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"

namespace brimvale {

ViewStage::ViewStage(BattleView& battleView, const engine::Localization& catalogs, GameReplays* gameReplays)
    : view(battleView), localization(catalogs), replays(gameReplays) {}

// The old battle is reported ended before restartBattle replaces it, and the new one is reported
// started afterwards. When replays is null, no recording happens.
void ViewStage::startBattle(std::int32_t choice, std::optional<std::uint32_t> seed) {
    if (replays != nullptr) {
        replays->battleEnded(view.battle());
    }
    view.restartBattle(seed, choice);
    if (replays != nullptr) {
        replays->battleStarted(view.battle(), choice);
    }
    // Read back from the battle, so mapChoice holds the map the restarted battle has rather than
    // the requested choice.
    mapChoice = mapIndex(view.battle());
    announceArrival(view, localization);
}

BattleStatistics ViewStage::statistics() const {
    const Battle& battle = view.battle();
    return BattleStatistics{battle.elapsed, battle.kills, battle.heroLevel};
}

void ViewStage::setSoundState(BattleSoundState state) { view.setSoundState(static_cast<std::int32_t>(state)); }

void ViewStage::setPixelArtMode(bool on) { view.setPixelArtMode(on); }

void ViewStage::setLanguage(engine::Language language) { view.setLanguage(language); }

void ViewStage::setArrivalNotice(const std::string& title, const std::string& subtitle) {
    view.setArrivalNotice(title, subtitle);
}

}  // namespace brimvale
