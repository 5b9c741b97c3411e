/*
 * Drives the records read from a replay folder, using files written as the game writes them, files
 * that are tampered with, and files that are not replays at all. The tests check which files
 * count, that the index and the memo avoid judging a file twice while still matching a fresh read,
 * that a daily mark needs the day's seed, and that pruning keeps the replays holding records.
 * Files are judged either by a ReplayChecker that plays the battle again or by kInflating, which
 * only inflates the steps.
 */
#include "battle/replay/records_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <set>

#include "battle/replay/replay_folder.h"
#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "tests/app/temporary_folder.h"
#include "tests/replay/replay_steps.h"

namespace brimvale {
namespace {

// A replay whose header says what the test needs; its steps (of the longest length) only make the figures
// possible. It verifies with kInflating, never with a battle.
Replay battleReplay(std::int32_t map, Outcome outcome, double elapsed, std::int32_t kills) {
    Replay replay;
    replay.header.seed = 77;
    replay.header.map = map;
    replay.header.mapChoice = map;
    replay.header.gameVersion = replayGameVersion();
    replay.header.outcome = outcome;
    replay.header.elapsed = elapsed;
    replay.header.kills = kills;
    // Uses one step more than elapsed divided by kMaxStepSeconds rounds up to, so the steps' total
    // time is at least the header's elapsed.
    replay.steps.assign(static_cast<std::size_t>(std::ceil(elapsed / kMaxStepSeconds)) + 1,
                        ReplayStep{kMaxStepSeconds, Vec2{}, false});
    return replay;
}

// Accepts a replay whose steps inflate; "test" takes the place that the checker-backed verifier
// fills with checker.identity().
const ReplayVerifier kInflating{[](const ReplayView& replay) { return inflateReplay(replay); }, "test"};

// A battle really played for a few seconds on the built-in tables, and recorded as the game records it.
RecordedReplay playedBattle(std::int32_t map, std::uint32_t seed) {
    // The battle is static and reset on each call, so every call starts from the state given by
    // seed and map without building a new Battle.
    static Battle battle;
    battle.reset(seed, map);
    reportCameraView(battle);
    ReplayRecorder recorder;
    recorder.begin(battle, map);
    // Plays 180 steps of 1/60 s, three seconds in all: it moves along x for the first 90 steps and
    // along y for the rest. The recorder takes each input before the battle applies it.
    for (int i = 0; i < 180; ++i) {
        const Vec2 move{i < 90 ? 1.0f : 0.0f, i < 90 ? 0.0f : 1.0f};
        recorder.record(1.0f / 60.0f, move, false);
        battle.step(1.0f / 60.0f, move, false);
        reportCameraView(battle);
    }
    return *recorder.finish(battle);
}

std::uint32_t crcOf(const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

void putU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Both checksums made right again after an edit, so that only the edit is wrong.
void reseal(std::vector<std::uint8_t>& bytes) {
    // The value at 84 covers everything after the header and is written first, because the value
    // at 96 covers the first 96 bytes, 84 included; in the other order the header checksum would
    // be stale.
    putU32(bytes, 84, crcOf(bytes.data() + kReplayHeaderBytes, bytes.size() - kReplayHeaderBytes));
    putU32(bytes, 96, crcOf(bytes.data(), 96));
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

bool anyLineHas(const std::vector<std::string>& log, const std::string& a, const std::string& b) {
    for (const std::string& line : log) {
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
}

// A replay counts once it has played to the battle it records; a file that only looks like one, whatever its
// checksums, counts for nothing and is named in one line. Nothing in the folder can block the read.
TEST(RecordsFolder, CountsOnlyReplaysThatVerify) {
    TemporaryFolder folder("records-verify");
    const std::filesystem::path replays = folder.path() / "replays";
    std::filesystem::create_directories(replays);
    // The one replay that should count: map 8, seed 5, stored under a name the game itself would
    // give it.
    const RecordedReplay good = playedBattle(8, 5);
    ASSERT_EQ(good.bytes[8], 2);
    writeBytes(replays / "2026-12-13_10-00-00_map08_undecided.brimreplay", good.bytes);

    std::vector<std::uint8_t> boasting = good.bytes;
    // Raises the kills field by 50 and reseals, so the file passes both checksums and only
    // replaying the battle can reveal the false count.
    putU32(boasting, 64, static_cast<std::uint32_t>(good.header.kills + 50));
    reseal(boasting);
    writeBytes(replays / "2026-12-13_10-01-00_map08_undecided.brimreplay", boasting);

    std::vector<std::uint8_t> garbage = good.bytes;
    // Flips every third byte from eight past the header onward and then reseals, so the checksums
    // pass but the log must call the file damaged.
    for (std::size_t i = kReplayHeaderBytes + 8; i < garbage.size(); i += 3) garbage[i] ^= 0x5A;
    reseal(garbage);
    writeBytes(replays / "2026-12-13_10-02-00_map08_undecided.brimreplay", garbage);

    std::ofstream(replays / "notes.brimreplay") << "a text file";
    // A named pipe with the replay extension. Opening it for reading would wait for a writer, so
    // the read has to recognise it and log it as a FIFO instead of blocking.
    ASSERT_EQ(::mkfifo((replays / "pipe.brimreplay").c_str(), 0644), 0);
    std::filesystem::create_directories(replays / "folder.brimreplay");

    static const Battle tables;
    ReplayChecker checker(tables.balance);
    const ReplayVerifier verifier{[&checker](const ReplayView& r) { return checker.check(r); }, checker.identity()};
    std::vector<std::string> log;
    const RecordsTable table = readRecordsFolder(replays, CalendarDate{2026, 12, 13}, verifier,
                                                 [&log](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(table.maps[8].battles, 1);
    ASSERT_TRUE(table.maps[8].longestSurvival);
    EXPECT_NE(table.maps[8].longestSurvival->file.find("10-00-00"), std::string::npos);
    // One line for each of the five bad entries: the raised kills, the damaged steps, the text
    // file, the pipe and the directory.
    EXPECT_EQ(log.size(), 5u) << ::testing::PrintToString(log);
    EXPECT_TRUE(anyLineHas(log, "10-01-00", "kills")) << "the field that differs is named";
    EXPECT_TRUE(anyLineHas(log, "10-02-00", "damaged"));
    EXPECT_TRUE(anyLineHas(log, "notes.brimreplay", "not a Brimvale replay"));
    EXPECT_TRUE(anyLineHas(log, "pipe.brimreplay", "FIFO"));
    EXPECT_TRUE(anyLineHas(log, "folder.brimreplay", "folder"));
    // A folder that does not exist gives no battles rather than failing, even with no log
    // function.
    EXPECT_EQ(readRecordedBattles(folder.path() / "nowhere", verifier, nullptr).size(), 0u);
}

// Each file is judged once: the index remembers the verdict until the file changes, and a damaged or missing
// index is rebuilt.
TEST(RecordsFolder, TheIndexSparesPlayingAReplayAgain) {
    TemporaryFolder folder("records-index");
    const std::filesystem::path replays = folder.path();
    for (int i = 0; i < 4; ++i) {
        writeBytes(replays / replayFileName(minute(i), 3, Outcome::Defeat),
                   encodeReplay(battleReplay(3, Outcome::Defeat, 10.0 + i, i)));
    }
    int checks = 0;
    const ReplayVerifier counting{[&checks](const ReplayView& replay) {
                                      ++checks;
                                      return inflateReplay(replay);
                                  },
                                  "test"};
    const auto battles = [&] { return readRecordedBattles(replays, counting, nullptr).size(); };
    EXPECT_EQ(battles(), 4u);
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(battles(), 4u);
    EXPECT_EQ(checks, 4) << "nothing changed";
    // Rewrites battle 1's file under the same name with other content, so only that entry's
    // remembered verdict goes stale.
    writeBytes(replays / replayFileName(minute(1), 3, Outcome::Defeat),
               encodeReplay(battleReplay(3, Outcome::Defeat, 30.0, 99)));
    EXPECT_EQ(battles(), 4u);
    EXPECT_EQ(checks, 5) << "one file changed";
    {
        // Overwrites one byte of the index in place. The whole index is then distrusted and all
        // four files are checked again, 5 + 4 = 9.
        std::fstream index(replays / kRecordsIndexName, std::ios::in | std::ios::out | std::ios::binary);
        index.seekp(40);
        index.put('#');
    }
    EXPECT_EQ(battles(), 4u);
    EXPECT_EQ(checks, 9) << "a damaged index is rebuilt";
    // With no index all four files are checked again (13), and the rebuilt index lets the next
    // read check none.
    std::filesystem::remove(replays / kRecordsIndexName);
    EXPECT_EQ(battles(), 4u);
    EXPECT_EQ(checks, 13) << "a missing index is rebuilt";
    EXPECT_EQ(battles(), 4u);
    EXPECT_EQ(checks, 13);
}

std::vector<std::string> filesOf(const std::vector<RecordedBattle>& battles) {
    std::vector<std::string> files;
    for (const RecordedBattle& battle : battles) files.push_back(battle.file);
    return files;
}

// What a game remembers of its folder is what a fresh read finds: after keeping and pruning, and after another
// program adds a replay.
TEST(RecordsFolder, TheMemoOfAFolderIsWhatAFreshReadFinds) {
    TemporaryFolder folder("records-memo");
    const std::filesystem::path replays = folder.path();
    std::string error;
    ReplayFolderMemo memo;
    // 55 keeps pass fifty, so pruning starts partway through; every tenth battle, the memo's view
    // is compared with a read that has no memo.
    for (int i = 0; i < 55; ++i) {
        const std::vector<std::uint8_t> bytes = encodeReplay(battleReplay(i % 3, Outcome::Defeat, 10.0 + i, i));
        const RecordedReplay recorded{decodeReplay(bytes, error)->header, bytes};
        ASSERT_TRUE(keepReplay(replays, recorded, minute(i), kInflating, nullptr, error, &memo)) << error;
        if (i % 10 == 0) {
            EXPECT_EQ(filesOf(readRecordedBattles(replays, kInflating, nullptr, &memo)),
                      filesOf(readRecordedBattles(replays, kInflating, nullptr)))
                << "after battle " << i;
        }
    }
    const std::size_t kept = readRecordedBattles(replays, kInflating, nullptr, &memo).size();
    // Written without keepReplay and not in the game's name form, so the memo must notice a change
    // it did not make itself.
    writeBytes(replays / "from-a-friend.brimreplay", encodeReplay(battleReplay(7, Outcome::Victory, 20.0, 3)));
    const std::vector<RecordedBattle> after = readRecordedBattles(replays, kInflating, nullptr, &memo);
    EXPECT_EQ(after.size(), kept + 1);
    EXPECT_EQ(filesOf(after), filesOf(readRecordedBattles(replays, kInflating, nullptr)));
}

TEST(RecordsFolder, ADailyMarkCountsOnlyOnThatDaysBattle) {
    const CalendarDate day{2026, 12, 13};
    ReplayHeader header = battleReplay(3, Outcome::Defeat, 50.0, 9).header;
    header.daily = day;
    // The mark is dropped because the seed is battleReplay's fixed 77 and not the day's; it
    // survives once seed and map choice are those of dailyBattle(day).
    EXPECT_FALSE(recordedBattle(header, "f").daily) << "a seed that is not the day's";
    header.seed = dailyBattle(day).seed;
    header.mapChoice = dailyBattle(day).mapChoice;
    header.map = header.mapChoice;
    EXPECT_EQ(recordedBattle(header, "f").daily, day);
}

// Pruning keeps the newest fifty and the victories, and besides them every replay that holds a map's record.
TEST(RecordsFolder, PruningKeepsTheProofOfEveryRecord) {
    TemporaryFolder folder("records-prune");
    const std::filesystem::path replays = folder.path() / "replays";
    std::string error;
    // 60 defeats on map 5, one a minute. The newest fifty are battles 10 to 59, and battles 0 and
    // 1 also stay for the longest survival and the most kills: 52 files in all, while battle 2
    // goes.
    for (int i = 0; i < 60; ++i) {
        // The oldest battle held out longest on map 5; the second oldest killed most there.
        const double elapsed = i == 0 ? 500.0 : 100.0;
        const std::int32_t kills = i == 1 ? 999 : 10;
        Replay replay = battleReplay(5, Outcome::Defeat, elapsed, kills);
        const std::vector<std::uint8_t> bytes = encodeReplay(replay);
        RecordedReplay recorded{decodeReplay(bytes, error)->header, bytes};
        ASSERT_TRUE(keepReplay(replays, recorded, minute(i), kInflating, nullptr, error)) << error;
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(replays)) {
        names.insert(entry.path().filename().string());
    }
    names.erase(kRecordsIndexName);
    EXPECT_EQ(names.size(), 52u);
    EXPECT_TRUE(names.contains("2026-12-13_10-00-00_map05_defeat.brimreplay"));
    EXPECT_TRUE(names.contains("2026-12-13_10-01-00_map05_defeat.brimreplay"));
    EXPECT_FALSE(names.contains("2026-12-13_10-02-00_map05_defeat.brimreplay"));
}

}  // namespace
}  // namespace brimvale
