#pragma once
// Draws a page model with cairo, for the PDF and PNG writers.
#include <cairo.h>

#include "render/page_model.h"

namespace ovcurve {

// Draws the page with the context's units in points from the sheet's top left corner.
// `pixelsPerPoint` tells how finely the target samples the page (0 for a vector target).
// Only text whose lines can reach [top, bottom] (points down the sheet) is drawn.
bool DrawPage(cairo_t* cr, const Page& page, double pixelsPerPoint, double top = -1e300,
              double bottom = 1e300);

}  // namespace ovcurve
