#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/balance.h"
#include "battle/sim/crowd_grid.h"
#include "battle/sim/navigation.h"
#include "battle/sim/terrain.h"
#include "battle/sim/vec2.h"

namespace brimvale {

enum class Outcome : std::uint32_t { Running = 0, Victory = 1, Defeat = 2 };

enum class BattleEventType : std::uint32_t {
    Swing = 0,
    Hit = 1,
    LevelUp = 2,
    ProjectileLaunched = 3,
    WaveStarted = 4,
    ExplosionStarted = 5,
    Raised = 6,
    Summoned = 7,
};

enum class PickupKind : std::int32_t { Meat = 0, Elixir = 1 };

// Container capacities, reserved once at construction, and the limits the simulation keeps.
inline constexpr std::size_t kMaxEnemies = 180;
inline constexpr std::size_t kMaxCorpses = 1200;
inline constexpr std::size_t kMaxGems = 1024;
inline constexpr std::size_t kMaxProjectiles = 512;
inline constexpr std::size_t kMaxExplosions = 128;
inline constexpr std::size_t kMaxCritters = 128;
inline constexpr std::size_t kMaxCritterCarcasses = 64;
inline constexpr std::size_t kMaxPickups = 128;
inline constexpr std::size_t kPickupsReserved = 129;
inline constexpr std::size_t kEventsReserved = 196;

inline constexpr int kRegionsPerSide = 12;
inline constexpr float kRegionSize = 512.0f;

inline constexpr std::uint32_t kDefaultBattleSeed = 0x56454C4B;
// The game steps every battle by exactly this much, whatever the frame rate; run and lab do too by default.
inline constexpr float kBattleStepSeconds = 1.0f / 60.0f;
// The longest step the simulation takes: a longer dt is played as this much.
inline constexpr float kMaxStepSeconds = 0.1f;
inline constexpr double kAftermathSeconds = 2.5;

// One live enemy.
struct Enemy {
    std::int32_t id = 0;
    EnemyId kind{};
    std::uint32_t color = 0;
    Vec2 position;
    std::uint32_t facing = 0;
    float health = 0.0f;
    float maxHealth = 0.0f;
    std::int32_t hitsLeft = 0;
    std::int32_t hitsMax = 0;
    double bossProgress = 0.0;
    float walkPhase = 0.0f;
    bool moving = false;
    Vec2 steer;
    float attackClock = 0.0f;
    float attackCooldown = 0.0f;
    float recovery = 0.0f;
    float hitFlash = 0.0f;
    float healthMultiplier = 0.0f;
    float damageMultiplier = 0.0f;
    float animationDuration = 0.0f;
    std::int32_t walkFrames = 0;
    std::int32_t attackFrames = 0;
    std::int32_t shotsFired = 0;
    std::int32_t attacksDone = 0;
    float repositionTimer = 0.0f;
    Vec2 repositionDirection;
    std::int32_t dashState = 0;  // 0 none, 1 wind-up, 2 dashing
    Vec2 dashDirection;
    float dashTimer = 0.0f;
    float dashCooldown = 0.0f;
    bool dashHitDone = false;
    bool scheduled = false;
    bool rewarding = false;
    bool elite = false;
    bool knockbackImmune = false;
    float scale = 0.0f;
    float radius = 0.0f;
    float hitRadius = 0.0f;
    float knockbackTimer = 0.0f;
    Vec2 knockback;
    std::int32_t chargeState = 0;  // 0 idle, 1 wind-up, 2 charging
    float chargeTimer = 0.0f;
    float chargeCooldown = 0.0f;
    std::int32_t summonerId = 0;
};

struct Corpse {
    EnemyId kind{};
    std::uint32_t color = 0;
    Vec2 position;
    std::uint32_t facing = 0;
    float scale = 0.0f;
    float age = 0.0f;
    bool elite = false;
};

struct Critter {
    std::int32_t id = 0;
    std::int32_t kind = 0;  // 0 sheep, 1 boar, 2 seal
    Vec2 position;
    std::uint32_t facing = 0;
    bool moving = false;
    float walkPhase = 0.0f;
    Vec2 direction;
    float timer = 0.0f;
};

struct CritterCarcass {
    std::int32_t kind = 0;
    Vec2 position;
    std::uint32_t facing = 0;
    float age = 0.0f;
};

struct Gem {
    Vec2 position;
    std::int32_t value = 0;
    std::uint32_t color = 0;  // 0xRRGGBB
    std::uint32_t elite = 0;  // 0 or 1
    // A serial number, so the presentation can follow a gem from step to step; no rule reads it.
    std::int32_t id = 0;
};

struct Pickup {
    Vec2 position;
    PickupKind kind = PickupKind::Meat;
};

struct Projectile {
    std::int32_t id = 0;
    ProjectileKind kind{};
    Vec2 position;
    Vec2 velocity;
    float radius = 0.0f;
    float damage = 0.0f;  // already rounded
    float eliteDamageFraction = 0.0f;
    float age = 0.0f;
    float lifetime = 0.0f;
    float explosionRadius = 0.0f;
    bool deflected = false;
    float scale = 0.0f;
    // The flight's sub-steps as derived from the velocity and the step length the last time; derived again
    // whenever either differs. Not part of the battle's state.
    Vec2 flightVelocity;
    float flightDt = 0.0f;
    int flightSubSteps = 0;
    Vec2 flightSubStep;
};

struct Explosion {
    Vec2 position;
    float radius = 0.0f;
    float age = 0.0f;
    float duration = 0.0f;
};

struct BattleEvent {
    BattleEventType type = BattleEventType::Swing;
    Vec2 position;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

// The whole state of one battle. One object lives for the run; a new battle resets it in place.
// The phases that advance it are free functions over this record (phases.h), called in a fixed order
// from Battle::step (step.cpp). Derived values for the presentation are in battle_queries.h.
struct Battle {
    Battle();

