#pragma once
// The machine in a browser page: the framebuffer drawn on the page's canvas, the page's
// keyboard events, Web Audio for the speaker and the real time of day; or, when the page was
// given a script, the script's keys and the virtual clock of a headless run, so that the
// page shows what a headless run of the same keys shows.
#include <functional>
#include <memory>
#include <optional>

#include "platform/headless/key_script.h"
#include "platform/services.h"

namespace ovcurve {

// Without `script`, keys come from the keyboard and the clock is the time of day. Scripts
// typed later through the page's test interface are appended to the script, or typed
// ahead on the keyboard's queue. `beforeFirstKey` runs once, when the program first asks for
// a key, after its screen is on the canvas: the page opens its folder then, so that the first
// frame does not wait for the browser's storage, and before any key can reach a file.
std::unique_ptr<Services> MakeWebMachine(std::unique_ptr<FileStore> files,
                                         std::unique_ptr<PrinterPort> printer,
                                         std::optional<ScriptedKeyboard> script,
                                         std::function<void()> beforeFirstKey);

// Draws the screen on the page's canvas (the machine does so whenever it waits; the end of
// the program is drawn with this).
void PresentScreen(const Framebuffer& screen);

}  // namespace ovcurve
