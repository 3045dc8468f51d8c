#include "render/byte_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ovcurve {
namespace {
// Bytes read from the file at a time: few system calls, little memory.
constexpr std::size_t kChunk = 256 * 1024;
}  // namespace

bool ByteReader::Fill(std::size_t n) {
  if (fd_ < 0 || ended_) return view_.size() - pos_ >= n;
  // Keep what is still ahead, then read on behind it.
  buffer_.erase(0, pos_);
  pos_ = 0;
  while (buffer_.size() < n && !ended_) {
    const std::size_t old = buffer_.size();
    const std::size_t want = std::max(kChunk, n - old);
    buffer_.resize(old + want);
    std::size_t room = want;
    if (read_ + room > limit_) room = static_cast<std::size_t>(limit_ - read_);
    // At the limit one byte more is asked for, only to tell whether the file goes on.
    const std::size_t ask = room > 0 ? room : 1;
    ssize_t got;
    do {
      got = ::read(fd_, buffer_.data() + old, ask);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      readError_ = errno;
      got = 0;
    }
    if (room == 0) {
      buffer_.resize(old);
      overLimit_ = got > 0;
      ended_ = true;
      break;
    }
    buffer_.resize(old + static_cast<std::size_t>(got));
    read_ += static_cast<std::uint64_t>(got);
    if (got == 0) ended_ = true;
  }
  view_ = buffer_;
  return view_.size() - pos_ >= n;
}

std::size_t ByteReader::Take(std::size_t n, std::string& out) {
  std::size_t done = 0;
  while (done < n && Have(1)) {
    const std::size_t part = std::min(n - done, view_.size() - pos_);
    out.append(view_.substr(pos_, part));
    pos_ += part;
    done += part;
  }
  return done;
}

std::size_t ByteReader::Skip(std::size_t n) {
  std::size_t done = 0;
  while (done < n && Have(1)) {
    const std::size_t part = std::min(n - done, view_.size() - pos_);
    pos_ += part;
    done += part;
  }
  return done;
}

std::string_view ByteReader::Ahead(std::size_t n) {
  Have(n);
  return view_.substr(pos_, std::min(n, view_.size() - pos_));
}

}  // namespace ovcurve
