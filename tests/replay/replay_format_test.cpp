#include "battle/replay/replay_format.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/replay/replay_steps.h"

namespace brimvale {
namespace {

Replay sampleReplay(std::size_t steps) {
    Replay replay;
    replay.header.seed = 0xDEADBEEF;
    replay.header.mapChoice = -1;
    replay.header.map = 13;
    replay.header.balanceDigest = 0x0123456789ABCDEFull;
    replay.header.gameVersion = replayGameVersion();
    replay.header.outcome = Outcome::Defeat;
    replay.header.elapsed = static_cast<double>(steps) * 0.01;
    replay.header.kills = 321;
    replay.header.level = 17;
    replay.header.finalDigest = 0xFEDCBA9876543210ull;
    replay.steps = testing::playerSteps(static_cast<double>(steps) / 50.0 + 1.0, 60.0, false);
    replay.steps.resize(steps);
    return replay;
}

std::uint32_t crcOf(const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

void putU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::size_t headerBytesOf(const std::vector<std::uint8_t>& bytes) {
    return bytes[8] == 1 ? kReplayHeaderBytesV1 : kReplayHeaderBytes;
}

// After editing header fields, the header checksum is made right again, so only the edit is wrong.
void resealHeader(std::vector<std::uint8_t>& bytes) {
    const std::size_t at = headerBytesOf(bytes) - 4;
    putU32(bytes, at, crcOf(bytes.data(), at));
}

// The same battle's steps at one fixed length (the game's, kept in version 2) and at measured frame times
// (kept in version 1, as the game recorded before its steps were fixed).
Replay sampleReplayOfVersion(std::size_t steps, std::uint32_t version) {
    Replay replay = sampleReplay(steps);
    if (version == 2) {
        for (ReplayStep& step : replay.steps) step.dt = 1.0f / 60.0f;
    }
    return replay;
}

std::string refusal(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    const std::optional<Replay> replay = decodeReplay(bytes, error);
    EXPECT_FALSE(replay.has_value());
    EXPECT_FALSE(error.empty());
    return error;
}

class ReplayFormatOfVersion : public ::testing::TestWithParam<std::uint32_t> {};

TEST(ReplayFormat, RoundTripsEveryStepBitForBit) {
    Replay replay = sampleReplay(2 * kReplayBlockSteps + 77);  // three blocks, the last one short
    // Values a frame loop could hand over that a careless encoder would lose.
    replay.steps[0] = ReplayStep{0.1f, Vec2{-0.0f, 0.0f}, true};
    replay.steps[1] = ReplayStep{std::numeric_limits<float>::denorm_min(), Vec2{1.0f, -1.0f}, false};
    replay.steps[kReplayBlockSteps] = ReplayStep{0.05f, Vec2{0.70710677f, -0.70710677f}, true};
    const std::vector<std::uint8_t> bytes = encodeReplay(replay);
    std::string error;
    const std::optional<Replay> read = decodeReplay(bytes, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->header.stepCount, replay.steps.size());
    replay.header.stepCount = static_cast<std::uint32_t>(replay.steps.size());
    replay.header.formatVersion = 1;  // steps of many lengths
    EXPECT_EQ(read->header, replay.header);
    ASSERT_EQ(read->steps.size(), replay.steps.size());
    for (std::size_t i = 0; i < replay.steps.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->steps[i].dt), std::bit_cast<std::uint32_t>(replay.steps[i].dt));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->steps[i].move.x),
                  std::bit_cast<std::uint32_t>(replay.steps[i].move.x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->steps[i].move.y),
                  std::bit_cast<std::uint32_t>(replay.steps[i].move.y));
        EXPECT_EQ(read->steps[i].dashHeld, replay.steps[i].dashHeld);
    }
}

TEST(ReplayFormat, EmptyReplayRoundTrips) {
    const Replay replay = sampleReplay(0);
    std::string error;
    const std::optional<Replay> read = decodeReplay(encodeReplay(replay), error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_TRUE(read->steps.empty());
}

// The measured frame time changes in its low bits every frame (nanosecond clock), which no compressor can take
// away, so the size grows with the frame rate and with how restless the input is. 256 KB holds 600 s of
// keyboard play at the 60 Hz of a common display; a stick swept without rest every frame of ten minutes, the
// worst there is, stays within 384 KB.
TEST(ReplayFormat, SixHundredSecondsAt60HzStayWithinTheirBudget) {
    struct Case {
        const char* name;
        bool analog;
        std::size_t budget;
    };
    for (const Case& c : {Case{"keyboard at 60 Hz", false, 256u << 10}, Case{"restless stick at 60 Hz", true, 384u << 10}}) {
        Replay replay = sampleReplay(0);
        replay.steps = testing::playerSteps(600.0, 60.0, c.analog);
        const std::size_t size = encodeReplay(replay).size();
        EXPECT_LE(size, c.budget) << c.name;
        std::printf("%s: %zu steps, %zu bytes\n", c.name, replay.steps.size(), size);
    }
}

TEST_P(ReplayFormatOfVersion, TruncatedFilesAreRefusedAtEveryLength) {
    const std::vector<std::uint8_t> whole = encodeReplay(sampleReplayOfVersion(3000, GetParam()));
    for (std::size_t length = 0; length < whole.size(); length += (length < 200 ? 1 : 97)) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string error = refusal(cut);
        if (length >= 8) {
            EXPECT_NE(error.find("truncated"), std::string::npos) << "length " << length << ": " << error;
        }
    }
    std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 1);
    EXPECT_NE(refusal(cut).find("truncated"), std::string::npos);
}

