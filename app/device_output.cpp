#include "app/device_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/timed_writes.h"
#include "platform/output_file/output_target.h"

namespace ovcurve {

bool IsDeviceOutput(const std::string& path) {
  const auto target = ChooseOutputTarget(path);
  return target && target->inPlace;
}

ErrorOr<void> SendToDevice(const std::string& path, std::string_view bytes, double timeoutSeconds) {
  // Non-blocking, so that a write that the device does not take is waited on by poll, within
  // the timeout, and not in the kernel.
  const auto fd = OpenInPlace(path, O_NONBLOCK, 0);
  if (!fd) return Failure("cannot write " + path + ": " + fd.Reason());
  const int e = WriteWithin(*fd, bytes, timeoutSeconds);
  const int closed = ::close(*fd) == 0 ? 0 : errno;
  if (e == ETIMEDOUT)
    return Failure("the printer " + path + " took no bytes for " + SecondsText(timeoutSeconds));
  if (e == EPIPE) return Failure("the printer " + path + " stopped reading the print job");
  if (e != 0 || closed != 0)
    return Failure("cannot write " + path + ": " + std::strerror(e != 0 ? e : closed));
  return {};
}

}  // namespace ovcurve
