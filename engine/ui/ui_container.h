#pragma once

// Private to the UI runtime: the only place that includes litehtml.

#include "engine/font_chain.h"

#include <litehtml.h>

#include "engine/file_prefetch.h"
#include "engine/graphics_types.h"
#include "engine/image_decoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Where the 960 x 540 CSS-pixel document lands in the output: output = offset + css × scale.
struct UiViewport {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int outputWidth = 0;
    int outputHeight = 0;
};

// The viewport for an output of the given pixel size: scale = min(width / 960, height / 540), centred like
// the game's letterbox. An empty output gives scale 1 at the origin.
UiViewport uiViewportFor(int outputWidth, int outputHeight);

// Draws a litehtml document with SDL2: text through SDL2_ttf rasterised at the output scale, images through
// SDL2_image, backgrounds, rounded borders and clipping. Layout metrics are in CSS pixels. Faces, sizes,
// rendered texts and decoded images are cached across layouts.
class UiContainer final : public litehtml::document_container {
public:
    UiContainer();
    ~UiContainer();
    UiContainer(const UiContainer&) = delete;
    UiContainer& operator=(const UiContainer&) = delete;

    // Null detaches (drops every texture first).
    void setRenderer(SDL_Renderer* renderer);
    // Where images are decoded ahead; none decodes each when first needed.
    void setWorkers(WorkerPool* workers) { decoding_.setWorkers(workers); }
    SDL_Renderer* renderer() const { return renderer_; }
    // A scale change closes the fonts of the old scale: the document must be built anew afterwards.
    void setViewport(const UiViewport& viewport);
    const UiViewport& viewport() const { return viewport_; }
    void setBaseFolder(std::string folder) { baseFolder_ = std::move(folder); }
    const std::string& baseFolder() const { return baseFolder_; }

    // Registers a face file under the family name it reports. A fallback face serves every family nobody
    // registered. A bold sibling (the file name with "Regular" replaced by "Bold") is registered too.
    bool addFace(const std::string& path, bool fallback);
    bool hasFaces() const { return !faces_.empty(); }
    // A face pair (regular, bold) for the characters the document's faces lack; bold text takes the bold.
    bool addFallbackFace(const std::string& regular, const std::string& bold);
    // The fallback face tried first (the current language's). A change drops the rendered texts.
    void preferFallback(std::size_t index);

    // A relative url resolved against the base folder.
    std::string resolve(const std::string& url, const std::string& baseUrl) const;
    // Natural size of an image, loading it when needed; nullopt when it cannot be decoded.
    bool imageSize(const std::string& path, int& width, int& height);
    // Starts decoding, on the workers, the images of the documents built so far that nothing has needed yet.
    void prefetchImages();
    std::size_t prefetchingCount() const { return decoding_.pendingCount(); }

    // Called once per drawn frame: text textures unused for a while are dropped.
    void endFrame();
    // Drops everything cached for the current scale (fonts, texts); images stay unless asked.
    void purge(bool images);

    std::size_t openFontCount() const { return fonts_.size(); }
    std::size_t textCacheSize() const { return texts_.size(); }
    std::size_t imageCacheSize() const { return images_.size(); }

    std::function<void(const char*)> onCursor;
    // Supplies a linked style sheet; the host keeps them pre-parsed.
    std::function<void(std::string& text, const std::string& url, std::string& baseUrl)> onImportCss;

    // litehtml::document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

    // The clip rectangle in output pixels now in force (for tests); empty when none.
    bool currentClip(Rect& rect) const;

private:
    struct Face {
        std::string family;  // lower case
        bool bold = false;
        bool fallback = false;
        std::string path;
    };
    struct FontEntry {
        TTF_Font* handle = nullptr;
        std::vector<TTF_Font*> fallbacks;  // opened at the same size, in the order of fallbackFaces_
        int users = 0;
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastFrame = 0;
    };
    struct ImageEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    int findFace(const std::string& families, int weight) const;
    ImageEntry* image(const std::string& path);
    // Converted to RGBA and premultiplied when the blend mode wants it; the caller's pixels are left alone.
    SDL_Texture* textureFromSurface(SDL_Surface* surface);
    // Pixels already as decodeRgbaImage made them for this renderer.
    SDL_Texture* textureFromPrepared(SDL_Surface* surface);
    void applyClip();
    // CSS box to output pixels; edges on the document's border reach out to the output's, so the document
    // covers the letterbox bars.
    Rect toOutput(const litehtml::position& box, bool bleed) const;
    void fillBox(const Rect& rect, const litehtml::border_radiuses& radii, litehtml::web_color color);

    SDL_Renderer* renderer_ = nullptr;
    UiViewport viewport_;
    bool premultiplied_ = false;
    int blendMode_ = 1;  // SDL_BlendMode
    std::string baseFolder_;
    std::vector<Face> faces_;
    std::vector<std::pair<std::string, std::string>> fallbackFaces_;  // (regular, bold)
    std::size_t preferredFallback_ = 0;
    FontChain chainOf(const FontEntry& entry) const;
    std::string defaultFamily_ = "sans-serif";
    // Handles given to litehtml are serials, so a handle of a purged font is merely unknown.
    std::unordered_map<uint64_t, FontEntry> fonts_;
    std::map<std::pair<int, int>, uint64_t> fontIndex_;  // (face, raster size in 1/64 px) → serial
    uint64_t nextSerial_ = 1;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<std::string, int> widths_;
    std::string key_;
    uint64_t frame_ = 0;
    std::unordered_map<std::string, ImageEntry> images_;
    FilePrefetch<DecodedImage> decoding_;
    std::vector<std::string> unfetched_;  // named by a document, neither decoded nor prefetching
    std::vector<Rect> clips_;
};

} // namespace engine
