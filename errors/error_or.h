#pragma once
// How a failure travels below the top of the program: a function that can fail returns an
// ErrorOr, which holds either its result or the reason it failed, in words a user can read
// ("cannot write x.pdf: No space left on device"). The caller passes the reason up, adds to
// it or tells it; nothing is thrown and no error number or out-parameter is left to read.
//
//   ErrorOr<std::string> ReadAll(const std::string& path);
//   auto bytes = ReadAll(path);
//   if (!bytes) return Failure(bytes.Reason());   // pass it on
//   Use(*bytes);
//
// The original's run-time error trap is another matter: the screens keep it (platform/
// services.h).
#include <string>
#include <utility>
#include <variant>

namespace ovcurve {

// The reason something failed; converts to any ErrorOr.
struct Failure {
  explicit Failure(std::string why) : reason(std::move(why)) {}
  std::string reason;
};

template <class T>
class [[nodiscard]] ErrorOr {
 public:
  ErrorOr(T value) : held_(std::in_place_index<0>, std::move(value)) {}
  ErrorOr(Failure failure) : held_(std::in_place_index<1>, std::move(failure.reason)) {}

  bool HasValue() const { return held_.index() == 0; }
  explicit operator bool() const { return HasValue(); }
  // The result; only when there is one.
  T& Value() & { return std::get<0>(held_); }
  const T& Value() const& { return std::get<0>(held_); }
  T&& Value() && { return std::get<0>(std::move(held_)); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T&& operator*() && { return std::move(*this).Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  // Why it failed; only when it did.
  const std::string& Reason() const { return std::get<1>(held_); }

 private:
  std::variant<T, std::string> held_;
};

// The result of an action that gives nothing back but may fail.
template <>
class [[nodiscard]] ErrorOr<void> {
 public:
  ErrorOr() = default;
  ErrorOr(Failure failure) : failed_(true), reason_(std::move(failure.reason)) {}

  bool HasValue() const { return !failed_; }
  explicit operator bool() const { return HasValue(); }
  const std::string& Reason() const { return reason_; }

 private:
  bool failed_ = false;
  std::string reason_;
};

}  // namespace ovcurve
