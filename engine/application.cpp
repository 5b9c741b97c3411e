/*
 * Drives the application coroutine until it finishes and turns its stored outcome into a process
 * exit code, and marks SDL's main as ready. Move assignment and destroy keep a single owner for
 * each coroutine frame, and the outcome is read before the frame is destroyed.
 */
#define SDL_MAIN_HANDLED
#include "engine/application.h"

#include "engine/log.h"

#include <SDL.h>

#include <exception>
#include <utility>

namespace engine {

Application& Application::operator=(Application&& other) noexcept {
    if (this != &other) {
        destroy();
        // The source is left empty so its destructor does not destroy the same frame a second
        // time.
        coroutine = std::exchange(other.coroutine, {});
    }
    return *this;
}

void Application::destroy() noexcept {
    if (coroutine) {
        coroutine.destroy();
        coroutine = {};
    }
}

namespace {

int exitCodeOf(const Application& application) {
    const Application::Handle task = application.handle();
    // A missing or unfinished task exits with 1, the same value as the promise's default result.
    if (!task || !task.done())
        return 1;
    const Application::promise_type& promise = task.promise();
    if (!promise.exception)
        return promise.result;
    try {
        std::rethrow_exception(promise.exception);
    } catch (const std::exception& error) {
        log("Unhandled application exception: %s", error.what());
    } catch (...) {
        log("Unhandled application exception");
    }
    return 1;
}

} // namespace

int runApplication(Application application) {
    // No pacing between resumptions: presentation waits for vertical sync.
    while (application.handle() && !application.handle().done())
        application.handle().resume();
    const int code = exitCodeOf(application);
    application.destroy();
    return code;
}

void prepareMainEntry() {
    SDL_SetMainReady();
}

} // namespace engine
