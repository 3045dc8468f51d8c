#include "render/page_list.h"

#include "render/printer_limits.h"

namespace ovcurve {

bool PageList::Eject(Page&& page) {
  if (stopped_) return false;
  if (count_ >= kMaxPages) {
    Stop("more than " + std::to_string(kMaxPages) + " pages");
    return false;
  }
  ++count_;
  if (!sink_.Add(std::move(page))) stopped_ = true;
  return !stopped_;
}

void PageList::Stop(const std::string& why) {
  if (!stopped_) problems_.Add(why + "; the rest was not printed");
  stopped_ = true;
}

}  // namespace ovcurve
