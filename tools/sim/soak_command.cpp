/*
 * Soaks the battle code: each iteration draws a battle seed from a master generator, seeds a Chaos
 * input source from it, resets the battle on a map choice from -2 to 21, and steps it up to 40000
 * times with random step lengths, moves and view reports, some of them NaN, zero, negative or off
 * the battlefield. After every step Checker tests positions, health ranges, container caps and id
 * uniqueness, and the loop checks that a decided outcome never changes. Because master starts from
 * a fixed constant, every run visits the same seeds in the same order; only how many it reaches
 * depends on machine speed. Exit 0 means no violations, 1 any, 2 bad usage.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "battle/sim/battle.h"
#include "battle/sim/battle_queries.h"
#include "battle/sim/random.h"
#include "tools/drivers/autopilot.h"
#include "tools/drivers/arguments.h"
#include "tools/sim/commands.h"

namespace brimvale::simtool {
namespace {

// Caps a battle that never finishes its aftermath; with random steps of at most 0.12 s, 40000
// steps cover at most 4800 battle seconds.
constexpr int kMaxStepsPerBattle = 40000;
// Only the first 20 violations are printed; the count keeps rising past that and still decides the
// exit code.
constexpr int kMaxReportedViolations = 20;

// Random inputs for one soak battle, drawn from the soak's own generator (never the battle's).
struct Chaos {
    // The default of 1 is replaced by soakCommand before any draw.
    std::uint32_t state = 1;
    Vec2 move{};
    // move persists across calls and is reused while holdSteps counts down.
    int holdSteps = 0;
    bool autopilot = false;

    float fraction() { return randomFraction(nextRandom(state)); }

    // Of 100 picks, one gives NaN, one zero and one -0.05 s, so bad step lengths reach step; the
    // other 97 scale fraction() to at most 0.12 s.
    float nextDt() {
        const std::uint32_t pick = nextRandom(state) % 100u;
        if (pick == 0) return std::nanf("");
        if (pick == 1) return 0.0f;
        if (pick == 2) return -0.05f;
        return fraction() * 0.12f;
    }

    void nextMove(const Battle& battle, float dt, Vec2& out, bool& dash) {
        // In autopilot mode the autopilot chooses the move, and about one call in ten flips its
        // dash.
        if (autopilot) {
            autopilotInput(battle, dt, out, dash);
            if (nextRandom(state) % 10u == 0u) {
                dash = !dash;
            }
            return;
        }
        // Post-decrement: at 0 a new direction is drawn; after a draw setting holdSteps to 5, the
        // next 5 calls reuse move and the sixth draws again.
        if (holdSteps-- <= 0) {
            holdSteps = static_cast<int>(nextRandom(state) % 90u);
            const float angle = randomAngle(nextRandom(state));
            // Strength reaches 1.6, so some moves are longer than a unit vector.
            const float strength = fraction() * 1.6f;
            move = {std::cos(angle) * strength, std::sin(angle) * strength};
            // About one new direction in 50 is replaced by a NaN x component.
            if (nextRandom(state) % 50u == 0u) {
                move = {std::nanf(""), 0.0f};
            }
        }
        out = move;
        // Dash is pressed on about one call in seven, independent of the held move.
        dash = nextRandom(state) % 7u == 0u;
    }

    // Mostly the camera's honest report, sometimes an arbitrary (possibly invalid) rectangle.
    void reportView(Battle& battle) {
        // Picks 2 to 19, 18 of 20, report the camera honestly; picks 0 and 1 set a rectangle whose
        // corner spans -400 to 6600 and whose size can be negative by up to 50, and pick 0 also
        // gives a NaN half-height.
        const std::uint32_t pick = nextRandom(state) % 20u;
        if (pick > 1) {
            reportCameraView(battle);
            return;
        }
        const Vec2 min{fraction() * 7000.0f - 400.0f, fraction() * 7000.0f - 400.0f};
        const Vec2 size{fraction() * 900.0f - 50.0f, fraction() * 600.0f - 50.0f};
        battle.setViewRect(min, min + size);
        battle.setViewHalfExtents(size.x * 0.5f, pick == 0 ? std::nanf("") : size.y * 0.5f);
    }
};

// Counts violations across all battles of a soak; ids is a scratch buffer reused by uniqueIds.
struct Checker {
    long violations = 0;
    std::vector<std::int32_t> ids;

    void fail(std::uint32_t seed, long step, const char* what) {
        if (violations++ < kMaxReportedViolations) {
            std::printf("violation: seed %u step %ld: %s\n", seed, step, what);
        }
    }

    // Half-open bounds: 0 is inside, kBattlefieldSize is outside, and NaN or infinite coordinates
    // fail through isFinite.
    static bool inside(Vec2 p) {
        return isFinite(p) && p.x >= 0.0f && p.y >= 0.0f && p.x < kBattlefieldSize && p.y < kBattlefieldSize;
    }

    // Sorting puts equal ids next to each other for adjacent_find: ids 1, 3, 3 fail, and any id of
    // 0 fails too.
    template <typename T, typename Id>
    bool uniqueIds(const std::vector<T>& list, Id id) {
        ids.clear();
        for (const T& item : list) {
            ids.push_back(id(item));
        }
        std::sort(ids.begin(), ids.end());
        return std::adjacent_find(ids.begin(), ids.end()) == ids.end() &&
               std::find(ids.begin(), ids.end(), 0) == ids.end();
    }

    void check(const Battle& b, std::uint32_t seed, long step) {
        if (!inside(b.heroPosition)) fail(seed, step, "hero outside the battlefield");
        // Written as a negated range test so a NaN health, which fails every comparison, is still
        // reported.
        if (!(b.heroHealth >= 0.0f && b.heroHealth <= b.heroMaxHealth)) fail(seed, step, "hero health out of range");
        if (b.enemies.size() > kMaxEnemies) fail(seed, step, "too many enemies");
        if (b.corpses.size() > kMaxCorpses) fail(seed, step, "too many corpses");
        if (b.gems.size() > kMaxGems) fail(seed, step, "too many gems");
        if (b.projectiles.size() > kMaxProjectiles) fail(seed, step, "too many projectiles");
        if (b.explosions.size() > kMaxExplosions) fail(seed, step, "too many explosions");
        if (b.critters.size() > kMaxCritters) fail(seed, step, "too many critters");
        if (b.critterCarcasses.size() > kMaxCritterCarcasses) fail(seed, step, "too many carcasses");
        if (b.pickups.size() > kMaxPickups) fail(seed, step, "too many pickups");
        for (const Enemy& e : b.enemies) {
            if (!inside(e.position)) fail(seed, step, "enemy outside the battlefield");
            if (!(e.health >= 0.0f && e.health <= e.maxHealth)) fail(seed, step, "enemy health out of range");
            if (!std::isfinite(e.steer.x) || !std::isfinite(e.steer.y)) fail(seed, step, "enemy steer not finite");
        }
        for (const Projectile& p : b.projectiles) {
            if (!inside(p.position) || !isFinite(p.velocity)) fail(seed, step, "projectile outside the battlefield");
        }
        for (const Gem& g : b.gems) {
            if (!inside(g.position) || g.value < 1) fail(seed, step, "bad gem");
        }
        for (const Critter& c : b.critters) {
            if (!inside(c.position)) fail(seed, step, "critter outside the battlefield");
        }
        for (const Pickup& p : b.pickups) {
            if (!inside(p.position)) fail(seed, step, "pickup outside the battlefield");
        }
        for (const Corpse& c : b.corpses) {
            if (!inside(c.position)) fail(seed, step, "corpse outside the battlefield");
        }
        if (!uniqueIds(b.enemies, [](const Enemy& e) { return e.id; })) fail(seed, step, "enemy ids not unique");
        if (!uniqueIds(b.projectiles, [](const Projectile& p) { return p.id; })) fail(seed, step, "projectile ids not unique");
        if (!uniqueIds(b.critters, [](const Critter& c) { return c.id; })) fail(seed, step, "critter ids not unique");
    }
};

// Exactly two arguments, --seconds and a value from 0 to 1e6, are accepted; any other flag is a
// usage error.
bool parseSeconds(std::span<const std::string> args, double& seconds) {
    if (args.size() != 2 || args[0] != "--seconds") {
        return false;
    }
    const std::optional<double> parsed = parseNumber(args[1]);
    if (!parsed || *parsed < 0.0 || *parsed > 1.0e6) {
        return false;
    }
    seconds = *parsed;
    return true;
}

}  // namespace

// soak --seconds T: random battles under random (and sometimes hostile) input until T seconds of wall
// time have passed, checking the battle's invariants after every step.
int soakCommand(std::span<const std::string> args) {
    double seconds = 0.0;
    if (!parseSeconds(args, seconds)) {
        printUsage();
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    // A steady clock, so changes to the system time neither stretch nor cut the soak.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Battle battle;
    Checker checker;
    long battles = 0;
    long steps = 0;
    std::uint32_t master = 0x50A4C0DEu;
    // do-while: even --seconds 0 plays one battle, which breaks at the first deadline check after
    // step 0.
    do {
        const std::uint32_t seed = nextRandom(master);
        Chaos chaos;
        // The chaos generator is seeded from the seed XORed with a constant, so its draws follow a
        // stream apart from the battle's.
        chaos.state = randomStateFromSeed(seed ^ 0x9E3779B9u);
        // Battles alternate between random moves and the autopilot; battles is still 0 here for
        // the first, so it uses random moves.
        chaos.autopilot = battles % 2 == 1;
        // A draw mod 24 gives 0 to 23, so choices run from -2 to 21, past the -1 to 19 that
        // brimvale-snapshot accepts.
        const std::int32_t mapChoice = static_cast<std::int32_t>(nextRandom(chaos.state) % 24u) - 2;
        battle.reset(seed, mapChoice);
        ++battles;
        Outcome decided = Outcome::Running;
        for (int i = 0; i < kMaxStepsPerBattle && !aftermathComplete(battle); ++i) {
            const float dt = chaos.nextDt();
            Vec2 move{};
            bool dash = false;
            // The autopilot gets 0 in place of a NaN dt, while step still receives the raw value.
            chaos.nextMove(battle, std::isfinite(dt) ? dt : 0.0f, move, dash);
            battle.step(dt, move, dash);
            chaos.reportView(battle);
            ++steps;
            checker.check(battle, seed, i);
            // Once outcome leaves Running, any different later value is a violation; decided is
            // updated only after the test.
            if (decided != Outcome::Running && battle.outcome != decided) {
                checker.fail(seed, i, "outcome changed after it was decided");
            }
            decided = battle.outcome;
            // The clock is read only at i = 0, 256, 512 and so on, keeping its cost out of most
            // steps.
            if ((i & 255) == 0 && Clock::now() >= deadline) {
                break;
            }
        }
    } while (Clock::now() < deadline);
    std::printf("battles %ld steps %ld violations %ld\n", battles, steps, checker.violations);
    return checker.violations == 0 ? 0 : 1;
}

}  // namespace brimvale::simtool
