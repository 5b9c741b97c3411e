/*
 * Reads the balance tables' tab-separated text into rows and checks single cells. readTsvTable
 * walks the text line by line, strips a trailing carriage return and a first-line byte-order mark,
 * and skips blank and "#" lines. The first remaining line must equal the header exactly, and each
 * later line becomes a TsvRow with one cell per header column, none empty or padded with spaces.
 * The row readers parse one cell each through parseIntegerCell or parseNumberCell and check a
 * range; any failure goes through fail, which throws BalanceError as "table:line: label: detail".
 */
#include "battle/rules/tsv_table.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "battle/rules/balance.h"

namespace brimvale {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "%f" prints six decimals, so a bound of 0.05f shows as "0.050000" in range messages.
std::string formatFixed(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    return buffer;
}

// Decimal exponent of the leading significant digit of an already validated number cell: the order of
// magnitude, which tells an overflow (positive) from an underflow (negative) when the float conversion reports
// the value out of range.
long long magnitudeOf(std::string_view cell) {
    // Worked through: "12.5e3" has significand "12.5", point 2, leading 0, so 1 + 3 = 4;
    // "0.004e-50" gives -(4 - 1) - 50 = -53.
    std::size_t pos = cell.starts_with('-') ? 1 : 0;
    const std::size_t significandEnd = std::min(cell.find_first_of("eE", pos), cell.size());
    const std::string_view significand = cell.substr(pos, significandEnd - pos);
    const std::size_t point = std::min(significand.find('.'), significand.size());
    const std::size_t leading = significand.find_first_of("123456789");
    // An all-zero significand has no leading digit, and -1 counts it with the underflows.
    if (leading == std::string_view::npos) {
        return -1;
    }
    long long magnitude =
        leading < point ? static_cast<long long>(point - leading) - 1 : -static_cast<long long>(leading - point);
    long long exponent = 0;
    bool negative = false;
    // Skips the 'e'; with no exponent, significandEnd is the cell size, so pos is past the end and
    // the loop below reads nothing.
    pos = significandEnd + 1;
    if (pos < cell.size() && (cell[pos] == '-' || cell[pos] == '+')) {
        negative = cell[pos] == '-';
        ++pos;
    }
    for (; pos < cell.size(); ++pos) {
        // Capping at a billion keeps a very long exponent from overflowing, while still far
        // exceeding any float exponent, so the sign of the result stays right.
        exponent = std::min(exponent * 10 + (cell[pos] - '0'), 1000000000LL);
    }
    magnitude += negative ? -exponent : exponent;
    return magnitude;
}

// The tab-separated fields of one line, empty ones included.
std::vector<std::string_view> splitAtTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // "a\t\tb" yields three fields with an empty middle one, a trailing tab yields a trailing
        // empty field, and an empty line yields one empty field.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

}  // namespace

bool parseIntegerCell(std::string_view cell, std::int32_t& value) {
    // The digit scan rejects "+", spaces and a lone "-" before from_chars runs; from_chars then
    // rejects values beyond int32, such as "3000000000", as out of range.
    const std::size_t digitsStart = cell.starts_with('-') ? 1 : 0;
    if (cell.size() == digitsStart) {
        return false;
    }
    for (std::size_t i = digitsStart; i < cell.size(); ++i) {
        if (!isDigit(cell[i])) {
            return false;
        }
    }
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), parsed);
    if (error != std::errc{} || end != cell.data() + cell.size()) {
        return false;
    }
    value = parsed;
    return true;
}

