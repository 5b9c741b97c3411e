#include "engine/preferences.h"

#include <SDL.h>

#include <string_view>

namespace engine {

std::filesystem::path preferencePath(const char* organisation, const char* application) {
    char* path = SDL_GetPrefPath(organisation, application);
    if (path == nullptr)
        return {};
    // SDL hands out UTF-8; going through char8_t keeps folder names outside ASCII intact on every platform.
    std::filesystem::path result(std::u8string_view(reinterpret_cast<const char8_t*>(path)));
    SDL_free(path);
    return result;
}

std::vector<std::string> preferredLocales() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr)
        return languages;
    // The country matters to some languages' choice (pt_PT, zh_TW), so it comes along as "ll_CC".
    for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
        std::string name = locale->language;
        if (locale->country != nullptr && locale->country[0] != '\0')
            name += std::string("_") + locale->country;
        languages.push_back(std::move(name));
    }
    SDL_free(locales);
    return languages;
}

} // namespace engine
