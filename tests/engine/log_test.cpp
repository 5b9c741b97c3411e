/*
 * Checks that engine::log formats printf-style into the SDL log, and that a '%' inside an argument
 * passes through unchanged.
 */
#include "engine/log.h"

#include "tests/engine/log_capture.h"

#include <gtest/gtest.h>

TEST(Log, FormatsLikePrintfIntoTheSdlLog) {
    LogCapture capture;
    engine::log("Unable to load image '%s': %s (%d)", "hero.png", "missing", 7);
    engine::log("%s", "100% literal");
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0], "Unable to load image 'hero.png': missing (7)");
    EXPECT_EQ(capture.lines[1], "100% literal");
}
