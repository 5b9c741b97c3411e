/*
 * Tests kit::DocumentModel and the free kit helpers that work on its pugixml nodes. A parsed text
 * is written back as HTML with a doctype, with end tags everywhere except on void elements, and
 * with texts and attributes escaped. A malformed text is refused with its line and leaves the
 * model empty. Elements are found by id, and an id vanishes once its element is replaced by a
 * text. The class helpers treat the class attribute as a list of names separated by spaces.
 */
#include "kit/document_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// EXPECT is used rather than ASSERT, because ASSERT cannot be used in a function that returns a
// value. A failed parse is reported, and the model is still returned.
std::unique_ptr<kit::DocumentModel> parsed(const std::string& text) {
    auto model = std::make_unique<kit::DocumentModel>();
    std::string error;
    EXPECT_TRUE(model->parse(text, error)) << error;
    return model;
}

} // namespace

TEST(DocumentModel, WritesHtmlWithEndTagsExceptOnVoidElements) {
    const auto model =
        parsed("<html><head><link rel=\"stylesheet\" href=\"game.css\"/></head><body><div id=\"a\"/><img src=\"x.png\"/></body></html>");
    // The self-closing div gets an end tag, while link and img lose theirs.
    EXPECT_EQ(model->html(), "<!DOCTYPE html><html><head><link rel=\"stylesheet\" href=\"game.css\"></head>"
                            "<body><div id=\"a\"></div><img src=\"x.png\"></body></html>");
}

TEST(DocumentModel, EscapesTextsAndAttributes) {
    const auto model = parsed("<html><body><p id=\"p\" title=\"a &quot;b&quot; &amp; c\">x</p></body></html>");
    // The title's entities are read as plain characters and escaped again on output; the new
    // text's markup comes out as escaped characters, not as elements.
    model->setText(model->byId("p"), "1 < 2 & <b>bold</b>");
    EXPECT_EQ(model->html(), "<!DOCTYPE html><html><body><p id=\"p\" title=\"a &quot;b&quot; &amp; c\">"
                            "1 &lt; 2 &amp; &lt;b&gt;bold&lt;/b&gt;</p></body></html>");
}

TEST(DocumentModel, ReportsTheLineOfAMalformedFile) {
    kit::DocumentModel model;
    std::string error;
    // The mismatched </span> sits on the third line, counting from 1.
    EXPECT_FALSE(model.parse("<html>\n<body>\n<div></span>\n</body></html>", error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_TRUE(model.empty());
}

TEST(DocumentModel, ForgetsIdsWhoseElementsATextReplaced) {
    const auto model = parsed("<html><body><p id=\"outer\"><span id=\"inner\">x</span></p></body></html>");
    ASSERT_TRUE(model->byId("inner"));
    // Replacing the outer text removes the span, and byId no longer finds its id.
    model->setText(model->byId("outer"), "plain");
    EXPECT_FALSE(model->byId("inner"));
    std::string text;
    ASSERT_TRUE(kit::plainTextOf(model->byId("outer"), text));
    EXPECT_EQ(text, "plain");
}

TEST(DocumentModel, AddsAndRemovesOneClassAmongOthers) {
    const auto model = parsed("<html><body><p id=\"p\" class=\"a  b\">x</p></body></html>");
    const pugi::xml_node p = model->byId("p");
    struct Case {
        const char* name;
        bool on;
        bool changes;
        const char* after;
    };
    // Adding b, which is already there, changes nothing and even keeps the double space. Adding c
    // rewrites the list with single spaces as "a b c". Removing a gives "b c", and removing it
    // again changes nothing. bc is a name of its own, so it neither matches b nor c, and removing
    // b leaves "c bc".
    for (const Case& step : {Case{"b", true, false, "a  b"}, Case{"c", true, true, "a b c"},
                             Case{"a", false, true, "b c"}, Case{"a", false, false, "b c"},
                             Case{"bc", true, true, "b c bc"}, Case{"b", false, true, "c bc"}}) {
        EXPECT_EQ(kit::setClass(p, step.name, step.on), step.changes) << step.name;
        EXPECT_STREQ(p.attribute("class").value(), step.after) << step.name;
        EXPECT_EQ(kit::hasClass(p, step.name), step.on) << step.name;
    }
    // A name with a space in it matches no single class.
    EXPECT_FALSE(kit::hasClass(p, "b c"));
}

TEST(DocumentModel, FindsClassesBelowAnElementInDocumentOrder) {
    const auto model = parsed("<html><body><div id=\"s\" class=\"f\"><p id=\"1\" class=\"f\"><b id=\"2\" "
                                            "class=\"x f\">x</b></p><p id=\"3\" class=\"f\"/></div></body></html>");
    std::string ids;
    // The result is "123" and not "s123", so the starting element is left out. Its descendants
    // come in document order: p 1, then its child b 2, then p 3.
    for (const pugi::xml_node node : kit::elementsWithClass(model->byId("s"), "f"))
        ids += kit::idOf(node);
    EXPECT_EQ(ids, "123");
    EXPECT_TRUE(kit::contains(model->byId("s"), model->byId("2")));
    // 3 is a sibling of 2's parent, not an ancestor of 2.
    EXPECT_FALSE(kit::contains(model->byId("3"), model->byId("2")));
}
