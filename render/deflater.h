#pragma once
// zlib's deflate onto the end of a string, a piece of input at a time, for the streams of the
// PDF pages: the dot masks and the pages' content.
#include <zlib.h>

#include <string>
#include <string_view>
#include <vector>

namespace ovcurve {

class Deflater {
 public:
  // `level` as zlib takes it (Z_BEST_SPEED ... Z_BEST_COMPRESSION, Z_DEFAULT_COMPRESSION),
  // with zlib's default window and memory.
  Deflater(std::string& out, int level);
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Deflates `in`, all of it through to the end of the stream when `flush` is Z_FINISH;
  // false once zlib has failed.
  bool Take(std::string_view in, int flush);

 private:
  std::string& out_;
  std::vector<Bytef> chunk_;
  z_stream z_{};
  bool ok_ = false;
  bool started_ = false;
};

}  // namespace ovcurve
