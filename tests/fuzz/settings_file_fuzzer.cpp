#include <cstddef>
#include <cstdint>

#include "app/user_settings.h"
#include "engine/languages.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch_file.h"

// Any bytes as settings.ini: whatever the file holds, every setting read is one the game can use.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("brimvale-settings-fuzz");
    file.write(data, size);
    const brimvale::UserSettings settings = brimvale::loadUserSettings(file.path());
    fuzzCheck(settings.language >= 0 && settings.language <= engine::kLanguageCount,
              "the language is the system's (0) or one the game speaks");
    for (const std::int32_t volume : {settings.masterVolume, settings.musicVolume, settings.sfxVolume}) {
        fuzzCheck(volume >= 0 && volume <= 100, "a volume lies within 0 to 100");
    }
    return 0;
}
