#include "kit/line_breaks.h"

#include <algorithm>
#include <array>

namespace kit {

namespace {

struct CodePoint {
    char32_t value;
    std::string_view bytes;
};

std::vector<CodePoint> decode(std::string_view text) {
    std::vector<CodePoint> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto first = static_cast<unsigned char>(text[at]);
        std::size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (at + length > text.size())
            length = 1;
        char32_t value = length == 1 ? first : first & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        points.push_back(CodePoint{value, text.substr(at, length)});
        at += length;
    }
    return points;
}

bool isHan(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF); }

bool isKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }

// Characters that stand alone in a line of Chinese or Japanese: ideographs, kana, their punctuation and
// full-width forms.
bool isEastAsian(char32_t c) { return isHan(c) || isKana(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF65); }

// Texts up to this many characters are labels and buttons, which have room for their runs of kana.
constexpr std::size_t kShortText = 14;

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Never at the start of a line.
bool isClosing(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．：；！？）」』】》〉〕｝〙〗ー…‥・ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ%％,.!?:;)]}’”·";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Never at the end of a line.
bool isOpening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【《〈〔｛〘〖([{‘“";
    return kOpening.find(c) != std::u32string_view::npos;
}

} // namespace

bool breaksBetweenCharacters(std::string_view text) {
    for (const CodePoint& point : decode(text)) {
        if (isHan(point.value) || isKana(point.value))
            return true;
    }
    return false;
}

std::vector<std::string> unbreakablePieces(std::string_view text) {
    const std::vector<CodePoint> points = decode(text);
    if (!breaksBetweenCharacters(text))
        return {std::string(text)};
    // First every character its own piece, except runs of other scripts (words, numbers) held together.
    std::vector<std::string> pieces;
    std::vector<char32_t> firsts;
    std::vector<char32_t> lasts;
    bool lastWasWord = false;
    for (const CodePoint& point : points) {
        // ASCII punctuation belongs to the word or number it stands in ("07:05", "...WASD").
        const bool word = !isEastAsian(point.value) && !isSpace(point.value) &&
                          (point.value < 0x80 || (!isClosing(point.value) && !isOpening(point.value)));
        if (word && lastWasWord) {
            pieces.back() += point.bytes;
            lasts.back() = point.value;
        } else {
            pieces.emplace_back(point.bytes);
            firsts.push_back(point.value);
            lasts.push_back(point.value);
        }
        lastWasWord = word;
    }
    // Then closing punctuation joins the piece before it, and opening punctuation the piece after it.
    std::vector<std::string> joined;
    bool openPending = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const bool space = isSpace(firsts[i]);
        if (!joined.empty() && !space && (openPending || isClosing(firsts[i])) && !isSpace(lasts[i - 1])) {
            joined.back() += pieces[i];
        } else {
            joined.push_back(pieces[i]);
        }
        openPending = !space && isOpening(lasts[i]);
    }
    return joined;
}

void appendBreakableText(std::string& out, std::string_view text,
                         void (*appendPlain)(std::string& out, std::string_view text)) {
    if (!breaksBetweenCharacters(text)) {
        appendPlain(out, text);
        return;
    }
    // The layout already breaks around every ideograph and at spaces, and keeps other runs whole: only kana
    // and punctuation need a span to stand apart, and only pieces joining an ideograph to punctuation an
    // inline block to stay together. Fewer elements keep the document quick to lay out: a short text (a
    // label, a button) keeps its runs of kana in one span, breaking only around its ideographs and spaces.
    const bool shortText = decode(text).size() <= kShortText;
    bool inKanaSpan = false;
    for (const std::string& piece : unbreakablePieces(text)) {
        const std::vector<CodePoint> points = decode(piece);
        const bool hasHan = std::any_of(points.begin(), points.end(), [](const CodePoint& p) { return isHan(p.value); });
        const bool eastAsian =
            std::any_of(points.begin(), points.end(), [](const CodePoint& p) { return isEastAsian(p.value); });
        const bool plain = (points.size() == 1 && (isSpace(points.front().value) || hasHan)) || !eastAsian;
        const bool kana = !plain && !hasHan;
        if (inKanaSpan && !(kana && shortText)) {
            out += "</span>";
            inKanaSpan = false;
        }
        if (plain) {
            appendPlain(out, piece);
        } else if (kana) {
            if (!inKanaSpan)
                out += "<span>";
            appendPlain(out, piece);
            inKanaSpan = shortText;
            if (!shortText)
                out += "</span>";
        } else {
            out += "<span style=\"display:inline-block\">";
            appendPlain(out, piece);
            out += "</span>";
        }
    }
    if (inKanaSpan)
        out += "</span>";
}

} // namespace kit
