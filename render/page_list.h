#pragma once
// The sheets a printer puts out, handed on one by one as each leaves it, so that a job of
// many pages never holds more than the sheet being printed.
#include <cstddef>
#include <string>
#include <vector>

#include "render/page_model.h"

namespace ovcurve {

// Where finished sheets go.
class PageSink {
 public:
  virtual ~PageSink() = default;
  // Takes a sheet; false when no more can be taken (the output failed).
  virtual bool Add(Page&& page) = 0;
};

// Keeps the sheets in memory, for callers that look at them.
class PageCollector final : public PageSink {
 public:
  bool Add(Page&& page) override {
    pages.push_back(std::move(page));
    return true;
  }
  std::vector<Page> pages;
};

// Counts the sheets on their way to the sink and stops the printer at the page limit, or
// when the sink takes no more.
class PageList {
 public:
  PageList(PageSink& sink, ProblemList& problems) : sink_(sink), problems_(problems) {}

  // Passes the sheet on; false once the printer must stop.
  bool Eject(Page&& page);
  // Stops the printer for a reason of its own, told once.
  void Stop(const std::string& why);
  bool Stopped() const { return stopped_; }
  std::size_t Count() const { return count_; }

 private:
  PageSink& sink_;
  ProblemList& problems_;
  std::size_t count_ = 0;
  bool stopped_ = false;
};

}  // namespace ovcurve
