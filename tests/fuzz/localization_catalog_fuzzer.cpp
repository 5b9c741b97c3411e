#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/localization_catalog.h"
#include "engine/localization_format.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch_file.h"

// Any bytes as a localization catalog, read as the English and as the Russian one: a catalog is used whole
// or refused with one warning, and every template of a used one formats with or without its arguments.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("brimvale-catalog-fuzz");
    file.write(data, size);
    const engine::TextArguments arguments = {
        {"value", std::string("7")}, {"count", std::int64_t{-3}}, {"seconds", 2.5}, {"level", std::uint64_t{12}},
    };
    for (const char* language : {"en", "ru"}) {
        int warnings = 0;
        const auto catalog = engine::readCatalog(file.path(), language, [&](const std::string&) { ++warnings; });
        fuzzCheck(warnings == (catalog ? 0 : 1), "a catalog is used silently or refused with one warning");
        if (!catalog) {
            continue;
        }
        for (const auto& [key, pattern] : *catalog) {
            (void)engine::formatTemplate(
                pattern, arguments, [](const engine::TextArgument&) { return std::string("x"); },
                [](const std::string&) {});
        }
    }
    return 0;
}
