/*
 * Shared support for the audio tests. writeWav builds small mono 16-bit WAV fixtures. waitFor
 * polls a condition against a wall-clock limit, since playback runs in real time. AudioTest sets
 * SDL audio to the dummy driver, makes a uniquely named temporary folder and a started
 * engine::Audio, then tears these down in reverse order. Subclasses may override seed to change
 * the value the Audio is built with.
 */
#pragma once

#include "engine/audio.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

// Writes a 16-bit PCM mono WAV file: a sine of the given frequency (0 for silence).
inline void writeWav(const std::string& path, double seconds, double frequency = 0.0, int sampleRate = 8000) {
    // The frame count truncates: 0.05 s at 8000 Hz gives 400 frames, and each frame takes two
    // bytes.
    const auto frames = static_cast<std::uint32_t>(seconds * sampleRate);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream file(path, std::ios::binary);
    const auto u32 = [&file](std::uint32_t v) {
        const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
        file.write(b, 4);
    };
    const auto u16 = [&file](std::uint16_t v) {
        const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        file.write(b, 2);
    };
    file.write("RIFF", 4);
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // sample data. For example, 0.1 s gives 1600 data bytes and a size of 1636.
    u32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(sampleRate));
    // The byte rate is the sample rate times two bytes per mono frame. The next two fields are a
    // block align of 2 and 16 bits per sample.
    u32(static_cast<std::uint32_t>(sampleRate * 2));
    u16(2);
    u16(16);
    file.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // An amplitude of 0.5 keeps the tone at half scale, with peaks near ±16384 after scaling.
        const double value = frequency > 0.0 ? 0.5 * std::sin(2.0 * M_PI * frequency * i / sampleRate) : 0.0;
        // Casting through int16 and then uint16 keeps the two's-complement bit pattern, so
        // negative samples are written as their low and high bytes.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767.0))));
    }
}

// Polls until the condition holds or a generous time limit passes; the mixer runs in real time on the
// dummy driver.
inline bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        // The condition is tested before the deadline, so a condition that already holds returns
        // true at once.
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// SDL audio on the dummy driver, a started Audio and a temporary folder for fixtures.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver must be chosen before SDL_Init reads it. The dummy driver needs no sound
        // hardware.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        folder = std::filesystem::temp_directory_path() /
                 ("brimvale-audio-" + std::to_string(SDL_GetPerformanceCounter()));
        std::filesystem::create_directories(folder);
        audio = std::make_unique<engine::Audio>(seed());
        ASSERT_TRUE(audio->initialize());
    }
    void TearDown() override {
        // Audio is destroyed while SDL audio is still initialized, and the fixture folder is
        // removed last.
        audio.reset();
        SDL_Quit();
        std::filesystem::remove_all(folder);
    }
    virtual std::uint32_t seed() const { return 12345u; }

    // Writes the WAV into the test folder and returns its path, ready for loadSound or
    // setMusicPlaylist.
    std::string fixture(const std::string& name, double seconds, double frequency = 0.0) {
        const std::string path = (folder / name).string();
        writeWav(path, seconds, frequency);
        return path;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Audio> audio;
};
