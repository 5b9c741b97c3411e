#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The seven system cursors the UI runtime creates, in creation order.
enum class UiCursor : int { Arrow = 0, Move, Pointer, Resize, Crosshair, Text, NotAllowed };

inline constexpr int kUiCursorCount = 7;

// The cursor a document cursor name asks for: empty or "arrow" → arrow, "move", "pointer", "resize",
// "cross", "text", "unavailable" → not-allowed, any name starting with "rmlui-scroll" → move; the CSS names
// the layout engine reports ("auto", "default", "crosshair", "not-allowed") map to the same cursors. Any other
// name gives nullopt: the current cursor stays.
std::optional<UiCursor> cursorForName(std::string_view name);

} // namespace engine
