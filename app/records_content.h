#pragma once

#include <cstdint>
#include <string>

#include "battle/replay/daily_battle.h"
#include "battle/replay/records.h"
#include "engine/localization_text.h"

namespace brimvale {

class MenuUi;

// What map selection, the records screen and the result screens show of the player's records. Each text is a
// catalog message whose map names are messages too, so it reads right in either language.

// A map's best as a card shows it: "records.card_victory" with the fastest victory, else
// "records.card_survival" with the longest survival, else a blank.
engine::LocalizedText mapBestText(const MapRecords& records);
// The cards' best lines ("map-best-" + map), the fastest victories marked "won".
void refreshMapBests(MenuUi& ui, const RecordsTable& records);
// The daily battle item: the day, its battlefield and, once played today, the day's best.
void refreshDailyItem(MenuUi& ui, const CalendarDate& today, const DailyBattle& battle, const DailyRecords& records);
// The records screen: every map's best ("records-best-" + map) and the daily battles' days and streak.
void refreshRecordsScreen(MenuUi& ui, const RecordsTable& records);
// The focused map in full; "records-watch" is hidden when the map has no record to watch.
void refreshRecordDetails(MenuUi& ui, const RecordsTable& records, std::int32_t map);
// The replay proving a map's best: the fastest victory, else the longest survival; empty when none.
std::string recordReplay(const MapRecords& records);
// The map of a records row id ("records-map-" + map); -1 for any other id.
std::int32_t recordsRowMap(const std::string& id);
// The line under a result's statistics: the record the battle set on its map, or a blank.
engine::LocalizedText newRecordText(NewRecord record, std::int32_t map);

}  // namespace brimvale
