#include "battle/replay/replay_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "tests/app/temporary_folder.h"

namespace brimvale {
namespace {

std::tm timeOf(int minute, int second, int hour = 11) {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 13;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

RecordedReplay recording(Outcome outcome, std::int32_t map) {
    RecordedReplay replay;
    replay.header.outcome = outcome;
    replay.header.map = map;
    replay.bytes = {1, 2, 3};
    return replay;
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(ReplayFolder, NamesSayWhenWhereAndHow) {
    EXPECT_EQ(replayFileName(timeOf(5, 9), 7, Outcome::Victory), "2026-12-13_11-05-09_map07_victory.brimreplay");
    EXPECT_EQ(replayFileName(timeOf(59, 0), 19, Outcome::Defeat), "2026-12-13_11-59-00_map19_defeat.brimreplay");
    EXPECT_EQ(replayFileName(timeOf(0, 0), 0, Outcome::Running), "2026-12-13_11-00-00_map00_undecided.brimreplay");
}

TEST(ReplayFolder, KeepsTheNewestFiftyAndEveryVictory) {
    TemporaryFolder folder("replay-folder");
    const std::filesystem::path replays = folder.path() / "replays";
    std::string error;
    // 70 battles, one a minute; every tenth a victory.
    for (int i = 0; i < 70; ++i) {
        const Outcome outcome = i % 10 == 0 ? Outcome::Victory : Outcome::Defeat;
        ASSERT_TRUE(keepReplay(replays, recording(outcome, i % 20), timeOf(i % 60, 0, 10 + i / 60), error))
            << error;
    }
    const std::set<std::string> names = namesIn(replays);
    std::size_t victories = 0;
    for (const std::string& name : names) {
        victories += name.find("_victory") != std::string::npos ? 1 : 0;
        EXPECT_EQ(name.find(".part"), std::string::npos);
    }
    EXPECT_EQ(victories, 7u);
    // The newest 50 are battles 20 to 69; battles 0 and 10 are older victories.
    EXPECT_EQ(names.size(), 52u);
    EXPECT_TRUE(names.contains("2026-12-13_10-00-00_map00_victory.brimreplay"));
    EXPECT_FALSE(names.contains("2026-12-13_10-19-00_map19_defeat.brimreplay"));
    EXPECT_TRUE(names.contains("2026-12-13_10-20-00_map00_victory.brimreplay"));
    EXPECT_TRUE(names.contains("2026-12-13_10-21-00_map01_defeat.brimreplay"));
}

TEST(ReplayFolder, ASecondBattleInTheSameSecondGetsItsOwnName) {
    TemporaryFolder folder("replay-same-second");
    std::string error;
    const auto first = keepReplay(folder.path(), recording(Outcome::Defeat, 3), timeOf(1, 2), error);
    const auto second = keepReplay(folder.path(), recording(Outcome::Defeat, 3), timeOf(1, 2), error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_NE(*first, *second);
    EXPECT_EQ(second->filename().string(), "2026-12-13_11-01-02_map03_defeat-2.brimreplay");
}

TEST(ReplayFolder, AFailedWriteSaysWhyAndLeavesNothing) {
    TemporaryFolder folder("replay-failed-write");
    const std::filesystem::path blocker = folder.path() / "replays";
    std::ofstream(blocker) << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(keepReplay(blocker, recording(Outcome::Defeat, 1), timeOf(0, 0), error).has_value());
    EXPECT_FALSE(error.empty());
    const std::vector<std::uint8_t> bytes = {1};
    error.clear();
    EXPECT_FALSE(writeFileAtomically((blocker / "x.brimreplay").string(), bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"replays"});
}

}  // namespace
}  // namespace brimvale
