/*
 * Checks the shipped localization catalogs against one hard-coded table of message keys and the
 * argument names each takes. Every catalog is a JSON file, one per language that
 * engine::allLanguages lists. Each one is read raw to compare its key set and the placeholder
 * names of its templates. It is also loaded through engine::Localization and every key is
 * translated with numbers chosen to hit every plural form, with warnings collected. A further test
 * compares plural wording by stripping digits from translations, and the last one ties the wave
 * names in the balance table back to the key table.
 */
#include "engine/localization.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every message key the game and its menu document ask for, with the argument names each one takes. This
// is the one list to extend when a new text is shown.
const std::map<std::string, std::set<std::string>>& gameKeys() {
    // Built once by an immediately invoked lambda on first call; the map keys are the message keys
    // and each set holds the argument names that key's templates must use, empty for plain text.
    static const std::map<std::string, std::set<std::string>> keys = [] {
        std::map<std::string, std::set<std::string>> k;
        // Screen flow and frontend content.
        for (const char* key : {"language.system", "language.english", "language.russian", "common.on", "common.off",
                                "confirm.restart", "confirm.main_menu", "result.won", "result.lost",
                                "location.arrival", "replay.label"})
            k[key] = {};
        k["value.percent"] = {"value"};
        k["result.stats"] = {"time", "kills", "level"};
        // Four biomes times five variants give twenty location keys, location.summer.0 through
        // location.divedov.4.
        for (const char* biome : {"summer", "winter", "wasteland", "divedov"}) {
            for (int variant = 0; variant < 5; ++variant)
                k["location." + std::string(biome) + "." + std::to_string(variant)] = {};
        }
        // Battle HUD, notices and touch controls.
        for (const char* key : {"objective.slay_demon", "hud.dash", "hud.dash_ready", "controls.dash_keys",
                                "controls.move", "controls.pause", "touch.level", "touch.experience",
                                "notice.level_up", "notice.health_up", "notice.damage_up", "notice.radius_up",
                                "notice.movement_up", "notice.attack_speed_up", "notice.dash_unlocked",
                                "notice.knockback_unlocked", "notice.haste_unlocked", "notice.deflect_unlocked"})
            k[key] = {};
        k["hud.wave_number"] = {"number"};
        k["notice.wave_number"] = {"number"};
        k["hud.dash_cooldown"] = {"seconds"};
        k["touch.dash_locked"] = {"level"};
        k["notice.promoted"] = {"rank"};
        k["hud.level_short"] = {"level"};
        k["hud.level_long"] = {"level"};
        k["hud.health"] = {"health", "maximum"};
        k["hud.experience"] = {"experience", "needed"};
        k["hud.haste"] = {"seconds"};
        k["hud.damage_kills"] = {"damage", "kills"};
        for (const char* enemy : {"peon", "grunt", "ogre", "troll-axethrower", "goblin-sapper", "catapult",
                                  "death-knight", "dragon", "skeleton", "daemon", "raider", "necrolyte", "spearman",
                                  "warlock", "fire-elemental"})
            k["enemy." + std::string(enemy)] = {};
        // Rank keys run from rank.0 to rank.7.
        for (int rank = 0; rank < 8; ++rank)
            k["rank." + std::to_string(rank)] = {};
        // Records and the daily battle.
        for (const char* key : {"map_select.daily", "map_select.records", "records.title", "records.watch"})
            k[key] = {};
        k["daily.info"] = {"date", "map"};
        k["daily.info_best"] = {"date", "map", "best"};
        k["records.card_victory"] = {"time"};
        k["records.card_survival"] = {"time"};
        k["records.daily"] = {"days", "streak"};
        k["records.details"] = {"map", "battles", "victories", "longest", "fastest", "kills"};
        k["records.none"] = {"map"};
        for (const char* key : {"record.fastest_victory", "record.longest_survival", "record.most_kills"})
            k[key] = {"map"};
        // The wave table's names, in wave order.
        for (const char* wave : {"first_fangs", "scent_of_blood", "troll_fury", "savage_raid", "roar_of_the_horde",
                                 "iron_advance", "march_of_the_doomed", "wolf_riders", "rain_of_spears",
                                 "blood_ritual", "black_legion", "inferno_unbound", "harbingers_of_ruin",
                                 "gathering_storm", "last_dawn"})
            k["wave." + std::string(wave)] = {};
        // Labels of the menu document.
        for (const char* key : {"menu.title", "menu.tagline", "menu.play", "menu.settings", "menu.exit",
                                "common.back", "common.main_menu", "map_select.title", "map_select.random",
                                "biome.summer", "biome.winter", "biome.wasteland", "biome.divedov", "loading.title",
                                "loading.retry", "settings.title", "settings.language", "settings.master_volume",
                                "settings.music_volume", "settings.sfx_volume", "settings.fullscreen",
                                "settings.vsync", "settings.pixel_art", "pause.title", "pause.resume",
                                "pause.restart", "confirm.accept", "confirm.cancel", "result.ok",
                                "result.play_again", "victory.title", "victory.subtitle", "defeat.title",
                                "defeat.subtitle", "controls.title", "controls.keyboard", "controls.gamepad",
                                "controls.touch", "result.watch_replay"})
            k[key] = {};
        return k;
    }();
    return keys;
}

