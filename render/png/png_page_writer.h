#pragma once
// The PNG writer itself, which OpenPngPages (app/png_writer_loader.h) reaches through the module
// libovcurve_png.so; the tests and the fuzzer call it directly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/output_file/output_file.h"
#include "render/page_writer.h"

namespace ovcurve {

class PngPageWriter final : public PngPages {
 public:
  PngPageWriter(std::string path, double dpi) : path_(std::move(path)), dpi_(dpi) {}
  bool Add(Page&& page) override;
  ErrorOr<std::vector<std::string>> Finish() override;
  const std::string& Limit() const override { return limit_; }

 private:
  std::string path_;
  double dpi_;
  std::uint64_t pixels_ = 0;
  std::string limit_;
  std::vector<std::unique_ptr<OutputFile>> files_;
  bool failed_ = false;
  std::string problem_;
  // The last blank sheet's file, which every blank sheet of its size repeats.
  int blankWidth_ = 0, blankHeight_ = 0;
  std::string blankPng_;
};

// Page `index` (0-based, for the messages) as a PNG at `dpi`, onto the end of `png`, or
// handed to `write` as it is made; the reason when it cannot be encoded.
ErrorOr<void> EncodePng(const Page& page, std::size_t index, double dpi, std::string& png);
ErrorOr<void> EncodePng(const Page& page, std::size_t index, double dpi,
                        bool (*write)(void* closure, const unsigned char* data, std::size_t size),
                        void* closure);

// The file name of page `index` (0-based) of `count` pages: with several, "-page-N" before the
// extension.
std::string PngPagePath(const std::string& path, std::size_t index, std::size_t count);

// A resolution at which every dot of the page falls on whole pixels (for example 360 for
// dot-matrix pages, 300 for 150-dpi laser pages), at most 600.
double NaturalDpi(const Page& page);

}  // namespace ovcurve
