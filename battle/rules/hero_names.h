#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The hero's name, in English and Russian, picked per battle from the seed out of data/hero-names.tsv.
namespace brimvale {

struct HeroNamePair {
    std::string name_en;
    std::string name_ru;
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

    std::string_view current(bool russian) const;

    const std::vector<HeroNamePair>& pairs() const { return pairs_; }
    std::uint64_t currentIndex() const { return current_; }

private:
    std::vector<HeroNamePair> pairs_;
    std::uint64_t current_ = 0;
};

// 1 to 25 code points of well-formed UTF-8, no control characters or surrogates, no space at either end.
bool isValidHeroName(std::string_view name);

}  // namespace brimvale
