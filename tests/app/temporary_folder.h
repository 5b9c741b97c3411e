/*
 * Gives each test its own folder under the system temporary folder, named from the given name and
 * the process id. The folder is emptied at construction and deleted with its contents at
 * destruction. The class cannot be copied, so only one object ever deletes the folder.
 */
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 ("brimvale-" + name + "-" + std::to_string(::getpid()))) {
        // A folder left by an earlier object with the same name in this process is cleared first,
        // so the test starts empty.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // Owner permissions are added back first, because a test may leave the folder read-only,
        // which would stop remove_all from deleting its contents; errors are ignored so the
        // destructor never throws.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};
