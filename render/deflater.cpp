#include "render/deflater.h"

namespace ovcurve {
namespace {

// Deflated bytes taken from zlib at a time: a sheet's mask deflates to a few kilobytes, and a
// buffer larger than that is only pages to fault in.
constexpr std::size_t kOutChunkBytes = 8 * 1024;

}  // namespace

Deflater::Deflater(std::string& out, int level) : out_(out), chunk_(kOutChunkBytes) {
  ok_ = deflateInit(&z_, level) == Z_OK;
  started_ = ok_;
}

Deflater::~Deflater() {
  if (started_) deflateEnd(&z_);
}

bool Deflater::Take(std::string_view in, int flush) {
  if (!ok_) return false;
  // zlib reads the input without writing it; its interface predates const.
  z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z_.avail_in = static_cast<uInt>(in.size());
  int status = Z_OK;
  do {
    z_.next_out = chunk_.data();
    z_.avail_out = static_cast<uInt>(chunk_.size());
    status = deflate(&z_, flush);
    out_.append(reinterpret_cast<const char*>(chunk_.data()), chunk_.size() - z_.avail_out);
    if (status == Z_STREAM_END) break;
    if ((status != Z_OK && status != Z_BUF_ERROR) ||
        (status == Z_BUF_ERROR && z_.avail_out == chunk_.size()))  // no progress
      ok_ = false;
  } while (ok_ && (z_.avail_out == 0 || flush == Z_FINISH));
  return ok_;
}

}  // namespace ovcurve
