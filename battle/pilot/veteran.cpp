#include "battle/pilot/veteran.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "battle/sim/clearance.h"

namespace brimvale {
namespace {

constexpr int kDirections = 24;
constexpr int kSamples = 6;
constexpr float kSampleSeconds = 0.08f;  // the path is judged at 0.08, 0.16, ... 0.48 s
constexpr float kCrowdCap = 2.0f;
constexpr int kCloseSamples = 4;          // how far ahead a walking enemy is feared

struct Path {
    std::array<Vec2, kSamples + 1> at;  // at[0] is now
    Vec2 direction;
    bool blocked = false;  // a wall stops the walk before the horizon
};

// Where the hero stands after each sample when he walks along `direction` (stopping at walls).
Path walk(const HeroSight& sight, Vec2 direction, float speedFactor) {
    Path path;
    path.direction = direction;
    path.at[0] = sight.heroPosition;
    const float radius = sight.rules->hero.radius;
    const Vec2 stride = direction * (sight.heroSpeed * speedFactor * kSampleSeconds);
    for (int k = 1; k <= kSamples; ++k) {
        const Vec2 next = path.at[k - 1] + stride;
        if (!path.blocked && isSegmentClear(sight.ground, path.at[k - 1], next, radius, PassMode::Ground)) {
            path.at[k] = next;
        } else {
            path.blocked = true;
            path.at[k] = path.at[k - 1];
        }
    }
    return path;
}

float enemySpeed(const HeroSight& sight, const SeenEnemy& enemy, const EnemyType& type) {
    float speed = type.match_hero_speed ? sight.heroSpeed : type.speed;
    if (enemy.elite) {
        speed *= 1.5f;
    }
    if (enemy.charging && type.charge_speed_multiplier > 0.0f) {
        speed *= type.charge_speed_multiplier;
    }
    return speed;
}

bool fierce(const SeenEnemy& enemy) { return enemy.elite || enemy.kind == EnemyId::Daemon; }

// How much harm walking `path` risks from one enemy, and how many strikes it offers on it.
struct Judgement {
    float danger = 0.0f;
    float strikes = 0.0f;
};

void judgeEnemy(const HeroSight& sight, const SeenEnemy& enemy, const Path& path, Judgement& out) {
    const EnemyType& type = sight.rules->enemy(enemy.kind);
    const float heroRadius = sight.rules->hero.radius;
    const float weight = fierce(enemy) ? 3.0f : 1.0f;
    const Vec2 end = path.at[kSamples];
    const float endDistance = distance(end, enemy.position);

    // The hero's swing reaches it from the end of the walk.
    if (endDistance <= sight.heroReach + enemy.hitRadius - 3.0f) {
        out.strikes += enemy.kind == EnemyId::Daemon ? 4.0f : (enemy.elite ? 2.0f : 1.0f);
        if (type.behavior == EnemyBehavior::Suicide) {
            out.strikes += 1.0f;  // a sapper struck before it bursts
        }
    }

    if (enemy.dashWindup || enemy.dashing) {
        // The dash flies straight along its direction: stay off that line.
        const Vec2 a = enemy.position;
        const Vec2 b = a + enemy.dashDirection * (type.dash_speed * type.dash_duration);
        const float clear = heroRadius + enemy.radius + 14.0f;
        for (int k = 1; k <= kSamples; ++k) {
            const Vec2 p = path.at[k];
            const Vec2 ab = b - a;
            const float t = std::clamp(dot(p - a, ab) / std::max(lengthSquared(ab), 0.0001f), 0.0f, 1.0f);
            const float miss = distance(a + ab * t, p);
            if (miss < clear) {
                out.danger += 40.0f * (1.0f - miss / clear) + 10.0f;
                break;
            }
        }
        return;
    }

    if (type.behavior == EnemyBehavior::Ranged || type.behavior == EnemyBehavior::Necromancer ||
        type.behavior == EnemyBehavior::Summoner) {
        // Shooters hurt through their missiles; only standing on top of them is a crowd risk.
        if (endDistance < enemy.radius + heroRadius + 6.0f) {
            out.danger += 0.5f;
        }
        return;
    }

    // A sapper strikes by bursting where it stands: once it has begun, only distance saves the hero.
    const bool sapper = type.behavior == EnemyBehavior::Suicide;
    const float reach = type.attack_range;
    const float pace = enemy.kind == EnemyId::Daemon ? sight.rules->hero.boss_attack_speed_multiplier
                                                     : (enemy.elite ? 1.0f / 0.75f : 1.0f);
    if (enemy.resting) {
        return;  // the daemon stands still after a strike
    }
    if (enemy.attacking) {
        // It strikes where it stands, at the wind-up moment; past that moment it is harmless.
        const float untilHit = (type.windup - enemy.attackClock) / pace;
        if (untilHit < -0.001f) {
            return;
        }
        const int k = std::clamp(static_cast<int>(std::ceil(untilHit / kSampleSeconds)), 0, kSamples);
        const float d = distance(path.at[k], enemy.position);
        const float blast = sapper ? type.explosion_radius + heroRadius + 4.0f : reach + 4.0f;
        if (d <= blast) {
            out.danger += 12.0f * weight;
        }
        return;
    }
    // Walking in: it closes the distance at its speed and starts a strike once within its reach. The hero
    // may let it come inside his own longer reach, not inside its.
    const float speed = enemySpeed(sight, enemy, type);
    const float margin = (fierce(enemy) ? 12.0f : 4.0f) + (sapper ? 6.0f : 0.0f);
    const float contact = enemy.radius + heroRadius;
    float nearest = std::numeric_limits<float>::max();
    for (int k = 1; k <= kCloseSamples; ++k) {
        const float t = static_cast<float>(k) * kSampleSeconds;
        nearest = std::min(nearest, std::max(distance(path.at[k], enemy.position) - speed * t, contact));
    }
    const float limit = reach + margin;
    if (nearest <= limit) {
        out.danger += weight * (2.0f + (limit - nearest) * 0.1f);
    } else if (nearest < limit + 12.0f) {
        out.danger += weight * 0.5f * (limit + 12.0f - nearest) / 12.0f;
    }
}

float missileDanger(const HeroSight& sight, const SeenMissile& missile, const Path& path) {
    if (missile.harmless) {
        return 0.0f;
    }
    const float heroRadius = sight.rules->hero.radius;
    const float contact = missile.radius + heroRadius + 6.0f + (missile.explosionRadius > 0.0f ? 8.0f : 0.0f);
    float worst = 0.0f;
    for (int k = 0; k <= kSamples; ++k) {
        const float t = static_cast<float>(k) * kSampleSeconds;
        // Half-sample checks keep a fast spear from slipping between two samples.
        for (const float half : {0.0f, 0.5f}) {
            if (k == kSamples && half > 0.0f) {
                break;
            }
            const float when = t + half * kSampleSeconds;
            const Vec2 hero = k < kSamples ? path.at[k] + (path.at[k + 1] - path.at[k]) * half : path.at[k];
            const float miss = distance(missile.position + missile.velocity * when, hero);
            if (miss < contact) {
                worst = std::max(worst, (1.0f - miss / contact) * 10.0f + 6.0f);
            }
        }
    }
    return worst;
}

// Many enemies near the end of the walk, or ground that pins the hero, make a trap even when none can
// strike yet.
float crowding(const HeroSight& sight, Vec2 p) {
    float total = 0.0f;
    for (const SeenEnemy& enemy : sight.enemies) {
        const float d = distance(enemy.position, p);
        if (d < 150.0f) {
            total += (150.0f - d) / 150.0f * (fierce(enemy) ? 0.6f : 0.25f);
        }
    }
    // Past a few, more bodies add little: a horde is fought at its edge, not fled for ever.
    total = std::min(total, kCrowdCap);
    const float radius = sight.rules->hero.radius;
    if (!isCircleClear(sight.ground, p, radius + 20.0f, PassMode::Ground)) {
        total += 0.8f;
    }
    if (!isCircleClear(sight.ground, p, radius + 44.0f, PassMode::Ground)) {
        total += 0.4f;
    }
    return total;
}

// The place worth walking to: a gem, or meat or an elixir when hurt, weighed by how crowded it is.
bool chooseGoal(const HeroSight& sight, Vec2& goal) {
    const bool hurt = sight.heroHealth < sight.heroMaxHealth;
    const float need = 1.0f - sight.heroHealth / std::max(sight.heroMaxHealth, 1.0f);
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const SeenPickup& pickup : sight.pickups) {
        if (!pickup.gem && !hurt) {
            continue;
        }
        float cost = distance(pickup.position, sight.heroPosition);
        if (!pickup.gem) {
            cost *= 1.0f - 0.8f * need;
            cost += 60.0f * (1.0f - need);
        }
        for (const SeenEnemy& enemy : sight.enemies) {
            const float d = distance(enemy.position, pickup.position);
            if (d < 70.0f) {
                cost += (70.0f - d) * (fierce(enemy) ? 3.0f : 1.0f);
            }
        }
        if (cost < best) {
            best = cost;
            goal = pickup.position;
            found = true;
        }
    }
    return found;
}

// Where to hunt when nothing lies around: the nearest enemy that is not fierce, else the nearest.
bool choosePrey(const HeroSight& sight, Vec2& prey) {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const SeenEnemy& enemy : sight.enemies) {
        float cost = distance(enemy.position, sight.heroPosition);
        if (fierce(enemy) && enemy.kind != EnemyId::Daemon) {
            cost += 200.0f;
        }
        if (cost < best) {
            best = cost;
            prey = enemy.position;
            found = true;
        }
    }
    return found;
}

