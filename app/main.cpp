/*
 * Hands the arguments after the program name to the parser, then either returns its exit code at
 * once or runs the application built from the parsed options.
 */
#include "app/application.h"
#include "app/launch_options.h"
#include "engine/application.h"

#include <span>
#include <utility>

int main(int argc, char* argv[]) {
    engine::prepareMainEntry();
    std::span<const char* const> arguments;
    if (argc > 1)
        arguments = std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1));
    brimvale::CommandLine commandLine = brimvale::parseCommandLine(arguments);
    if (commandLine.exitCode)
        return *commandLine.exitCode;
    return engine::runApplication(brimvale::createApplication(std::move(commandLine.options)));
}
