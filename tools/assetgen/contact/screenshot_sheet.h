#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct ScreenshotSheetOptions {
    std::filesystem::path folder;  // the screenshots to show
    std::filesystem::path output;  // the PNG to write
    int columns = 6;
    int thumbnailWidth = 320;      // each screenshot scaled to this width, its aspect kept
};

// The PNG files of a folder in the order they were written (then by name), the oldest first.
std::vector<std::filesystem::path> screenshotsInOrder(const std::filesystem::path& folder);

// One image of a whole self-test run: every screenshot of the folder small, in the order they were taken,
// with its name under it. False (after printing why) when the folder holds no screenshot or the sheet
// cannot be written.
bool writeScreenshotSheet(const ScreenshotSheetOptions& options);

} // namespace assetgen
