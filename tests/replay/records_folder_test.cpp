#include "battle/replay/records_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "battle/replay/replay_folder.h"
#include "tests/app/temporary_folder.h"
#include "tests/replay/replay_steps.h"

namespace brimvale {
namespace {

Replay battleReplay(std::int32_t map, Outcome outcome, double elapsed, std::int32_t kills) {
    Replay replay;
    replay.header.seed = 77;
    replay.header.map = map;
    replay.header.mapChoice = map;
    replay.header.gameVersion = replayGameVersion();
    replay.header.outcome = outcome;
    replay.header.elapsed = elapsed;
    replay.header.kills = kills;
    replay.steps = testing::playerSteps(2.0, 60.0, false);
    return replay;
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::tm minute(int m) {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 13;
    t.tm_hour = 10 + m / 60;
    t.tm_min = m % 60;
    return t;
}

// What the header-only read refuses, the full read refuses too, with the same words: records never count a
// replay that cannot be watched.
TEST(RecordsFolder, TheHeaderReadRefusesWhatTheFullReadRefuses) {
    TemporaryFolder folder("records-header-read");
    const std::vector<std::uint8_t> whole = encodeReplay(battleReplay(3, Outcome::Defeat, 50.0, 9));
    std::vector<std::vector<std::uint8_t>> files = {whole};
    files.emplace_back(whole.begin(), whole.end() - 1);
    files.emplace_back(whole.begin(), whole.begin() + 40);
    for (const std::size_t offset : {std::size_t{9}, std::size_t{60}, std::size_t{100}, whole.size() - 1}) {
        files.push_back(whole);
        files.back()[offset] ^= 0x40;
    }
    files.push_back(std::vector<std::uint8_t>(300, 'x'));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path path = folder.path() / ("case" + std::to_string(i) + kReplayExtension);
        writeBytes(path, files[i]);
        std::string headerError;
        std::string fullError;
        const bool headerRead = readReplayHeaderFile(path.string(), headerError).has_value();
        const bool fullRead = readReplayFile(path.string(), fullError).has_value();
        EXPECT_EQ(headerRead, fullRead) << "case " << i;
        EXPECT_EQ(headerError, fullError) << "case " << i;
        EXPECT_EQ(headerRead, i == 0) << "case " << i << ": " << headerError;
    }
    std::string error;
    EXPECT_FALSE(readReplayHeaderFile((folder.path() / "missing.brimreplay").string(), error));
    EXPECT_FALSE(error.empty());
}

TEST(RecordsFolder, CountsEveryGoodReplayAndSkipsTheRestWithALine) {
    TemporaryFolder folder("records-folder");
    const std::filesystem::path replays = folder.path() / "replays";
    std::filesystem::create_directories(replays);
    writeBytes(replays / "2026-12-13_10-00-00_map13_victory.brimreplay",
               encodeReplay(battleReplay(13, Outcome::Victory, 455.0, 280)));
    writeBytes(replays / "2026-12-13_10-10-00_map13_defeat.brimreplay",
               encodeReplay(battleReplay(13, Outcome::Defeat, 500.0, 310)));
    writeBytes(replays / "2026-12-13_10-20-00_map02_defeat.brimreplay",
               encodeReplay(battleReplay(2, Outcome::Defeat, 60.0, 12)));
    std::vector<std::uint8_t> damaged = encodeReplay(battleReplay(13, Outcome::Victory, 100.0, 999));
    damaged[damaged.size() / 2] ^= 0x01;
    writeBytes(replays / "2026-12-13_10-30-00_map13_victory.brimreplay", damaged);
    writeBytes(replays / "holiday.brimreplay", std::vector<std::uint8_t>(500, 0x42));
    writeBytes(replays / "notes.txt", std::vector<std::uint8_t>(10, 'n'));

    std::vector<std::string> log;
    const std::vector<RecordedBattle> battles =
        readRecordedBattles(replays, [&log](const std::string& line) { log.push_back(line); });
    ASSERT_EQ(battles.size(), 3u);
    EXPECT_EQ(std::filesystem::path(battles[0].file).filename(), "2026-12-13_10-00-00_map13_victory.brimreplay");
    EXPECT_EQ(std::filesystem::path(battles[2].file).filename(), "2026-12-13_10-20-00_map02_defeat.brimreplay");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("10-30-00_map13_victory.brimreplay"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("damaged"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("holiday.brimreplay"), std::string::npos) << log[1];

    const RecordsTable table = readRecordsFolder(replays, CalendarDate{2026, 12, 13}, nullptr);
    EXPECT_EQ(table.maps[13].battles, 2);
    EXPECT_EQ(table.maps[13].victories, 1);
    ASSERT_TRUE(table.maps[13].fastestVictory);
    EXPECT_DOUBLE_EQ(table.maps[13].fastestVictory->value, 455.0) << "the damaged faster victory is not counted";
    EXPECT_EQ(table.maps[2].battles, 1);
    EXPECT_EQ(readRecordedBattles(folder.path() / "nowhere", nullptr).size(), 0u);
}

TEST(RecordsFolder, ADailyMarkCountsOnlyOnThatDaysBattle) {
    const CalendarDate day{2026, 12, 13};
    ReplayHeader header = battleReplay(3, Outcome::Defeat, 50.0, 9).header;
    header.daily = day;
    EXPECT_FALSE(recordedBattle(header, "f").daily) << "a seed that is not the day's";
    header.seed = dailyBattle(day).seed;
    header.mapChoice = dailyBattle(day).mapChoice;
    header.map = header.mapChoice;
    EXPECT_EQ(recordedBattle(header, "f").daily, day);
}

// Pruning keeps the newest fifty and every victory, and besides them every replay that holds a map's record.
TEST(RecordsFolder, PruningKeepsTheProofOfEveryRecord) {
    TemporaryFolder folder("records-prune");
    const std::filesystem::path replays = folder.path() / "replays";
    std::string error;
    for (int i = 0; i < 60; ++i) {
        // The oldest battle held out longest on map 5; the second oldest killed most there.
        const double elapsed = i == 0 ? 500.0 : 100.0;
        const std::int32_t kills = i == 1 ? 999 : 10;
        Replay replay = battleReplay(5, Outcome::Defeat, elapsed, kills);
        const std::vector<std::uint8_t> bytes = encodeReplay(replay);
        RecordedReplay recorded{replay.header, bytes};
        ASSERT_TRUE(keepReplay(replays, recorded, minute(i), error)) << error;
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(replays)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names.size(), 52u);
    EXPECT_TRUE(names.contains("2026-12-13_10-00-00_map05_defeat.brimreplay"));
    EXPECT_TRUE(names.contains("2026-12-13_10-01-00_map05_defeat.brimreplay"));
    EXPECT_FALSE(names.contains("2026-12-13_10-02-00_map05_defeat.brimreplay"));
}

}  // namespace
}  // namespace brimvale
