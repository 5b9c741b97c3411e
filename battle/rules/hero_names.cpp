/*
 * Checks and loads the table of hero names and picks the battle's name from it. load reads the
 * file's bytes and hands them to loadText, which parses the header and rows, checks each name with
 * isValidHeroName (built on decodeUtf8 and isAllowedCodePoint) and rejects duplicates within a
 * column. Only a fully valid table replaces pairs_, so pairs_ always holds at least one pair:
 * either the constructor's default or a loaded table. pick sets current_ from a seed, and current
 * reads the chosen pair for a language; both index pairs_ without a size check because of that
 * invariant.
 */
#include "battle/rules/hero_names.h"

#include <array>
#include <fstream>
#include <set>

namespace brimvale {
namespace {

// Decodes one well-formed UTF-8 sequence at `pos`; false on a stray, overlong, truncated or out-of-range one.
bool decodeUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(pos);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (first < 0x80) {
        codePoint = first;
        ++pos;
        return true;
    } else if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        value = first & 0x1F;
        minimum = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        value = first & 0x0F;
        minimum = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        value = first & 0x07;
        minimum = 0x10000;
    } else {
        return false;
    }
    // The caller keeps pos below the size, so this subtraction cannot wrap. A sequence cut off by
    // the end of the text fails here.
    if (text.size() - pos < length) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // minimum rejects overlong three- and four-byte forms. The upper bound rejects values above
    // 0x10FFFF that lead 0xF4 can still encode. Surrogates pass this test and are left to
    // isAllowedCodePoint.
    if (value < minimum || value > 0x10FFFF) {
        return false;
    }
    codePoint = value;
    pos += length;
    return true;
}

bool isAllowedCodePoint(char32_t c) {
    // Excludes the C0 controls, DEL, the C1 controls (0x00–0x1F and 0x7F–0x9F) and the surrogates
    // 0xD800–0xDFFF. Plain space 0x20 is allowed here; its position is checked by the caller.
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0x10FFFF);
}

std::string utf8Path(const std::filesystem::path& path) {
    // u8string gives the path in UTF-8 whatever the native path encoding, so every message is in
    // one encoding.
    const std::u8string text = path.u8string();
    return std::string{text.begin(), text.end()};
}

}  // namespace

bool isValidHeroName(std::string_view name) {
    // Testing bytes is enough here, because a space is a single byte in UTF-8.
    if (name.empty() || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < name.size();) {
        char32_t codePoint = 0;
        if (!decodeUtf8(name, pos, codePoint) || !isAllowedCodePoint(codePoint)) {
            return false;
        }
        // Counts code points, not bytes: a 25-letter Cyrillic name of 50 bytes passes, and a 26th
        // character fails.
        if (++characters > kMaxHeroNameLength) {
            return false;
        }
    }
    return true;
}

// Starts with one built-in pair, so pick and current have a pair to index before any table loads.
HeroNames::HeroNames() : pairs_{HeroNamePair{{"Reriro Roderazo", "Алдрик Вейлхарт"}}} {}

bool HeroNames::load(const std::filesystem::path& path, std::string& message) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        message = utf8Path(path) + ": cannot open hero names table";
        return false;
    }
    // Read through istream::read, which turns a failing device (or a folder in place of the file) into the
    // bad state instead of an exception.
    std::string text;
    char chunk[65536];
    // The loop runs while a full chunk was read, or while a last partial chunk left gcount above
    // zero; at end of file both are false.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
    }
    // The bad state is passed on, so loadText still checks the lines read before the failure and
    // reports any error in them first.
    return loadText(text, utf8Path(path), message, file.bad());
}

