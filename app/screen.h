#pragma once

#include <cstdint>

namespace brimvale {

// The frontend's current mode. Playing and Aftermath show no menu.
enum class Screen : std::int32_t {
    MainMenu = 0,
    MapSelect = 1,
    LoadingBattle = 2,
    Settings = 3,
    Playing = 4,
    Pause = 5,
    PauseConfirm = 6,
    Aftermath = 7,
    ResultPrompt = 8,
    Victory = 9,
    Defeat = 10,
};

}  // namespace brimvale
