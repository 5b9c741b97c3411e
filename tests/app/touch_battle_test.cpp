#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/battle_frame.h"
#include "battle/replay/replay_format.h"
#include "battle/replay/replay_recorder.h"
#include "battle/view/battle_view.h"
#include "engine/battle_controls.h"
#include "engine/files/atomic_file.h"
#include "engine/input.h"
#include "engine/touch_controls.h"
#include "tests/engine/touch_points.h"

// A battle played by touch alone, as the game reads it: a finger on the virtual stick sweeping round while a
// second finger taps the dash button now and then, through the touch controls, the battle input and the
// frame logic, recorded by the view. The regression corpus holds its replay; with BRIMVALE_RECORD_CORPUS set
// to a folder the test writes the replay there instead of comparing.
namespace brimvale {
namespace {

constexpr const char* kCorpusFile = "touch-sweep.brimreplay";

std::vector<std::uint8_t> playTouchBattle() {
    static BattleView view(3);
    ReplayRecorder recorder;
    view.recorder = &recorder;
    view.restartBattle(2024u, 6);
    recorder.begin(view.battle(), 6);
    engine::Input input;
    engine::TouchControls controls;
    Screen screen = Screen::Playing;
    for (int frame = 0; frame < 60 * 45; ++frame) {
        const float angle = static_cast<float>(frame) * 0.01f;
        std::vector<engine::TouchPoint> touches = {testing::fingerAt(
            1, engine::kStickCenterX + 70.0f * std::cos(angle), engine::kStickCenterY + 70.0f * std::sin(angle),
            frame == 0)};
        if (frame % 240 >= 200 && frame % 240 < 204) {
            touches.push_back(testing::fingerAt(2, 880.0f, 450.0f, frame % 240 == 200));
        }
        const engine::TouchCommand command = controls.update(touches, true);
        const engine::BattleInput battleInput = engine::readBattleInput(input, command);
        const float dt = (frame % 7 == 3) ? 0.0175f : 1.0f / 60.0f;  // a frame that came late now and then
        if (const std::optional<Screen> next = advanceBattle(view, screen, screen, dt, battleInput)) {
            screen = *next;
        }
    }
    const std::optional<RecordedReplay> recorded = recorder.finish(view.battle());
    view.recorder = nullptr;
    return recorded ? recorded->bytes : std::vector<std::uint8_t>{};
}

TEST(TouchBattle, IsTheBattleOfTheCorpus) {
    const std::vector<std::uint8_t> bytes = playTouchBattle();
    std::string error;
    const std::optional<Replay> played = decodeReplay(bytes, error);
    ASSERT_TRUE(played.has_value()) << error;
    EXPECT_GT(played->header.kills, 0);
    if (const char* folder = std::getenv("BRIMVALE_RECORD_CORPUS")) {
        EXPECT_TRUE(engine::replaceFileAtomically(std::string(folder) + "/" + kCorpusFile, bytes, error)) << error;
        return;
    }
    const std::optional<Replay> corpus =
        readReplayFile(std::string(BRIMVALE_SOURCE_DIR) + "/tests/replay/corpus/" + kCorpusFile, error);
    ASSERT_TRUE(corpus.has_value()) << error;
    EXPECT_EQ(played->header, corpus->header) << "the touch controls or the rules changed; if that was meant, "
                                                 "record the corpus again (see the README)";
    EXPECT_EQ(played->steps, corpus->steps);
}

}  // namespace
}  // namespace brimvale
