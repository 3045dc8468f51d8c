#pragma once
// The way to the PNG writer: the module libovcurve_png.so (render/png/), loaded when a PNG is
// asked for, so that no other run loads cairo and the libraries it pulls in.
#include <memory>
#include <string>

#include "errors/error_or.h"
#include "render/page_writer.h"

namespace ovcurve {

// The module's writer, loaded by the first call: the program's PngPagesOpener.
ErrorOr<std::unique_ptr<PngPages>> OpenPngPages(const std::string& path, double dpi);

}  // namespace ovcurve
