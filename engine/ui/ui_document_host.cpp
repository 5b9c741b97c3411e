#include "engine/ui/ui_document_host.h"

namespace engine {

struct UiDocumentHost::Impl {
    std::string html;
    std::string baseFolder;
    bool hasDocument = false;
    Listener listener;
    std::size_t layouts = 0;
};

UiDocumentHost::UiDocumentHost() : impl_(std::make_unique<Impl>()) {}
UiDocumentHost::~UiDocumentHost() = default;

void UiDocumentHost::setDocument(std::string html, std::string baseFolder) {
    impl_->html = std::move(html);
    impl_->baseFolder = std::move(baseFolder);
    impl_->hasDocument = true;
}

void UiDocumentHost::clearDocument() {
    impl_->html.clear();
    impl_->hasDocument = false;
}

bool UiDocumentHost::hasDocument() const { return impl_->hasDocument; }

void UiDocumentHost::setListener(Listener listener) { impl_->listener = std::move(listener); }

std::optional<Rect> UiDocumentHost::elementRect(std::string_view) { return std::nullopt; }

bool UiDocumentHost::elementVisible(std::string_view) { return false; }

std::optional<UiDocumentHost::ImageInfo> UiDocumentHost::firstImage(std::string_view) { return std::nullopt; }

std::size_t UiDocumentHost::layoutCount() const { return impl_->layouts; }

} // namespace engine