// Resolves a path against the source tree given by the BRIMVALE_SOURCE_DIR compile-time
// definition, so the tests read the assets in the source tree.
std::filesystem::path sourcePath(const std::string& relative) {
    return std::filesystem::path(BRIMVALE_SOURCE_DIR) / relative;
}

// Parses with exceptions off, so a missing file or malformed JSON gives a discarded value that is
// not an object, and the function returns an empty map. A non-string entry is kept with an empty
// string, which the argument test then reports as empty text.
std::map<std::string, std::string> catalogStrings(const std::string& code) {
    std::ifstream file(sourcePath("assets/localization/" + code + ".json"), std::ios::binary);
    const nlohmann::json document = nlohmann::json::parse(file, nullptr, false, false);
    std::map<std::string, std::string> strings;
    if (document.is_object() && document.contains("strings")) {
        for (const auto& [key, value] : document["strings"].items())
            strings[key] = value.is_string() ? value.get<std::string>() : "";
    }
    return strings;
}

// Every catalog the game ships: one per language.
std::vector<std::string> allCodes() {
    // Codes are returned in the order allLanguages gives them.
    std::vector<std::string> codes;
    for (const engine::LanguageInfo& info : engine::allLanguages())
        codes.emplace_back(info.code);
    return codes;
}

// The names of the well-formed placeholders of a template (a plural placeholder counts by its name).
std::set<std::string> placeholders(const std::string& pattern) {
    // Scans left to right. A doubled brace, {{ or }}, is an escape: i skips its second character
    // and no name is taken. A single { reaches the next }, and the name is the text inside up to
    // the first |. For example, "{kills|kill|kills} in {time}" gives {kills, time}, "{{x}}" gives
    // nothing, and a { with no later } is ignored.
    std::set<std::string> names;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "{{") == 0 || pattern.compare(i, 2, "}}") == 0) {
            ++i;
        } else if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i);
            if (close != std::string::npos) {
                const std::string inside = pattern.substr(i + 1, close - i - 1);
                names.insert(inside.substr(0, inside.find('|')));
            }
        }
    }
    return names;
}

} // namespace

// Both directions are checked: each key of the table must be in every catalog, and each catalog
// key must be in the table. The ASSERT stops a language whose catalog failed to load before its
// missing-key messages flood the output.
TEST(GameCatalogs, HoldExactlyTheKeysTheGameUses) {
    for (const std::string& code : allCodes()) {
        const std::map<std::string, std::string> strings = catalogStrings(code);
        ASSERT_FALSE(strings.empty()) << code;
        for (const auto& [key, arguments] : gameKeys())
            EXPECT_TRUE(strings.contains(key)) << key << " missing from " << code << ".json";
        for (const auto& [key, text] : strings)
            EXPECT_TRUE(gameKeys().contains(key)) << key << " in " << code << ".json is used nowhere";
    }
}

// Compares sets, so the order or repetition of placeholders in a template does not matter, but an
// extra or missing argument name does.
TEST(GameCatalogs, TakeTheSameArgumentsInEveryLanguage) {
    for (const std::string& code : allCodes()) {
        const std::map<std::string, std::string> strings = catalogStrings(code);
        for (const auto& [key, arguments] : gameKeys()) {
            if (!strings.contains(key))
                continue;
            EXPECT_EQ(placeholders(strings.at(key)), arguments) << key << " in " << code << ".json";
            EXPECT_FALSE(strings.at(key).empty()) << key << " in " << code << ".json";
        }
    }
}

// With numbers that pick every plural form of every language (1, 2, 5, 11, 12, 21, 22, 25, 0, 101, 111),
// every key translates without a warning: no missing form, no malformed plural.
TEST(GameCatalogs, TranslateEveryKeyWithoutWarnings) {
    for (const engine::LanguageInfo& info : engine::allLanguages()) {
        std::vector<std::string> warnings;
        // A default-constructed first argument, and a sink that records each warning so the test
        // can require none.
        engine::Localization localization({}, [&](const std::string& text) { warnings.push_back(text); });
        // preferenceFor turns the language into a load preference, and the following check makes
        // sure the load really chose that language rather than another one.
        ASSERT_TRUE(localization.load(sourcePath("assets/localization"), engine::preferenceFor(info.language)))
            << info.code;
        ASSERT_EQ(localization.language(), info.language);
        // The same number is given to every argument of a key, so a template whose plural follows
        // any one argument sees each of these counts.
        for (const std::int64_t number : {1, 2, 5, 11, 12, 21, 22, 25, 0, 101, 111}) {
            for (const auto& [key, names] : gameKeys()) {
                engine::TextArguments arguments;
                for (const std::string& name : names)
                    arguments[name] = number;
                const std::string text = localization.translate(engine::makeText(key, arguments));
                // A translation starting with '[' is treated as a failed lookup.
                EXPECT_NE(text.front(), '[') << key;
                // A '|' left in the output means a plural template was printed raw instead of
                // being resolved to one form.
                EXPECT_EQ(text.find('|'), std::string::npos) << key << " in " << info.code << ": " << text;
            }
        }
        // gtest evaluates the streamed message only when the check fails, so warnings.front() is
        // reached only when warnings is not empty.
        EXPECT_TRUE(warnings.empty()) << info.code << ": " << warnings.front();
    }
}

