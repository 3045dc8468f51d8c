#pragma once
// How a failure travels below the top of the program: a function that can fail returns an
// ErrorOr, which holds either its result or why it failed, in words a user can read ("cannot
// write x.pdf: No space left on device"). The caller passes the reason on, adds to it or
// tells it; nothing is thrown, and no error number or out-parameter is left to be read.
//
//   ErrorOr<std::string> ReadAll(const std::string& path);
//   auto bytes = ReadAll(path);
//   if (!bytes) return Failure("cannot load it: " + bytes.Reason());
//   Use(*bytes);
//
// A caller that must tell failures apart (a module that is missing from one that is
// broken) gets a KindedFailure, whose kind it can test. The original's run-time error trap
// is another matter: the screens keep it (platform/services.h).
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace ovcurve {

// Why something failed.
struct Failure {
  explicit Failure(std::string why) : reason(std::move(why)) {}
  std::string reason;
};

// Why something failed, and what kind of failure it was.
template <class Kind>
struct KindedFailure {
  Kind kind;
  std::string reason;
};

template <class T, class E = Failure>
class [[nodiscard]] ErrorOr {
 public:
  ErrorOr(T value) : held_(std::in_place_index<0>, std::move(value)) {}
  ErrorOr(E error) : held_(std::in_place_index<1>, std::move(error)) {}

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
  // The failure and its reason; only when it failed.
  const E& Error() const { return std::get<1>(held_); }
  const std::string& Reason() const { return Error().reason; }

  // Holds this result (a failure equals no result).
  friend bool operator==(const ErrorOr& a, const T& b) { return a.HasValue() && a.Value() == b; }

 private:
  std::variant<T, E> held_;
};

// The result of an action that gives nothing back but may fail.
template <class E>
class [[nodiscard]] ErrorOr<void, E> {
 public:
  ErrorOr() = default;
  ErrorOr(E error) : error_(std::move(error)) {}

  bool HasValue() const { return !error_; }
  explicit operator bool() const { return HasValue(); }
  const E& Error() const { return *error_; }
  const std::string& Reason() const { return error_->reason; }

 private:
  std::optional<E> error_;
};

}  // namespace ovcurve
