// The records at a battle end and at a visit of map selection with thousands of kept replays: the index makes
// both a listing and a few looks at each file, never a battle played again.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "battle/replay/records_folder.h"
#include "battle/replay/replay_folder.h"
#include "engine/files/atomic_file.h"

namespace brimvale {
namespace {

const ReplayVerifier kInflating{[](const ReplayView& replay) { return inflateReplay(replay); }, "bench"};

RecordedReplay shortReplay(std::int32_t map, std::int32_t kills) {
    Replay replay;
    replay.header.map = map;
    replay.header.mapChoice = map;
    replay.header.gameVersion = replayGameVersion();
    replay.header.outcome = Outcome::Defeat;
    replay.header.kills = kills;
    replay.header.elapsed = 5.0;
    replay.steps.assign(600, ReplayStep{1.0f / 60.0f, Vec2{1.0f, 0.0f}, false});
    RecordedReplay recorded;
    recorded.bytes = encodeReplay(replay);
    std::string error;
    recorded.header = decodeReplay(recorded.bytes, error)->header;
    return recorded;
}

// A folder of `count` replays under names of the player's (pruning never removes those), index warm.
std::filesystem::path folderOf(std::int64_t count) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("brimvale-records-bench-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(count));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (std::int64_t i = 0; i < count; ++i) {
        std::string error;
        const RecordedReplay replay = shortReplay(static_cast<std::int32_t>(i % 20), static_cast<std::int32_t>(i));
        engine::replaceFileAtomically(folder / ("kept-" + std::to_string(i) + kReplayExtension), replay.bytes,
                                      error);
    }
    readRecordsFolder(folder, CalendarDate{2026, 12, 13}, kInflating, nullptr);
    return folder;
}

// A visit of map selection in a game that has read the folder before, and one in a fresh process (only the
// index read).
void RecordsRead(benchmark::State& state) {
    const std::filesystem::path folder = folderOf(state.range(0));
    ReplayFolderMemo memo;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRecordsFolder(folder, CalendarDate{2026, 12, 13}, kInflating, nullptr,
                                                   state.range(1) != 0 ? &memo : nullptr));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(RecordsRead)->ArgsProduct({{100, 5000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// What GameReplays does when a battle ends: the records before it, then the replay kept (written, entered in
// the index, the folder pruned).
void BattleEnd(benchmark::State& state) {
    const std::filesystem::path folder = folderOf(state.range(0));
    const RecordedReplay replay = shortReplay(3, 7);
    std::tm time{};
    time.tm_year = 126;
    int n = 0;
    ReplayFolderMemo memo;
    for (auto _ : state) {
        time.tm_sec = n % 60;
        time.tm_min = (n / 60) % 60;
        ++n;
        benchmark::DoNotOptimize(readRecordsFolder(folder, CalendarDate{2026, 12, 13}, kInflating, nullptr, &memo));
        std::string error;
        benchmark::DoNotOptimize(keepReplay(folder, replay, time, kInflating, nullptr, error, &memo));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BattleEnd)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brimvale