// Where a language counts with plural forms, the forms differ as its rule says: Polish, Ukrainian and
// Russian templates with forms give three different words for 1, 2 and 5, and 22 takes the form of 2.
TEST(GameCatalogs, PluralFormsFollowEachLanguagesRule) {
    for (const engine::LanguageInfo& info : engine::allLanguages()) {
        const std::map<std::string, std::string> strings = catalogStrings(info.code);
        // Warnings are ignored here; the previous test already requires there to be none.
        engine::Localization localization({}, [](const std::string&) {});
        ASSERT_TRUE(localization.load(sourcePath("assets/localization"), engine::preferenceFor(info.language)));
        for (const auto& entry : strings) {
            const std::string& key = entry.first;
            // Only templates containing '|', which marks plural forms, and only keys the table
            // knows are compared.
            if (entry.second.find('|') == std::string::npos || !gameKeys().contains(key))
                continue;
            // The words around the numbers, the numbers themselves left out.
            const auto words = [&](std::int64_t number) {
                engine::TextArguments arguments;
                for (const std::string& name : gameKeys().at(key))
                    arguments[name] = number;
                std::string text = localization.translate(engine::makeText(key, arguments));
                // Removing every digit leaves just the wording, so "1 kill" and "21 kill" compare
                // equal while "2 kills" does not.
                std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
                return text;
            };
            switch (info.plural) {
            case engine::PluralRule::EastSlavic:
                EXPECT_NE(words(1), words(2)) << key << " in " << info.code;
                EXPECT_NE(words(2), words(5)) << key << " in " << info.code;
                // East Slavic rules put 21 with 1, 22 with 2 and 12 with 5, so 12 does not follow
                // the ending 2.
                EXPECT_EQ(words(21), words(1)) << key << " in " << info.code;
                EXPECT_EQ(words(22), words(2)) << key << " in " << info.code;
                EXPECT_EQ(words(12), words(5)) << key << " in " << info.code;
                break;
            case engine::PluralRule::Polish:
                EXPECT_NE(words(1), words(2)) << key << " in " << info.code;
                EXPECT_EQ(words(22), words(2)) << key << " in " << info.code;
                // Under the Polish rule 21 takes the form of 5, not of 1 as in East Slavic.
                EXPECT_EQ(words(21), words(5)) << key << " in " << info.code;
                break;
            case engine::PluralRule::OneIsSingular:
            case engine::PluralRule::ZeroAndOneSingular:
                EXPECT_NE(words(1), words(2)) << key << " in " << info.code;
                // The form for 0 decides between the two rules: it matches 1 under
                // ZeroAndOneSingular and 2 under OneIsSingular.
                EXPECT_EQ(words(0), info.plural == engine::PluralRule::ZeroAndOneSingular ? words(1) : words(2))
                    << key << " in " << info.code;
                break;
            case engine::PluralRule::None:
                // A language without plural rules may not contain any '|' template.
                ADD_FAILURE() << key << " in " << info.code << " has plural forms its language does not use";
                break;
            }
        }
    }
}

TEST(GameCatalogs, NameEveryWaveOfTheShippedWaveTable) {
    std::ifstream table(sourcePath("assets/balance/waves.tsv"));
    ASSERT_TRUE(table) << "assets/balance/waves.tsv";
    std::string line;
    // The first line is the header, and its tab-separated cells are used to locate the name_key
    // column by name, not by position.
    std::getline(table, line);
    std::vector<std::string> header;
    std::stringstream headerCells(line);
    for (std::string cell; std::getline(headerCells, cell, '\t');)
        header.push_back(cell);
    const auto column = std::find(header.begin(), header.end(), "name_key") - header.begin();
    // std::find returns end when no header is name_key, which makes the index equal to the header
    // size and fails this check.
    ASSERT_LT(column, static_cast<std::ptrdiff_t>(header.size()));
    int waves = 0;
    while (std::getline(table, line)) {
        std::stringstream cells(line);
        std::string cell;
        // Reads cells up to and including the name_key column; when the loop stops, cell holds
        // that column's value.
        for (std::ptrdiff_t i = 0; i <= column && std::getline(cells, cell, '\t'); ++i) {
        }
        // Rows whose name_key does not start with "wave." are skipped and not counted.
        if (cell.rfind("wave.", 0) != 0)
            continue;
        ++waves;
        EXPECT_TRUE(gameKeys().contains(cell)) << cell;
    }
    // Fifteen wave rows are expected, one for each wave name in the key table.
    EXPECT_EQ(waves, 15);
}
