#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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
    Records = 11,
};

// The id of the screen's element in the menu document; empty for Playing and Aftermath, which show none.
std::string_view screenElementId(Screen screen);

// The screens that have an element, in the order start-up checks the document for them.
inline constexpr std::array<Screen, 10> kMenuScreens = {
    Screen::MainMenu, Screen::MapSelect, Screen::LoadingBattle, Screen::Settings, Screen::Pause,
    Screen::PauseConfirm, Screen::ResultPrompt, Screen::Victory, Screen::Defeat, Screen::Records,
};

}  // namespace brimvale
