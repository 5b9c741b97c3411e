#pragma once

#include <cstdint>
#include <string>

struct _SDL_Joystick;

namespace engine {

// The controls of a virtual gamepad the game reads; the rest of its axes and buttons stay at rest.
enum class VirtualAxis : int { LeftX, LeftY };
enum class VirtualButton : int { South, East, Start, DPadUp, DPadDown, DPadLeft, DPadRight };

// A gamepad made of software for the self-test: SDL's virtual joystick of gamepad type with 6 axes and 26
// buttons, all enabled. It arrives through the ordinary hot-plug events at the next pump and goes away the
// same way. Main thread only.
class VirtualGamepad {
public:
    VirtualGamepad() = default;
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // Lets joystick events through without window focus (a virtual display never gives it), attaches and
    // opens the pad. False, after logging why, when SDL refuses; a pad already attached stays.
    bool attach(const std::string& name);
    // Closes and detaches the pad; nothing when none is attached.
    void detach();
    bool attached() const { return joystick != nullptr; }
    // SDL's instance id of the attached pad, as its events name it; -1 when none is attached.
    std::int32_t instance() const { return instanceId; }
    // SDL's device index of the attached pad now (indexes shift as joysticks come and go); -1 when none.
    int deviceIndex() const;

    // Each change is handed to SDL at once (SDL_JoystickUpdate); the game sees it at the next pump.
    void setAxis(VirtualAxis axis, std::int16_t value);
    void setButton(VirtualButton button, bool down);

private:
    _SDL_Joystick* joystick = nullptr;
    std::int32_t instanceId = -1;
};

// Hands the state of every virtual joystick to SDL's joystick layer.
void updateJoysticks();

}  // namespace engine