    // Replaces the whole balance with the four tables of `directory` and resets with the default seed.
    // On failure nothing changes and `error` holds the loader's message.
    bool loadBalance(const std::filesystem::path& directory, std::string& error);
    // Replaces the whole balance with `newBalance` and resets with the default seed.
    void replaceBalance(const BattleBalance& newBalance);
    void reset(std::uint32_t newSeed, std::int32_t mapChoice);
    void step(float dt, Vec2 move, bool dashHeld);
    void setViewRect(Vec2 min, Vec2 max);
    void setViewHalfExtents(float w, float h);

    Terrain terrain;
    BattleBalance balance;
    NavField nav;
    Vec2 heroPosition;
    std::uint32_t heroFacing = 4;
    bool heroMoving = false;
    float heroWalkPhase = 0.0f;
    float heroDistanceWalked = 0.0f;
    Outcome outcome = Outcome::Running;
    double elapsed = 0.0;
    double outcomeClock = 0.0;
    std::optional<Enemy> slainDaemon;
    float heroHealth = 0.0f;
    float heroMaxHealth = 0.0f;
    std::int32_t heroLevel = 1;
    std::int32_t heroExperience = 0;
    float heroDamage = 0.0f;
    std::int32_t kills = 0;
    std::int32_t hasteKillCounter = 0;
    float hasteTimer = 0.0f;
    Vec2 lastMoveDirection{0.0f, 1.0f};
    Vec2 dashDirection;
    float dashTimer = 0.0f;
    float dashCooldown = 0.0f;
    bool dashHeldLastStep = false;
    std::int32_t swingCounter = 0;
    bool swingKnocksBack = false;
    float eliteTimer = 0.0f;
    float attackClock = 0.0f;
    float attackRecovery = 0.0f;
    float swingDuration = 0.0f;
    float swingHitTime = 0.0f;
    Vec2 attackDirection{0.0f, 1.0f};
    float invulnerabilityTimer = 0.0f;
    float weightedSpawnTimer = 0.8f;
    float relocationTimer = 0.0f;
    std::uint64_t relocationCursor = 0;
    Vec2 viewHalfExtents{320.0f, 180.0f};
    Vec2 viewMin;
    Vec2 viewMax;
    bool hasViewRect = false;
    std::uint32_t rng = 1;
    std::uint32_t outcomeRng = 1;
    std::uint32_t seed = 0;
    std::int32_t nextEnemyId = 1;
    std::int32_t nextProjectileId = 1;
    std::int32_t daemonId = 0;
    bool daemonSlain = false;
    std::int32_t announcedWave = 0;
    float critterRespawnTimer = 0.0f;
    std::array<bool, kRegionsPerSide * kRegionsPerSide> visitedRegions{};  // index rx + 12 * ry
    bool anyRegionVisited = false;
    std::int32_t nextCritterId = 1;
    std::int32_t nextGemId = 1;
    std::vector<std::int32_t> scheduledSpawned;
    std::vector<Vec2> scheduledFirstPosition;
    std::vector<Enemy> enemies;
    std::vector<Corpse> corpses;
    CrowdGrid crowd;
    std::vector<Gem> gems;
    std::vector<Projectile> projectiles;
    std::vector<Explosion> explosions;
    std::vector<Critter> critters;
    std::vector<Vec2> critterSpots;
    std::vector<CritterCarcass> critterCarcasses;
    std::vector<Pickup> pickups;
    std::vector<BattleEvent> events;
};

// Appends an event to the current step's list.
void addEvent(Battle& battle, BattleEventType type, Vec2 position, std::int32_t a, std::int32_t b);

// Appends a new enemy of `kind` with the wave's colour and the type's values; the caller then adjusts
// fields (scheduled flag, colour, summoner, elite values). The enemy list never grows beyond its
// capacity: when it is full nothing is added and the result is null. The pointer is valid until the
// enemy list next changes.
Enemy* spawnEnemy(Battle& battle, EnemyId kind, Vec2 position, float healthMultiplier, float damageMultiplier);

}  // namespace brimvale
