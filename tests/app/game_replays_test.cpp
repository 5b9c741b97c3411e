/*
 * Drives GameReplays through a battle's life the way the game does: battleStarted when a battle
 * begins, the recorder fed before every step, and battleEnded once the battle is over. The tests
 * check which battles leave a replay file in the folder, that a failed write costs one log line
 * and keeps the battle watchable, and that each kept battle's news and the records table reflect
 * the battles kept before it. Each test builds its own GameReplays over a fresh temporary folder
 * and reuses one static Battle through reset.
 */
#include "app/game_replays.h"

#include <gtest/gtest.h>

#include <fstream>

#include "battle/replay/records_folder.h"
#include "battle/replay/replay_folder.h"
#include "battle/replay/replay_format.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/digest.h"
#include "tests/app/temporary_folder.h"
#include "tests/engine/log_capture.h"

namespace brimvale {
namespace {

// A folder that does not exist gives an empty list instead of a filesystem exception, which the
// first test needs while nothing has been saved yet.
std::vector<std::filesystem::path> replaysIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == kReplayExtension) files.push_back(entry.path());
        }
    }
    return files;
}

// Plays `seconds` of a battle the way the view does: the recorder first, then the step.
void play(Battle& battle, GameReplays& replays, double seconds) {
    // Each pass is one 0.02 s frame, so 0.9 s is about 45 frames and 3.0 s about 150. The loop
    // adds floating-point steps, so the last frame may come out one more or one less.
    for (double t = 0.0; t < seconds; t += 0.02) {
        replays.recorder().record(0.02f, Vec2{1.0f, 0.0f}, false);
        battle.step(0.02f, Vec2{1.0f, 0.0f}, false);
        reportCameraView(battle);
    }
}

TEST(GameReplays, BattlesOfASecondOrMoreAreKeptAndPlayBack) {
    TemporaryFolder folder("game-replays");
    static Battle battle;
    GameReplays replays(folder.path() / "replays");
    battle.reset(17, 4);
    replays.battleStarted(battle, 4);
    // 0.9 s stays under the one second a battle must last, so the restart on the next line throws
    // this one away.
    play(battle, replays, 0.9);
    replays.battleStarted(battle, 4);  // a restart before a second: nothing kept
    EXPECT_TRUE(replaysIn(folder.path() / "replays").empty());
    EXPECT_FALSE(replays.lastBattle().has_value());
    // The second battle uses map choice -1, and the test expects its file name to carry the
    // _undecided suffix.
    battle.reset(18, -1);
    replays.battleStarted(battle, -1);
    play(battle, replays, 3.0);
    replays.battleEnded(battle);
    replays.battleEnded(battle);  // every frame on the main menu asks again; one file
    const auto files = replaysIn(folder.path() / "replays");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].filename().string().find("_undecided.brimreplay"), std::string::npos);
    std::string error;
    const std::optional<Replay> replay = readReplayFile(files[0].string(), error);
    ASSERT_TRUE(replay.has_value()) << error;
    // The digest stored in the header must equal the battle's digest after its last step, so a
    // playback can be checked against the battle it came from.
    EXPECT_EQ(replay->header.finalDigest, battleDigest(battle));
    ASSERT_TRUE(replays.lastBattle().has_value());
    // lastBattle holds the same header as the written file, so the result screens can offer the
    // battle without reading the file back.
    EXPECT_EQ(replays.lastBattle()->header, replay->header);
}

TEST(GameReplays, AFailedWriteLogsOneLineAndTheBattleIsStillWatchable) {
    TemporaryFolder folder("game-replays-blocked");
    // A plain file at the replays path makes the replay folder impossible to create, so
    // battleEnded's save fails.
    std::ofstream(folder.path() / "replays") << "a file where the folder should be";
    static Battle battle;
    GameReplays replays(folder.path() / "replays");
    battle.reset(5, 1);
    replays.battleStarted(battle, 1);
    play(battle, replays, 2.0);
    // The capture starts only after play, so the one line counted can only come from battleEnded.
    LogCapture log;
    replays.battleEnded(battle);
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind from position 0 tests that the line starts with this prefix. The error text after the
    // prefix is not checked.
    EXPECT_EQ(log.lines[0].rfind("Unable to save the replay: ", 0), 0u) << log.lines[0];
    // The failed save still leaves the battle in memory, where it can be watched.
    EXPECT_TRUE(replays.lastBattle().has_value());
}

// The result screens' news: a map's first battle sets no record, a longer one the longest survival, a watched
// battle none, and a daily battle is marked so for the records.
TEST(GameReplays, EachKeptBattleIsMeasuredAgainstTheRecordsBeforeIt) {
    TemporaryFolder folder("game-replays-news");
    static Battle battle;
    GameReplays replays(folder.path() / "replays");
    // All these battles run on map 6, each with its own seed, so map 6's records build up from one
    // battle to the next.
    const auto playFor = [&](std::uint32_t seed, double seconds) {
        battle.reset(seed, 6);
        replays.battleStarted(battle, 6);
        play(battle, replays, seconds);
        replays.battleEnded(battle);
    };
    playFor(1, 2.0);
    EXPECT_EQ(replays.lastNews().record, NewRecord::None);
    playFor(2, 3.0);
    // 3 s outlasts the earlier 2 s battle, so this one becomes the map's longest survival.
    EXPECT_EQ(replays.lastNews().record, NewRecord::LongestSurvival);
    EXPECT_EQ(replays.lastNews().map, 6);
    playFor(3, 1.5);
    // 1.5 s beats neither earlier battle, so there is no news.
    EXPECT_EQ(replays.lastNews().record, NewRecord::None);
    // Starting to watch a replay clears the news, so a watched battle never claims a record.
    replays.watchingStarted(battle);
    EXPECT_EQ(replays.lastNews().record, NewRecord::None);

    const CalendarDate day{2026, 12, 13};
    // The fixed day gives a fixed seed and map choice. markDaily tags the recording only after
    // battleStarted has begun it.
    const DailyBattle daily = dailyBattle(day);
    battle.reset(daily.seed, daily.mapChoice);
    replays.battleStarted(battle, daily.mapChoice);
    replays.recorder().markDaily(day);
    play(battle, replays, 1.5);
    replays.battleEnded(battle);
    // The day is passed in so that the daily table can pick out that day's best battle.
    const RecordsTable records = replays.readRecords(battle, day, nullptr);
    EXPECT_EQ(records.maps[6].battles, 3);
    EXPECT_EQ(records.daily.daysPlayed, 1);
    ASSERT_TRUE(records.daily.todaysBest);
    // That day's best battle must be on the map the daily battle was actually played on.
    EXPECT_EQ(records.daily.todaysBest->map, mapIndex(battle));
}

}  // namespace
}  // namespace brimvale
