#pragma once

#include <cstdint>

#include "battle/sim/vec2.h"

namespace brimvale {

struct BattleView;
class ReplayRecorder;

// A frame never banks more than this much real time (seconds), so a very slow machine plays in slow motion
// instead of skipping: at most six steps a frame.
inline constexpr float kLongestBankedFrame = 0.1f;
// Frame times are measured in whole nanoseconds and carried as floats, so a frame that should hold exactly a
// number of steps (0.05 s, three of them) may fall short by a rounding error; this much is forgiven.
inline constexpr double kStepTolerance = 1.0e-6;

// Advances the battle of a battle view, the only thing in the game that does: the game's frames, watched
// replays and the self-test all step through here. Every step is recorded (when a recorder is recording),
// taken by the simulation, followed by the camera's view report to the battle, and handed to the view's
// presentation updates (HUD, sound cues, camera); the view is also told how far into the next step a frame
// is drawn.
//
// Played frames bank real time and run one step of exactly kBattleStepSeconds for each whole step banked
// (zero to six a frame), keeping the rest for the next frame, so the battle is the same at any frame rate.
class BattleRunner {
public:
    explicit BattleRunner(BattleView& view);

    // The recorder every step is given to, exactly as the battle is given it; none by default.
    void setRecorder(ReplayRecorder* stepRecorder) { recorder = stepRecorder; }

    // One frame of play lasting `frameSeconds` (at most kLongestBankedFrame counts), its input read once: every
    // step of the frame moves by `move`; a dash pressed in it goes to the frame's first step, or, when the frame
    // holds no step, to the first step of a later frame, exactly once. Steps after the battle is decided get no
    // input. Returns the number of steps taken.
    int playFrame(float frameSeconds, Vec2 move, bool dashPressed);
    // A frame in which the battle stands still (a menu over it, the frame that pauses or resumes): no time is
    // banked and a dash press still waiting is forgotten, as the press of a frame that pauses always was.
    void holdFrame();

    // One step of exactly kBattleStepSeconds, outside the frame pacing (scripts, tools); frames drawn after it
    // show the battle exactly as it is.
    void step(Vec2 move, bool dashHeld);
    // One step of any length as a recording holds it (replays of the first version carry one per step); the
    // caller paces these and says where frames are drawn.
    void playStep(float dt, Vec2 move, bool dashHeld);
    // Where between the last step and the next a frame is drawn, 0 to 1; set by playFrame, or by whoever paces
    // the steps themselves (a watched replay).
    void drawBetweenSteps(float fraction);

    double bankedSeconds() const { return bank; }
    bool dashWaiting() const { return dashPending; }
    BattleView& battleView() { return view; }

private:
    // A new battle on the view leaves nothing of the one before: no banked time, no waiting press.
    void followRestarts();

    BattleView& view;
    ReplayRecorder* recorder = nullptr;
    double bank = 0.0;
    bool dashPending = false;
    std::uint64_t restartsSeen = 0;
};

}  // namespace brimvale
