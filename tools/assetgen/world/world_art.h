#pragma once

#include <filesystem>

namespace assetgen::world {

// Each writes its images (and upscaled twins where the game pairs them) under the asset root.
bool writeBuildings(const std::filesystem::path& root, bool winter); // buildings/summer.png or winter.png
bool writeProjectiles(const std::filesystem::path& root);             // projectiles/*.png
bool writeExplosion(const std::filesystem::path& root);               // effects/explosion.png
bool writeGlows(const std::filesystem::path& root);                   // effects/hero-haste.png, necrolyte-aura.png
bool writePickups(const std::filesystem::path& root);                 // ui/experience-stone.png and the rest
bool writeHudImages(const std::filesystem::path& root);               // ui/footman-portrait.png, the vignette
bool writeMapPreviews(const std::filesystem::path& root, int firstMap, int lastMap); // ui/maps/N.png

// Frame sides and image sizes in base pixels.
inline constexpr int kBuildingFrame = 160;
inline constexpr int kBuildingKinds = 6;
inline constexpr int kProjectileFrame = 32;
inline constexpr int kExplosionFrame = 96;
inline constexpr int kExplosionFrames = 16;
inline constexpr int kGlowWidth = 128;
inline constexpr int kGlowHeight = 64;
inline constexpr int kPortraitWidth = 46;
inline constexpr int kPortraitHeight = 38;
inline constexpr int kVignetteSide = 368;
inline constexpr int kMapPreviewSide = 384;

} // namespace assetgen::world
