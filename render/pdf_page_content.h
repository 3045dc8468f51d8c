#pragma once
// A page's content stream deflated while the page is drawn, into the document's stream
// store. libhpdf keeps each page's content whole in memory until it saves the document and
// deflates it only then, which for a stream of many small pieces of text held more than the
// pages themselves; here what the page has drawn is taken from it every few kilobytes and
// deflated as libhpdf would deflate it at the save (zlib at its default level, one stream),
// so that the file is the same byte for byte.
#include <hpdf.h>

#include <cstdint>
#include <string>

#include "render/deflater.h"
#include "render/pdf_stream_store.h"

namespace ovcurve {

class PdfPageContent {
 public:
  PdfPageContent(HPDF_Page page, PdfStreamStore& store);
  PdfPageContent(const PdfPageContent&) = delete;
  PdfPageContent& operator=(const PdfPageContent&) = delete;

  // Takes what the page has drawn once it is more than a few kilobytes; false when zlib or
  // the store failed.
  bool Drain();
  // Ends the page's content and puts the deflated stream in place of it; false on failure.
  bool End();

 private:
  bool Take(int flush);

  HPDF_Page page_;
  PdfStreamStore& store_;
  bool deflates_;  // the page's content is deflated (the document compresses its text)
  std::string deflated_;
  Deflater deflater_;
  std::uint64_t taken_ = 0;  // bytes of content taken
};

}  // namespace ovcurve
