/*
 * Replaces SDL's log output function with one that appends each message to lines, for as long as a
 * LogCapture exists. The destructor puts back the previous function and its data. Copying is
 * deleted, so only one object owns the swap.
 */
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// Collects every SDL log message while it exists, instead of printing it.
class LogCapture {
public:
    LogCapture() {
        SDL_LogGetOutputFunction(&previousOutput, &previousData);
        SDL_LogSetOutputFunction(&LogCapture::write, this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(previousOutput, previousData); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    // data is the LogCapture installed by the constructor; category and priority are dropped, so
    // lines keeps only the message text.
    static void SDLCALL write(void* data, int, SDL_LogPriority, const char* message) {
        static_cast<LogCapture*>(data)->lines.emplace_back(message);
    }

    SDL_LogOutputFunction previousOutput = nullptr;
    void* previousData = nullptr;
};
