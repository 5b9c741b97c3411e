#include "engine/files/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/app/temporary_folder.h"

namespace engine {
namespace {

// Only regular files are read; everything else is refused at once, in words a player understands, and
// nothing blocks (a FIFO with no writer would hold a plain open for ever).
TEST(RegularFile, OnlyRegularFilesAreReadAndNothingBlocks) {
    TemporaryFolder folder("regular-file");
    const std::filesystem::path file = folder.path() / "file";
    std::ofstream(file) << "twelve bytes";
    std::filesystem::create_symlink(file, folder.path() / "link");
    std::filesystem::create_directories(folder.path() / "folder");
    ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0644), 0);
    struct Case {
        std::filesystem::path path;
        std::size_t limit;
        const char* refusal;  // empty when read
    };
    const Case cases[] = {
        {file, 12, ""},
        {folder.path() / "link", 100, ""},
        {file, 11, "larger than"},
        {folder.path() / "missing", 100, "does not exist"},
        {folder.path() / "folder", 100, "it is a folder, not a file"},
        {folder.path() / "fifo", 100, "it is a FIFO, not a file"},
        {"/dev/null", 100, "it is a device, not a file"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto bytes = readRegularFile(c.path, c.limit, error);
        if (std::string(c.refusal).empty()) {
            ASSERT_TRUE(bytes) << c.path << ": " << error;
            EXPECT_EQ(bytes->size(), 12u);
        } else {
            EXPECT_FALSE(bytes) << c.path;
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.path << ": " << error;
        }
    }
    std::string error;
    EXPECT_EQ(readRegularTextFile(file, 100, error), "twelve bytes");
    EXPECT_EQ(nonRegularKind(folder.path() / "fifo"), "a FIFO");
    EXPECT_EQ(nonRegularKind(file), "");
}

}  // namespace
}  // namespace engine
