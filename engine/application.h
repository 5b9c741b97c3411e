#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

// The application task: a coroutine that holds the whole life of the game and suspends once per presented
// frame. It starts suspended, stores its result or escaping exception, and stays at its final suspension
// point until its owner destroys it, so the driver can read the outcome first.
class Application {
public:
    struct promise_type {
        std::int32_t result = 1;
        std::exception_ptr exception;

        Application get_return_object() noexcept { return Application(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_value(std::int32_t code) noexcept { result = code; }
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Application() = default;
    explicit Application(Handle coroutine) noexcept : coroutine(coroutine) {}
    Application(Application&& other) noexcept : coroutine(other.coroutine) { other.coroutine = {}; }
    Application& operator=(Application&& other) noexcept;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application() { destroy(); }

    Handle handle() const noexcept { return coroutine; }
    // Destroys the coroutine frame and with it everything the task still owns.
    void destroy() noexcept;

private:
    Handle coroutine;
};

// The per-frame suspension: never ready, and suspending only records the handle. Resuming is always the
// driver's doing.
struct NextFrame {
    std::coroutine_handle<> suspended;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { suspended = handle; }
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() noexcept { return {}; }

// Resumes the task until it finishes and returns its exit code: the task's result, or 1 when the task is
// missing or an exception escaped it (logged). The task is destroyed before returning.
int runApplication(Application application);

// Tells SDL that the program's own main is the entry point (SDL_MAIN_HANDLED): call first thing in main.
void prepareMainEntry();

} // namespace engine
