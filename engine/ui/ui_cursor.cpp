/*
 * Maps a cursor name a document reports to one of the seven UiCursor values by exact comparison,
 * checked in a fixed order; an empty name selects the arrow, so an element with no cursor style
 * resets it.
 */
#include "engine/ui/ui_cursor.h"

namespace engine {

std::optional<UiCursor> cursorForName(std::string_view name) {
    if (name.empty() || name == "arrow" || name == "auto" || name == "default") {
        return UiCursor::Arrow;
    }
    // Every name with the rmlui-scroll prefix shares the move cursor.
    if (name == "move" || name.starts_with("rmlui-scroll")) {
        return UiCursor::Move;
    }
    if (name == "pointer") {
        return UiCursor::Pointer;
    }
    if (name == "resize") {
        return UiCursor::Resize;
    }
    if (name == "cross" || name == "crosshair") {
        return UiCursor::Crosshair;
    }
    if (name == "text") {
        return UiCursor::Text;
    }
    if (name == "unavailable" || name == "not-allowed") {
        return UiCursor::NotAllowed;
    }
    return std::nullopt;
}

} // namespace engine