bool HeroNames::loadText(std::string_view text, std::string_view source, std::string& message, bool readFailed) {
    // Counts every physical line, blank and comment lines included, so the line number in a
    // message matches the file.
    std::int64_t lineNumber = 0;
    const auto fail = [&](std::string_view reason) {
        message = std::string{source} + ":" + std::to_string(lineNumber) + ": " + std::string{reason};
        return false;
    };

    std::vector<HeroNamePair> loaded;
    std::array<std::set<std::string, std::less<>>, kHeroNameColumns.size()> seen;
    bool headerSeen = false;
    std::size_t columns = 2;
    for (std::size_t lineStart = 0; lineStart < text.size();) {
        const std::size_t feed = text.find('\n', lineStart);
        const std::size_t lineEnd = feed == std::string_view::npos ? text.size() : feed;
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = feed == std::string_view::npos ? text.size() : feed + 1;
        ++lineNumber;

        // Drops a UTF-8 byte order mark, and only on the first line, before the header comparison
        // sees it.
        if (lineNumber == 1 && line.size() > 2 && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);
        }
        // Accepts CRLF line ends by removing the carriage return left in front of the feed.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The first line that is neither blank nor a comment must be the header. It fixes how many
        // cells every later row must have.
        if (!headerSeen) {
            // The first two columns alone are the table's original form, which stays valid.
            if (line == "name_en\tname_ru") {
                columns = 2;
            } else if (line == kWideHeader) {
                columns = kHeroNameColumns.size();
            } else {
                return fail("expected TSV header name_en<TAB>name_ru");
            }
            headerSeen = true;
            continue;
        }
        std::array<std::string_view, kHeroNameColumns.size()> cells;
        std::size_t count = 0;
        // Splits on every tab but stores only the first six cells, while count keeps going, so a
        // row with extra cells is still caught. Example: "Ann\tAnna\t" gives three cells, the last
        // one empty, and fails in a two-column table.
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            if (count < cells.size())
                cells[count] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
            ++count;
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        if (count != columns) {
            return fail(columns == 2 ? "expected exactly two name columns" : "expected exactly six name columns");
        }
        // Every name in the row is validated before any of them is recorded as seen.
        for (std::size_t column = 0; column < columns; ++column) {
            if (!isValidHeroName(cells[column])) {
                return fail("names must contain 1 to 25 valid UTF-8 characters without controls or edge spaces");
            }
        }
        // Uniqueness is tracked per column, so the same spelling may appear in both the English
        // and the Russian column.
        for (std::size_t column = 0; column < columns; ++column) {
            if (!seen[column].emplace(cells[column]).second) {
                return fail(column < 2 ? "duplicate English or Russian hero name"
                                       : "duplicate hero name in column " + std::string(kHeroNameColumns[column]));
            }
        }
        HeroNamePair pair;
        for (std::size_t column = 0; column < columns; ++column)
            pair.names[column] = std::string{cells[column]};
        loaded.push_back(std::move(pair));
    }
    // Checked after the loop, so an invalid line read before the failure is reported instead. This
    // failure carries the number of the last line read.
    if (readFailed) {
        return fail("cannot read hero names table");
    }
    if (!headerSeen || loaded.empty()) {
        return fail("hero names table must contain a header and at least one name pair");
    }
    // Only here does the table replace pairs_. Rows are built in the local vector, so any earlier
    // return leaves pairs_ and current_ as they were.
    pairs_ = std::move(loaded);
    current_ = 0;
    message.clear();
    return true;
}

// pairs_ is never empty, so the modulo is always defined; for example, seed 7 over 3 pairs picks
// pair 1.
void HeroNames::pick(std::uint64_t seed) { current_ = seed % pairs_.size(); }

std::string_view HeroNames::current(std::string_view languageCode) const {
    const HeroNamePair& pair = pairs_[current_];
    // Starts at column 1 because English is the fallback; for example, "name_zh-Hans".substr(5) is
    // "zh-Hans". An empty cell, as in a two-column table, falls through to the English name.
    for (std::size_t column = 1; column < kHeroNameColumns.size(); ++column) {
        if (kHeroNameColumns[column].substr(5) == languageCode && !pair.names[column].empty())
            return pair.names[column];
    }
    return pair.names[0];
}

}  // namespace brimvale
