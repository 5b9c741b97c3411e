/*
 * Attaches an SDL virtual joystick shaped like a game controller for the object's lifetime and
 * lets a test drive it. The constructor attaches and opens it. setAxis and setButton store a value
 * and then call SDL_JoystickUpdate so the value shows at once. unplug, also run by the destructor,
 * closes the joystick and detaches the device.
 */
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

// A virtual gamepad for tests: attached on construction, detached on destruction (or earlier with unplug).
class VirtualGamepad {
public:
    VirtualGamepad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        // On failure deviceIndex stays negative and joystick stays null, so attached() reports
        // false.
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        if (deviceIndex >= 0) {
            instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
            joystick = SDL_JoystickOpen(deviceIndex);
        }
    }
    ~VirtualGamepad() { unplug(); }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool attached() const { return joystick != nullptr; }

    void setAxis(SDL_GameControllerAxis axis, int16_t value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
        SDL_JoystickUpdate();
    }
    void setButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        SDL_JoystickUpdate();
    }
    // Device indexes shift when a joystick goes away: find ours by instance id.
    void unplug() {
        // The null check makes unplug run once: later calls, including the destructor's, return
        // here.
        if (joystick == nullptr) {
            return;
        }
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }

    int deviceIndex = -1;
    SDL_JoystickID instanceId = -1;

private:
    SDL_Joystick* joystick = nullptr;
};
