#pragma once
// What an output's name stands for, and how an output that is written where it is gets
// opened. A name is a file to replace, a name not yet taken, a link to either (followed, and
// kept), or a device, FIFO or terminal that takes the bytes itself. Every writer of outputs
// (the subcommands' files, screenshots, screen texts, the event record, the printers) decides
// and opens so.
#include <sys/types.h>

#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "errors/error_or.h"

namespace ovcurve {

struct OutputTarget {
  // A device, FIFO or terminal: written where it is. Otherwise a finished file is renamed
  // over `file`.
  bool inPlace = false;
  // The name a finished file takes: the name given, or the one its links lead to.
  std::string file;
  bool exists = false;  // a regular file has that name (and keeps its permissions)
  mode_t mode = 0;
};

// Where the output `path` goes, or why it cannot: a folder, a loop of links, a folder on the
// way that may not be searched.
ErrorOr<OutputTarget> ChooseOutputTarget(const std::string& path);

// The wait of an open for a FIFO's reader that lasts as long as it takes.
inline constexpr double kWaitForEver = std::numeric_limits<double>::infinity();

enum class InPlaceFailure { NoReader, CannotOpen };
using InPlaceOpenFailure = KindedFailure<InPlaceFailure>;

// `path` opened for writing where it is (O_WRONLY, O_CLOEXEC and O_NOCTTY with `flags`; left
// blocking unless `flags` has O_NONBLOCK), without ever waiting in the kernel: the open of a
// FIFO waits there until a program reads it, which may be never. A FIFO that no program
// reads is tried again until `readerWaitSeconds` have passed (0: refused at once), then
// refused as NoReader ("it is a FIFO that no program reads").
ErrorOr<int, InPlaceOpenFailure> OpenInPlace(const std::string& path, int flags,
                                             double readerWaitSeconds, mode_t mode = 0666);

// A FIFO held open for writing, so that its reader, once there, waits for the writes that
// follow: a reader sees the end of its input only when the last writer closes it.
class HeldFifo {
 public:
  HeldFifo() = default;
  explicit HeldFifo(int fd) : fd_(fd) {}
  HeldFifo(HeldFifo&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  HeldFifo& operator=(HeldFifo&& other) noexcept;
  ~HeldFifo();

 private:
  int fd_ = -1;
};

// For a FIFO, waits up to `readerWaitSeconds` for a program to read it and holds it open;
// any other name holds nothing.
ErrorOr<HeldFifo, InPlaceOpenFailure> HoldFifoReader(const std::string& path,
                                                     double readerWaitSeconds);

// Removes the temporary files ".BASE.PID.N.tmp" that runs killed while writing the file BASE
// of `folder` ("" or ending in '/') left behind: those of processes that have ended and, with
// `orOlderThan`, those that old whatever their process (its number may have been given to
// another since). Those of this process and of the running ones are left alone.
void RemoveLeftoverTemporaries(const std::string& folder, const std::string& base,
                               std::optional<std::time_t> orOlderThan = std::nullopt);

}  // namespace ovcurve
