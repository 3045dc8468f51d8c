#pragma once
// What the program says on its own standard streams: a message on standard error, with every
// text from outside (file names, a file's bytes, a key script's words) shown safely, and the
// help and version texts on standard output, checked as every other output is.
#include <string>
#include <string_view>
#include <vector>

#include "errors/error_or.h"
#include "render/render_output.h"

namespace ovcurve {

// "ovcurve: MESSAGE" on standard error, each control character of it shown as '?', so that
// a name or a file's text cannot drive the terminal (or a log read on one).
void Tell(std::string_view message);

// What a printer stream held that could not be printed, a line for each kind, told so.
void TellProblems(const std::string& name, const std::vector<StreamProblem>& problems);

// A text report made with outside text (file names, a results file's names and notes, a
// study's titles): each line as ShownText shows it, the line breaks kept.
std::string ShownReport(std::string_view text);

// The whole of `text` on standard output, flushed: the reason when it could not be written
// (a full disk, a closed standard output, a reader that went away).
ErrorOr<void> WriteStandardText(std::string_view text);

}  // namespace ovcurve
