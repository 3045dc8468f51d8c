// ovcurve in a browser page: the same program on the web machine, with its files in the
// folder the browser keeps and each print job offered to the page with its printed pages.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "glyphs/code_page_437.h"
#include "platform/event_log.h"
#include "platform/headless/key_script.h"
#include "platform/host/disk_file_store.h"
#include "platform/host/printer_destinations.h"
#include "platform/printer_port.h"
#include "platform/web/browser_page.h"
#include "platform/web/web_machine.h"
#include "render/printer_language.h"
#include "session/program.h"
#include "shell/command_loop.h"

namespace {

using namespace ovcurve;

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

struct DotRectangle {
  int x, y, width, height;
};

// The sheet's dots as rectangles: the runs of each dot row, a run that repeats in the rows
// below it grown down over them, so that a ruled line or a filled bar is one rectangle.
std::vector<DotRectangle> DotRectangles(const DotBitmap& dots) {
  std::vector<DotRectangle> done, open, next;
  for (int y = 0; y <= dots.Height(); ++y) {
    next.clear();
    if (y < dots.Height() && !dots.RowBlank(y)) {
      for (int x = 0; x < dots.Width();) {
        if (!dots.Get(x, y)) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < dots.Width() && dots.Get(x, y)) ++x;
        next.push_back({start, y, x - start, 1});
      }
    }
    // Runs are in order in both rows: one pass pairs the runs that continue.
    std::size_t j = 0;
    for (DotRectangle& r : next) {
      while (j < open.size() && open[j].x < r.x) done.push_back(open[j++]);
      if (j < open.size() && open[j].x == r.x && open[j].width == r.width) {
        r.y = open[j].y;
        r.height = open[j].height + 1;
        ++j;
      }
    }
    while (j < open.size()) done.push_back(open[j++]);
    open.swap(next);
  }
  return done;
}

// The pages as the page draws them: sizes in inches, dot rectangles in page units, text runs
// as the characters they print.
std::string PagesJson(const PrintedJob& job) {
  std::string out = "[";
  for (std::size_t p = 0; p < job.pages.size(); ++p) {
    const Page& page = job.pages[p];
    out += p ? ",{" : "{";
    out += "\"width\":" + Number(page.width) + ",\"height\":" + Number(page.height) +
           ",\"unitsX\":" + std::to_string(page.unitsX) +
           ",\"unitsY\":" + std::to_string(page.unitsY) + ",\"dots\":[";
    bool first = true;
    for (const DotRectangle& d : DotRectangles(page.dots)) {
      out += (first ? "" : ",") + std::to_string(d.x) + "," + std::to_string(d.y) + "," +
             std::to_string(d.width) + "," + std::to_string(d.height);
      first = false;
    }
    out += "],\"text\":[";
    for (std::size_t i = 0; i < page.text.size(); ++i) {
      const TextRun& t = page.text[i];
      out += std::string(i ? "," : "") + "{\"x\":" + Number(t.x) +
             ",\"baseline\":" + Number(t.baseline) + ",\"pitch\":" + Number(t.pitch) +
             ",\"fontSize\":" + Number(t.fontSize) +
             ",\"text\":" + JsonString(Cp437ToUtf8(t.text)) + "}";
    }
    out += "]}";
  }
  return out + "]";
}

void OfferJobFile(const std::string& path, const std::string& /*title*/) {
  std::string bytes;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    char block[1 << 16];
    std::size_t n = 0;
    while (bytes.size() < kMostPrintJobBytes && (n = std::fread(block, 1, sizeof block, in)) > 0)
      bytes.append(block, n);
    std::fclose(in);
  }
  OfferPrintJob(path, bytes, PagesJson(InterpretPrinterStream(bytes)));
  FolderChanged();
}

// The record, line by line into the file the page reads it back from.
class RecordFileSink final : public EventSink {
 public:
  explicit RecordFileSink(const char* path) : file_(std::fopen(path, "w")) {}
  ~RecordFileSink() override {
    if (file_) std::fclose(file_);
  }
  void Take(std::string_view line) override {
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
  }

 private:
  std::FILE* file_;
};

}  // namespace

int main() {
  RecordFileSink record(kEventRecordPath);
  EventLog events(record);

  const PageRequest request = ReadPageRequest();
  std::optional<ScriptedKeyboard> script;
  if (request.keysGiven) {
    auto items = ParseKeyScript(request.keys);
    auto clock = request.clock.empty() ? std::optional<double>(Options{}.clockSeconds)
                                       : ParseClock(request.clock);
    if (!items || !clock) {
      ShowProblem(!items ? items.Reason() : "clock wants HH:MM:SS, not '" + request.clock + "'");
      return kUsageStatus;
    }
    script.emplace(std::move(*items), *clock);
  }
  // The job files of the browser's folder: a destination with nothing to refuse.
  auto printer = OpenPrinterDestination("", OfferJobFile);
  if (!printer) {
    ShowProblem(printer.Reason());
    return kUsageStatus;
  }
  // The program touches no file before its first key.
  auto openFolder = [] {
    if (auto folder = OpenBrowserFolder(); !folder) ShowProblem(folder.Reason());
  };
  auto machine = MakeWebMachine(KeptInBrowser(MakeDiskFileStore()), *std::move(printer),
                                std::move(script), openFolder);
  machine->SetEventLog(&events);
  Program program(*machine);
  const int status = RunUntilEnd(program);
  PresentScreen(machine->Screen());
  ShowProblem("The program has ended. Reload the page to start it again.");
  return status;
}
