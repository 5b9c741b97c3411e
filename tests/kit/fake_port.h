#pragma once

#include "kit/document_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

// Stands in for the runtime's document host: keeps what the kit hands over and lets a test send the events
// the host would report.
class FakePort final : public kit::DocumentPort {
public:
    void setDocument(std::string text, std::string folder) override {
        html = std::move(text);
        baseFolder = std::move(folder);
        ++documentsSet;
    }
    void clearDocument() override {
        html.clear();
        ++documentsCleared;
    }
    void setListener(engine::UiDocumentHost::Listener next) override { listener = std::move(next); }
    std::optional<engine::Rect> elementRect(std::string_view) override { return std::nullopt; }
    std::vector<engine::UiDocumentHost::TextOverflow> overflowingTexts(std::string_view) override { return {}; }
    bool elementVisible(std::string_view) override { return false; }
    std::optional<engine::UiDocumentHost::ImageInfo> firstImage(std::string_view) override { return std::nullopt; }

    // An event on the element with the chain of ids the host reports, innermost first.
    void send(std::string_view type, std::vector<std::string> idChain) {
        ASSERT_TRUE(listener) << "no listener is registered";
        listener(type, idChain);
    }

    std::string html;
    std::string baseFolder;
    int documentsSet = 0;
    int documentsCleared = 0;
    engine::UiDocumentHost::Listener listener;
};

// A document file in a folder of its own, removed afterwards.
class DocumentFile {
public:
    explicit DocumentFile(const std::string& body)
        : folder(std::filesystem::temp_directory_path() /
                 ("brimvale-kit-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(path(), std::ios::binary) << "<html><head></head><body>" << body << "</body></html>";
    }
    ~DocumentFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;

    std::filesystem::path path() const { return folder / "game.rml"; }

private:
    std::filesystem::path folder;
};
