/*
 * Scans a replays folder, judges each replay file once, and keeps the verdicts in an on-disk index
 * keyed by size, modification time and inode, so that later scans re-check only files that
 * changed. scanReplayFolder lists the folder and reuses index rows whose identity still matches.
 * It judges the rest through judge, writes the index back when anything changed, and returns the
 * files oldest first. readRecordedBattles and readRecordsFolder pass the verified ones to
 * buildRecords. ReplayFolderMemo's Impl keeps the last scan and its index in memory while the
 * folder's listing time, path and verifier identity are unchanged. noteKeptReplay and
 * forgetRemovedReplays edit that memo in place after replays are added or deleted, then restamp
 * it.
 */
#include "battle/replay/records_folder.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "battle/replay/replay_folder.h"
#include "engine/files/atomic_file.h"
#include "engine/files/regular_file.h"

namespace brimvale {
namespace {

// readIndex rejects a file that does not begin with this line followed by a newline.
constexpr const char* kIndexFirstLine = "brimvale-records-index 1";
// An index larger than this is not one the game wrote; it is rebuilt.
constexpr std::size_t kMaxIndexBytes = 64u << 20;

// What the index remembers of one file; the first three fields say whether the file is still the one judged.
struct IndexEntry {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t inode = 0;
    std::string verdict;  // "same", "differs", "damaged" or "incompatible IDENTITY"
    // Set only when the file's name has the game's shape; folderReplay also requires headerRead
    // before calling the file ours.
    bool ours = false;
    // True once checkReplay accepted the header, so battle holds real figures even when the
    // verdict is not "same".
    bool headerRead = false;
    RecordedBattle battle;
};

using Index = std::unordered_map<std::string, IndexEntry>;

// This is the zlib CRC-32 of the text. The trailer line stores it so that readIndex can detect a
// truncated or altered index.
std::uint32_t textCrc(const std::string& text) {
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()),
                                            static_cast<uInt>(text.size())));
}

// A tab or line break would break the one-row-per-line, tab-separated format. Such files are still
// scanned and returned, but they get no row, so they are judged again whenever the index is
// consulted.
bool indexableName(const std::string& name) {
    return !name.empty() && name.find_first_of("\t\n\r") == std::string::npos;
}

// One row a file, in no particular order: the name, the fields parseIndexLine reads, the verdict.
std::string indexText(const Index& index) {
    std::string text = std::string(kIndexFirstLine) + "\n";
    text.reserve(index.size() * 128);
    char buffer[32];
    // Appends a tab and the number. If to_chars failed, the field would be empty, which
    // parseIndexLine refuses, and that drops the whole index at the next read.
    const auto field = [&text, &buffer](auto value, int base = 10) {
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, base);
        text.push_back('\t');
        text.append(buffer, error == std::errc{} ? end : buffer);
    };
    for (const auto& [name, e] : index) {
        text += name;
        field(e.size);
        field(e.modifiedNs);
        field(e.inode);
        field(e.ours ? 1 : 0);
        field(e.headerRead ? 1 : 0);
        field(e.battle.map);
        field(e.battle.outcome);
        // The double is stored as its 64-bit pattern in hex so that it reads back bit for bit,
        // with no decimal rounding. For example, 1.5 is written as 3ff8000000000000.
        field(std::bit_cast<std::uint64_t>(e.battle.elapsed), 16);
        field(e.battle.kills);
        field(e.battle.level);
        // -1 marks a battle that is not a daily one. parseIndexLine treats any negative value as
        // no date.
        field(e.battle.daily ? daysSinceEpoch(*e.battle.daily) : std::int64_t{-1});
        text.push_back('\t');
        text += e.verdict;
        text.push_back('\n');
    }
    char end[32];
    // The checksum covers everything before the trailer, including the first line. This is exactly
    // the text readIndex recomputes it over, up to "end ".
    std::snprintf(end, sizeof end, "end %08x\n", static_cast<unsigned>(textCrc(text)));
    return text + end;
}

