/*
 * Drives an SDL virtual joystick as a game controller: attach creates and opens it with every axis
 * and button enabled and keeps both the open handle and its instance id, and detach closes the
 * handle and then finds the current device index from that id to remove it. The setters write one
 * control through the open handle and call SDL_JoystickUpdate at once. Buttons map to controller
 * buttons by index, which is why all buttons are enabled.
 */
#include "engine/virtual_gamepad.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

// The masks derive from these: (1 << 6) - 1 = 63 enables all six axes, (1 << 26) - 1 all 26
// buttons.
constexpr int kAxes = 6;
constexpr int kButtons = 26;

// With every button enabled SDL maps button i of a virtual gamepad to game-controller button i.
SDL_GameControllerButton controllerButton(VirtualButton button) {
    switch (button) {
    case VirtualButton::South: return SDL_CONTROLLER_BUTTON_A;
    case VirtualButton::East: return SDL_CONTROLLER_BUTTON_B;
    case VirtualButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case VirtualButton::DPadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case VirtualButton::DPadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case VirtualButton::DPadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case VirtualButton::DPadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

}  // namespace

VirtualGamepad::~VirtualGamepad() { detach(); }

bool VirtualGamepad::attach(const std::string& name) {
    if (joystick != nullptr) {
        return true;
    }
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = kAxes;
    desc.nbuttons = kButtons;
    desc.axis_mask = (1u << kAxes) - 1u;
    desc.button_mask = (1u << kButtons) - 1u;
    desc.name = name.c_str();
    const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex < 0) {
        SDL_Log("Unable to attach virtual gamepad: %s", SDL_GetError());
        return false;
    }
    // Read before opening; detach needs it later to find the device index.
    instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    joystick = SDL_JoystickOpen(deviceIndex);
    if (joystick == nullptr) {
        SDL_Log("Unable to open virtual gamepad: %s", SDL_GetError());
        // When opening fails, the attached device is removed again and the id reset, so nothing
        // stays half attached.
        SDL_JoystickDetachVirtual(deviceIndex);
        instanceId = -1;
        return false;
    }
    return true;
}

int VirtualGamepad::deviceIndex() const {
    if (instanceId < 0) {
        return -1;
    }
    // Device indexes shift as joysticks come and go: find ours by its instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) {
            return i;
        }
    }
    return -1;
}

void VirtualGamepad::detach() {
    if (joystick == nullptr) {
        return;
    }
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    // The id is still set here, as deviceIndex needs it; it is cleared only after detaching.
    if (const int index = deviceIndex(); index >= 0) {
        SDL_JoystickDetachVirtual(index);
    }
    instanceId = -1;
}

void VirtualGamepad::setAxis(VirtualAxis axis, std::int16_t value) {
    if (joystick == nullptr) {
        return;
    }
    // Any axis other than LeftX goes to the left stick's Y.
    const int index = axis == VirtualAxis::LeftX ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
    SDL_JoystickSetVirtualAxis(joystick, index, value);
    SDL_JoystickUpdate();
}

void VirtualGamepad::setButton(VirtualButton button, bool down) {
    if (joystick == nullptr) {
        return;
    }
    SDL_JoystickSetVirtualButton(joystick, controllerButton(button), down ? 1 : 0);
    SDL_JoystickUpdate();
}

void updateJoysticks() { SDL_JoystickUpdate(); }

}  // namespace engine
