#include "render/printer_base.h"

#include "render/printer_limits.h"

namespace ovcurve {

std::vector<StreamProblem> PrinterBase::Run() {
  while (!Stopped() && in_.Have(1)) {
    Step();
    if (!sheet_.Overflow().empty()) {
      const std::string why = sheet_.Overflow();
      Eject();
      pages_.Stop(why);
    }
  }
  if (!Stopped() && sheet_.HasMarks()) Eject();
  if (in_.OverLimit())
    problems_.Add("the input is longer than " + std::to_string(kMaxInputBytes >> 20) +
                  " MiB; the rest was not read");
  return problems_.Take();
}

void PrinterBase::Truncated() {
  problems_.Add("the stream ends inside a printer command");
  in_.Skip(static_cast<std::size_t>(-1));
}

bool PrinterBase::TakeData(std::size_t n, std::string& out) {
  out.clear();
  if (in_.Take(n, out) == n) return true;
  Truncated();
  return false;
}

bool PrinterBase::SkipData(std::size_t n) {
  if (in_.Skip(n) == n) return true;
  Truncated();
  return false;
}

PrintedJob CollectPages(std::string_view bytes, PrinterLanguage language,
                        std::vector<StreamProblem> (*print)(ByteReader&, PageSink&)) {
  ByteReader in(bytes);
  PageCollector pages;
  PrintedJob job;
  job.language = language;
  job.problems = print(in, pages);
  job.pages = std::move(pages.pages);
  return job;
}

}  // namespace ovcurve