// One row of the index: the name, then the fields indexText writes, tab-separated. Empty when anything is off.
std::optional<std::pair<std::string, IndexEntry>> parseIndexLine(std::string_view line) {
    // There are thirteen fields: the name, eleven numbers and the verdict.
    std::array<std::string_view, 13> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The last field takes the rest of the line, so a verdict such as "incompatible " plus an
        // identity may contain spaces. Every earlier field must end at a tab, or the row is
        // refused.
        const std::size_t tab = i + 1 < fields.size() ? line.find('\t') : line.size();
        if (tab == std::string_view::npos) {
            return std::nullopt;
        }
        fields[i] = line.substr(0, tab);
        // The min keeps remove_prefix in range after the last field has consumed the whole line.
        line.remove_prefix(std::min(line.size(), tab + 1));
    }
    const auto number = [](std::string_view text, auto& value, int base = 10) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
        // A number must fill its whole field. Trailing characters or an empty field fail the row.
        return error == std::errc{} && end == text.data() + text.size();
    };
    IndexEntry e;
    int ours = 0, headerRead = 0;
    std::int64_t daily = -1;
    std::uint64_t elapsedBits = 0;
    if (fields[0].empty() || !number(fields[1], e.size) || !number(fields[2], e.modifiedNs) ||
        !number(fields[3], e.inode) || !number(fields[4], ours) || !number(fields[5], headerRead) ||
        !number(fields[6], e.battle.map) || !number(fields[7], e.battle.outcome) ||
        !number(fields[8], elapsedBits, 16) || !number(fields[9], e.battle.kills) ||
        !number(fields[10], e.battle.level) || !number(fields[11], daily) || fields[12].empty()) {
        return std::nullopt;
    }
    // Any value other than 1 reads as false.
    e.ours = ours == 1;
    e.headerRead = headerRead == 1;
    e.battle.elapsed = std::bit_cast<double>(elapsedBits);
    if (daily >= 0) {
        e.battle.daily = dateFromDays(daily);
    }
    e.verdict = std::string(fields[12]);
    return std::pair{std::string(fields[0]), std::move(e)};
}

// The index of a folder, or an empty one when it is missing or anything in it is not as written.
Index readIndex(const std::filesystem::path& folder) {
    std::string error;
    const std::optional<std::string> text =
        engine::readRegularTextFile(folder / kRecordsIndexName, kMaxIndexBytes, error);
    if (!text) {
        return {};
    }
    // The last "end " belongs to the trailer, because indexText writes the trailer after every
    // row.
    const std::size_t endAt = text->rfind("end ");
    if (endAt == std::string::npos || !text->starts_with(std::string(kIndexFirstLine) + "\n")) {
        return {};
    }
    unsigned stored = 0;
    // A stored CRC that does not match the text before the trailer discards the whole index, so
    // every file is judged again.
    if (std::sscanf(text->c_str() + endAt, "end %8x\n", &stored) != 1 ||
        stored != textCrc(text->substr(0, endAt))) {
        return {};
    }
    Index index;
    // Rows start after the first line and stop at the trailer. A row without its newline rejects
    // the index.
    const char* at = text->data() + std::strlen(kIndexFirstLine) + 1;
    const char* const last = text->data() + endAt;
    while (at < last) {
        const char* const lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(last - at)));
        if (lineEnd == nullptr) {
            return {};
        }
        std::optional<std::pair<std::string, IndexEntry>> row = parseIndexLine(std::string_view(at, lineEnd));
        if (!row) {
            return {};
        }
        // If a name repeats, insert keeps the first row.
        index.insert(std::move(*row));
        at = lineEnd + 1;
    }
    return index;
}

bool writeIndex(const std::filesystem::path& folder, const Index& index, std::string& error) {
    const std::string text = indexText(index);
    // A missing or rejected index costs only a full rescan, since readIndex then returns an empty
    // one.
    return engine::replaceFileAtomically(
        folder / kRecordsIndexName,
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error,
        engine::Durability::CacheOnly);
}

struct FileIdentity {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t inode = 0;
    bool regular = false;
};

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // The modification time is converted to nanoseconds. Size, time and inode together stand for
    // the version of the file that was judged.
    return FileIdentity{static_cast<std::uint64_t>(info.st_size),
                        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                        static_cast<std::uint64_t>(info.st_ino), S_ISREG(info.st_mode)};
}

// These are the words stored in the index. folderReplay compares against "same", and
// scanReplayFolder checks the "incompatible" prefix.
const char* verdictWord(ReplayVerdict verdict) {
    switch (verdict) {
    case ReplayVerdict::Same: return "same";
    case ReplayVerdict::Differs: return "differs";
    case ReplayVerdict::Damaged: return "damaged";
    case ReplayVerdict::Incompatible: return "incompatible";
    }
    // A value outside the enum is recorded as damaged.
    return "damaged";
}

