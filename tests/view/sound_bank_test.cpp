/*
 * Tests the sound bank that turns battle events into cue plays, with its output replaced by
 * callbacks that record each play, stop and pause. Each test attaches a bank, seeds it with reset
 * and moves it through setState: 1 lets cues play, 2 pauses and 0 stops. processStepSounds then
 * maps the step's events to plays, and announceDragons voices dragons near the camera. The bank
 * reads the battle and may arm the hud's wave banner, but it leaves the event list in place. A
 * last group drives the bank on the engine's mixer with the generated asset sounds.
 */
#include "battle/view/sound_bank.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "battle/sim/battle_queries.h"
#include "engine/audio.h"

namespace brimvale {
namespace {

// One recorded call to the play callback: the sound number the group was mapped to, the variant
// the bank chose and the parameters it passed.
struct Play {
    std::uint64_t sound = 0;
    std::uint64_t variant = 0;
    engine::SoundParams params;
};

// A bank whose plays are recorded instead of heard; group g is sound 100 + g so the tests see the mapping.
struct RecordingBank {
    // With accept false, the play callback reports every play as refused, which lets a test
    // compare a refused run against a heard one.
    explicit RecordingBank(bool accept = true) {
        std::array<std::uint64_t, kSoundGroupCount> groups{};
        for (std::size_t g = 0; g < kSoundGroupCount; ++g) {
            groups[g] = 100 + g;
        }
        // The callbacks hold this, so after a copy they would keep writing into the original
        // object. Attach itself calls the stop callback once.
        bank.attach(SoundOutput{
                        [this, accept](std::uint64_t sound, std::uint64_t variant, const engine::SoundParams& p) {
                            plays.push_back(Play{sound, variant, p});
                            return accept;
                        },
                        [this] { ++stops; },
                        [this](bool paused) { pauses.push_back(paused); },
                    },
                    groups);
    }

    SoundBank bank;
    std::vector<Play> plays;
    // Counts stop calls, including the one made by attach, so a fresh bank already shows 1.
    int stops = 0;
    // One entry for each pause call, in order: true when pausing, false when resuming.
    std::vector<bool> pauses;
};

// Mirrors the mapping the constructor gives attach, so tests can name the expected sound by its
// group.
std::uint64_t soundOf(SoundGroup group) { return 100 + static_cast<std::uint64_t>(group); }

class SoundBankTest : public ::testing::Test {
protected:
    // Clears any events left by reset and reportCameraView, so each test sees only the events it
    // sets itself.
    SoundBankTest() {
        battle.reset(4242, 2);
        reportCameraView(battle);
        battle.events.clear();
    }

    // Replaces the step's events rather than appending to them.
    void events(std::initializer_list<BattleEvent> list) { battle.events.assign(list); }

