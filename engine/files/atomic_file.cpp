#include "engine/files/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string quoted(const std::filesystem::path& path) {
    std::string text(1, '\'');
    text.append(path.native());
    text.push_back('\'');
    return text;
}

std::string systemError(int code) { return std::strerror(code); }

// A name no other writer (another game, another battle of this one) picks at the same moment; the exclusive
// create below still refuses a collision, and a few tries find a free name.
std::filesystem::path temporaryName(const std::filesystem::path& path, int attempt) {
    static std::atomic<unsigned> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long long stamp =
        static_cast<unsigned long long>(now.tv_sec) * 1000000000ull + static_cast<unsigned long long>(now.tv_nsec);
    char suffix[96];
    std::snprintf(suffix, sizeof suffix, ".%ld-%u-%llx-%d.part", static_cast<long>(getpid()),
                  counter.fetch_add(1), stamp, attempt);
    std::string name(".");
    name.append(path.filename().string());
    name.append(suffix);
    std::filesystem::path temporary = path;
    temporary.replace_filename(name);
    return temporary;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The bytes in a new file of a unique name beside `path`, on the disk; its name, or empty with `error`.
std::filesystem::path writeTemporary(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                     std::string& error, Durability durability) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::filesystem::path temporary = temporaryName(path, attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            error = "cannot write " + quoted(path) + ": " + systemError(errno);
            return {};
        }
        bool written = writeAll(fd, bytes);
        int code = written ? 0 : errno;
        if (written && durability == Durability::Flushed && ::fsync(fd) != 0) {
            written = false;
            code = errno;
        }
        if (::close(fd) != 0 && written) {
            written = false;
            code = errno;
        }
        if (!written) {
            ::unlink(temporary.c_str());
            error = "cannot write " + quoted(path) + ": " + systemError(code);
            return {};
        }
        return temporary;
    }
    error = "cannot write " + quoted(path) + ": no free temporary name beside it";
    return {};
}

// A rename is on the disk only once its folder is; a folder that cannot be flushed (some file systems
// refuse) still holds the file.
void flushFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool replaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           std::string& error, Durability durability) {
    const std::filesystem::path temporary = writeTemporary(path, bytes, error, durability);
    if (temporary.empty()) {
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + quoted(path) + ": " + systemError(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (durability == Durability::Flushed) {
        flushFolder(path);
    }
    return true;
}

CreateResult createFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                  std::string& error) {
    const std::filesystem::path temporary = writeTemporary(path, bytes, error, Durability::Flushed);
    if (temporary.empty()) {
        return CreateResult::Failed;
    }
    int result = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    int code = result == 0 ? 0 : errno;
    if (result != 0 && (code == EINVAL || code == ENOSYS || code == ENOTSUP)) {
        // A file system without the no-replace rename: a hard link is just as exclusive.
        result = ::link(temporary.c_str(), path.c_str());
        code = result == 0 ? 0 : errno;
        ::unlink(temporary.c_str());
    } else if (result != 0) {
        ::unlink(temporary.c_str());
    }
    if (result != 0) {
        if (code == EEXIST) {
            return CreateResult::Exists;
        }
        error = "cannot create " + quoted(path) + ": " + systemError(code);
        return CreateResult::Failed;
    }
    flushFolder(path);
    return CreateResult::Created;
}

}  // namespace engine