struct Score {
    float threat = 0.0f;  // from enemies and missiles alone
    float danger = 0.0f;
    float total = 0.0f;
};

Score judgePath(const HeroSight& sight, const Path& path, bool hasGoal, Vec2 goal, bool hasPrey, Vec2 prey,
                float calm) {
    Judgement judgement;
    for (const SeenEnemy& enemy : sight.enemies) {
        judgeEnemy(sight, enemy, path, judgement);
    }
    for (const SeenMissile& missile : sight.missiles) {
        judgement.danger += missileDanger(sight, missile, path);
    }
    const Vec2 end = path.at[kSamples];
    Score score;
    score.danger = judgement.danger + crowding(sight, end);
    score.total = -score.danger + std::min(judgement.strikes, 4.0f) * 1.0f;
    score.threat = judgement.danger;
    const float walked = distance(end, sight.heroPosition);
    if (hasGoal && walked > 0.0f) {
        const float before = distance(sight.heroPosition, goal);
        const float after = distance(end, goal);
        score.total += (before - after) / std::max(walked, 1.0f) * 1.2f;
    }
    if (hasPrey && calm > 0.0f && walked > 0.0f) {
        const float before = distance(sight.heroPosition, prey);
        const float after = distance(end, prey);
        score.total += (before - after) / std::max(walked, 1.0f) * 0.4f * calm;
    }
    // Away from the edges of the battlefield, where a crowd can pin him.
    const Vec2 centre{kBattlefieldSize * 0.5f, kBattlefieldSize * 0.5f};
    if (walked > 0.0f) {
        score.total += dot(normalize(end - sight.heroPosition), normalize(centre - sight.heroPosition)) * 0.05f;
    }
    if (path.blocked) {
        score.total -= 0.3f;
    }
    return score;
}

}  // namespace

