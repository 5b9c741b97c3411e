#include "app/application.h"

#include <utility>

#include "app/frame_loop.h"
#include "app/self_test.h"
#include "engine/log.h"

namespace brimvale {

engine::Application createApplication(LaunchOptions options) {
    // Everything the game owns lives in the coroutine frame and is torn down in reverse order of creation
    // on every way out, a failed start-up included.
    if (options.smokeTest && options.play) {
        engine::log("Brimvale frontend smoke: --smoke-test cannot be combined with --play, it needs the main menu");
        co_return 1;
    }
    if (options.smokeTest && !options.replayPath.empty()) {
        engine::log("Brimvale frontend smoke: --smoke-test cannot be combined with --replay, it needs the main menu");
        co_return 1;
    }
    const LaunchOptions launch = options;
    FrameLoop game(std::move(options));
    if (const std::optional<int> code = game.startUp()) {
        co_return *code;
    }
    if (launch.smokeTest) {
        SelfTestGame selfTest = game.selfTestGame();
        co_return runSelfTest(selfTest, launch);
    }
    // The first frame runs at once; the task suspends after each presented frame.
    while (true) {
        if (const std::optional<int> code = game.frame()) {
            co_return *code;
        }
        co_await engine::nextFrame();
    }
}

} // namespace brimvale
