/*
 * Tests runApplication driving an Application coroutine. The task starts suspended, and each
 * co_await nextFrame returns control to the driver, which resumes it until co_return; that value
 * becomes the exit code. An exception escaping the task is logged, as LogCapture shows, and yields
 * exit code 1, as does an empty Application. Witness and a shared_ptr parameter show when the
 * coroutine frame is destroyed: after a run, on destroy(), and only once after a move.
 */
#include "engine/application.h"

#include "tests/engine/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Sets its flag when destroyed, to see the task's frame being torn down.
struct Witness {
    // Points at a flag owned by the test, which must outlive the coroutine frame.
    bool* destroyed;
    ~Witness() { *destroyed = true; }
};

// resumes counts the first run plus one per nextFrame, so it ends at suspensions + 1: 3 gives 4.
engine::Application suspendingTask(int suspensions, int code, int& resumes, bool& destroyed) {
    Witness witness{&destroyed};
    ++resumes;
    for (int i = 0; i < suspensions; ++i) {
        co_await engine::nextFrame();
        ++resumes;
    }
    co_return code;
}

// Parameters live in the coroutine frame, so the token's count shows whether the frame still exists.
engine::Application idleTask(std::shared_ptr<int> token) {
    co_await engine::nextFrame();
    co_return *token;
}

engine::Application throwingStandardTask(bool& destroyed) {
    Witness witness{&destroyed};
    co_await engine::nextFrame();
    throw std::runtime_error("renderer vanished");
    co_return 0;
}

engine::Application throwingIntegerTask(bool& destroyed) {
    Witness witness{&destroyed};
    // Thrown on the very first resume, before any suspension.
    throw 42;
    co_return 0;
}

} // namespace

TEST(ApplicationDriver, ResumesUntilTheTaskReturnsAndYieldsItsCode) {
    struct Case {
        int suspensions;
        int code;
        int expectedResumes;
    };
    for (const Case& c : std::vector<Case>{{3, 7, 4}, {0, 0, 1}, {1, 1, 2}, {10, -3, 11}}) {
        int resumes = 0;
        bool destroyed = false;
        LogCapture capture;
        EXPECT_EQ(engine::runApplication(suspendingTask(c.suspensions, c.code, resumes, destroyed)), c.code);
        EXPECT_EQ(resumes, c.expectedResumes) << c.suspensions << " suspensions";
        EXPECT_TRUE(destroyed);
        EXPECT_TRUE(capture.lines.empty());
    }
}

TEST(ApplicationDriver, TaskStartsSuspendedAndOwnsItsFrameUntilDestroyed) {
    int resumes = 0;
    bool destroyed = false;
    engine::Application task = suspendingTask(2, 5, resumes, destroyed);
    // Nothing of the body runs until the driver resumes the task.
    EXPECT_EQ(resumes, 0);
    ASSERT_TRUE(task.handle());
    EXPECT_FALSE(task.handle().done());

    const auto token = std::make_shared<int>(3);
    engine::Application idle = idleTask(token);
    // Two owners: the test's copy and the parameter stored in the frame.
    EXPECT_EQ(token.use_count(), 2);
    idle.destroy();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(engine::runApplication(idleTask(token)), 3);
    EXPECT_EQ(token.use_count(), 1);
}

TEST(ApplicationDriver, StandardExceptionIsLoggedWithItsMessageAndExitsWithOne) {
    bool destroyed = false;
    LogCapture capture;
    EXPECT_EQ(engine::runApplication(throwingStandardTask(destroyed)), 1);
    EXPECT_TRUE(destroyed);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0], "Unhandled application exception: renderer vanished");
}

TEST(ApplicationDriver, OtherExceptionIsLoggedWithoutMessageAndExitsWithOne) {
    bool destroyed = false;
    LogCapture capture;
    EXPECT_EQ(engine::runApplication(throwingIntegerTask(destroyed)), 1);
    EXPECT_TRUE(destroyed);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0], "Unhandled application exception");
}

TEST(ApplicationDriver, MissingTaskExitsWithOne) {
    EXPECT_EQ(engine::runApplication(engine::Application()), 1);
}

TEST(ApplicationDriver, MovedTaskIsOwnedOnce) {
    int resumes = 0;
    bool destroyed = false;
    engine::Application first = suspendingTask(1, 9, resumes, destroyed);
    engine::Application second = std::move(first);
    // Moving empties the source handle, so only `second` destroys the frame.
    EXPECT_FALSE(first.handle());
    EXPECT_EQ(engine::runApplication(std::move(second)), 9);
    EXPECT_TRUE(destroyed);
}
