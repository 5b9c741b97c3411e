/*
 * Decodes PNG files through libpng into 8-bit RGBA rows. Every failure inside libpng reaches
 * onPngError, which stores the message in the caller's error string and longjmps back to the
 * setjmp of readHeader or readRows, each then returning false. File and Reader release their
 * handles on every path. readPng either keeps all pixels or, in the other mode, decodes every row
 * into one reused buffer only to check the image, while looksLikePng compares the signature alone.
 */
#include "engine/png_decoding.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kSignatureBytes = 8;

// The error pointer is the std::string that Reader registered, so the message lands in readPng's
// error argument.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Warnings are dropped and decoding continues.
void onPngWarning(png_structp, png_const_charp) {}

struct File {
    explicit File(const std::string& path) : handle(std::fopen(path.c_str(), "rb")) {}
    ~File() {
        if (handle != nullptr) {
            std::fclose(handle);
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    std::FILE* handle;
};

struct Reader {
    Reader(std::string& error) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
        if (png != nullptr) {
            info = png_create_info_struct(png);
        }
    }
    ~Reader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

// The phases that may end in libpng's longjmp hold nothing that needs destroying: everything they touch is
// owned by the caller.

bool readHeader(Reader& reader, std::FILE* file, int& width, int& height, int& passes) {
    png_structp png = reader.png;
    png_infop info = reader.info;
    // A png_error anywhere below jumps back here with a non-zero value.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, file);
    // The caller has already read and checked the eight signature bytes.
    png_set_sig_bytes(png, static_cast<int>(kSignatureBytes));
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_byte colorType = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);  // palettes to RGB, grey below 8 bits to 8, a transparent colour to alpha
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // An opaque filler is added only when the image has neither an alpha channel nor a transparent
    // colour, which png_set_expand already turns into alpha.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    // The pass count matters only to the row-by-row reading, which must go through every pass.
    passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    // After the transforms every row must be exactly four bytes per pixel; otherwise the buffers
    // sized in readPng would not fit.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        png_error(png, "unexpected row size after conversion to RGBA");
    }
    return true;
}

bool readRows(Reader& reader, png_bytep* rows, int height, int passes, bool rowPerLine) {
    png_structp png = reader.png;
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    if (rowPerLine) {
        png_read_image(png, rows);
    } else {
        // One row buffer for every line and pass: the pixels are checked, not kept.
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < height; ++y) {
                png_read_row(png, rows[0], nullptr);
            }
        }
    }
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool looksLikePng(const std::string& path) {
    File file(path);
    png_byte signature[kSignatureBytes] = {};
    return file.handle != nullptr && std::fread(signature, 1, kSignatureBytes, file.handle) == kSignatureBytes &&
           png_sig_cmp(signature, 0, kSignatureBytes) == 0;
}

bool readPng(const std::string& path, PngRead read, PngImage& image, std::string& error) {
    // Reset first so a failed read leaves an empty image.
    image = PngImage{};
    File file(path);
    if (file.handle == nullptr) {
        error = "Couldn't open " + path;
        return false;
    }
    png_byte signature[kSignatureBytes] = {};
    if (std::fread(signature, 1, kSignatureBytes, file.handle) != kSignatureBytes ||
        png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
        error = "Not a PNG file";
        return false;
    }
    Reader reader(error);
    // info stays null when either libpng struct failed to allocate.
    if (reader.info == nullptr) {
        error = "Out of memory for the PNG reader";
        return false;
    }
    int width = 0;
    int height = 0;
    int passes = 1;
    if (!readHeader(reader, file.handle, width, height, passes)) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // For 100 x 50 pixels, Pixels mode allocates 400 * 50 = 20,000 bytes; the other mode allocates
    // one 400-byte row.
    std::unique_ptr<std::uint8_t[]> pixels =
        std::make_unique_for_overwrite<std::uint8_t[]>(read == PngRead::Pixels ? rowBytes * height : rowBytes);
    std::vector<png_bytep> rows(read == PngRead::Pixels ? static_cast<std::size_t>(height) : 1);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = pixels.get() + y * rowBytes;
    }
    if (!readRows(reader, rows.data(), height, passes, read == PngRead::Pixels)) {
        return false;
    }
    image.width = width;
    image.height = height;
    if (read == PngRead::Pixels) {
        // Pixels are handed over only in Pixels mode; otherwise the image carries just its size.
        image.pixels = std::move(pixels);
    }
    return true;
}

}  // namespace engine
