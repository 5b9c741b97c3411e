#pragma once

#include "engine/graphics_types.h"
#include "engine/ui/ui_document_host.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// What the kit asks of the UI runtime's document context. FrontendUi reaches the runtime's
// engine::UiDocumentHost through this, so that its rules can also be exercised against a stand-in that
// needs no window.
class DocumentPort {
public:
    virtual ~DocumentPort() = default;

    virtual void setDocument(std::string html, std::string baseFolder) = 0;
    virtual void clearDocument() = 0;
    virtual void setListener(engine::UiDocumentHost::Listener listener) = 0;

    virtual std::optional<engine::Rect> elementRect(std::string_view id) = 0;
    virtual bool elementVisible(std::string_view id) = 0;
    virtual std::optional<engine::UiDocumentHost::ImageInfo> firstImage(std::string_view id) = 0;
    virtual std::vector<engine::UiDocumentHost::TextOverflow> overflowingTexts(std::string_view id) = 0;
};

} // namespace kit
