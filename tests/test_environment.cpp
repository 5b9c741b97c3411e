// Linked into every unit test: the tests run headless and never touch the user's own files, whether they
// are started by ctest or by hand.
#include <cstdlib>
#include <string>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
        // The preference folder (settings file) goes below the build tree, never into $HOME.
        setenv("XDG_DATA_HOME", BRIMVALE_BINARY_DIR "/test-home", 1);
    }
};

const TestEnvironment environment;

}  // namespace

// SDL's video and input start-up loads libdbus, which keeps one process-wide buffer until exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
