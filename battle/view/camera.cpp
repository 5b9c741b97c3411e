#include "battle/view/camera.h"

#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"

namespace brimvale {

// The battle's own view rectangle is the one source of the camera's arithmetic, so the rectangle the
// simulation spawns around and the one the player sees can never disagree.
Vec2 battleCamera(Vec2 hero) { return cameraViewRect(hero).min * 2.0f; }

void updateBattleCamera(BattleView& view) {
    Battle& battle = view.battle();
    view.camera = battleCamera(battle.heroPosition);
    reportCameraView(battle);
}

}  // namespace brimvale
