#include "app/argument_cursor.h"

namespace ovcurve {

bool ArgumentCursor::Next() {
  if (++at_ >= argc_) return false;
  word_ = argv_[at_];
  attached_.reset();
  // Only long options carry "=value"; a file name or a key script never loses its '='.
  const auto equals = word_.find('=');
  if (word_.rfind("--", 0) == 0 && equals != std::string::npos && equals > 2) {
    attached_ = word_.substr(equals + 1);
    word_.resize(equals);
  }
  return true;
}

std::optional<std::string> ArgumentCursor::Value() {
  if (attached_) {
    std::optional<std::string> v = std::move(attached_);
    attached_.reset();
    return v;
  }
  if (at_ + 1 >= argc_) return std::nullopt;
  return std::string(argv_[++at_]);
}

std::optional<std::string> ArgumentCursor::OptionalValue(bool (*takes)(const std::string& next)) {
  if (attached_) return Value();
  if (at_ + 1 < argc_ && takes(argv_[at_ + 1])) return Value();
  return std::nullopt;
}

}  // namespace ovcurve
