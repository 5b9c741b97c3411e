/*
 * Reads a file whole, as bytes or as text, only when it is a regular file no larger than a given
 * cap, and otherwise gives one sentence saying why. readRegular looks at the path with stat, opens
 * it without blocking, checks the opened descriptor again with fstat, then reads to end of file in
 * case the file grew. kindOf names what stands there, and refusal and sizeText turn that and the
 * sizes into the wording. nonRegularKind reuses kindOf for callers that only want to name a path.
 */
#include "engine/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string refusal(mode_t mode) {
    const std::string kind = kindOf(mode);
    // Kinds beginning "a " read as "it is a folder, not a file"; the catch-all reads "it is not a
    // regular file".
    return kind.starts_with("a ") ? "it is " + kind + ", not a file" : "it is " + kind;
}

// Binary units with one decimal: 1536 gives "1.5 KiB", 3145728 gives "3.0 MiB", 512 gives "512
// bytes".
std::string sizeText(std::size_t bytes) {
    char text[32];
    if (bytes >= (1u << 20)) {
        std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1u << 20));
    } else if (bytes >= (1u << 10)) {
        std::snprintf(text, sizeof text, "%.1f KiB", static_cast<double>(bytes) / (1u << 10));
    } else {
        std::snprintf(text, sizeof text, "%zu bytes", bytes);
    }
    return text;
}

template <typename Buffer>
std::optional<Buffer> readRegular(const std::filesystem::path& path, std::size_t maxBytes, std::string& error) {
    struct stat info {};
    // stat follows links, so the kind checked is that of the link's target; a missing path is
    // worded apart from other failures.
    if (::stat(path.c_str(), &info) != 0) {
        error = errno == ENOENT ? "it does not exist" : std::string("it cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    // Refusing here means a folder or device is never opened; the fstat after the open repeats the
    // check on what was really opened.
    if (!S_ISREG(info.st_mode)) {
        error = refusal(info.st_mode);
        return std::nullopt;
    }
    // Non-blocking, so that a FIFO swapped in since the look above cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("it cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<Buffer> result;
    if (::fstat(fd, &info) != 0) {
        error = std::string("it cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = refusal(info.st_mode);
    } else if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        error = "it is larger than any such file can be (" + sizeText(static_cast<std::size_t>(info.st_size)) +
                ", at most " + sizeText(maxBytes) + ")";
    } else {
        Buffer bytes(static_cast<std::size_t>(info.st_size), 0);
        std::size_t done = 0;
        bool failed = false;
        // The size can change while reading; read to the end, never past the limit.
        for (;;) {
            // When the buffer is full the file may have grown, so it gets 4096 more bytes unless
            // it already holds more than maxBytes. With maxBytes 10000 and an 8000-byte file that
            // grew, the buffer goes from 8000 to 12096, and a full 12096 stops the loop, so at
            // most maxBytes + 4096 bytes are ever held.
            if (done == bytes.size()) {
                if (bytes.size() > maxBytes) break;
                bytes.resize(bytes.size() + 4096);
            }
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            // A read cut short by a signal is retried; a read of 0 bytes ends the loop at end of
            // file.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::string("it cannot be read: ") + std::strerror(errno);
                failed = true;
                break;
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        // This is growth past the cap found while reading; no size is given, since the file was
        // not read to its end.
        if (!failed && done > maxBytes) {
            error = "it is larger than any such file can be (at most " + sizeText(maxBytes) + ")";
        } else if (!failed) {
            // Drops the unfilled tail of the last 4096-byte step, or of the stat size if the file
            // shrank.
            bytes.resize(done);
            result = std::move(bytes);
        }
    }
    ::close(fd);
    // Empty whenever error was set; the descriptor is closed on every path after a successful
    // open.
    return result;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                         std::string& error) {
    return readRegular<std::vector<std::uint8_t>>(path, maxBytes, error);
}

std::optional<std::string> readRegularTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                               std::string& error) {
    return readRegular<std::string>(path, maxBytes, error);
}

std::string nonRegularKind(const std::filesystem::path& path) {
    struct stat info {};
    // A failed stat and a regular file both give empty, so empty alone does not tell them apart.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return {};
    }
    return kindOf(info.st_mode);
}

}  // namespace engine
