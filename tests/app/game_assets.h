#pragma once

#include <filesystem>
#include <string>

// The complete asset folder of the build: the battle needs its images, fonts and sounds.
inline const std::filesystem::path kGameAssets = std::filesystem::path(BRIMVALE_BINARY_DIR) / "assets";

// The platform finds the asset folder beside the executable; this names `folder` from there.
inline std::string besideTheTests(const std::filesystem::path& folder) {
    const std::filesystem::path tests =
        std::filesystem::weakly_canonical(std::filesystem::path(BRIMVALE_BINARY_DIR) / "tests");
    return std::filesystem::relative(std::filesystem::weakly_canonical(folder), tests).generic_string();
}