// Reads, checks and plays one file the index does not know.
IndexEntry judge(const std::filesystem::path& path, const FileIdentity& identity, const ReplayVerifier& verifier,
                 const std::function<void(const std::string&)>& log) {
    IndexEntry entry;
    entry.size = identity.size;
    entry.modifiedNs = identity.modifiedNs;
    entry.inode = identity.inode;
    // The entry starts as damaged, so every early return leaves a refusal that is not judged again
    // until the file's identity changes.
    entry.verdict = "damaged";
    const auto skip = [&](const std::string& why) {
        if (log) {
            log("Not counting '" + path.string() + "' in the records: " + why);
        }
    };
    std::string error;
    const std::optional<std::vector<std::uint8_t>> bytes = readReplayBytes(path.string(), error);
    if (!bytes) {
        skip(error);
        return entry;
    }
    const std::optional<ReplayView> view = checkReplay(*bytes, error);
    if (!view) {
        skip(error);
        return entry;
    }
    // From here on, the header's figures are recorded even if the verdict below is not "same".
    // Only a "same" verdict makes the file counted.
    entry.headerRead = true;
    entry.ours = isGameReplayName(path.filename().string());
    entry.battle = recordedBattle(view->header, path.string());
    // Without a check function, only the step stream is inflated, so any readable, undamaged file
    // is judged "same".
    const ReplayVerification verification = verifier.check ? verifier.check(*view) : inflateReplay(*view);
    entry.verdict = verdictWord(verification.verdict);
    // The verifier's identity is appended so that scanReplayFolder re-judges this file when a
    // verifier with another identity scans the folder.
    if (verification.verdict == ReplayVerdict::Incompatible) {
        entry.verdict += " " + verifier.identity;
    }
    if (verification.verdict != ReplayVerdict::Same) {
        skip(verification.why);
    }
    return entry;
}

}  // namespace

// Holds the folder and verifier identity of the last scan, the folder's listing stamp at that
// time, its index, and its sorted result.
struct ReplayFolderMemo::Impl {
    std::filesystem::path folder;
    // -1 means the memo was never stamped, and holds then refuses it. Because the stamp is
    // compared for equality, a folder whose stat fails also returns -1 and can never match a valid
    // stamp.
    std::int64_t stamp = -1;
    std::string identity;
    Index index;
    std::vector<FolderReplay> replays;

    bool holds(const std::filesystem::path& at, std::int64_t now, const std::string& verifier) const {
        // All four must match. Adding, removing or renaming an entry changes the folder's
        // modification time and ends the memo's validity.
        return stamp >= 0 && now == stamp && folder == at && identity == verifier;
    }
};

namespace {

// The Impl is created only when first needed, so a default memo holds no state.
ReplayFolderMemo::Impl& memoOf(ReplayFolderMemo& memo) {
    if (!memo.impl) {
        memo.impl = std::make_shared<ReplayFolderMemo::Impl>();
    }
    return *memo.impl;
}

FolderReplay folderReplay(const std::filesystem::path& path, const IndexEntry& entry) {
    FolderReplay replay;
    replay.path = path;
    replay.modifiedNs = entry.modifiedNs;
    // A file with a game-style name counts as ours only if its header was read.
    replay.ours = entry.ours && entry.headerRead;
    // Only a file whose check returned Same counts in the records.
    replay.counted = entry.verdict == "same";
    replay.battle = entry.battle;
    return replay;
}

bool olderFirst(const FolderReplay& a, const FolderReplay& b) {
    // Files written at the same time are ordered by name, so the order is the same at every scan.
    return a.modifiedNs != b.modifiedNs ? a.modifiedNs < b.modifiedNs : a.path.filename() < b.path.filename();
}

}  // namespace

