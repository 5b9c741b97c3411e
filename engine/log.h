#pragma once

namespace engine {

// Writes one message through SDL's log (application category, info priority), as SDL_Log does. The product
// layer logs through this so that it never includes SDL itself.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
