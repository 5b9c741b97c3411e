#include <array>
#include <exception>
#include <fstream>
#include <string>
#include <system_error>

#include "battle/rules/balance.h"

namespace brimvale {
namespace {

constexpr std::uintmax_t kMaxTableBytes = 1024 * 1024;

std::string utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string{text.begin(), text.end()};
}

// Reads one table file whole. Returns false with the message on any failure.
bool readTable(const std::filesystem::path& path, std::string& bytes, std::string& message) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        message = "file_size: " + error.message() + ": \"" + utf8Path(path) + "\"";
        return false;
    }
    if (size > kMaxTableBytes) {
        message = utf8Path(path) + ": table exceeds 1 MiB";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        message = utf8Path(path) + ": cannot open balance table";
        return false;
    }
    // The file may have grown since its size was taken: read at most one byte beyond the limit to notice.
    bytes.resize(static_cast<std::size_t>(kMaxTableBytes) + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::streamsize got = file.gcount();
    if (file.bad()) {
        message = utf8Path(path) + ": cannot read balance table";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(got));
    if (bytes.size() > kMaxTableBytes) {
        message = utf8Path(path) + ": table exceeds 1 MiB";
        return false;
    }
    return true;
}

}  // namespace

bool loadBattleBalance(const std::filesystem::path& directory, BattleBalance& balance, std::string& message) {
    try {
        BalanceTexts texts;
        const std::array<std::pair<const char*, std::string*>, 4> files = {{
            {"hero.tsv", &texts.hero},
            {"enemies.tsv", &texts.enemies},
            {"waves.tsv", &texts.waves},
            {"spawns.tsv", &texts.spawns},
        }};
        // Every file is read before any is parsed, so a missing file is reported before a fault in another.
        for (const auto& [name, bytes] : files) {
            if (!readTable(directory / name, *bytes, message)) {
                return false;
            }
        }
        balance = parseBattleBalance(texts);
        message.clear();
        return true;
    } catch (const std::exception& error) {
        message = error.what();
        return false;
    }
}

}  // namespace brimvale
