/*
 * Gathers keyboard, mouse, touch and game controller state from SDL and derives menu navigation
 * from it. Event handlers called during the event pump (recordKeyPress, recordGamepadButtonPress,
 * recordTouch, openGamepad, closeGamepad) latch presses and track devices; update then polls the
 * keyboard and every connected pad, merges polled edges with the latched presses, clears the
 * latches and turns held directions into repeat pulses timed by the injected clock. beginFrame
 * goes before the pump, so touches that ended in the previous frame are removed and the per-frame
 * touch flags reset. Pads keep their slot after disconnecting, while slotByInstance holds only
 * instance ids that are open.
 */
#include "engine/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// index() casts a TrackedKey straight into positions of this table, and trackedIndex maps a
// scancode back to a position, so the table order and the enum values must agree.
constexpr std::array<SDL_Scancode, kTrackedKeyCount> kScancodes = {
    SDL_SCANCODE_A,    SDL_SCANCODE_D,  SDL_SCANCODE_S,    SDL_SCANCODE_W,     SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_UP,   SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_TAB,
};

int index(TrackedKey key) {
    return static_cast<int>(key);
}

// A linear search over the tracked scancodes; any other key gives nullopt and is ignored.
std::optional<int> trackedIndex(int scancode) {
    for (int i = 0; i < kTrackedKeyCount; ++i) {
        if (kScancodes[i] == scancode) {
            return i;
        }
    }
    return std::nullopt;
}

KeyboardSample readKeyboard() {
    KeyboardSample sample;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int i = 0; i < kTrackedKeyCount; ++i) {
        // A null state array, or a scancode beyond the count SDL reports, reads as not held.
        sample.keys[i] = state != nullptr && kScancodes[i] < count && state[kScancodes[i]] != 0;
    }
    sample.altHeld = (SDL_GetModState() & KMOD_ALT) != 0;
    sample.mouseLeftHeld = (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    return sample;
}

GamepadSample readGamepad(SDL_GameController* pad) {
    auto button = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    GamepadSample sample;
    sample.leftX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    sample.leftY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    sample.dpadUp = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    sample.dpadDown = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    sample.dpadLeft = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    sample.dpadRight = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // With button labels off, A and B are the positional south and east buttons on every pad.
    sample.south = button(SDL_CONTROLLER_BUTTON_A);
    sample.east = button(SDL_CONTROLLER_BUTTON_B);
    sample.start = button(SDL_CONTROLLER_BUTTON_START);
    sample.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    return sample;
}

}  // namespace

// An empty clock falls back to SDL's millisecond ticks; a supplied one drives key-repeat timing
// without real time passing.
Input::Input(MillisecondClock clockSource) : clock(std::move(clockSource)) {
    if (!clock) {
        clock = [] { return static_cast<uint64_t>(SDL_GetTicks64()); };
    }
}

bool Input::startUp() {
    // Stops SDL from making mouse events out of touches and touch events out of the mouse, so each
    // input arrives only through its own path.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    seenTouch = SDL_GetNumTouchDevices() > 0;
    const int count = SDL_NumJoysticks();
    // A negative count is SDL's failure signal; startUp then returns false without opening any
    // pad.
    if (count < 0) {
        SDL_Log("Unable to enumerate gamepads: %s", SDL_GetError());
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (SDL_IsGameController(i)) {
            openGamepad(i);
        }
    }
    return true;
}

// Records stay in pads, marked disconnected, so their slots stay taken; changes is not bumped
// here.
void Input::shutdown() {
    for (GamepadRecord& pad : pads) {
        if (pad.handle != nullptr) {
            SDL_GameControllerClose(pad.handle);
            pad.handle = nullptr;
        }
        pad.connected = false;
        pad.reading = GamepadReading{};
    }
    slotByInstance.clear();
    touchPoints.clear();
    fingers.clear();
    rebuildGamepadInfos();
}

void Input::beginFrame() {
    // Touches that ended were reported for one frame with ended set; they go now, and the flags of
    // the rest are cleared, so began and ended last only until the next beginFrame.
    std::erase_if(touchPoints, [](const TouchPoint& touch) { return !touch.active; });
    for (TouchPoint& touch : touchPoints) {
        touch.began = false;
        touch.ended = false;
        touch.cancelled = false;
    }
}

TouchPoint* Input::findTouch(uint64_t id) {
    for (TouchPoint& touch : touchPoints) {
        if (touch.id == id) {
            return &touch;
        }
    }
    return nullptr;
}