bool parseNumberCell(std::string_view cell, float& value) {
    // The scan takes an optional minus and then digits with at most one point. "1." and ".5" both
    // pass, while "." alone has no digits and fails. Words such as "inf" or "nan", which
    // from_chars would take, are rejected here.
    std::size_t pos = cell.starts_with('-') ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (; pos < cell.size(); ++pos) {
        if (isDigit(cell[pos])) {
            ++digits;
        } else if (cell[pos] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) {
        return false;
    }
    // Whatever follows the mantissa must be an exponent: "1e5" passes, but "1e", "1e+" and "1e5x"
    // fail.
    if (pos < cell.size()) {
        if (cell[pos] != 'e' && cell[pos] != 'E') {
            return false;
        }
        ++pos;
        if (pos < cell.size() && (cell[pos] == '-' || cell[pos] == '+')) {
            ++pos;
        }
        const std::size_t exponentStart = pos;
        while (pos < cell.size() && isDigit(cell[pos])) {
            ++pos;
        }
        if (pos == exponentStart || pos != cell.size()) {
            return false;
        }
    }
    float parsed = 0.0f;
    const auto [end, error] =
        std::from_chars(cell.data(), cell.data() + cell.size(), parsed, std::chars_format::general);
    // An out-of-range result that still consumed the whole cell is told apart by magnitude: "1e39"
    // is rejected, while "1e-50" becomes zero.
    if (error == std::errc::result_out_of_range && end == cell.data() + cell.size()) {
        if (magnitudeOf(cell) >= 0) {
            return false;  // beyond the float range: not finite
        }
        // The cell's sign is kept, so "-1e-50" gives -0.0.
        parsed = cell.starts_with('-') ? -0.0f : 0.0f;  // too small for a float: rounds to zero
    } else if (error != std::errc{} || end != cell.data() + cell.size()) {
        return false;
    }
    value = parsed;
    return true;
}

void TsvRow::fail(std::string_view label, std::string_view detail) const {
    std::string message = table;
    message += ':';
    message += std::to_string(line);
    message += ": ";
    message += label;
    message += ": ";
    message += detail;
    throw BalanceError(message);
}

std::int32_t TsvRow::readInteger(std::size_t column, std::string_view label, std::int32_t min, std::int32_t max) const {
    std::int32_t value = 0;
    // A missing column, a malformed cell and an out-of-range value all give the same message.
    if (column >= cells.size() || !parseIntegerCell(cells[column], value) || value < min || value > max) {
        fail(label, "expected an integer in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    }
    return value;
}

float TsvRow::readNumber(std::size_t column, std::string_view label, float min, float max) const {
    float value = 0.0f;
    // The comparisons are negated so that a NaN fails both.
    if (column >= cells.size() || !parseNumberCell(cells[column], value) || !(value >= min) || !(value <= max)) {
        fail(label, "expected a finite number in [" + formatFixed(min) + ", " + formatFixed(max) + "]");
    }
    return value;
}

EnemyId TsvRow::readEnemyId(std::size_t column) const {
    // A column past the row's end is looked up as an empty view instead of indexing out of range.
    const std::string_view cell = column < cells.size() ? std::string_view{cells[column]} : std::string_view{};
    const std::optional<EnemyId> id = findEnemyId(cell);
    if (!id) {
        fail("enemy", "unknown enemy id: " + std::string{cell});
    }
    return *id;
}

std::vector<TsvRow> readTsvTable(std::string_view text, std::string_view table, std::string_view header) {
    // The header is split once to count the columns and name them in cell errors.
    const std::vector<std::string_view> columns = splitAtTabs(header);

    std::vector<TsvRow> rows;
    bool headerSeen = false;
    std::int32_t lineNumber = 0;
    std::size_t lineStart = 0;
    // A last line without a feed is still read; a trailing feed adds no extra line because the
    // loop stops at the text's end.
    while (lineStart < text.size()) {
        const std::size_t feed = text.find('\n', lineStart);
        const std::size_t lineEnd = feed == std::string_view::npos ? text.size() : feed;
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = feed == std::string_view::npos ? text.size() : feed + 1;
        // Every physical line is counted, skipped ones included, so messages point at the file's
        // own line numbers.
        ++lineNumber;

        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);
        }
        // Blank and comment lines are skipped before the header too.
        if (line.empty() || line.front() == '#') {
            continue;
        }

        // The row is built before the header check so that fail can name this line.
        TsvRow row;
        row.table = std::string{table};
        row.line = lineNumber;
        if (!headerSeen) {
            if (line != header) {
                row.fail("header", "expected columns: " + std::string{header});
            }
            headerSeen = true;
            continue;
        }
        const std::vector<std::string_view> fields = splitAtTabs(line);
        row.cells.assign(fields.begin(), fields.end());
        if (row.cells.size() != columns.size()) {
            row.fail("row", "wrong number of tab-separated columns");
        }
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const std::string& cell = row.cells[column];
            // Only leading and trailing spaces are refused; spaces inside a cell are allowed.
            if (cell.empty() || cell.front() == ' ' || cell.back() == ' ') {
                row.fail(columns[column], "empty value or surrounding spaces");
            }
        }
        // The limit is checked after the row is validated, so the 2001st data row is the one that
        // fails.
        if (rows.size() == kMaxTableRows) {
            row.fail("row", "too many rows");
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        throw BalanceError(std::string{table} + ":1: table is empty");
    }
    return rows;
}

}  // namespace brimvale
