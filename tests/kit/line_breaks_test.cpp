/*
 * Checks how kit splits a string into pieces that must stay on one line, whether a string needs
 * splitting at all, and how appendBreakableText turns the pieces into plain text and HTML spans
 * through the caller's append function.
 */
#include "kit/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

// Each ideograph or kana is its own piece, but closing punctuation joins the character before it
// and opening punctuation joins the one after. Small kana and the long vowel mark stay with the
// character before them, and digits, Latin words and spaces stay whole, so "07:05" and "...WASD"
// are single pieces.
TEST(LineBreaks, ChineseAndJapaneseBreakBetweenCharactersButNotBeforeClosingPunctuation) {
    struct Case {
        const char* text;
        Pieces pieces;
    };
    const std::vector<Case> cases = {
        {"返回主菜单？进度将丢失。", {"返", "回", "主", "菜", "单？", "进", "度", "将", "丢", "失。"}},
        {"「开始」游戏", {"「开", "始」", "游", "戏"}},
        {"第 2 波", {"第", " ", "2", " ", "波"}},
        {"时间：07:05 · 击杀：12", {"时", "间：", "07:05", " ", "·", " ", "击", "杀：", "12"}},
        {"ゲームを始めよう！", {"ゲー", "ム", "を", "始", "め", "よ", "う！"}},
        {"ちょっと", {"ちょっ", "と"}},
        {"Brimvale（布林维尔）", {"Brimvale", "（布", "林", "维", "尔）"}},
        {"失败!", {"失", "败!"}},
        {"...WASD 键", {"...WASD", " ", "键"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::unbreakablePieces(c.text), c.pieces) << c.text;
    }
}

TEST(LineBreaks, OtherScriptsStayAsTheyAre) {
    for (const char* text : {"Return to the main menu?", "Вернуться в меню?", "메인 메뉴로 돌아갈까요?", "Żółć", ""}) {
        EXPECT_FALSE(kit::breaksBetweenCharacters(text)) << text;
        // Text with no Chinese or Japanese character comes back as one piece, so the empty string
        // gives one empty piece rather than none.
        EXPECT_EQ(kit::unbreakablePieces(text), Pieces{text});
    }
    EXPECT_TRUE(kit::breaksBetweenCharacters("Wave 2 波"));
    EXPECT_TRUE(kit::breaksBetweenCharacters("ひ"));
}

// Appends each run unchanged, so the expected strings show only the markup added around the
// pieces.
void appendPlain(std::string& out, std::string_view text) { out.append(text); }

TEST(LineBreaks, HtmlHoldsEachPieceTogether) {
    std::string out;
    kit::appendBreakableText(out, "Back", appendPlain);
    EXPECT_EQ(out, "Back");
    out.clear();
    kit::appendBreakableText(out, "返回 主菜单。", appendPlain);
    EXPECT_EQ(out, "返回 主菜<span style=\"display:inline-block\">单。</span>")
        << "the layout breaks around ideographs itself; only the punctuation's piece needs holding";
    out.clear();
    kit::appendBreakableText(out, "はい。", appendPlain);
    EXPECT_EQ(out, "<span>はい。</span>") << "a short text keeps its kana together";
    out.clear();
    kit::appendBreakableText(out, "ここではまだ戦っていません。もう一度", appendPlain);
    EXPECT_EQ(out, "<span>こ</span><span>こ</span><span>で</span><span>は</span><span>ま</span><span>だ</span>"
                   "<span style=\"display:inline-block\">戦っ</span><span>て</span><span>い</span><span>ま</span><span>せ</span><span>ん。</span>"
                   "<span>も</span><span>う</span>一度")
        << "in a longer text every kana may end a line, each in a span of its own; a small kana stays with "
           "the character before it";
    out.clear();
    kit::appendBreakableText(out, "第 15 波：WASD", appendPlain);
    EXPECT_EQ(out, "第 15 <span style=\"display:inline-block\">波：</span>WASD");
}

} // namespace
