#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "battle/rules/hero_names.h"
#include "tests/fuzz/fuzz_check.h"

// Any bytes as hero-names.tsv: a table is taken whole, every name in it valid and unique, or refused with a
// message and the names in force kept.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brimvale::HeroNames names;
    const auto before = names.pairs();
    std::string message;
    const bool loaded =
        names.loadText(std::string_view(reinterpret_cast<const char*>(data), size), "hero-names.tsv", message);
    if (!loaded) {
        fuzzCheck(message.starts_with("hero-names.tsv:"), "a refusal names the file and line");
        fuzzCheck(names.pairs().size() == before.size() && names.pairs()[0].name_en() == before[0].name_en(),
                  "a refused table keeps the names in force");
        return 0;
    }
    fuzzCheck(message.empty() && !names.pairs().empty(), "a loaded table holds names and no message");
    std::set<std::string_view> english;
    std::set<std::string_view> russian;
    for (const brimvale::HeroNamePair& pair : names.pairs()) {
        fuzzCheck(brimvale::isValidHeroName(pair.name_en()) && brimvale::isValidHeroName(pair.name_ru()),
                  "every loaded name is valid");
        for (const std::string& name : pair.names) {
            // The wide form's other columns are empty in a two-column table, else valid.
            fuzzCheck(name.empty() || brimvale::isValidHeroName(name), "every loaded name is valid");
        }
        fuzzCheck(english.insert(pair.name_en()).second && russian.insert(pair.name_ru()).second,
                  "no loaded name comes twice");
    }
    names.pick(size);
    for (const std::string_view code : {"en", "ru", "uk", "zh-Hans", "ja", "ko", "de"}) {
        fuzzCheck(!names.current(code).empty(), "the picked hero has a name in every language");
    }
    return 0;
}
