/*
 * Checks replaceFileAtomically and createFileAtomically against the real file system in a
 * throwaway folder. Replacing must leave only the new bytes under the name and no leftover files.
 * Replacing over a symlink must swap out the link rather than write into its target. Both calls
 * must name the file in their error text when they fail. Creating must refuse any existing entry
 * at the name, including links that lead nowhere. The helpers turn strings into byte spans, read a
 * file back whole, and list a folder's names so that leftover temporary files show up.
 */
#include "engine/files/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "tests/app/temporary_folder.h"

namespace engine {
namespace {

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    // The span borrows the string's storage. Each call here passes a temporary string, which lives
    // until the end of the full expression that contains the replace or create call.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string textOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode with stream iterators reads every byte unchanged, so the comparisons see exactly
    // what was written.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(AtomicFile, ReplacingWritesTheWholeFileAndLeavesNothingElse) {
    TemporaryFolder folder("atomic-replace");
    const std::filesystem::path path = folder.path() / "settings.ini";
    std::string error;
    ASSERT_TRUE(replaceFileAtomically(path, bytesOf("first"), error)) << error;
    ASSERT_TRUE(replaceFileAtomically(path, bytesOf("second, longer"), error)) << error;
    EXPECT_EQ(textOf(path), "second, longer");
    // Comparing the whole set of names catches any temporary file left beside the target.
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"settings.ini"});
}

// A link planted on the name is replaced by the file, never written through.
TEST(AtomicFile, ReplacingNeverWritesThroughALink) {
    TemporaryFolder folder("atomic-link");
    const std::filesystem::path target = folder.path() / "precious";
    std::ofstream(target) << "mine";
    const std::filesystem::path path = folder.path() / "settings.ini";
    // The link takes the name that is about to be replaced, while the precious target holds
    // content that must survive untouched.
    std::filesystem::create_symlink(target, path);
    std::string error;
    ASSERT_TRUE(replaceFileAtomically(path, bytesOf("new"), error)) << error;
    EXPECT_EQ(textOf(target), "mine");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(textOf(path), "new");
}

TEST(AtomicFile, AFailureNamesTheFileAndLeavesNothing) {
    TemporaryFolder folder("atomic-failure");
    // The parent folder never exists, so both calls must fail, yet the error must still mention
    // the file's own name.
    const std::filesystem::path path = folder.path() / "missing-folder" / "x.brimreplay";
    std::string error;
    EXPECT_FALSE(replaceFileAtomically(path, bytesOf("x"), error));
    EXPECT_NE(error.find("x.brimreplay"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(createFileAtomically(path, bytesOf("x"), error), CreateResult::Failed);
    EXPECT_NE(error.find("x.brimreplay"), std::string::npos) << error;
    // Neither failed call may create the missing folder or leave a temporary file, so the test
    // folder stays empty.
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

// Creating never replaces anything that holds the name: a file, a link to one, a dangling link, a link loop.
TEST(AtomicFile, CreatingNeverReplacesWhatHoldsTheName) {
    TemporaryFolder folder("atomic-create");
    const std::filesystem::path target = folder.path() / "precious";
    std::ofstream(target) << "mine";
    const std::filesystem::path file = folder.path() / "file";
    std::ofstream(file) << "old";
    std::filesystem::create_symlink(target, folder.path() / "link");
    std::filesystem::create_symlink(folder.path() / "nowhere", folder.path() / "dangling");
    // A link that points at itself never resolves, so any existence check that follows links would
    // miss that the name is taken.
    std::filesystem::create_symlink(folder.path() / "loop", folder.path() / "loop");
    for (const char* name : {"file", "link", "dangling", "loop"}) {
        std::string error;
        EXPECT_EQ(createFileAtomically(folder.path() / name, bytesOf("new"), error), CreateResult::Exists) << name;
    }
    EXPECT_EQ(textOf(target), "mine");
    EXPECT_EQ(textOf(file), "old");
    std::string error;
    EXPECT_EQ(createFileAtomically(folder.path() / "fresh", bytesOf("new"), error), CreateResult::Created) << error;
    EXPECT_EQ(textOf(folder.path() / "fresh"), "new");
    // The six entries are precious, file, link, dangling, loop and fresh.
    EXPECT_EQ(namesIn(folder.path()).size(), 6u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace engine
