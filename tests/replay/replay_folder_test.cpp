/*
 * Exercises how finished battles are saved into a replay folder: the names the game gives and
 * recognises, unique names for battles in the same second, and writes that never follow a planted
 * link or leave a temporary file. It also covers pruning, which keeps the newest fifty, a bounded
 * number of victories and every replay holding a map's record. Replays are built straight from
 * headers and judged with kInflating, so no battle is played.
 */
#include "battle/replay/replay_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "engine/files/atomic_file.h"
#include "tests/app/temporary_folder.h"
#include "tests/replay/replay_steps.h"

namespace brimvale {
namespace {

// tm_mon 11 is December and tm_year counts from 1900, so the default date is 2026-12-13 at
// 11:minute:second.
std::tm timeOf(int minute, int second, int hour = 11, int year = 2026) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = 11;
    t.tm_mday = 13;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// A whole replay of a few steps with the given result; the folder's rules read only its header.
RecordedReplay recording(Outcome outcome, std::int32_t map, std::int32_t kills = 10, double elapsed = 1.0) {
    Replay replay;
    replay.header.outcome = outcome;
    replay.header.map = map;
    replay.header.mapChoice = map;
    replay.header.gameVersion = replayGameVersion();
    replay.header.kills = kills;
    replay.header.elapsed = elapsed;
    // Sixty steps of 1/60 s make one second of play, matching the default elapsed of 1.0.
    replay.steps.assign(60, ReplayStep{1.0f / 60.0f, Vec2{1.0f, 0.0f}, false});
    RecordedReplay recorded;
    recorded.bytes = encodeReplay(replay);
    std::string error;
    // The header is read back from the encoded bytes, so it is the header as stored rather than
    // the one built here.
    recorded.header = decodeReplay(recorded.bytes, error)->header;
    return recorded;
}

// The folder's mechanics without playing battles: a replay counts when its steps inflate.
const ReplayVerifier kInflating{[](const ReplayView& replay) { return inflateReplay(replay); }, "test"};

std::optional<std::filesystem::path> keep(const std::filesystem::path& folder, const RecordedReplay& replay,
                                          const std::tm& time, std::string& error) {
    return keepReplay(folder, replay, time, kInflating, nullptr, error);
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The records index shares the folder but is not a replay, so it is left out of every
        // count.
        if (entry.path().filename() != kRecordsIndexName) {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST(ReplayFolder, NamesSayWhenWhereAndHow) {
    EXPECT_EQ(replayFileName(timeOf(5, 9), 7, Outcome::Victory), "2026-12-13_11-05-09_map07_victory.brimreplay");
    EXPECT_EQ(replayFileName(timeOf(59, 0), 19, Outcome::Defeat), "2026-12-13_11-59-00_map19_defeat.brimreplay");
    // Map numbers are written with two digits, and a battle still running is named "undecided".
    EXPECT_EQ(replayFileName(timeOf(0, 0), 0, Outcome::Running), "2026-12-13_11-00-00_map00_undecided.brimreplay");
}

TEST(ReplayFolder, TheGamesNamesAreToldFromOthers) {
    struct Case {
        const char* name;
        bool ours;
    };
    // A repeat counter after the outcome is accepted in the cases from 2 to 999, while 0 and 1000
    // are refused. Any other change to the form, such as a one-digit map, another outcome word or
    // an extra extension, makes the name someone else's.
    for (const Case c : {Case{"2026-12-13_11-05-09_map07_victory.brimreplay", true},
                         Case{"2026-12-13_11-05-09_map07_defeat-2.brimreplay", true},
                         Case{"2026-12-13_11-05-09_map07_undecided-999.brimreplay", true},
                         Case{"1-from-a-friend.brimreplay", false},
                         Case{"2026-12-13_11-05-09_map07_victory-0.brimreplay", false},
                         Case{"2026-12-13_11-05-09_map07_victory-1000.brimreplay", false},
                         Case{"2026-12-13_11-05-09_map07_victory copy.brimreplay", false},
                         Case{"2026-12-13_11-05-09_map7_victory.brimreplay", false},
                         Case{"2026-12-13_11-05-09_map07_won.brimreplay", false},
                         Case{"2026-12-13_11-05-09_map07_victory.brimreplay.txt", false}}) {
        EXPECT_EQ(isGameReplayName(c.name), c.ours) << c.name;
    }
}

TEST(ReplayFolder, KeepsTheNewestFiftyAndTheVictories) {
    TemporaryFolder folder("replay-folder");
    const std::filesystem::path replays = folder.path() / "replays";
    std::string error;
    // 70 battles, one a minute; every tenth a victory. Each lasts longer and kills more than the one before,
    // so that every map's records are held by its newest battles (and its fastest victory by a victory).
    for (int i = 0; i < 70; ++i) {
        const Outcome outcome = i % 10 == 0 ? Outcome::Victory : Outcome::Defeat;
        // Maps cycle through 0 to 19, and each battle lasts 0.01 s longer than the one before.
        // Battle i is filed at 10:00 plus i minutes, so battle 65 is filed at 11:05.
        const RecordedReplay replay = recording(outcome, i % 20, i, 1.0 + 0.01 * i);
        ASSERT_TRUE(keep(replays, replay, timeOf(i % 60, 0, 10 + i / 60), error)) << error;
    }
    const std::set<std::string> names = namesIn(replays);
    std::size_t victories = 0;
    for (const std::string& name : names) {
        // No ".part" name may remain, so no temporary file is left behind by any save.
        victories += name.find("_victory") != std::string::npos ? 1 : 0;
        EXPECT_EQ(name.find(".part"), std::string::npos);
    }
    // The victories are battles 0, 10 and so on up to 60: five among the newest fifty, and two
    // older ones kept for being victories.
    EXPECT_EQ(victories, 7u);
    // The newest 50 are battles 20 to 69; battles 0 and 10 are older victories.
    EXPECT_EQ(names.size(), 52u);
    EXPECT_TRUE(names.contains("2026-12-13_10-00-00_map00_victory.brimreplay"));
    EXPECT_FALSE(names.contains("2026-12-13_10-19-00_map19_defeat.brimreplay"));
    EXPECT_TRUE(names.contains("2026-12-13_10-20-00_map00_victory.brimreplay"));
    EXPECT_TRUE(names.contains("2026-12-13_10-21-00_map01_defeat.brimreplay"));
}

TEST(ReplayFolder, VictoriesAreBoundedToo) {
    TemporaryFolder folder("replay-victories");
    std::string error;
    // 130 victories on map 4, identical in kills and time, filed from 10:00 to 12:09.
    for (int i = 0; i < 130; ++i) {
        ASSERT_TRUE(keep(folder.path(), recording(Outcome::Victory, 4), timeOf(i % 60, 0, 10 + i / 60), error))
            << error;
    }
    // The newest hundred, and the oldest: it holds every record of map 4 (ties keep the first).
    const std::set<std::string> names = namesIn(folder.path());
    EXPECT_EQ(names.size(), kKeptVictories + 1);
    EXPECT_TRUE(names.contains("2026-12-13_10-00-00_map04_victory.brimreplay"));
    // Battle 1 ties battle 0 on every record, so it is pruned with the other oldest victories
    // outside the hundred.
    EXPECT_FALSE(names.contains("2026-12-13_10-01-00_map04_victory.brimreplay"));
}

TEST(ReplayFolder, ASecondBattleInTheSameSecondGetsItsOwnName) {
    TemporaryFolder folder("replay-same-second");
    std::string error;
    const auto first = keep(folder.path(), recording(Outcome::Defeat, 3), timeOf(1, 2), error);
    // The second call finds the name taken and adds "-2" before the extension.
    const auto second = keep(folder.path(), recording(Outcome::Defeat, 3), timeOf(1, 2), error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_NE(*first, *second);
    EXPECT_EQ(second->filename().string(), "2026-12-13_11-01-02_map03_defeat-2.brimreplay");
}

// Two games ending battles in the same second: every replay is kept whole under a name of its own.
TEST(ReplayFolder, TwoWritersAtOnceKeepEveryReplayWhole) {
    TemporaryFolder folder("replay-two-writers");
    std::vector<std::filesystem::path> written[2];
    // Each thread saves twenty victories filed at the same second, so every name collides. kills
    // carries the writer's index i and map carries w, to check that each returned path holds that
    // writer's i-th replay whole. Forty files stay under fifty, so pruning removes none.
    const auto writer = [&](int w) {
        for (int i = 0; i < 20; ++i) {
            std::string error;
            const RecordedReplay replay = recording(Outcome::Victory, w, i);
            if (const auto path = keep(folder.path(), replay, timeOf(1, 2), error)) {
                written[w].push_back(*path);
            }
        }
    };
    std::thread a(writer, 0), b(writer, 1);
    a.join();
    b.join();
    ASSERT_EQ(written[0].size() + written[1].size(), 40u);
    EXPECT_EQ(namesIn(folder.path()).size(), 40u);
    for (int w = 0; w < 2; ++w) {
        for (std::size_t i = 0; i < written[w].size(); ++i) {
            std::string error;
            const std::optional<Replay> read = readReplayFile(written[w][i].string(), error);
            ASSERT_TRUE(read) << written[w][i] << ": " << error;
            EXPECT_EQ(read->header.kills, static_cast<std::int32_t>(i));
            EXPECT_EQ(read->header.map, w);
        }
    }
}

// A link planted where the game writes is never followed, and a link loop on a name is only a taken name.
TEST(ReplayFolder, PlantedLinksAreNeverFollowed) {
    TemporaryFolder folder("replay-links");
    const std::filesystem::path target = folder.path() / "precious.txt";
    writeText(target, "mine");
    const std::string name = replayFileName(timeOf(1, 2), 3, Outcome::Defeat);
    // One link stands on the temporary ".part" name and one on the final name, both aimed at
    // precious.txt. The third link points to itself, so following it can never succeed.
    std::filesystem::create_symlink(target, folder.path() / (name + ".part"));
    std::filesystem::create_symlink(target, folder.path() / name);
    const std::string loop = replayFileName(timeOf(1, 3), 3, Outcome::Defeat);
    std::filesystem::create_symlink(folder.path() / loop, folder.path() / loop);
    std::string error;
    const auto first = keep(folder.path(), recording(Outcome::Defeat, 3), timeOf(1, 2), error);
    const auto second = keep(folder.path(), recording(Outcome::Defeat, 3), timeOf(1, 3), error);
    ASSERT_TRUE(first && second) << error;
    // Each planted name counts as taken, so both replays go to "-2" names, and precious.txt must
    // still read "mine".
    EXPECT_EQ(first->filename().string(), "2026-12-13_11-01-02_map03_defeat-2.brimreplay");
    EXPECT_EQ(second->filename().string(), "2026-12-13_11-01-03_map03_defeat-2.brimreplay");
    std::ifstream in(target);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "mine");
}

// Pruning touches only the game's own replays, orders them by when they were written, and never removes the
// one just saved, whatever names sort after it.
TEST(ReplayFolder, PruningLeavesOtherFilesAndTheNewReplayAlone) {
    TemporaryFolder folder("replay-others");
    const std::filesystem::path replays = folder.path();
    // The 55 old replays are dated 2099 by name, so they sort after the new one, but their write
    // times lie an hour back, one second apart; pruning must order them by write time.
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 0; i < 55; ++i) {
        const std::filesystem::path path = replays / replayFileName(timeOf(i % 60, 0, 10, 2099), 1, Outcome::Defeat);
        writeBytes(path, recording(Outcome::Defeat, 1, i).bytes);
        std::filesystem::last_write_time(path, anHourAgo + std::chrono::seconds(i));
    }
    writeText(replays / "notes.brimreplay", "a text file");
    writeBytes(replays / "1-from-a-friend.brimreplay", recording(Outcome::Defeat, 2).bytes);
    std::vector<std::uint8_t> newer = recording(Outcome::Defeat, 2).bytes;
    newer[8] = 9;  // a format of a newer game
    // Its name has the game's form, yet it must survive pruning like the unrelated files.
    writeBytes(replays / "2026-01-01_00-00-00_map02_defeat.brimreplay", newer);
    std::string error;
    const auto kept = keep(replays, recording(Outcome::Defeat, 5), timeOf(0, 0), error);
    ASSERT_TRUE(kept) << error;
    const std::set<std::string> names = namesIn(replays);
    EXPECT_TRUE(names.contains(kept->filename().string()));
    EXPECT_TRUE(names.contains("notes.brimreplay"));
    EXPECT_TRUE(names.contains("1-from-a-friend.brimreplay"));
    EXPECT_TRUE(names.contains("2026-01-01_00-00-00_map02_defeat.brimreplay"));
    // Of the game's 56 (the new one included) the newest fifty stay, and the one holding map 1's records.
    EXPECT_EQ(names.size(), 3u + 51u);
    EXPECT_TRUE(names.contains("2099-12-13_10-00-00_map01_defeat.brimreplay")) << "map 1's records";
    EXPECT_FALSE(names.contains("2099-12-13_10-01-00_map01_defeat.brimreplay"));
    EXPECT_TRUE(names.contains("2099-12-13_10-54-00_map01_defeat.brimreplay"));
}

TEST(ReplayFolder, AFailedWriteSaysWhyAndLeavesNothing) {
    TemporaryFolder folder("replay-failed-write");
    const std::filesystem::path blocker = folder.path() / "replays";
    // A regular file stands where the folder should be, so the folder cannot be made and no file
    // can be written inside it.
    std::ofstream(blocker) << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(keep(blocker, recording(Outcome::Defeat, 1), timeOf(0, 0), error).has_value());
    EXPECT_FALSE(error.empty());
    const std::vector<std::uint8_t> bytes = {1};
    error.clear();
    EXPECT_FALSE(engine::replaceFileAtomically(blocker / "x.brimreplay", bytes, error));
    EXPECT_NE(error.find("x.brimreplay"), std::string::npos) << error;
    // Nothing was written beside the blocking file, not even a temporary file.
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"replays"});
}

}  // namespace
}  // namespace brimvale