    Battle battle;
    HudState hud;
};

// Every hit in these tests is this same event, so any difference in variant comes only from the
// bank's generator and last-hit memory.
BattleEvent hit() { return BattleEvent{BattleEventType::Hit, Vec2{}, 0, 1}; }

// Attaching counts as one stop and leaves state 0, so nothing plays until setState moves the bank
// on.
TEST_F(SoundBankTest, AttachingLeavesTheBankSilentWithEverythingStopped) {
    RecordingBank r;
    EXPECT_TRUE(r.bank.hasAudio());
    EXPECT_EQ(r.bank.state(), 0);
    EXPECT_EQ(r.stops, 1);
}

// Trace: 0 to 1 resumes (false), 1 to 2 pauses (true), 2 to 1 resumes (false), and 1 to 0 stops;
// with the stop from attach, that makes two.
TEST_F(SoundBankTest, StatesStopPauseAndResume) {
    RecordingBank r;
    r.bank.setState(1);
    r.bank.setState(2);
    r.bank.setState(1);
    r.bank.setState(0);
    EXPECT_EQ(r.pauses, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(r.stops, 2);
    EXPECT_EQ(r.bank.state(), 0);
}

// All ten hits reach the output, so the limit of three is passed as maxInstances for the output to
// enforce, not applied by the bank dropping plays. Consecutive hits differ because the bank
// excludes the last variant.
TEST_F(SoundBankTest, TenHitsPlayInOrderLimitedToThreeVoicesAndNeverRepeatAVariant) {
    RecordingBank r;
    r.bank.reset(99);
    r.bank.setState(1);
    events({hit(), hit(), hit(), hit(), hit(), hit(), hit(), hit(), hit(), hit()});
    r.bank.processStepSounds(battle, hud);
    ASSERT_EQ(r.plays.size(), 10u);
    for (std::size_t i = 0; i < r.plays.size(); ++i) {
        EXPECT_EQ(r.plays[i].sound, soundOf(SoundGroup::Hit));
        EXPECT_EQ(r.plays[i].params.maxInstances, 3u);
        EXPECT_FLOAT_EQ(r.plays[i].params.gain, 0.22f);
        EXPECT_FLOAT_EQ(r.plays[i].params.lowpassCutoff, 3400.0f);
        if (i > 0) {
            EXPECT_NE(r.plays[i].variant, r.plays[i - 1].variant) << i;
        }
    }
    EXPECT_EQ(battle.events.size(), 10u) << "the bank leaves the events to the step";
}

// The Summoned event between the hits draws from the same generator. Matching generators after all
// four events show that refused plays advance the generator exactly as heard ones do.
TEST_F(SoundBankTest, RefusedPlaysChangeOnlyTheVariation) {
    RecordingBank heard;
    RecordingBank refused(false);
    for (RecordingBank* r : {&heard, &refused}) {
        r->bank.reset(7);
        r->bank.setState(1);
    }
    events({hit(), hit(), BattleEvent{BattleEventType::Summoned, Vec2{}, 0, 0}, hit()});
    heard.bank.processStepSounds(battle, hud);
    HudState refusedHud = hud;
    refused.bank.processStepSounds(battle, refusedHud);
    EXPECT_EQ(refused.plays.size(), heard.plays.size());
    EXPECT_EQ(refused.bank.variation().generator, heard.bank.variation().generator);
    EXPECT_EQ(refused.bank.variation().lastHit, heard.bank.variation().lastHit);
    EXPECT_NE(refused.bank.variation().generator, CueVariation{}.generator);
    EXPECT_EQ(refused.bank.state(), 1);
}

// States 0 and 2 are both tried. The unchanged generator shows that nothing was drawn for the
// dropped events, and switching to 1 with no events shows that nothing was queued.
TEST_F(SoundBankTest, EventsWhileSilentOrPausedAreDroppedNotPlayedLater) {
    for (const int state : {0, 2}) {
        RecordingBank r;
        r.bank.reset(11);
        r.bank.setState(state);
        const CueVariation before = r.bank.variation();
        events({hit(), BattleEvent{BattleEventType::ExplosionStarted, Vec2{}, 0, 0}});
        r.bank.processStepSounds(battle, hud);
        EXPECT_TRUE(r.plays.empty()) << state;
        EXPECT_EQ(r.bank.variation().generator, before.generator) << "nothing drawn while " << state;
        battle.events.clear();
        r.bank.setState(1);
        r.bank.processStepSounds(battle, hud);
        EXPECT_TRUE(r.plays.empty()) << state;
    }
}

// release differs from setState(0): it sets state 0 without calling stop or pause, so cues already
// playing finish. A later setState(0) still calls stop, even though the state is already 0.
TEST_F(SoundBankTest, ReleasingLetsWhatPlaysRingOutAndStartsNothingNew) {
    RecordingBank r;
    r.bank.reset(5);
    r.bank.setState(1);
    events({hit(), BattleEvent{BattleEventType::ExplosionStarted, Vec2{}, 0, 0}});
    r.bank.processStepSounds(battle, hud);
    ASSERT_EQ(r.plays.size(), 2u);
    const int stops = r.stops;
    const std::vector<bool> pauses = r.pauses;
    r.bank.release();
    EXPECT_EQ(r.bank.state(), 0);
    EXPECT_EQ(r.stops, stops) << "nothing is cut";
    EXPECT_EQ(r.pauses, pauses) << "nothing is paused";
    r.bank.processStepSounds(battle, hud);
    EXPECT_EQ(r.plays.size(), 2u) << "the aftermath starts no cue";
    r.bank.setState(0);
    EXPECT_EQ(r.stops, stops + 1) << "a later silence stops everything";
}

// A run records each play's variant and frequency ratio. Requiring seeds 1234 and 1235 to differ
// also catches a bank that ignores its seed.
TEST_F(SoundBankTest, SameSeedSameChoices) {
    const auto run = [this](std::uint32_t seed) {
        RecordingBank r;
        r.bank.reset(seed);
        r.bank.setState(1);
        events({hit(), hit(), BattleEvent{BattleEventType::LevelUp, Vec2{}, 0, 5},
                BattleEvent{BattleEventType::Raised, Vec2{}, 0, 1}, hit(), hit()});
        r.bank.processStepSounds(battle, hud);
        std::vector<std::pair<std::uint64_t, float>> choices;
        for (const Play& p : r.plays) {
            choices.emplace_back(p.variant, p.params.frequencyRatio);
        }
        return choices;
    };
    EXPECT_EQ(run(1234), run(1234));
    EXPECT_NE(run(1234), run(1235));
}

TEST_F(SoundBankTest, WaveStartArmsTheBannerAndThunders) {
    battle.balance.waves[0].start_sound = WaveStartSound::Thunder;
    RecordingBank r;
    r.bank.reset(1);
    r.bank.setState(1);
    hud.waveBannerTimer = 0.0f;
    events({BattleEvent{BattleEventType::WaveStarted, Vec2{}, 0, 0}});
    r.bank.processStepSounds(battle, hud);
    ASSERT_EQ(r.plays.size(), 1u);
    EXPECT_EQ(r.plays[0].sound, soundOf(SoundGroup::Thunder));
    EXPECT_FLOAT_EQ(r.plays[0].params.gain, 0.65f);
    EXPECT_FLOAT_EQ(hud.waveBannerTimer, 3.5f);

    events({BattleEvent{BattleEventType::WaveStarted, Vec2{}, 0, 6}});
    r.bank.processStepSounds(battle, hud);
    EXPECT_EQ(r.plays.size(), 1u);
    EXPECT_EQ(hud.waveBannerWave, 6);
}

class DragonTest : public SoundBankTest {
protected:
    // The camera of the frame: the hero in the middle of the screen.
    Vec2 camera() const {
        // Doubles the hero's position, subtracts half of the 960 x 540 screen, clamps to the
        // scrolling range and rounds. For a hero at x 1000, camera x is 2000 - 480 = 1520.
        return Vec2{std::round(std::clamp(2.0f * battle.heroPosition.x - 480.0f, 0.0f, 11328.0f)),
                    std::round(std::clamp(2.0f * battle.heroPosition.y - 270.0f, 0.0f, 11748.0f))};
    }
    // Returns the id rather than the pointer; the test later finds the dragon by that id in
    // battle.enemies.
    std::int32_t addDragon(Vec2 offset) {
        Enemy* dragon = spawnEnemy(battle, EnemyId::Dragon, battle.heroPosition + offset, 1.0f, 1.0f);
        return dragon->id;
    }
};

// A second announce with the same dragon plays nothing, so each dragon is voiced at most once. The
// far dragon speaks only after it moves to offset (-150, 60) from the hero, and then with a
// different variant from the first roar.
TEST_F(DragonTest, EachDragonSpeaksOnceWhenItComesIntoView) {
    RecordingBank r;
    r.bank.reset(3);
    r.bank.setState(1);
    addDragon(Vec2{100.0f, 0.0f});
    r.bank.announceDragons(battle, camera());
    r.bank.announceDragons(battle, camera());
    ASSERT_EQ(r.plays.size(), 1u);
    EXPECT_EQ(r.plays[0].sound, soundOf(SoundGroup::Dragon));
    EXPECT_FLOAT_EQ(r.plays[0].params.gain, 0.6f);
    EXPECT_FLOAT_EQ(r.plays[0].params.frequencyRatio, 1.0f);
    EXPECT_FLOAT_EQ(r.plays[0].params.lowpassCutoff, 0.0f);
    EXPECT_EQ(r.plays[0].params.maxInstances, 3u);

    // A second dragon far away speaks only once it is near the view, and with another roar.
    const std::int32_t far = addDragon(Vec2{900.0f, 0.0f});
    r.bank.announceDragons(battle, camera());
    EXPECT_EQ(r.plays.size(), 1u);
    for (Enemy& enemy : battle.enemies) {
        if (enemy.id == far) {
            enemy.position = battle.heroPosition + Vec2{-150.0f, 60.0f};
        }
    }
    r.bank.announceDragons(battle, camera());
    ASSERT_EQ(r.plays.size(), 2u);
    EXPECT_NE(r.plays[1].variant, r.plays[0].variant);
    EXPECT_EQ(r.bank.voicedDragonCount(), 2u);
}

// A dragon seen while the bank is in state 0, or while the battle is not running, is not marked as
// voiced, so it speaks once both conditions hold. reset clears the set of voiced dragons, so the
// same dragon speaks again.
TEST_F(DragonTest, OnlyWhileActiveAndRunning) {
    RecordingBank r;
    r.bank.reset(3);
    addDragon(Vec2{50.0f, 50.0f});
    r.bank.announceDragons(battle, camera());
    EXPECT_TRUE(r.plays.empty());
    EXPECT_EQ(r.bank.voicedDragonCount(), 0u) << "a dragon not heard has not spoken";
    r.bank.setState(1);
    battle.outcome = Outcome::Victory;
    r.bank.announceDragons(battle, camera());
    EXPECT_TRUE(r.plays.empty());
    battle.outcome = Outcome::Running;
    r.bank.announceDragons(battle, camera());
    EXPECT_EQ(r.plays.size(), 1u);
    r.bank.reset(3);
    r.bank.setState(1);
    r.bank.announceDragons(battle, camera());
    EXPECT_EQ(r.plays.size(), 2u) << "a restart forgets who spoke";
}

// The cases place the edges of the heard region between -81 and -80 and between 1039.9 and 1040 on
// x, and between -21 and -20 and between 679.9 and 680 on y.
TEST(DragonEarshot, TheViewWithItsMargins) {
    struct Case { float x; float y; bool heard; };
    const Case cases[] = {{480, 270, true}, {-80, 270, true}, {-81, 270, false}, {1039.9f, 270, true},
                          {1040, 270, false}, {480, -20, true}, {480, -21, false}, {480, 679.9f, true},
                          {480, 680, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(dragonInEarshot(Vec2{c.x, c.y}), c.heard) << c.x << "," << c.y;
    }
}

// The real bank on the engine's mixer (dummy audio driver) with the game's generated sounds.
class SoundBankAudioTest : public ::testing::Test {
protected:
    // SDL's audio subsystem is started before the engine's Audio initialises, and TearDown
    // releases the Audio before SDL_Quit, reversing that order.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio = std::make_unique<engine::Audio>(1u);
        ASSERT_TRUE(audio->initialize());
    }
    void TearDown() override {
        audio.reset();
        SDL_Quit();
    }
    std::unique_ptr<engine::Audio> audio;
    const std::string sounds = BRIMVALE_BINARY_DIR "/assets/sounds";
};

// Skips when the generated Sword1.wav is absent. Ten hits in state 0 start no voice. In state 1,
// exactly three voices play sound index 0, which the test counts as hits, and setState(0) then
// leaves no sound active.
TEST_F(SoundBankAudioTest, LoadsElevenGroupsAndHearsAtMostThreeHitsAtOnce) {
    if (!std::filesystem::exists(sounds + "/Sword/Sword1.wav")) {
        GTEST_SKIP() << "the asset folder has no sounds";
    }
    SoundBank bank;
    ASSERT_TRUE(bank.load(*audio, sounds));
    EXPECT_EQ(audio->soundCount(), kSoundGroupCount);
    EXPECT_EQ(bank.state(), 0);
    Battle battle;
    HudState hud;
    battle.events.assign(10, hit());
    bank.reset(5);
    bank.processStepSounds(battle, hud);
    EXPECT_EQ(audio->activeSoundCount(), 0u) << "silent";
    bank.setState(1);
    bank.processStepSounds(battle, hud);
    std::size_t hits = 0;
    for (std::size_t v = 0; v < engine::kVoiceCount; ++v) {
        const engine::VoiceInfo info = audio->voiceInfo(v);
        hits += info.playing && info.soundIndex == 0 ? 1 : 0;
    }
    EXPECT_EQ(hits, 3u);
    bank.setState(0);
    EXPECT_EQ(audio->activeSoundCount(), 0u);
}

TEST_F(SoundBankAudioTest, MissingFileFailsTheLoad) {
    SoundBank bank;
    EXPECT_FALSE(bank.load(*audio, "/nonexistent/sounds"));
    // A failed load leaves the bank without audio.
    EXPECT_FALSE(bank.hasAudio());
}

}  // namespace
}  // namespace brimvale