// Returns a copy of the touch as it stands after this event, or nullopt when the event is ignored.
std::optional<TouchPoint> Input::recordTouch(uint64_t touchDevice, uint64_t finger, TouchPhase phase, float x,
                                             float y) {
    seenTouch = true;
    const FingerKey key{touchDevice, finger};
    auto entry = std::find_if(fingers.begin(), fingers.end(), [&key](const auto& f) { return f.first == key; });
    const bool finite = std::isfinite(x) && std::isfinite(y);

    if (phase == TouchPhase::Down) {
        // A repeated Down for a finger already down, or one at a non-finite position, is dropped;
        // since no finger entry is then made, that finger's later moves and Up are ignored as
        // well.
        if (entry != fingers.end() || !finite) {
            return std::nullopt;
        }
        TouchPoint touch;
        // Ids only count up, so a touch point never shares an id with an earlier one even when SDL
        // reuses its finger ids.
        touch.id = nextTouchId++;
        touch.x = touch.startX = x;
        touch.y = touch.startY = y;
        touch.active = true;
        touch.began = true;
        // Records the mode at touch-down; a mode change cancels every touch, so no touch spans
        // both modes.
        touch.menuTouch = !gameplayMode;
        fingers.emplace_back(key, touch.id);
        touchPoints.push_back(touch);
        return touch;
    }

    if (entry == fingers.end()) {
        return std::nullopt;
    }
    const uint64_t id = entry->second;
    const bool ending = phase == TouchPhase::Up || phase == TouchPhase::Cancelled;
    // The finger entry goes at once, but the touch point stays in touchPoints, inactive, until the
    // next beginFrame removes it.
    if (ending) {
        fingers.erase(entry);
    }
    TouchPoint* touch = findTouch(id);
    if (touch == nullptr) {
        return std::nullopt;
    }
    // A non-finite position keeps the last good one, but an Up or Cancelled event still ends the
    // touch.
    if (finite) {
        touch->x = x;
        touch->y = y;
    }
    if (ending) {
        touch->active = false;
        touch->ended = true;
        touch->cancelled = phase == TouchPhase::Cancelled;
    }
    return *touch;
}

// Every active touch ends as cancelled, and all fingers are forgotten, so their later moves and
// Ups are ignored; the points stay visible until the next beginFrame.
void Input::cancelTouches() {
    for (TouchPoint& touch : touchPoints) {
        if (touch.active) {
            touch.active = false;
            touch.ended = true;
            touch.cancelled = true;
        }
    }
    fingers.clear();
}

void Input::setGameplayTouchMode(bool on) {
    if (gameplayMode == on) {
        return;
    }
    cancelTouches();
    gameplayMode = on;
}

void Input::openGamepad(int deviceIndex) {
    const int32_t instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // An add event for an instance that is already open is ignored, as is an id SDL could not
    // give.
    if (instanceId < 0 || slotByInstance.contains(instanceId)) {
        return;
    }
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) {
        SDL_Log("Unable to open gamepad: %s", SDL_GetError());
        return;
    }
    GamepadRecord pad;
    // Every new connection takes a fresh slot, a pad that reconnects included, and records are
    // never removed from pads.
    pad.slot = nextSlot++;
    pad.instanceId = instanceId;
    pad.handle = handle;
    const char* name = SDL_GameControllerName(handle);
    pad.name = name != nullptr ? name : "Gamepad";
    pad.connected = true;
    pads.push_back(std::move(pad));
    slotByInstance.emplace(instanceId, pads.back().slot);
    // changes counts every open and close, so a caller can tell the pad list moved on.
    ++changes;
    rebuildGamepadInfos();
}

void Input::closeGamepad(int32_t instanceId) {
    auto entry = slotByInstance.find(instanceId);
    if (entry == slotByInstance.end()) {
        return;
    }
    const int32_t slot = entry->second;
    for (GamepadRecord& pad : pads) {
        if (pad.slot != slot) {
            continue;
        }
        if (pad.handle != nullptr) {
            SDL_GameControllerClose(pad.handle);
            pad.handle = nullptr;
        }
        pad.connected = false;
        // Motion is zeroed so a vanished pad reports none; its button readings stay, but every
        // query checks connected first.
        pad.reading.moveX = pad.reading.moveY = 0.0f;
        pad.reading.stickX = pad.reading.stickY = 0.0f;
    }
    slotByInstance.erase(entry);
    ++changes;
    rebuildGamepadInfos();
}

void Input::recordKeyPress(int scancode, bool altHeld) {
    const std::optional<int> key = trackedIndex(scancode);
    // Alt+Return is not latched, matching how confirm ignores Return while Alt is held.
    if (!key || (*key == index(TrackedKey::Return) && altHeld)) {
        return;
    }
    // Latched until the next update, so a key pressed and released within one pump still counts as
    // pressed.
    keyPressEvents[*key] = true;
}

