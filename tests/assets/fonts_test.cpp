// The fonts folder: the Latin and Cyrillic faces, the Chinese, Japanese and Korean faces cut to the game's
// texts, their licences, and all of it small enough to ship.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path kFonts = std::filesystem::path(BRIMVALE_BINARY_DIR) / "assets" / "fonts";

TEST(Fonts, EveryFaceIsThereWithItsLicence) {
    for (const char* file :
         {"nunito/Nunito-Regular.ttf", "nunito/Nunito-Bold.ttf", "nunito/OFL.txt", "russo-one/RussoOne-Regular.ttf",
          "russo-one/OFL.txt", "noto-cjk/NotoSansCJKsc-Regular.otf", "noto-cjk/NotoSansCJKsc-Bold.otf",
          "noto-cjk/NotoSansCJKjp-Regular.otf", "noto-cjk/NotoSansCJKjp-Bold.otf",
          "noto-cjk/NotoSansCJKkr-Regular.otf", "noto-cjk/NotoSansCJKkr-Bold.otf", "noto-cjk/OFL.txt"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(kFonts / file)) << file;
    }
}

TEST(Fonts, TheFolderStaysUnderTwelveMegabytes) {
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFonts)) {
        if (entry.is_regular_file())
            total += entry.file_size();
    }
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 12u * 1024u * 1024u);
    // The East Asian faces are cut to the game's characters: each well under a megabyte, not the ~16 MB face.
    for (const auto& entry : std::filesystem::directory_iterator(kFonts / "noto-cjk")) {
        if (entry.path().extension() == ".otf") {
            EXPECT_LT(entry.file_size(), 1024u * 1024u) << entry.path();
        }
    }
}

} // namespace
