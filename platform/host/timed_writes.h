#pragma once
// Writing to descriptors that may be slow to take bytes (a FIFO, a device, a spooler's pipe),
// never waiting longer than a timeout.
#include <chrono>
#include <string>
#include <string_view>

namespace ovcurve {

// The end of a wait that starts when this is made; a timeout of 0 never ends.
class Deadline {
 public:
  explicit Deadline(double seconds) : seconds_(seconds), start_(std::chrono::steady_clock::now()) {}
  bool Passed() const { return seconds_ > 0 && Left() <= 0; }
  // Milliseconds to wait for in one poll: what is left, at most `most`; -1 (for ever) when
  // there is no timeout and no `most`.
  int PollMilliseconds(double most = kLongestPollMilliseconds) const;

 private:
  // A longer wait is made in several polls, whose timeout is an int.
  static constexpr double kLongestPollMilliseconds = 1e9;
  double Left() const {
    const std::chrono::duration<double> gone = std::chrono::steady_clock::now() - start_;
    return seconds_ - gone.count();
  }
  double seconds_;
  std::chrono::steady_clock::time_point start_;
};

// A timeout as messages give it ("30 s", "0.5 s").
std::string SecondsText(double seconds);

// Writes all the bytes, waiting (when the descriptor is non-blocking) for it to take them
// until `timeoutSeconds` have passed (0: for ever). 0, the errno of the failure, or
// ETIMEDOUT.
int WriteWithin(int fd, std::string_view bytes, double timeoutSeconds);

}  // namespace ovcurve
