#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where a line of Chinese or Japanese may break. Those scripts have no spaces: a line may break between any
// two characters, except before closing punctuation (。、！？」…) or small kana, and after opening
// punctuation (「（). Runs of Latin letters and digits stay whole, spaces break as always. Korean, written
// with spaces, needs nothing of this.
namespace kit {

// The text cut into the pieces no line break may split, in order; spaces stay pieces of their own. A text
// without Chinese or Japanese characters comes back as one piece.
std::vector<std::string> unbreakablePieces(std::string_view text);

// Whether the text holds Chinese characters or kana.
bool breaksBetweenCharacters(std::string_view text);

// Appends the text as HTML whose line breaks fall only where they may: each piece in a span of its own, one
// holding more than a single Chinese character as an inline block so the layout cannot split it. Text
// without Chinese or Japanese is appended as `appendPlain` writes it.
void appendBreakableText(std::string& out, std::string_view text,
                         void (*appendPlain)(std::string& out, std::string_view text));

} // namespace kit
