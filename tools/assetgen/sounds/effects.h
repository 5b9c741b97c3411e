#pragma once

#include "tools/assetgen/sounds/signal.h"

#include <vector>

namespace assetgen::sounds {

// One inharmonic partial of a struck body: frequency ratio to the fundamental, level, decay time constant.
struct Partial {
    float ratio;
    float gain;
    float decay;
};

// A struck metal or wooden body: decaying partials, each doubled slightly detuned so it beats a little.
Signal strike(float fundamental, const std::vector<Partial>& partials, float seconds);

// A frequency-modulated bell tone (carrier f, modulator at ratio × f, index falling with the amplitude).
Signal fmBell(float frequency, float ratio, float index, float decay, float seconds);

// Noise through a band-pass whose centre glides from `fromHz` to `toHz`, shaped by attack and decay.
Signal noiseSweep(Noise& noise, float fromHz, float toHz, float q, float attack, float decay, float seconds);

// A short resonant click, as of wood or bone knocking.
Signal knock(Noise& noise, float centreHz, float q, float decay);

// Weapons.
Signal swordClang();
Signal swordSlash();
Signal swordChop();
Signal axeThrow();
Signal bowShot();
Signal catapultLaunch();

// Spells and rewards.
Signal rankUpChime();
Signal deathCoil();
Signal raiseDead();
Signal runes();

// Weather and fire.
Signal thunder();
Signal explosion();

// Dragons: a long roar, a deep growl, a high screech and a snarling double roar.
Signal dragonRoar();
Signal dragonGrowl();
Signal dragonScreech();
Signal dragonSnarl();

} // namespace assetgen::sounds
