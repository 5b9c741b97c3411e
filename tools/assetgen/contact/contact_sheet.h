#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct ContactOptions {
    std::filesystem::path assets;   // the asset folder to read
    std::filesystem::path output;   // the PNG to write
    double scale = 0.5;             // drawing scale of the upscaled images (1: as on screen)
    std::vector<std::string> kinds; // unit kinds to show; empty: all
    bool unitsOnly = false;
    int height = 0;                 // canvas height; 0: everything
    int width = 0;                  // canvas width; 0: wide enough for the largest sheets
};

// Lays out unit sheets (idle in every direction, walk, attack and dying frames, in two team colours and the
// elite where one exists), then tiles, buildings, projectiles, effects and interface art found in the folder.
bool writeContactSheet(const ContactOptions& options);

} // namespace assetgen
