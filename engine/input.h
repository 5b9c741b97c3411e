#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gamepad.h"

struct _SDL_GameController;

namespace engine {

// The keys sampled every frame.
enum class TrackedKey : int { A, D, S, W, Left, Right, Up, Down, Return, Space, Escape, Tab };
inline constexpr int kTrackedKeyCount = 12;

struct TouchPoint {
    uint64_t id = 0;  // 0 never names a touch
    float x = 0.0f;   // logical 960 x 540 coordinates
    float y = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;
    bool active = false;
    bool began = false;
    bool ended = false;
    bool cancelled = false;
    bool menuTouch = false;  // Input was in menu mode when the finger went down
};

enum class TouchPhase : int { Down = 0, Motion = 1, Up = 2, Cancelled = 3 };

struct GamepadInfo {
    int32_t slot = 0;
    std::string name;
    bool connected = false;
};

// Valid for one frame.
struct NavigationPulses {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool confirm = false;
    bool back = false;
    bool escape = false;
};

// Keyboard and mouse state of one frame, the part of sampling that does not come from gamepads.
struct KeyboardSample {
    std::array<bool, kTrackedKeyCount> keys{};
    bool altHeld = false;
    bool mouseLeftHeld = false;

    bool& operator[](TrackedKey key) { return keys[static_cast<int>(key)]; }
};

// Milliseconds of a monotonic clock; the navigation auto-repeat runs on it.
using MillisecondClock = std::function<uint64_t()>;

inline constexpr uint64_t kRepeatDelayMs = 350;
inline constexpr uint64_t kRepeatIntervalMs = 100;

class Input {
public:
    // An empty clock means SDL's millisecond ticks.
    explicit Input(MillisecondClock clock = {});
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Called by the platform after SDL is up. False when gamepads cannot be enumerated (logged).
    bool startUp();
    void shutdown();

    void beginFrame();
    // Coordinates are already logical. Returns the affected touch point, or nothing when the event was ignored.
    std::optional<TouchPoint> recordTouch(uint64_t touchDevice, uint64_t finger, TouchPhase phase, float x, float y);
    void cancelTouches();
    void setGameplayTouchMode(bool on);
    // Takes the SDL device index of a gamepad-added event; a pad already open is left alone.
    void openGamepad(int deviceIndex);
    // Takes the SDL joystick instance id of a gamepad-removed event.
    void closeGamepad(int32_t instanceId);
    // Press events seen during the pump, from the platform's event routing. Keys and buttons are read as
    // levels once per pump, so a press and release that both land between two pumps would be lost; a press
    // recorded here counts as pressed for this pump's pulses, dash and pause. Takes an SDL scancode (keys
    // that are not tracked are ignored) and whether Alt was down with it; Alt+Return is the window toggle.
    void recordKeyPress(int scancode, bool altHeld);
    // Takes the SDL joystick instance id and SDL game-controller button of a button-down event.
    void recordGamepadButtonPress(int32_t instanceId, int button);
    // End of every pump: keyboard, mouse and gamepads from SDL.
    void update();
    // The same with the keyboard and mouse given; gamepads still come from SDL.
    void update(const KeyboardSample& keyboard);

    bool keyHeld(TrackedKey key) const;
    bool keyPressed(TrackedKey key) const;
    bool mouseLeftHeld() const { return mouseLeft; }
    bool altHeld() const { return alt; }
    bool confirmHeld() const;
    const std::vector<GamepadInfo>& gamepads() const { return gamepadInfos; }
    bool gamepadConnected(int32_t slot) const;
    bool southHeld(int32_t slot) const;
    bool southPressed(int32_t slot) const;
    bool startPressed(int32_t slot) const;
    // Start pressed this frame on any connected gamepad: the gamepad pause request.
    bool startPressed() const;
    // The right shoulder button held on any connected gamepad.
    bool rightShoulderHeld() const;
    float moveX(int32_t slot) const;
    float moveY(int32_t slot) const;
    uint64_t gamepadChanges() const { return changes; }
    // Slots of the gamepads connected now, in list order.
    std::vector<int32_t> connectedGamepadSlots() const;
    // Whether any of these slots is no longer connected: a pad that went away since they were listed.
    bool anyDisconnected(const std::vector<int32_t>& slots) const;
    bool touchSeen() const { return seenTouch; }
    const std::vector<TouchPoint>& touches() const { return touchPoints; }
    const NavigationPulses& pulses() const { return navigation; }
    bool gameplayTouchMode() const { return gameplayMode; }

private:
    // Buttons pressed during the pump, whatever their level when the pump ends.
    struct ButtonPresses {
        bool south = false;
        bool east = false;
        bool start = false;
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
    };
    struct GamepadRecord {
        int32_t slot = 0;
        int32_t instanceId = -1;
        _SDL_GameController* handle = nullptr;
        std::string name;
        GamepadReading reading;
        ButtonPresses presses;          // recorded during the pump
        bool southPressed = false;      // this pump's edges: the level rose or a press was recorded
        bool eastPressed = false;
        bool startPressed = false;
        bool connected = false;
    };
    struct FingerKey {
        uint64_t device = 0;
        uint64_t finger = 0;
        bool operator==(const FingerKey&) const = default;
    };
    struct DirectionRepeat {
        bool held = false;
        uint64_t next = 0;
    };

    const GamepadRecord* connectedPad(int32_t slot) const;
    TouchPoint* findTouch(uint64_t id);
    void rebuildGamepadInfos();
    bool repeatPulse(DirectionRepeat& repeat, bool held, uint64_t now);

    MillisecondClock clock;
    std::vector<TouchPoint> touchPoints;
    std::vector<std::pair<FingerKey, uint64_t>> fingers;  // a handful at most: searched linearly
    uint64_t nextTouchId = 1;
    bool gameplayMode = false;
    bool seenTouch = false;
    std::array<bool, kTrackedKeyCount> keys{};
    std::array<bool, kTrackedKeyCount> previousKeys{};
    std::array<bool, kTrackedKeyCount> keyPressEvents{};  // recorded during the pump
    std::array<bool, kTrackedKeyCount> pressedKeys{};      // this pump's edges
    bool mouseLeft = false;
    bool alt = false;
    int32_t nextSlot = 1;
    uint64_t changes = 0;
    std::vector<GamepadRecord> pads;
    std::unordered_map<int32_t, int32_t> slotByInstance;
    std::vector<GamepadInfo> gamepadInfos;
    NavigationPulses navigation;
    std::array<DirectionRepeat, 4> repeats{};
};

}  // namespace engine