TEST_P(ReplayFormatOfVersion, EveryFlippedByteIsRefused) {
    const std::vector<std::uint8_t> whole = encodeReplay(sampleReplayOfVersion(3000, GetParam()));
    for (std::size_t offset = 0; offset < whole.size(); offset += (offset < 200 ? 1 : 13)) {
        for (std::uint8_t mask : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
            std::vector<std::uint8_t> damaged = whole;
            damaged[offset] ^= mask;
            const std::string error = refusal(damaged);
            if (offset >= 8) {
                // A flipped format version is, as far as the reader can tell, a file of another format.
                EXPECT_TRUE(error.find("damaged") != std::string::npos || error.find("truncated") != std::string::npos ||
                            error.find("oversized") != std::string::npos ||
                            (offset < 12 && error.find("newer version") != std::string::npos))
                    << "offset " << offset << ": " << error;
            }
        }
    }
}

TEST_P(ReplayFormatOfVersion, DamageBehindGoodChecksumsIsStillRefused) {
    const std::vector<std::uint8_t> whole = encodeReplay(sampleReplayOfVersion(3000, GetParam()));
    // Garbage, zeros and a stream cut short, each sealed with a matching checksum: inflating must refuse it.
    std::vector<std::vector<std::uint8_t>> payloads;
    const auto headerEnd = whole.begin() + static_cast<std::ptrdiff_t>(headerBytesOf(whole));
    std::vector<std::uint8_t> payload(headerEnd, whole.end());
    std::vector<std::uint8_t> garbage = payload;
    for (std::size_t i = 10; i < garbage.size(); i += 7) garbage[i] ^= 0x5A;
    payloads.push_back(garbage);
    payloads.push_back(std::vector<std::uint8_t>(payload.size(), 0));
    payloads.push_back(std::vector<std::uint8_t>(payload.begin(), payload.begin() + payload.size() / 2));
    payloads.push_back({});
    for (const std::vector<std::uint8_t>& p : payloads) {
        std::vector<std::uint8_t> file(whole.begin(), headerEnd);
        file.insert(file.end(), p.begin(), p.end());
        putU32(file, 80, static_cast<std::uint32_t>(p.size()));
        putU32(file, 84, crcOf(p.data(), p.size()));
        resealHeader(file);
        EXPECT_NE(refusal(file).find("damaged"), std::string::npos);
    }
}

TEST_P(ReplayFormatOfVersion, HeaderFieldsOutsideTheirRangesAreRefused) {
    const std::vector<std::uint8_t> whole = encodeReplay(sampleReplayOfVersion(100, GetParam()));
    ASSERT_EQ(whole[8], GetParam());
    struct Case {
        std::size_t offset;
        std::uint32_t value;
        const char* expected;
    };
    const Case cases[] = {
        {8, 3, "newer version of the game"},  // a newer format
        {8, 0, "damaged"},                    // no format at all
        {60, 0x7FF80000u, "battle time"},     // elapsed time NaN
        {60, 0x7FF00000u, "battle time"},     // elapsed time infinite
        {60, 0xBFF00000u, "battle time"},     // elapsed time -1 s
        {60, 0x40F00000u, "battle time"},     // 65,536 s: longer than every step at its longest
        {64, 0x80000000u, "kills"},           // -2^31 kills
        {68, 0, "level"},                     // level 0
        {36, 0x0000071Bu, "damaged"},         // a control character (ESC) in the game version
        {48, kMaxReplaySteps + 1, "oversized"},
        {80, 0xFFFFFFFFu, "oversized"},
        {48, 101, "damaged"},               // one step more than the stream holds
        {48, 99, "damaged"},                // one step fewer
        {48, 4000000, "more steps than the file holds"},
        {52, 3, "damaged"},                 // no such outcome
        {16, 20, "damaged"},                // no such map choice
        {20, 0xFFFFFFFFu, "damaged"},       // no such map
        {88, 2932898, "damaged"},           // a daily battle after 9999-12-31
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = whole;
        putU32(file, c.offset, c.value);
        resealHeader(file);
        const std::string error = refusal(file);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "offset " << c.offset << ": " << error;
    }
}

