#pragma once

#include "app/launch_options.h"
#include "engine/application.h"

namespace brimvale {

// The application task: start-up, the frame loop and shut-down of the whole game. It owns the launch
// options and every long-lived object; its result is the process exit code.
engine::Application createApplication(LaunchOptions options);

} // namespace brimvale
