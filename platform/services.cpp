#include "platform/services.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "errors/shown_text.h"
#include "exact/number_text.h"
#include "glyphs/code_page_437.h"
#include "platform/error_numbers.h"
#include "platform/event_log.h"
#include "platform/program_end.h"

namespace ovcurve {

Services::Services(std::unique_ptr<FileStore> files, std::unique_ptr<PrinterPort> printer)
    : files_(std::move(files)), printer_(std::move(printer)) {}

Services::~Services() = default;

void Services::SetScreenMode(ScreenMode mode) {
  screen_.SetMode(mode);
  if (events_) events_->Mode(ClockSeconds(), ModeName(mode));
}

void Services::ClearScreen() { screen_.Clear(); }

void Services::SetTextColor(int color) { screen_.SetColor(color); }

void Services::LocateCursor(int row, int column) { screen_.Locate(row, column); }

void Services::PrintText(std::string_view text, bool endLine) {
  if (events_ && !text.empty())
    events_->Text(ClockSeconds(), screen_.CursorRow(), screen_.CursorColumn(), Cp437ToUtf8(text));
  screen_.Print(text, endLine);
}

void Services::PrintUsing(std::string_view picture, double value) {
  PrintText(FormatUsing(picture, value), false);
}

void Services::PlotPoint(int x, int y) { screen_.Plot(x, y, screen_.Color()); }

void Services::DrawLine(int x1, int y1, int x2, int y2, int color) {
  screen_.Line(x1, y1, x2, y2, color);
}
void Services::DrawLine(int x1, int y1, int x2, int y2) {
  screen_.Line(x1, y1, x2, y2, screen_.Color());
}
void Services::DrawBox(int x1, int y1, int x2, int y2, int color) {
  screen_.Box(x1, y1, x2, y2, color);
}
void Services::DrawBox(int x1, int y1, int x2, int y2) {
  screen_.Box(x1, y1, x2, y2, screen_.Color());
}
void Services::FillBox(int x1, int y1, int x2, int y2, int color) {
  screen_.Fill(x1, y1, x2, y2, color);
}

std::string Services::ReadKey() { return PollKey(); }

void Services::Beep(int hz, int ticks) {
  if (events_) events_->Beep(ClockSeconds(), hz, ticks);
  Sound(hz, ticks);
}

float Services::ReadTimer() {
  double s = std::fmod(TimerSeconds(), kSecondsPerDay);
  if (!(s >= 0)) s = 0;
  const double ticks = std::floor(s * kTicksPerSecond);
  return static_cast<float>(ticks / kTicksPerSecond);
}

void Services::PrinterWrite(std::string_view bytes) {
  if (!printer_) {
    RaiseError(error::kDeviceTimeout);
    return;
  }
  if (const int e = printer_->Write(bytes)) RaiseError(e);
}

void Services::NamePrintJob(std::string_view title) {
  if (printer_) printer_->NameJob(title);
}

void Services::EndPrintJob() {
  if (!printer_) return;
  if (const int e = printer_->EndJob()) RaiseError(e);
}

void Services::OpenFile(std::string_view name, FilePurpose purpose) {
  if (files_->IsOpen()) {
    // One file at a time, as the program was built for.
    RaiseError(error::kPathFileAccess);
    return;
  }
  if (const int e = files_->Open(name, purpose)) RaiseError(e);
}

void Services::WriteFieldAt(std::int64_t position, std::string_view text) {
  if (!files_->IsOpen()) {
    RaiseError(error::kBadFileNameOrNumber);
    return;
  }
  if (const int e = files_->WriteAt(position, text)) RaiseError(e);
}

std::string Services::ReadFieldAt(std::int64_t position, int length) {
  std::string out;
  if (!files_->IsOpen()) {
    RaiseError(error::kBadFileNameOrNumber);
    return out;
  }
  if (const int e = files_->ReadAt(position, length, out)) {
    RaiseError(e);
    return {};
  }
  return out;
}

void Services::CloseFile() {
  if (!files_->IsOpen()) return;
  if (const int e = files_->Close()) RaiseError(e);
}

std::string Services::FileProblem(int number) const {
  std::string words = files_->LastProblem();
  if (words.empty())
    words = std::string(error::Condition(number)) + " (error " + std::to_string(number) + ")";
  return words;
}

void Services::TellConsole(std::string_view line) {
  // The line holds names and a file's words, which reach a terminal only as text.
  const std::string shown = ShownText(line);
  std::fprintf(stderr, "ovcurve: %s\n", shown.c_str());
}

void Services::EndProgram(int status, std::string_view reason) {
  if (files_->IsOpen()) files_->Abandon();
  if (events_) events_->End(ClockSeconds(), status, reason);
  throw ProgramEnd{status, std::string(reason)};
}

void Services::InstallErrorTrap(ErrorTrap trap) { trap_ = std::move(trap); }

void Services::RaiseError(int number) {
  if (events_) events_->Error(ClockSeconds(), number);
  if (!trap_ || inTrap_) {
    // No trap yet, or an error inside the trap itself: nothing can report it on screen.
    std::fprintf(stderr, "ovcurve: run-time error %d\n", number);
    EndProgram(kFatalErrorStatus, "fatal");
  }
  inTrap_ = true;
  try {
    trap_(number);
  } catch (...) {
    inTrap_ = false;
    throw;
  }
  inTrap_ = false;
}

void Services::NotePause(int seconds) {
  if (events_) events_->Pause(ClockSeconds(), seconds);
}

}  // namespace ovcurve
