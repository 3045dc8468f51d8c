#pragma once
// The printer's input, read a byte at a time by both interpreters: a whole stream in memory,
// or a file read in chunks so that no input, however long, is held whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ovcurve {

class ByteReader {
 public:
  // A stream held by the caller, read in place.
  explicit ByteReader(std::string_view bytes) : view_(bytes) {}
  // A file descriptor read in chunks, up to `limit` bytes; the descriptor stays the caller's.
  ByteReader(int fd, std::uint64_t limit) : fd_(fd), limit_(limit) {}

  // True when n more bytes can be read.
  bool Have(std::size_t n) { return view_.size() - pos_ >= n || Fill(n); }
  // The byte `ahead` places on; only after Have(ahead + 1).
  unsigned char Peek(std::size_t ahead = 0) const {
    return static_cast<unsigned char>(view_[pos_ + ahead]);
  }
  // The next byte; only after Have(1).
  unsigned char Byte() { return static_cast<unsigned char>(view_[pos_++]); }
  void Advance() { ++pos_; }
  // Reads up to n bytes onto the end of `out`; returns how many there were.
  std::size_t Take(std::size_t n, std::string& out);
  // Passes over up to n bytes; returns how many there were.
  std::size_t Skip(std::size_t n);
  // Up to n bytes from here on, left to be read.
  std::string_view Ahead(std::size_t n);

  // The file held more than the limit; what lies beyond was not read.
  bool OverLimit() const { return overLimit_; }
  // Reading the file failed (errno value), 0 when it did not.
  int ReadError() const { return readError_; }

 private:
  // Reads on until n bytes lie ahead or the input ends; true when they do.
  bool Fill(std::size_t n);

  std::string_view view_;  // what is at hand: the caller's bytes or buffer_
  std::size_t pos_ = 0;
  int fd_ = -1;
  std::uint64_t limit_ = 0;
  std::uint64_t read_ = 0;
  bool ended_ = false;
  bool overLimit_ = false;
  int readError_ = 0;
  std::string buffer_;
};

}  // namespace ovcurve
