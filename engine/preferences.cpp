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
    for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale)
        languages.emplace_back(locale->language);
    SDL_free(locales);
    return languages;
}

} // namespace engine
