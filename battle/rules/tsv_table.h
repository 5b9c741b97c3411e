#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/enemy_types.h"

// The dialect shared by the balance tables: lines split at line feeds, an optional byte-order mark and
// carriage returns removed, blank and "#" lines skipped, one exact header, then tab-separated rows.
namespace brimvale {

inline constexpr std::size_t kMaxTableRows = 2000;

// One data row of a table. The readers check one cell each and throw BalanceError naming this row.
struct TsvRow {
    std::string table;      // the file name used in messages, e.g. "hero.tsv"
    std::int32_t line = 0;  // 1-based physical line
    std::vector<std::string> cells;

    std::int32_t readInteger(std::size_t column, std::string_view label, std::int32_t min, std::int32_t max) const;
    float readNumber(std::size_t column, std::string_view label, float min, float max) const;
    EnemyId readEnemyId(std::size_t column) const;
    [[noreturn]] void fail(std::string_view label, std::string_view detail) const;
};

// Splits `text` into data rows under the exact `header` (column names joined by tabs). `table` names the
// table in messages. Throws BalanceError on the first violation.
std::vector<TsvRow> readTsvTable(std::string_view text, std::string_view table, std::string_view header);

// The cell grammars, without ranges: exposed for the other readers of the rules layer.
bool parseIntegerCell(std::string_view cell, std::int32_t& value);
bool parseNumberCell(std::string_view cell, float& value);

}  // namespace brimvale
