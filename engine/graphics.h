#pragma once

#include "engine/color.h"
#include "engine/file_prefetch.h"
#include "engine/font.h"
#include "engine/graphics_types.h"
#include "engine/image_decoding.h"
#include "engine/texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;

namespace engine {

// The drawing facade over the SDL renderer the platform creates. All coordinates are in the 960 x 540
// logical space. The renderer is not owned and must outlive this object; textures and fonts handed out
// must not outlive the renderer.
//
// Text sharpness: renderText reads the renderer's logical size (SDL_RenderGetLogicalSize) and output size
// (SDL_GetRendererOutputSize) itself and computes the letterbox width from them, so the platform only has
// to keep the logical presentation set (960 x 540, letterbox); there is nothing to pass in.
class WorkerPool;

class Graphics {
public:
    // With workers, images asked for ahead (prefetchImages) are decoded on them; the textures are always made
    // here, on the thread that owns the renderer.
    explicit Graphics(SDL_Renderer* renderer, WorkerPool* workers = nullptr);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // The same texture object while anybody holds it; the cache itself never keeps one alive.
    std::shared_ptr<Texture> loadImage(const std::string& path);
    // Starts decoding these files on the workers, in this order, for loadImage (or imageSize) to pick up.
    void prefetchImages(const std::vector<std::string>& paths);
    // Starts decoding these files on the workers for imageSize; their pixels are not kept.
    void prefetchImageSizes(const std::vector<std::string>& paths);
    // Forgets the prefetched images nobody has taken (a load that stopped early); no decoding outlives it.
    void dropPrefetchedImages();
    // The size of the image loadImage would return, without making a texture: the file is decoded whole, so
    // a broken one fails here as it would there, and so does one larger than the renderer's textures. Logs
    // as loadImage does.
    std::optional<PixelSize> imageSize(const std::string& path);
    // Images decoded because they were asked for without a prefetch, for tests of what a loader prefetches.
    std::size_t unprefetchedImageCount() const { return images_.unplannedCount(); }
    // The same font object for the same path and size while anybody holds it: each face and size is open
    // once. The last holder closes it.
    // With `bold`, the fallback faces' bold cuts stand in for missing characters (titles).
    std::shared_ptr<Font> loadFont(const std::string& path, float pointSize, bool bold = false);
    // A face pair (regular, bold) for the characters the fonts lack, used by fonts loaded afterwards.
    // False, with a log line, when a face does not open.
    bool addFallbackFace(const std::string& regular, const std::string& bold);
    // The fallback face tried first (the current language's); the others follow in their order.
    void preferFallback(std::size_t index) { preferredFallback_ = index; }
    // Whether the font, with its fallbacks, has a glyph for every character of the text.
    bool drawsAll(const Font& font, std::string_view text) const;
    // Rasterised once per (font, text, colour, outline, scale); outline in logical pixels, 0 for none. The
    // cache does not keep a font open: the texts of a closed font leave the cache.
    std::shared_ptr<Texture> renderText(const std::shared_ptr<Font>& font, std::string_view text, Color color,
                                        int outline = 0);

    bool drawTexture(const Texture& texture, const Rect& source, const Rect& destination,
                     bool flipHorizontal = false, bool flipVertical = false);
    // Angle in degrees, clockwise, about the destination's centre; the tint multiplies colour and alpha.
    bool drawTextureEx(const Texture& texture, const Rect& source, const Rect& destination, float angle,
                       Color tint, bool flipHorizontal = false, bool flipVertical = false);
    bool drawLine(Vec2 from, Vec2 to, Color color);
    void fillRect(const Rect& rect, Color color);
    bool fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void fillCircle(Vec2 centre, float radius, Color color);
    // A 64-segment fan in one geometry call; nothing when either radius is 0 or less.
    void fillEllipse(Vec2 centre, float radiusX, float radiusY, Color color);

    void clear();
    bool present();
    // Call after drawing and before present. The whole output, letterbox bars included; a path ending in
    // ".png" (lower case) is written as PNG, anything else as BMP.
    bool saveScreenshot(const std::string& path);

    // Render submissions made so far (textures, lines, rectangles, triangles, ellipses), for benchmarks.
    std::uint64_t drawCalls() const { return drawCalls_; }

    // The scale renderText uses right now.
    float currentTextScale() const;
    std::size_t textCacheSize() const { return textCache_.size(); }
    // Fonts loaded and still held by somebody.
    std::size_t openFontCount() const;

private:
    SDL_Renderer* renderer_ = nullptr;
    std::uint64_t drawCalls_ = 0;
    std::unordered_map<std::string, std::weak_ptr<Texture>> imageCache_;
    FilePrefetch<DecodedImage> images_;
    struct FontTexts {
        std::weak_ptr<Font> font;
        std::vector<std::string> keys;
    };
    // Drops the text cache entries of fonts nobody holds any more.
    void purgeClosedFonts();

    std::unordered_map<std::string, std::weak_ptr<Font>> fontCache_;  // "<path>|<size>|<bold>"
    std::vector<std::pair<std::string, std::string>> fallbackFaces_;   // (regular, bold) paths
    std::size_t preferredFallback_ = 0;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textCache_;
    std::unordered_map<uint64_t, FontTexts> textsByFont_;  // by font serial
};

} // namespace engine
