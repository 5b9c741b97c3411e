#pragma once

#include <cstdio>
#include <span>
#include <string>

// The commands of brimvale-sim. Each takes the arguments after its own name and returns the exit code:
// 0 success, 1 a failed check or run, 2 bad usage (after printing the usage text).
namespace brimvale::simtool {

// The usage text, on stderr unless asked for.
void printUsage(std::FILE* out = stderr);

int checkBalanceCommand(std::span<const std::string> args);
int checkNamesCommand(std::span<const std::string> args);
int terrainCommand(std::span<const std::string> args);
int runCommand(std::span<const std::string> args);
int benchCommand(std::span<const std::string> args);
int soakCommand(std::span<const std::string> args);
int labCommand(std::span<const std::string> args);
int replayCommand(std::span<const std::string> args);
int dailyCommand(std::span<const std::string> args);
int recordsCommand(std::span<const std::string> args);

}  // namespace brimvale::simtool
