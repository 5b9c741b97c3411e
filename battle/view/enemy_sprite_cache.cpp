/*
 * Caches enemy sheet textures in four tables (alive, dying, elite alive, elite dying), each
 * holding one slot per enemy and team colour. sprite picks the table and loads a slot's image on
 * its first request. It keeps the image only if its size fits the sheet grid; otherwise it marks
 * the slot failed and falls back to red. Every request stamps its slot with the frame, so
 * evictIdle can drop sheets left unused, while clear also forgets failures.
 */
#include "battle/view/enemy_sprite_cache.h"

#include "battle/view/sprite_pair.h"
#include "engine/graphics.h"

namespace brimvale {

namespace {

// The fallback colour: daemons always use it, and any colour whose sheet fails is retried with it.
constexpr std::uint32_t kRed = static_cast<std::uint32_t>(TeamColor::Red);

// The return after the switch covers values outside the enum.
const char* tableFolder(EnemySheetTable table) {
    switch (table) {
    case EnemySheetTable::Alive: return "enemy-colors";
    case EnemySheetTable::Dying: return "enemy-deaths";
    case EnemySheetTable::EliteAlive: return "elite-colors";
    case EnemySheetTable::EliteDying: return "elite-deaths";
    }
    return "enemy-colors";
}

bool dyingTable(EnemySheetTable table) {
    return table == EnemySheetTable::Dying || table == EnemySheetTable::EliteDying;
}

}  // namespace

bool hasEliteSheets(EnemyId id) {
    return id == EnemyId::Peon || id == EnemyId::Grunt || id == EnemyId::Ogre || id == EnemyId::TrollAxethrower ||
           id == EnemyId::Dragon;
}

// Elite enemies without elite sheets are drawn from the plain tables.
EnemySheetTable enemySheetTable(EnemyId id, bool dying, bool elite) {
    if (elite && hasEliteSheets(id)) {
        return dying ? EnemySheetTable::EliteDying : EnemySheetTable::EliteAlive;
    }
    return dying ? EnemySheetTable::Dying : EnemySheetTable::Alive;
}

// The daemon has one living and one dying sheet whatever the colour or elite flag; every other
// enemy is filed by table folder, enemy name and colour name.
std::string enemySheetPath(const std::string& assetRoot, bool pixelArt, EnemyId id, std::uint32_t color,
                           EnemySheetTable table) {
    std::string relative = pixelArt ? "units/" : "upscaled/units/";
    if (id == EnemyId::Daemon) {
        relative += dyingTable(table) ? "daemon-death.png" : "daemon.png";
    } else {
        relative += tableFolder(table);
        relative += "/";
        relative += enemyIdText(id);
        relative += "/";
        relative += teamColorText(static_cast<TeamColor>(color));
        relative += ".png";
    }
    return assetFile(assetRoot, relative);
}

// Frames are square and a fifth of the width: a 320 x 576 sheet has 64-pixel frames in 9 rows and
// is accepted either way, while 320 x 192 gives 3 rows and is accepted only as a dying sheet.
bool acceptsEnemySheet(int width, int height, bool dying) {
    if (width <= 0 || height <= 0 || width % 5 != 0) {
        return false;
    }
    const int frame = width / 5;
    if (height % frame != 0) {
        return false;
    }
    const int rows = height / frame;
    return dying ? (rows >= 1 && rows <= 9) : rows == 9;
}

const char* enemySheetExpectation(bool dying) {
    return dying ? "five square frames across and one to nine rows of them"
                 : "five square frames across and nine rows of them";
}

std::size_t EnemySpriteCache::index(EnemyId id, std::uint32_t color) {
    return enemyIndex(id) * kTeamColorCount + color;
}

const engine::Texture* EnemySpriteCache::sprite(engine::Graphics& graphics, const std::string& assetRoot,
                                                bool pixelArt, std::int64_t frame, EnemyId id, std::uint32_t color,
                                                bool dying, bool elite) {
    if (enemyIndex(id) >= kEnemyCount) {
        return nullptr;
    }
    if (id == EnemyId::Daemon || color >= kTeamColorCount) {
        color = kRed;
    }
    const EnemySheetTable table = enemySheetTable(id, dying, elite);
    EnemySheetSlot& slot = tables[static_cast<std::size_t>(table)][index(id, color)];
    // The slot is stamped before loading, so even a failed or fallen-back slot counts as used this
    // frame.
    slot.stamp = frame;
    // A failed slot is not retried until clear; for an image that opened but was refused, its size
    // is kept in the slot.
    if (slot.texture == nullptr && !slot.failed) {
        std::shared_ptr<engine::Texture> texture =
            graphics.loadImage(enemySheetPath(assetRoot, pixelArt, id, color, table));
        if (texture != nullptr && acceptsEnemySheet(texture->pixelWidth(), texture->pixelHeight(), dying) &&
            texture->setPixelArt(true)) {
            slot.texture = std::move(texture);
        } else {
            slot.failed = true;
            if (texture != nullptr) {
                slot.refusedWidth = texture->pixelWidth();
                slot.refusedHeight = texture->pixelHeight();
            }
        }
    }
    if (slot.texture != nullptr) {
        return slot.texture.get();
    }
    // The red request cannot recurse again, so the fallback is one level deep.
    if (color != kRed) {
        return sprite(graphics, assetRoot, pixelArt, frame, id, kRed, dying, elite);
    }
    return nullptr;
}

void EnemySpriteCache::clear() {
    for (auto& table : tables) {
        for (EnemySheetSlot& slot : table) {
            slot = EnemySheetSlot{};
        }
    }
}

// Only the texture is dropped and the slot is not marked failed, so the next request loads it
// again.
void EnemySpriteCache::evictIdle(std::int64_t frame) {
    for (auto& table : tables) {
        for (EnemySheetSlot& slot : table) {
            if (slot.texture != nullptr && frame - slot.stamp > kEnemySheetIdleFrames) {
                slot.texture.reset();
            }
        }
    }
}

// The colour wraps modulo the colour count, so any value reads some slot.
const EnemySheetSlot& EnemySpriteCache::slot(EnemySheetTable table, EnemyId id, std::uint32_t color) const {
    return tables[static_cast<std::size_t>(table)][index(id, color % kTeamColorCount)];
}

std::size_t EnemySpriteCache::loadedCount() const {
    std::size_t count = 0;
    for (const auto& table : tables) {
        for (const EnemySheetSlot& slot : table) {
            count += slot.texture != nullptr ? 1 : 0;
        }
    }
    return count;
}

}  // namespace brimvale
