/*
 * Maps each enemy-rule enumeration to and from its data-file text through one array per
 * enumeration, indexed by the enumerator's numeric code. The *Text functions go from code to text
 * through textOf, and the find* functions go from text to code through find. Each array's order
 * must therefore follow the enum codes: swapping two entries would swap both directions at once.
 */
#include "battle/rules/enemy_types.h"

#include <array>

namespace brimvale {
namespace {

// Entry i is the text of the EnemyId whose code is i; for example, entry 3 is the text of
// TrollAxethrower.
constexpr std::array<std::string_view, kEnemyCount> kEnemyIdTexts = {
    "peon",     "grunt",  "ogre",   "troll-axethrower", "goblin-sapper", "catapult", "death-knight",   "dragon",
    "skeleton", "daemon", "raider", "necrolyte",        "spearman",      "warlock",  "fire-elemental",
};
constexpr std::array<std::string_view, 5> kBehaviorTexts = {"melee", "ranged", "suicide", "necromancer", "summoner"};
constexpr std::array<std::string_view, 6> kProjectileTexts = {"none",        "axe",      "boulder",
                                                              "death-magic", "fireball", "spear"};
// Nine entries, one more than kTeamColorCount, because Random (code 8) has a text too.
constexpr std::array<std::string_view, 9> kTeamColorTexts = {"blue",   "cyan", "white", "orange", "yellow",
                                                             "purple", "red",  "black", "random"};
constexpr std::array<std::string_view, 2> kStartSoundTexts = {"none", "thunder"};

template <typename Enum, std::size_t N>
std::string_view textOf(const std::array<std::string_view, N>& texts, Enum value) {
    // Converting to size_t turns a negative code into a huge value, so it fails the bound test
    // just as a too-large code does.
    const auto code = static_cast<std::size_t>(value);
    return code < N ? texts[code] : std::string_view{};
}

template <typename Enum, std::size_t N>
std::optional<Enum> find(const std::array<std::string_view, N>& texts, std::string_view text) {
    // Linear, case-sensitive exact comparison. The index of the first matching entry becomes the
    // enumerator, and no match gives nullopt.
    for (std::size_t code = 0; code < N; ++code) {
        if (texts[code] == text) {
            return static_cast<Enum>(code);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view enemyIdText(EnemyId id) { return textOf(kEnemyIdTexts, id); }
std::string_view enemyBehaviorText(EnemyBehavior behavior) { return textOf(kBehaviorTexts, behavior); }
std::string_view projectileKindText(ProjectileKind kind) { return textOf(kProjectileTexts, kind); }
std::string_view teamColorText(TeamColor color) { return textOf(kTeamColorTexts, color); }
std::string_view waveStartSoundText(WaveStartSound sound) { return textOf(kStartSoundTexts, sound); }

std::optional<EnemyId> findEnemyId(std::string_view text) { return find<EnemyId>(kEnemyIdTexts, text); }
std::optional<EnemyBehavior> findEnemyBehavior(std::string_view text) {
    return find<EnemyBehavior>(kBehaviorTexts, text);
}
std::optional<ProjectileKind> findProjectileKind(std::string_view text) {
    return find<ProjectileKind>(kProjectileTexts, text);
}
std::optional<TeamColor> findTeamColor(std::string_view text) { return find<TeamColor>(kTeamColorTexts, text); }
std::optional<WaveStartSound> findWaveStartSound(std::string_view text) {
    return find<WaveStartSound>(kStartSoundTexts, text);
}

}  // namespace brimvale
