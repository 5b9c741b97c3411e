#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The hero's name, picked per battle from the seed out of data/hero-names.tsv. The table's original form has
// an English and a Russian column; the wide form adds Ukrainian, Chinese, Japanese and Korean spellings.
// Every other language shows the English name.
namespace brimvale {

// The columns of the wide form, in order; each after "name_" is the language code it serves.
inline constexpr std::array<std::string_view, 6> kHeroNameColumns{"name_en", "name_ru", "name_uk",
                                                                  "name_zh-Hans", "name_ja", "name_ko"};
inline constexpr std::string_view kWideHeader = "name_en\tname_ru\tname_uk\tname_zh-Hans\tname_ja\tname_ko";

struct HeroNamePair {
    // In the order of kHeroNameColumns; the columns a two-column table lacks stay empty.
    std::array<std::string, kHeroNameColumns.size()> names;

    const std::string& name_en() const { return names[0]; }
    const std::string& name_ru() const { return names[1]; }
};

inline constexpr std::size_t kMaxHeroNameLength = 25;  // characters (code points), not bytes

class HeroNames {
public:
    HeroNames();

    // Replaces the pairs with those of the file at `path` and makes the first current. On failure keeps
    // the pairs in force, sets `message` ("path:line: text", or "path: cannot open hero names table") and
    // returns false.
    bool load(const std::filesystem::path& path, std::string& message);

    // As load, over the file's bytes; `source` stands for the path in messages. `readFailed` tells that the
    // bytes end early because reading the file failed.
    bool loadText(std::string_view text, std::string_view source, std::string& message, bool readFailed = false);

    // The current pair becomes seed mod the number of pairs.
    void pick(std::uint64_t seed);

    // The current pair's name for a language code ("en", "ru", "uk", "zh-Hans", ...): its own column when
    // the table has one for it, else the English name.
    std::string_view current(std::string_view languageCode) const;

    const std::vector<HeroNamePair>& pairs() const { return pairs_; }
    std::uint64_t currentIndex() const { return current_; }

private:
    std::vector<HeroNamePair> pairs_;
    std::uint64_t current_ = 0;
};

// 1 to 25 code points of well-formed UTF-8, no control characters or surrogates, no space at either end.
bool isValidHeroName(std::string_view name);

}  // namespace brimvale
