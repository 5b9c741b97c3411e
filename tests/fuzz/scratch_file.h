#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

// One file in the temporary folder that readers taking a path read the fuzzer's bytes from. Each input gets
// a fresh file, not a truncated one: file systems flush a truncated file when it is closed, which is slow.
class ScratchFile {
public:
    explicit ScratchFile(const char* name) {
        std::error_code error;
        path_ = std::filesystem::temp_directory_path(error) /
                (std::string(name) + "-" + std::to_string(static_cast<long>(::getpid())));
        if (error) {
            path_ = std::filesystem::path("/tmp") / path_.filename();
        }
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Replaces the file with `size` bytes; a failure to do so ends the run, it is no finding of the reader.
    void write(const std::uint8_t* data, std::size_t size) const {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        const bool written = file != nullptr && (size == 0 || std::fwrite(data, 1, size, file) == size);
        if (file == nullptr || std::fclose(file) != 0 || !written) {
            std::fprintf(stderr, "cannot write the scratch file %s\n", path_.c_str());
            std::exit(2);
        }
    }

private:
    std::filesystem::path path_;
};