// A daily battle carries its day; it is that day's battle only when the seed and map choice are the day's.
TEST(ReplayFormat, ADailyBattleKeepsItsDay) {
    Replay replay = sampleReplay(50);
    EXPECT_FALSE(isDailyBattleOf(replay.header));
    const CalendarDate day{2026, 12, 13};
    replay.header.daily = day;
    std::string error;
    std::optional<Replay> decoded = decodeReplay(encodeReplay(replay), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->header.daily, day);
    EXPECT_FALSE(isDailyBattleOf(decoded->header)) << "the sample's seed is not the day's";
    replay.header.seed = dailyBattle(day).seed;
    replay.header.mapChoice = dailyBattle(day).mapChoice;
    decoded = decodeReplay(encodeReplay(replay), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_TRUE(isDailyBattleOf(decoded->header));
    replay.header.daily = CalendarDate{2026, 12, 14};
    EXPECT_FALSE(isDailyBattleOf(replay.header)) << "another day's mark";
    replay.header.daily = CalendarDate{1970, 1, 1};
    decoded = decodeReplay(encodeReplay(replay), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->header.daily, (CalendarDate{1970, 1, 1})) << "day 0 is a day, not the absence of one";
}

TEST(ReplayFormat, ForeignFilesAreNotReplays) {
    const std::vector<std::vector<std::uint8_t>> files = {
        {},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13},
        std::vector<std::uint8_t>(200, 'B'),
    };
    for (const auto& file : files) {
        EXPECT_NE(refusal(file).find("not a Brimvale replay"), std::string::npos);
    }
}

TEST(ReplayFormat, TrailingBytesAreRefused) {
    std::vector<std::uint8_t> file = encodeReplay(sampleReplay(100));
    file.push_back(0);
    EXPECT_NE(refusal(file).find("damaged"), std::string::npos);
}

TEST(ReplayFormat, StepsTheGameNeverTakesAreRefused) {
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Replay replay = sampleReplay(10);
        replay.steps[5].move.y = bad;
        EXPECT_NE(refusal(encodeReplay(replay)).find("damaged"), std::string::npos);
    }
    // A length that is not finite, not positive or longer than the simulation's longest step would stall a
    // watched battle or play another one: damage, in both versions.
    for (const float dt : {1e30f, 0.0f, -0.01f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(), std::nextafter(kMaxStepSeconds, 1.0f)}) {
        for (const std::uint32_t version : {1u, 2u}) {
            Replay replay = sampleReplayOfVersion(10, version);
            if (version == 2) {
                for (ReplayStep& step : replay.steps) step.dt = dt;
            } else {
                replay.steps[0].dt = dt;
            }
            EXPECT_NE(refusal(encodeReplay(replay)).find("damaged"), std::string::npos)
                << "dt " << dt << ", version " << version;
        }
    }
}

TEST(ReplayFormat, StepsOfOneLengthAreKeptOnceInVersion2AndOthersInVersion1) {
    struct Case {
        std::uint32_t version;
        std::size_t steps;
        std::size_t firstOther;  // where a step of another length comes, or past the end
    };
    for (const Case c : {Case{2, 0, 1}, Case{2, 3000, 3000}, Case{1, 3000, 0}, Case{1, 3000, 1},
                         Case{1, 3000, 2 * kReplayBlockSteps + 5}, Case{1, 3000, 2999}}) {
        Replay replay = sampleReplayOfVersion(c.steps, 2);
        for (std::size_t i = c.firstOther; i < replay.steps.size(); ++i) {
            replay.steps[i].dt = 0.02f + 0.0001f * static_cast<float>(i % 7);
        }
        const std::vector<std::uint8_t> bytes = encodeReplay(replay);
        EXPECT_EQ(bytes[8], c.version) << c.steps << " steps, other from " << c.firstOther;
        std::string error;
        const std::optional<Replay> read = decodeReplay(bytes, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->header.formatVersion, c.version);
        EXPECT_EQ(read->header.stepSeconds, c.version == 2 ? 1.0f / 60.0f : 0.0f);
        EXPECT_EQ(read->steps, replay.steps) << "other from " << c.firstOther;
    }
}

// Version 2 keeps no length per step: ten minutes of keyboard play fit in a few tens of kilobytes.
TEST(ReplayFormat, SixHundredSecondsOfFixedStepsStaySmall) {
    Replay replay = sampleReplay(0);
    replay.steps = testing::playerSteps(600.0, 60.0, false);
    for (ReplayStep& step : replay.steps) step.dt = 1.0f / 60.0f;
    const std::vector<std::uint8_t> bytes = encodeReplay(replay);
    EXPECT_EQ(bytes[8], 2);
    EXPECT_LE(bytes.size(), 40u << 10);
}

// A file claiming millions of steps but holding a few is refused having allocated only what inflated.
TEST(ReplayFormat, AClaimedStepCountAllocatesNothingThatDoesNotInflate) {
    const std::vector<std::uint8_t> whole = encodeReplay(sampleReplayOfVersion(100, 2));
    std::vector<std::uint8_t> file = whole;
    putU32(file, 48, 150);  // more steps than the stream holds, but few enough to pass the size bound
    resealHeader(file);
    EXPECT_NE(refusal(file).find("end early"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, ReplayFormatOfVersion, ::testing::Values(1u, 2u));

}  // namespace
}  // namespace brimvale
