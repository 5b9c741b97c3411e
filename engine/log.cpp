/*
 * Forwards printf-style arguments as a va_list to SDL's logger, application category, info
 * priority.
 */
#include "engine/log.h"

#include <SDL.h>

#include <cstdarg>

namespace engine {

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    SDL_LogMessageV(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO, format, arguments);
    va_end(arguments);
}

} // namespace engine
