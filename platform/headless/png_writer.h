#pragma once
// Screenshots: the framebuffer as an indexed PNG with the standard 16-colour palette.
#include <string>

#include "errors/error_or.h"
#include "platform/framebuffer.h"

namespace ovcurve {

// Returns false when the file cannot be written; the file is then as it was before.
ErrorOr<void> WriteScreenshotPng(const Framebuffer& screen, const std::string& path);

// Writes the screen's text grid as UTF-8 lines, whole or not at all; false when it cannot be
// written.
ErrorOr<void> WriteScreenText(const Framebuffer& screen, const std::string& path);

}  // namespace ovcurve
