#pragma once
// Draws a page model into PNG pixels: the dots through cairo, the text from the VGA console
// font straight into the pixels, no font looked up on the machine.
#include <cairo.h>

#include <cstdint>

#include "render/page_model.h"

namespace ovcurve {

// Draws the page's dots with the context's units in points from the sheet's top left corner.
// `pixelsPerPoint` tells how finely the target samples the page.
bool DrawPage(cairo_t* cr, const Page& page, double pixelsPerPoint);

// Inks the page's text at `dpi` into `rows` rows of cairo RGB24 pixels (`width` wide,
// `stride` bytes apart) that hold the page's pixel rows from `top` on: each lit stretch of a
// glyph row a black rectangle over its share of the character cell, its edges on whole
// pixels, so that the glyphs come out the same whether the page is drawn whole or in strips.
void InkText(const Page& page, double dpi, unsigned char* pixels, int stride, int width, int top,
             int rows);

}  // namespace ovcurve
