#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/balance.h"

// Small editors for table texts, so each test case states its change to a built-in table in one line.
namespace brimvale::test {

inline std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

inline std::vector<std::string> splitCells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) {
            return cells;
        }
        start = tab + 1;
    }
}

inline std::string joinCells(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        line += (i == 0 ? "" : "\t") + cells[i];
    }
    return line;
}

// 1-based number of the first line that starts with `prefix`; 0 when none does.
inline int lineStartingWith(std::string_view text, std::string_view prefix) {
    const std::vector<std::string> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(prefix)) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

inline int lineOfKey(std::string_view text, std::string_view firstCell) {
    return lineStartingWith(text, std::string{firstCell} + "\t");
}

inline int lineCount(std::string_view text) { return static_cast<int>(splitLines(text).size()); }

// Sets the cell under the header column `column` on 1-based `line`.
inline void setCell(std::string& text, int line, std::string_view column, std::string_view value) {
    std::vector<std::string> lines = splitLines(text);
    const std::vector<std::string> header = splitCells(lines.at(0));
    std::vector<std::string> cells = splitCells(lines.at(static_cast<std::size_t>(line - 1)));
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == column) {
            cells.at(i) = value;
        }
    }
    lines[static_cast<std::size_t>(line - 1)] = joinCells(cells);
    text = joinLines(lines);
}

// Sets a cell of the row whose first cell is `key` (hero keys, enemy ids, wave numbers).
inline void setCellOf(std::string& text, std::string_view key, std::string_view column, std::string_view value) {
    setCell(text, lineOfKey(text, key), column, value);
}

inline void replaceLine(std::string& text, int line, std::string_view replacement) {
    std::vector<std::string> lines = splitLines(text);
    lines.at(static_cast<std::size_t>(line - 1)) = replacement;
    text = joinLines(lines);
}

inline void removeLine(std::string& text, int line) {
    std::vector<std::string> lines = splitLines(text);
    lines.erase(lines.begin() + (line - 1));
    text = joinLines(lines);
}

inline void appendLine(std::string& text, std::string_view line) {
    text += line;
    text += '\n';
}

inline std::string lineText(int line) { return std::to_string(line); }

// One edit of one built-in table and the message the balance parser must give for it ("ok": it passes).
struct TableCase {
    std::string name;
    std::function<void(std::string&)> edit;
    std::string expected;
};

inline void PrintTo(const TableCase& tableCase, std::ostream* out) { *out << tableCase.name; }

inline std::string caseName(const testing::TestParamInfo<TableCase>& info) { return info.param.name; }

// The message of parsing `texts`, or "ok" when they pass.
inline std::string parseMessage(const BalanceTexts& texts) {
    try {
        parseBattleBalance(texts);
        return "ok";
    } catch (const BalanceError& error) {
        return error.what();
    }
}

}  // namespace brimvale::test
