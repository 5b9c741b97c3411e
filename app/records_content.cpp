/*
 * Fills the records elements of the menu document with localized messages built from the records
 * table. Map names are passed as nested messages through mapName, so a language change translates
 * them again along with the outer text. A map's best prefers the fastest victory over the longest
 * survival, both for the text shown and for the replay offered to watch.
 */
#include "app/records_content.h"

#include <charconv>
#include <memory>

#include "app/menu_ui.h"
#include "app/screen_content.h"

namespace brimvale {

namespace {

// A non-breaking space: an element that shows nothing keeps its line, and its text stays a text.
const char* const kBlank = "\u00a0";

// The shared text lets the map name be an argument that is itself translated.
engine::TextArgument mapName(std::int32_t map) {
    return std::make_shared<const engine::LocalizedText>(engine::makeText(locationKey(map)));
}

// Every map's best in the element `prefix` + map, the fastest victories marked "won".
void showBests(MenuUi& ui, const RecordsTable& records, const std::string& prefix) {
    // Every map from 0 to kMapCount - 1 gets both its text and its class set, so a card with no
    // record is blanked rather than left showing an old value.
    for (std::int32_t map = 0; map < kMapCount; ++map) {
        const MapRecords& best = records.maps[static_cast<std::size_t>(map)];
        const std::string id = prefix + std::to_string(map);
        ui.setText(id, mapBestText(best));
        ui.setClass(id, "won", best.fastestVictory.has_value());
    }
}

// A missing record shows a dash instead of a time.
engine::TextArgument recordTime(const std::optional<Record>& record) {
    return record ? battleTimeText(record->value) : std::string("—");
}

}  // namespace

engine::LocalizedText mapBestText(const MapRecords& records) {
    if (records.fastestVictory) {
        return engine::makeText("records.card_victory", {{"time", battleTimeText(records.fastestVictory->value)}});
    }
    if (records.longestSurvival) {
        return engine::makeText("records.card_survival", {{"time", battleTimeText(records.longestSurvival->value)}});
    }
    return engine::literalText(kBlank);
}

void refreshMapBests(MenuUi& ui, const RecordsTable& records) {
    showBests(ui, records, "map-best-");
}

void refreshDailyItem(MenuUi& ui, const CalendarDate& today, const DailyBattle& battle, const DailyRecords& records) {
    engine::TextArguments arguments{{"date", formatCalendarDate(today)}, {"map", mapName(battle.mapChoice)}};
    // Only a day already played adds the "best" argument, and it also switches to the message that
    // uses it.
    if (records.todaysBest) {
        arguments.emplace("best", battleTimeText(records.todaysBest->elapsed));
        ui.setText("map-daily-info", engine::makeText("daily.info_best", std::move(arguments)));
    } else {
        ui.setText("map-daily-info", engine::makeText("daily.info", std::move(arguments)));
    }
}

void refreshRecordsScreen(MenuUi& ui, const RecordsTable& records) {
    showBests(ui, records, "records-best-");
    ui.setText("records-daily", engine::makeText("records.daily", {{"days", std::int64_t{records.daily.daysPlayed}},
                                                                   {"streak", std::int64_t{records.daily.streak}}}));
}

void refreshRecordDetails(MenuUi& ui, const RecordsTable& records, std::int32_t map) {
    if (map < 0 || map >= kMapCount) {
        return;
    }
    const MapRecords& best = records.maps[static_cast<std::size_t>(map)];
    // A map never fought shows only its name; otherwise missing records show dashes and missing
    // kills show 0.
    if (best.battles == 0) {
        ui.setText("records-details", engine::makeText("records.none", {{"map", mapName(map)}}));
    } else {
        ui.setText("records-details",
                   engine::makeText("records.details",
                                    {{"map", mapName(map)},
                                     {"battles", std::int64_t{best.battles}},
                                     {"victories", std::int64_t{best.victories}},
                                     {"longest", recordTime(best.longestSurvival)},
                                     {"fastest", recordTime(best.fastestVictory)},
                                     {"kills", static_cast<std::int64_t>(best.mostKills ? best.mostKills->value : 0)}}));
    }
    // Hidden whenever recordReplay returns an empty name, which also happens when the best
    // record's own file name is empty.
    ui.setClass("records-watch", "hidden", recordReplay(best).empty());
}

std::string recordReplay(const MapRecords& records) {
    if (records.fastestVictory) {
        return records.fastestVictory->file;
    }
    return records.longestSurvival ? records.longestSurvival->file : std::string();
}

std::int32_t recordsRowMap(const std::string& id) {
    constexpr std::string_view kPrefix = "records-map-";
    // The prefix on its own, or any id without it, gives -1 before any parsing.
    if (id.rfind(kPrefix, 0) != 0 || id.size() == kPrefix.size()) {
        return -1;
    }
    std::int32_t map = -1;
    const char* first = id.data() + kPrefix.size();
    const char* last = id.data() + id.size();
    // For example "records-map-3" gives 3 when 3 is below kMapCount, while "records-map-3x" leaves
    // characters after the number and "records-map--1" is negative, so both give -1.
    const auto [end, error] = std::from_chars(first, last, map);
    return error == std::errc{} && end == last && map >= 0 && map < kMapCount ? map : -1;
}

engine::LocalizedText newRecordText(NewRecord record, std::int32_t map) {
    // NewRecord::None, and any value outside the enum, yields the blank.
    switch (record) {
    case NewRecord::FastestVictory: return engine::makeText("record.fastest_victory", {{"map", mapName(map)}});
    case NewRecord::LongestSurvival: return engine::makeText("record.longest_survival", {{"map", mapName(map)}});
    case NewRecord::MostKills: return engine::makeText("record.most_kills", {{"map", mapName(map)}});
    case NewRecord::None: break;
    }
    return engine::literalText(kBlank);
}

}  // namespace brimvale
