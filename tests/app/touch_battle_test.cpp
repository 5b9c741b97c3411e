#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/battle_frame.h"
#include "battle/replay/replay_format.h"
#include "battle/replay/replay_recorder.h"
#include "battle/runner/battle_runner.h"
#include "battle/sim/battle_queries.h"
#include "battle/view/battle_view.h"
#include "engine/battle_controls.h"
#include "engine/files/atomic_file.h"
#include "engine/input.h"
#include "engine/touch_controls.h"
#include "tests/engine/touch_points.h"

// A battle played by touch alone, as the game reads it: a finger on the virtual stick sweeping round while a
// second finger taps the dash button now and then, through the touch controls and the battle input, frame by
// frame. The regression corpus holds it as a replay of the first version, one step per frame with the frame's
// time: the touch controls must still give exactly that input. The game plays the same frames through its
// frame logic in fixed steps, each step with the input of its frame. With BRIMVALE_RECORD_CORPUS set to a
// folder the test writes the frame-by-frame replay there instead of comparing.
namespace brimvale {
namespace {

constexpr const char* kCorpusFile = "touch-sweep.brimreplay";
constexpr int kFrames = 60 * 45;

struct TouchBattle {
    std::vector<ReplayStep> frameInputs;     // each frame's time and battle input, as the corpus holds them
    ReplayHeader frameBattle;                // the battle stepped once a frame by the frame's time
    std::vector<std::uint8_t> framesReplay;  // the two above as a replay, for recording the corpus again
    std::vector<std::uint8_t> played;        // the game's fixed steps
    std::vector<int> stepsPerFrame;
};

TouchBattle playTouchBattle() {
    static BattleView view(3);
    static Battle frameBattle;
    TouchBattle result;
    ReplayRecorder frames;
    ReplayRecorder steps;
    BattleRunner runner(view);
    runner.setRecorder(&steps);
    view.restartBattle(2024u, 6);
    steps.begin(view.battle(), 6);
    frameBattle.reset(2024u, 6);
    reportCameraView(frameBattle);
    frames.begin(frameBattle, 6);
    engine::Input input;
    engine::TouchControls controls;
    Screen screen = Screen::Playing;
    for (int frame = 0; frame < kFrames; ++frame) {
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
        const Vec2 move{battleInput.moveX, battleInput.moveY};
        frames.record(dt, move, battleInput.dash);
        result.frameInputs.push_back(ReplayStep{dt, move, battleInput.dash});
        frameBattle.step(dt, move, battleInput.dash);
        reportCameraView(frameBattle);

        const double before = view.battle().elapsed;
        if (const std::optional<Screen> next = advanceBattle(runner, screen, screen, dt, battleInput)) {
            screen = *next;
        }
        result.stepsPerFrame.push_back(
            static_cast<int>(std::lround((view.battle().elapsed - before) / static_cast<double>(kBattleStepSeconds))));
    }
    const std::optional<RecordedReplay> recorded = frames.finish(frameBattle);
    result.frameBattle = recorded->header;
    result.framesReplay = recorded->bytes;
    result.played = steps.finish(view.battle())->bytes;
    return result;
}

Replay decoded(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    std::optional<Replay> replay = decodeReplay(bytes, error);
    EXPECT_TRUE(replay.has_value()) << error;
    return replay ? std::move(*replay) : Replay{};
}

class TouchBattleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { battle = new TouchBattle(playTouchBattle()); }
    static void TearDownTestSuite() {
        delete battle;
        battle = nullptr;
    }
    static TouchBattle* battle;
};

TouchBattle* TouchBattleTest::battle = nullptr;

TEST_F(TouchBattleTest, GivesTheInputOfTheCorpus) {
    EXPECT_GT(battle->frameBattle.kills, 0);
    if (const char* folder = std::getenv("BRIMVALE_RECORD_CORPUS")) {
        std::string error;
        EXPECT_TRUE(engine::replaceFileAtomically(std::string(folder) + "/" + kCorpusFile, battle->framesReplay, error))
            << error;
        return;
    }
    std::string error;
    const std::optional<Replay> corpus =
        readReplayFile(std::string(BRIMVALE_SOURCE_DIR) + "/tests/replay/corpus/" + kCorpusFile, error);
    ASSERT_TRUE(corpus.has_value()) << error;
    const ReplayHeader& played = battle->frameBattle;
    const ReplayHeader& recorded = corpus->header;
    const char* hint = "the touch controls or the rules changed; if that was meant, record the corpus again "
                       "(see the README)";
    EXPECT_EQ(played.seed, recorded.seed);
    EXPECT_EQ(played.mapChoice, recorded.mapChoice);
    EXPECT_EQ(played.outcome, recorded.outcome) << hint;
    EXPECT_EQ(played.elapsed, recorded.elapsed) << hint;
    EXPECT_EQ(played.kills, recorded.kills) << hint;
    EXPECT_EQ(played.level, recorded.level) << hint;
    EXPECT_EQ(played.finalDigest, recorded.finalDigest) << hint;
    EXPECT_EQ(battle->frameInputs, corpus->steps) << hint;
}

// Every fixed step plays the input of the frame it was taken in; a dash tap is played once, by the first step
// of its frame or of the next frame that holds one.
TEST_F(TouchBattleTest, EachFixedStepPlaysTheInputOfItsFrame) {
    const std::vector<ReplayStep>& perFrame = battle->frameInputs;
    const Replay played = decoded(battle->played);
    ASSERT_EQ(perFrame.size(), static_cast<std::size_t>(kFrames));
    EXPECT_GT(played.header.kills, 0);
    std::size_t next = 0;
    bool dashWaiting = false;
    int dashes = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const ReplayStep& input = perFrame[static_cast<std::size_t>(frame)];
        dashWaiting = dashWaiting || input.dashHeld;
        for (int i = 0; i < battle->stepsPerFrame[static_cast<std::size_t>(frame)]; ++i, ++next) {
            ASSERT_LT(next, played.steps.size());
            const ReplayStep& step = played.steps[next];
            EXPECT_EQ(step.dt, kBattleStepSeconds) << next;
            EXPECT_EQ(step.move, input.move) << "frame " << frame << ", step " << next;
            EXPECT_EQ(step.dashHeld, i == 0 && dashWaiting) << "frame " << frame << ", step " << next;
            dashes += step.dashHeld ? 1 : 0;
            dashWaiting = dashWaiting && i != 0;
        }
    }
    EXPECT_EQ(next, played.steps.size());
    EXPECT_GT(dashes, 5);
    // 45 s of frames, some late: the battle's clock is the real time played, less what is still banked.
    double realTime = 0.0;
    for (const ReplayStep& frame : perFrame) {
        realTime += static_cast<double>(frame.dt);
    }
    EXPECT_EQ(played.steps.size(), static_cast<std::size_t>(realTime * 60.0 + 1e-6));
}

}  // namespace
}  // namespace brimvale
