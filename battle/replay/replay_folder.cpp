#include "battle/replay/replay_folder.h"

#include "battle/replay/records_folder.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>
#include <vector>

namespace brimvale {

const char* replayOutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Victory: return "victory";
    case Outcome::Defeat: return "defeat";
    default: return "undecided";
    }
}

std::string replayFileName(const std::tm& t, std::int32_t map, Outcome outcome) {
    char name[96];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d_map%02d_%s%s", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(map), replayOutcomeName(outcome),
                  kReplayExtension);
    return name;
}

std::optional<std::filesystem::path> keepReplay(const std::filesystem::path& folder, const RecordedReplay& replay,
                                                const std::tm& localTime, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = "cannot create '" + folder.string() + "': " + made.message();
        return std::nullopt;
    }
    const std::string name = replayFileName(localTime, replay.header.map, replay.header.outcome);
    const std::string stem = name.substr(0, name.size() - std::string(kReplayExtension).size());
    std::filesystem::path path = folder / name;
    for (int n = 2; std::filesystem::exists(path) && n < 1000; ++n) {
        path = folder / (stem + "-" + std::to_string(n) + kReplayExtension);
    }
    if (!writeFileAtomically(path.string(), replay.bytes, error)) {
        return std::nullopt;
    }
    pruneReplays(folder);
    return path;
}

void pruneReplays(const std::filesystem::path& folder, std::size_t kept) {
    std::vector<std::filesystem::path> replays;
    std::error_code listed;
    for (std::filesystem::directory_iterator it(folder, listed), end; !listed && it != end; it.increment(listed)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() == kReplayExtension) {
            replays.push_back(path);
        }
    }
    // The names begin with the time, so the newest sort last.
    std::sort(replays.begin(), replays.end(), [](const auto& a, const auto& b) { return a.filename() > b.filename(); });
    if (replays.size() <= kept) {
        return;
    }
    // The records' proofs stay whatever their age; the day does not matter for a map's records.
    const std::set<std::string> holders = recordHolders(readRecordsFolder(folder, CalendarDate{}, nullptr));
    for (std::size_t i = kept; i < replays.size(); ++i) {
        if (replays[i].filename().string().find("_victory") == std::string::npos &&
            !holders.contains(replays[i].string())) {
            std::error_code ignored;
            std::filesystem::remove(replays[i], ignored);
        }
    }
}

}  // namespace brimvale
