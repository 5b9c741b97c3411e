// assetgen --contact-sheet FILE.png [--assets DIR] [--scale S] [--kinds a,b,...] [--units-only]
// assetgen --contact-sheet FILE.png --screenshots DIR [--columns N]
#include "tools/assetgen/contact/contact_sheet.h"
#include "tools/assetgen/contact/screenshot_sheet.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path executableFolder(const char* argv0) {
    std::error_code error;
    // Prefers the program's real path from /proc; if that fails, falls back to argv[0] resolved
    // against the current folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0).parent_path() : self.parent_path();
}

void usage() {
    std::fprintf(stderr,
        "usage: assetgen --contact-sheet FILE.png [--assets DIR] [--scale S] [--kinds a,b,...] [--units-only] [--width W] [--height H]\n"
        "       assetgen --contact-sheet FILE.png --screenshots DIR [--columns N]\n"
        "  DIR defaults to the assets folder beside this program; with --screenshots, every PNG of DIR small\n"
        "  with its name, in the order they were written\n");
}

} // namespace

int main(int argc, char** argv) {
    assetgen::ContactOptions options;
    assetgen::ScreenshotSheetOptions screenshots;
    // By default the assets folder beside the executable, which --assets replaces.
    options.assets = executableFolder(argv[0]) / "assets";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last does not match, so it falls through to
        // usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--contact-sheet" && hasValue) {
            options.output = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            options.assets = argv[++i];
        } else if (arg == "--scale" && hasValue) {
            // atof gives 0 for text that is not a number, which the scale check below rejects.
            options.scale = std::atof(argv[++i]);
        } else if (arg == "--kinds" && hasValue) {
            std::string list = argv[++i];
            // Splits on commas and skips empty pieces: "a,,b," gives a and b, and the last step
            // sets start past the end to stop the loop.
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                if (comma > start) {
                    options.kinds.push_back(list.substr(start, comma - start));
                }
                start = comma + 1;
            }
        } else if (arg == "--height" && hasValue) {
            // atoi gives 0 for bad input, which means an automatic size.
            options.height = std::atoi(argv[++i]);
        } else if (arg == "--width" && hasValue) {
            options.width = std::atoi(argv[++i]);
        } else if (arg == "--screenshots" && hasValue) {
            screenshots.folder = argv[++i];
        } else if (arg == "--columns" && hasValue) {
            screenshots.columns = std::atoi(argv[++i]);
        } else if (arg == "--units-only") {
            options.unitsOnly = true;
        } else {
            usage();
            return 1;
        }
    }
    // An output file is required, and the scale must lie in (0, 4]; the negated comparison also
    // rejects NaN.
    if (options.output.empty() || !(options.scale > 0.0 && options.scale <= 4.0)) {
        usage();
        return 1;
    }
    // --screenshots switches to the screenshot sheet, which receives only the output path from the
    // contact options.
    if (!screenshots.folder.empty()) {
        screenshots.output = options.output;
        return assetgen::writeScreenshotSheet(screenshots) ? 0 : 1;
    }
    // Exit code 0 when the sheet was written, 1 otherwise.
    return assetgen::writeContactSheet(options) ? 0 : 1;
}