void Input::recordGamepadButtonPress(int32_t instanceId, int button) {
    const auto entry = slotByInstance.find(instanceId);
    // Only buttons of pads that are open are latched; buttons not listed below are ignored.
    if (entry == slotByInstance.end()) {
        return;
    }
    for (GamepadRecord& pad : pads) {
        if (pad.slot != entry->second) {
            continue;
        }
        ButtonPresses& presses = pad.presses;
        switch (button) {
        case SDL_CONTROLLER_BUTTON_A: presses.south = true; break;
        case SDL_CONTROLLER_BUTTON_B: presses.east = true; break;
        case SDL_CONTROLLER_BUTTON_START: presses.start = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: presses.up = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: presses.down = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: presses.left = true; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: presses.right = true; break;
        default: break;
        }
    }
}

void Input::rebuildGamepadInfos() {
    gamepadInfos.clear();
    for (const GamepadRecord& pad : pads) {
        gamepadInfos.push_back(GamepadInfo{pad.slot, pad.name, pad.connected});
    }
}

void Input::update() {
    update(readKeyboard());
}

// The first held call returns true and sets next to now + kRepeatDelayMs; calls before next return
// false; the first at or after next returns true and sets next to that call's now +
// kRepeatIntervalMs, so a late frame yields one pulse, not a burst. Letting go resets the state.
bool Input::repeatPulse(DirectionRepeat& repeat, bool held, uint64_t now) {
    if (!held) {
        repeat = DirectionRepeat{};
        return false;
    }
    if (!repeat.held) {
        repeat.held = true;
        repeat.next = now + kRepeatDelayMs;
        return true;
    }
    if (now >= repeat.next) {
        repeat.next = now + kRepeatIntervalMs;
        return true;
    }
    return false;
}

void Input::update(const KeyboardSample& keyboard) {
    // previousKeys is taken before keys is overwritten, so an edge compares with the previous
    // update; a latched press counts even when polling finds the key already up.
    previousKeys = keys;
    keys = keyboard.keys;
    alt = keyboard.altHeld;
    mouseLeft = keyboard.mouseLeftHeld;
    for (int i = 0; i < kTrackedKeyCount; ++i) {
        pressedKeys[i] = (keys[i] && !previousKeys[i]) || keyPressEvents[i];
    }

    ButtonPresses navigationPresses;
    bool navUp = false;
    bool navDown = false;
    bool navLeft = false;
    bool navRight = false;
    bool southPress = false;
    bool eastPress = false;
    for (GamepadRecord& pad : pads) {
        // The latches of every pad are taken and cleared, connected or not, so presses from a pad
        // that has since gone are dropped.
        const ButtonPresses presses = std::exchange(pad.presses, ButtonPresses{});
        pad.southPressed = pad.eastPressed = pad.startPressed = false;
        if (!pad.connected || pad.handle == nullptr) {
            continue;
        }
        GamepadReading& r = pad.reading;
        applyGamepadSample(r, readGamepad(pad.handle));
        // A press is a polled rising edge or a latched event, so a tap shorter than one update
        // still registers.
        pad.southPressed = (r.south && !r.southPrevious) || presses.south;
        pad.eastPressed = (r.east && !r.eastPrevious) || presses.east;
        pad.startPressed = (r.start && !r.startPrevious) || presses.start;
        navUp |= r.navUp || presses.up;
        navDown |= r.navDown || presses.down;
        navLeft |= r.navLeft || presses.left;
        navRight |= r.navRight || presses.right;
        navigationPresses.up |= presses.up;
        navigationPresses.down |= presses.down;
        navigationPresses.left |= presses.left;
        navigationPresses.right |= presses.right;
        southPress |= pad.southPressed;
        eastPress |= pad.eastPressed;
    }

    const auto pressedEvent = [this](TrackedKey first, TrackedKey second) {
        return keyPressEvents[index(first)] || keyPressEvents[index(second)];
    };
    navigationPresses.up |= pressedEvent(TrackedKey::Up, TrackedKey::W);
    navigationPresses.down |= pressedEvent(TrackedKey::Down, TrackedKey::S);
    navigationPresses.left |= pressedEvent(TrackedKey::Left, TrackedKey::A);
    navigationPresses.right |= pressedEvent(TrackedKey::Right, TrackedKey::D);
    // Cleared only after both pressedKeys and navigationPresses have read it.
    keyPressEvents = {};

    // A direction pressed during the pump is held for this pump even when it was let go again; a press
    // while the direction still reads as held was a release and a new press, which pulses at once.
    const uint64_t now = clock();
    const bool up = keyHeld(TrackedKey::Up) || keyHeld(TrackedKey::W) || navUp || navigationPresses.up;
    const bool down = keyHeld(TrackedKey::Down) || keyHeld(TrackedKey::S) || navDown || navigationPresses.down;
    const bool left = keyHeld(TrackedKey::Left) || keyHeld(TrackedKey::A) || navLeft || navigationPresses.left;
    const bool right = keyHeld(TrackedKey::Right) || keyHeld(TrackedKey::D) || navRight || navigationPresses.right;
    const std::array<bool, 4> fresh = {navigationPresses.up, navigationPresses.down, navigationPresses.left,
                                       navigationPresses.right};
    // repeats is ordered up, down, left, right, matching fresh and the four repeatPulse calls
    // below.
    for (std::size_t i = 0; i < repeats.size(); ++i) {
        if (fresh[i]) {
            repeats[i] = DirectionRepeat{};
        }
    }
    navigation.up = repeatPulse(repeats[0], up, now);
    navigation.down = repeatPulse(repeats[1], down, now);
    navigation.left = repeatPulse(repeats[2], left, now);
    navigation.right = repeatPulse(repeats[3], right, now);

    // Alt+Return belongs to the fullscreen toggle, never to a menu.
    navigation.confirm =
        (keyPressed(TrackedKey::Return) && !alt) || keyPressed(TrackedKey::Space) || southPress;
    // back also takes the pad's east button, while escape is the Escape key alone.
    navigation.back = keyPressed(TrackedKey::Escape) || eastPress;
    navigation.escape = keyPressed(TrackedKey::Escape);
}