// A directory's modification time changes when entries are added, removed or renamed, not when a
// file inside is rewritten in place.
std::int64_t folderListingStamp(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

void checkReplayFolderMemo(ReplayFolderMemo& memo, const std::filesystem::path& folder,
                           const ReplayVerifier& verifier) {
    // Dropping the memo means the next scan reads the index from disk instead of the copy held in
    // memory.
    if (memo.impl && !memo.impl->holds(folder, folderListingStamp(folder), verifier.identity)) {
        memo.impl.reset();
    }
}

void forgetRemovedReplays(ReplayFolderMemo& memo, const std::vector<std::filesystem::path>& removed) {
    if (!memo.impl || removed.empty()) {
        return;
    }
    ReplayFolderMemo::Impl& m = *memo.impl;
    // Paths are matched by exact path equality with those the scan stored.
    std::erase_if(m.replays, [&removed](const FolderReplay& replay) {
        return std::find(removed.begin(), removed.end(), replay.path) != removed.end();
    });
    for (const std::filesystem::path& path : removed) {
        m.index.erase(path.filename().string());
    }
    // The caller's deletions changed the folder's listing time, so restamping lets the memo hold
    // again. The index on disk is not rewritten here.
    m.stamp = folderListingStamp(m.folder);
}

RecordedBattle recordedBattle(const ReplayHeader& header, std::string file) {
    RecordedBattle battle;
    battle.file = std::move(file);
    battle.map = header.map;
    battle.outcome = static_cast<std::int32_t>(header.outcome);
    battle.elapsed = header.elapsed;
    battle.kills = header.kills;
    battle.level = header.level;
    // The date is kept only when isDailyBattleOf accepts the header, so a header whose mark fails
    // that check records no daily date.
    if (isDailyBattleOf(header)) {
        battle.daily = header.daily;
    }
    return battle;
}

bool isGameReplayName(const std::string& name) {
    // YYYY-MM-DD_hh-mm-ss_mapNN_ then the outcome, an optional -N and the extension.
    const std::string shape = "dddd-dd-dd_dd-dd-dd_mapdd_";
    if (name.size() < shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        // Each 'd' position needs a digit, and every other position must equal the template
        // character exactly.
        if (shape[i] == 'd' ? !digit : name[i] != shape[i]) {
            return false;
        }
    }
    std::string rest = name.substr(shape.size());
    const std::string extension = kReplayExtension;
    if (!rest.ends_with(extension)) {
        return false;
    }
    rest.resize(rest.size() - extension.size());
    for (const char* outcome : {"victory", "defeat", "undecided"}) {
        if (!rest.starts_with(outcome)) {
            continue;
        }
        const std::string suffix = rest.substr(std::string(outcome).size());
        if (suffix.empty()) {
            return true;
        }
        // The optional suffix is a dash and one to three digits without a leading zero. For
        // example, "victory-12" passes, while "victory-0" and "victory-1000" fail.
        return suffix.size() >= 2 && suffix.size() <= 4 && suffix[0] == '-' && suffix[1] != '0' &&
               std::all_of(suffix.begin() + 1, suffix.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    return false;
}

std::vector<FolderReplay> scanReplayFolder(const std::filesystem::path& folder, const ReplayVerifier& verifier,
                                           const std::function<void(const std::string&)>& log,
                                           ReplayFolderMemo* memo) {
    // A memo that still holds is returned as a copy, after only one stat of the folder.
    if (memo && memo->impl && memo->impl->holds(folder, folderListingStamp(folder), verifier.identity)) {
        return memo->impl->replays;
    }
    std::vector<FolderReplay> replays;
    std::vector<std::filesystem::path> files;
    std::error_code listed;
    // An error stops the listing without a message. A missing folder yields no files, and an error
    // partway keeps the files already seen.
    for (std::filesystem::directory_iterator it(folder, listed), end; !listed && it != end; it.increment(listed)) {
        if (it->path().extension() == kReplayExtension) {
            files.push_back(it->path());
        }
    }
    // With no replay files, the index is neither read nor written and the memo is left as it was.
    if (files.empty()) {
        return replays;
    }
    // An index held in memory for the same folder is used even when its stamp no longer holds,
    // which saves reading the file. Otherwise the one on disk is read.
    const Index known = memo && memo->impl && memo->impl->folder == folder ? memo->impl->index : readIndex(folder);
    Index now;
    now.reserve(files.size());
    bool changed = false;
    for (const std::filesystem::path& path : files) {
        const std::string name = path.filename().string();
        const std::optional<FileIdentity> identity = identityOf(path);
        if (!identity) {
            continue;  // gone since the listing
        }
        IndexEntry entry;
        const auto found = known.find(name);
        // A row is reused only if size, time and inode are all unchanged. For an incompatible
        // verdict, the row must also come from this verifier's identity. A different file saved
        // under the same name is therefore judged anew.
        const bool stillKnown = found != known.end() && found->second.size == identity->size &&
                                found->second.modifiedNs == identity->modifiedNs &&
                                found->second.inode == identity->inode &&
                                (!found->second.verdict.starts_with("incompatible") ||
                                 found->second.verdict == "incompatible " + verifier.identity);
        if (stillKnown) {
            entry = found->second;
            // The index does not store the battle's file, so it is set from the current path.
            entry.battle.file = path.string();
        } else if (!identity->regular) {
            entry.size = identity->size;
            entry.modifiedNs = identity->modifiedNs;
            entry.inode = identity->inode;
            entry.verdict = "damaged";
            if (log) {
                log("Not counting '" + path.string() + "' in the records: it is " + engine::nonRegularKind(path) +
                    ", not a file");
            }
            changed = true;
        } else {
            entry = judge(path, *identity, verifier, log);
            changed = true;
        }
        replays.push_back(folderReplay(path, entry));
        // A file with an unindexable name is still returned but leaves no row.
        if (indexableName(name)) {
            now[name] = std::move(entry);
        }
    }
    // The index is rewritten when a file was judged, or when the row count changed, as when a
    // known file disappeared. A failed write is only logged.
    if (changed || now.size() != known.size()) {
        std::string error;
        if (!writeIndex(folder, now, error) && log) {
            log("Unable to keep the records index: " + error);
        }
    }
    // Sorting comes after the index is built, so both the returned list and the memo's copy are
    // oldest first.
    std::sort(replays.begin(), replays.end(), olderFirst);
    if (memo) {
        ReplayFolderMemo::Impl& m = memoOf(*memo);
        m.folder = folder;
        m.stamp = folderListingStamp(folder);  // after the index's own write
        m.identity = verifier.identity;
        m.index = std::move(now);
        // The memo keeps its own copy, separate from the returned vector.
        m.replays = replays;
    }
    return replays;
}

const std::vector<FolderReplay>& scanReplayFolder(const std::filesystem::path& folder, const ReplayVerifier& verifier,
                                                  const std::function<void(const std::string&)>& log,
                                                  ReplayFolderMemo& memo) {
    // The folder is rescanned into the memo only when the memo does not hold. The returned
    // reference points into the memo and changes with the next call that refills or resets it.
    if (!memo.impl || !memo.impl->holds(folder, folderListingStamp(folder), verifier.identity)) {
        scanReplayFolder(folder, verifier, log, &memo);
    }
    return memoOf(memo).replays;
}

std::vector<RecordedBattle> readRecordedBattles(const std::filesystem::path& folder, const ReplayVerifier& verifier,
                                                const std::function<void(const std::string&)>& log,
                                                ReplayFolderMemo* memo) {
    std::vector<RecordedBattle> battles;
    // Only counted replays are taken, in the scan's oldest-first order, which buildRecords relies
    // on to break ties.
    const auto take = [&battles](const std::vector<FolderReplay>& replays) {
        for (const FolderReplay& replay : replays) {
            if (replay.counted) {
                battles.push_back(replay.battle);
            }
        }
    };
    if (memo) {
        take(scanReplayFolder(folder, verifier, log, *memo));
    } else {
        take(scanReplayFolder(folder, verifier, log));
    }
    return battles;
}

RecordsTable readRecordsFolder(const std::filesystem::path& folder, const CalendarDate& today,
                               const ReplayVerifier& verifier, const std::function<void(const std::string&)>& log,
                               ReplayFolderMemo* memo) {
    return buildRecords(readRecordedBattles(folder, verifier, log, memo), today);
}

void noteKeptReplay(const std::filesystem::path& path, const ReplayHeader& header,
                    const std::function<void(const std::string&)>& log, ReplayFolderMemo* memo) {
    const std::filesystem::path folder = path.parent_path();
    const std::string name = path.filename().string();
    const std::optional<FileIdentity> identity = identityOf(path);
    // A file that cannot be stat'ed, or whose name cannot be indexed, is left for the next full
    // scan to judge.
    if (!identity || !indexableName(name)) {
        return;
    }
    // The memo holds the folder as it was before this file came, unless another program changed it since.
    ReplayFolderMemo::Impl* m = memo && memo->impl && memo->impl->folder == folder ? memo->impl.get() : nullptr;
    // Without a matching memo, the on-disk index is read, given the new row and written back. With
    // a memo, its index is edited in place and written whole.
    Index fromDisk = m ? Index{} : readIndex(folder);
    Index& index = m ? m->index : fromDisk;
    IndexEntry& entry = index[name];
    entry.size = identity->size;
    entry.modifiedNs = identity->modifiedNs;
    entry.inode = identity->inode;
    // The file is entered as "same" without being replayed, because the caller has just written
    // this battle's own replay.
    entry.verdict = "same";
    entry.headerRead = true;
    entry.ours = isGameReplayName(name);
    entry.battle = recordedBattle(header, path.string());
    std::string error;
    if (!writeIndex(folder, index, error) && log) {
        log("Unable to keep the records index: " + error);
    }
    if (m) {
        m->replays.push_back(folderReplay(path, entry));
        std::sort(m->replays.begin(), m->replays.end(), olderFirst);
        // Writing the replay and the index both changed the folder's listing time. Restamping here
        // keeps the updated memo valid for the next scan.
        m->stamp = folderListingStamp(folder);
    }
}

}  // namespace brimvale
