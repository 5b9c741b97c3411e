#include "app/application.h"

namespace brimvale {

engine::Application createApplication(LaunchOptions options) {
    // The task body: start-up, frame loop and shut-down go here. Until they exist the game ends at once.
    static_cast<void>(options);
    co_return 0;
}

} // namespace brimvale
