#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/rules/enemy_types.h"
#include "engine/texture.h"

namespace engine {
class Graphics;
}

namespace brimvale {

// A sheet unused for more than this many drawn frames is released; it is reloaded on its next request.
inline constexpr std::int64_t kEnemySheetIdleFrames = 120;

enum class EnemySheetTable : std::int32_t { Alive = 0, Dying = 1, EliteAlive = 2, EliteDying = 3 };

struct EnemySheetSlot {
    std::shared_ptr<engine::Texture> texture;
    std::int64_t stamp = 0;  // the frame count of the last request
    bool failed = false;     // not tried again until the tables are emptied
    // The size of a sheet that loaded but was refused (0 x 0 when the file itself failed), for the message
    // of a load that needs it.
    int refusedWidth = 0;
    int refusedHeight = 0;
};

// Peons, grunts, ogres, troll axethrowers and dragons have elite sheets of their own; other elites use the
// ordinary ones.
bool hasEliteSheets(EnemyId id);
EnemySheetTable enemySheetTable(EnemyId id, bool dying, bool elite);

// The sheet file of a table slot: the asset root, "upscaled/" in smooth mode, "units/", then "daemon.png"
// or "daemon-death.png" for the daemon and otherwise the table's folder, the id and the colour name,
// e.g. upscaled/units/elite-deaths/grunt/blue.png.
std::string enemySheetPath(const std::string& assetRoot, bool pixelArt, EnemyId id, std::uint32_t color,
                           EnemySheetTable table);

// Five columns of square frames; alive sheets have exactly nine rows, dying sheets one to nine.
bool acceptsEnemySheet(int width, int height, bool dying);
// What acceptsEnemySheet asks for, in words, for a message about a refused sheet.
const char* enemySheetExpectation(bool dying);

// The enemy sheets of the battle, loaded on demand: alive, dying, elite alive and elite dying, one slot per
// enemy id and team colour. A colour whose sheet is missing or malformed falls back to red.
class EnemySpriteCache {
public:
    // The sheet to draw, or null when even the red one is unusable. The pointer stays valid until the
    // tables are emptied or the sheet is evicted.
    const engine::Texture* sprite(engine::Graphics& graphics, const std::string& assetRoot, bool pixelArt,
                                  std::int64_t frame, EnemyId id, std::uint32_t color, bool dying, bool elite);
    // Textures released, stamps zeroed, failed flags cleared.
    void clear();
    // Releases every texture whose slot was last requested more than kEnemySheetIdleFrames before `frame`.
    void evictIdle(std::int64_t frame);

    const EnemySheetSlot& slot(EnemySheetTable table, EnemyId id, std::uint32_t color) const;
    std::size_t loadedCount() const;

private:
    static constexpr std::size_t kSlots = kEnemyCount * kTeamColorCount;
    static std::size_t index(EnemyId id, std::uint32_t color);

    std::array<std::array<EnemySheetSlot, kSlots>, 4> tables;
};

}  // namespace brimvale
