/*
 * Renders a sheet as a grid of square cells. Each row's model is built once and drawn in every
 * facing column. Drawing is clipped to that column's cell, so parts that reach past the frame
 * never bleed into the neighbouring frames.
 */
#include "tools/assetgen/units/sheet.h"

#include "tools/assetgen/units/humanoid.h"

namespace assetgen::units {

void drawSheet(cairo_t* cr, const Sheet& sheet) {
    const double f = sheet.frame;
    for (int row = 0; row < sheet.rows; ++row) {
        const Model model = sheet.model(row);
        for (int column = 0; column < kColumns; ++column) {
            cairo_save(cr);
            cairo_rectangle(cr, column * f, row * f, f, f);
            cairo_clip(cr);
            cairo_translate(cr, column * f + f / 2.0, row * f + f * 0.75);
            ViewSettings view;
            view.facing = columnFacing(column);
            drawModel(cr, model, view);
            cairo_restore(cr);
        }
    }
}

} // namespace assetgen::units