bool Input::keyHeld(TrackedKey key) const {
    return keys[index(key)];
}

bool Input::keyPressed(TrackedKey key) const {
    return pressedKeys[index(key)];
}

bool Input::confirmHeld() const {
    // The left mouse button counts as held confirm; touch does not.
    if (keyHeld(TrackedKey::Return) || keyHeld(TrackedKey::Space) || mouseLeft) {
        return true;
    }
    return std::any_of(pads.begin(), pads.end(), [](const GamepadRecord& pad) {
        return pad.connected && pad.reading.south;
    });
}

// Slots are unique, so the first match decides; a disconnected pad gives null just like an unknown
// slot.
const Input::GamepadRecord* Input::connectedPad(int32_t slot) const {
    for (const GamepadRecord& pad : pads) {
        if (pad.slot == slot) {
            return pad.connected ? &pad : nullptr;
        }
    }
    return nullptr;
}

bool Input::gamepadConnected(int32_t slot) const {
    return connectedPad(slot) != nullptr;
}

// Slots come out in the order the pads first connected, which is ascending slot order.
std::vector<int32_t> Input::connectedGamepadSlots() const {
    std::vector<int32_t> slots;
    for (const GamepadRecord& pad : pads) {
        if (pad.connected) {
            slots.push_back(pad.slot);
        }
    }
    return slots;
}

// Unknown slots count as disconnected; an empty list gives false.
bool Input::anyDisconnected(const std::vector<int32_t>& slots) const {
    return std::any_of(slots.begin(), slots.end(), [this](int32_t slot) { return !gamepadConnected(slot); });
}

bool Input::southHeld(int32_t slot) const {
    const GamepadRecord* pad = connectedPad(slot);
    return pad != nullptr && pad->reading.south;
}

bool Input::southPressed(int32_t slot) const {
    const GamepadRecord* pad = connectedPad(slot);
    return pad != nullptr && pad->southPressed;
}

bool Input::startPressed(int32_t slot) const {
    const GamepadRecord* pad = connectedPad(slot);
    return pad != nullptr && pad->startPressed;
}

// True when any connected pad saw Start pressed during the last update.
bool Input::startPressed() const {
    return std::any_of(pads.begin(), pads.end(),
                       [](const GamepadRecord& pad) { return pad.connected && pad.startPressed; });
}

bool Input::rightShoulderHeld() const {
    return std::any_of(pads.begin(), pads.end(),
                       [](const GamepadRecord& pad) { return pad.connected && pad.reading.rightShoulder; });
}

// 0 for an unknown or disconnected slot, the same value a closed pad's reading is zeroed to.
float Input::moveX(int32_t slot) const {
    const GamepadRecord* pad = connectedPad(slot);
    return pad != nullptr ? pad->reading.moveX : 0.0f;
}

float Input::moveY(int32_t slot) const {
    const GamepadRecord* pad = connectedPad(slot);
    return pad != nullptr ? pad->reading.moveY : 0.0f;
}

}  // namespace engine
