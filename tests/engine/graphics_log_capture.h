/*
 * Redirects SDL log output into a list of strings while an instance lives. On destruction it
 * restores the output function and user data that were installed before. record gets the instance
 * back through SDL's user data pointer and appends each message, and contains searches them all
 * for a substring.
 */
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// Collects every SDL_Log message while alive, so tests can check what the engine reported.
class LogCapture {
public:
    LogCapture() {
        SDL_LogGetOutputFunction(&previous_, &previousData_);
        SDL_LogSetOutputFunction(&LogCapture::record, this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(previous_, previousData_); }
    // Copies are deleted because SDL keeps this object's address as the log user data.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    bool contains(const std::string& fragment) const {
        for (const std::string& message : messages_) {
            if (message.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void clear() { messages_.clear(); }

private:
    static void SDLCALL record(void* userData, int, SDL_LogPriority, const char* message) {
        static_cast<LogCapture*>(userData)->messages_.emplace_back(message);
    }

    SDL_LogOutputFunction previous_ = nullptr;
    void* previousData_ = nullptr;
    std::vector<std::string> messages_;
};