void veteranInput(const HeroSight& sight, Vec2& move, bool& dashHeld) {
    move = {};
    dashHeld = false;
    if (!sight.running || sight.rules == nullptr) {
        return;
    }
    Vec2 goal{};
    const bool hasGoal = chooseGoal(sight, goal);
    Vec2 prey{};
    const bool hasPrey = choosePrey(sight, prey);

    const Path stay = walk(sight, {}, 0.0f);
    const Score here = judgePath(sight, stay, hasGoal, goal, hasPrey, prey, 0.0f);
    // Hunting is for a hero in good health; a hurt one hunts only when nothing threatens him.
    const bool healthy = sight.heroHealth > 0.6f * sight.heroMaxHealth;
    const float calm = here.threat < (healthy ? 2.0f : 0.5f) ? 1.0f : 0.0f;
    Score best = judgePath(sight, stay, hasGoal, goal, hasPrey, prey, calm);
    Vec2 bestDirection{};
    for (int i = 0; i < kDirections; ++i) {
        const float angle = 6.2831855f * static_cast<float>(i) / static_cast<float>(kDirections);
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const Score score = judgePath(sight, walk(sight, direction, 1.0f), hasGoal, goal, hasPrey, prey, calm);
        if (score.total > best.total + 0.01f) {
            best = score;
            bestDirection = direction;
        }
    }
    move = bestDirection;

    // Dash when even the best way is dangerous and the dash carries him out of it.
    if (sight.dashReady && !sight.dashHeldLastStep && best.danger > 6.0f && length(move) > 0.5f) {
        dashHeld = true;
    }
}

}  // namespace brimvale
