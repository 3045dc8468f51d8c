#include "render/pdf_page_content.h"

#include <hpdf_consts.h>
#include <hpdf_gstate.h>
#include <hpdf_objects.h>
#include <hpdf_pages.h>
#include <hpdf_streams.h>

#include <string_view>

namespace ovcurve {
namespace {

// Content gathered on the page before it is deflated, and deflated bytes gathered before they
// go to the store: few calls, little memory.
constexpr HPDF_UINT32 kDrainBytes = 64 * 1024;
constexpr std::size_t kStoreBytes = 64 * 1024;

HPDF_PageAttr AttrOf(HPDF_Page page) { return static_cast<HPDF_PageAttr>(page->attr); }

// libhpdf writes the content's /Filter from its filter (FlateDecode) before it calls this,
// and the stream's bytes from the filter it has after: those are deflated already, and go
// out as they are.
HPDF_STATUS WrittenAsStored(HPDF_Dict dict, HPDF_Stream) {
  dict->filter = HPDF_STREAM_FILTER_NONE;
  return HPDF_OK;
}

HPDF_STATUS DeflatedAgain(HPDF_Dict dict) {
  dict->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
  return HPDF_OK;
}

}  // namespace

PdfPageContent::PdfPageContent(HPDF_Page page, PdfStreamStore& store)
    : page_(page),
      store_(store),
      deflates_(AttrOf(page)->contents->filter == HPDF_STREAM_FILTER_FLATE_DECODE &&
                !AttrOf(page)->contents->write_fn && !AttrOf(page)->contents->after_write_fn),
      deflater_(deflated_, Z_DEFAULT_COMPRESSION) {}

bool PdfPageContent::Take(int flush) {
  HPDF_Stream content = AttrOf(page_)->stream;
  const HPDF_UINT buffers = HPDF_MemStream_GetBufCount(content);
  for (HPDF_UINT i = 0; i < buffers; ++i) {
    HPDF_UINT length = 0;
    const HPDF_BYTE* bytes = HPDF_MemStream_GetBufPtr(content, i, &length);
    if (!bytes) return false;
    if (!deflater_.Take({reinterpret_cast<const char*>(bytes), length}, Z_NO_FLUSH)) return false;
    taken_ += length;
  }
  HPDF_MemStream_FreeData(content);
  if (flush == Z_FINISH && !deflater_.Take({}, Z_FINISH)) return false;
  if (deflated_.size() >= kStoreBytes || flush == Z_FINISH) {
    if (!store_.Append(deflated_)) return false;
    deflated_.clear();
  }
  return true;
}

bool PdfPageContent::Drain() {
  if (!deflates_ || HPDF_Stream_Size(AttrOf(page_)->stream) < kDrainBytes) return true;
  return Take(Z_NO_FLUSH);
}

bool PdfPageContent::End() {
  if (!deflates_) return true;
  HPDF_PageAttr attr = AttrOf(page_);
  // What libhpdf would close before it writes the page.
  if (attr->gmode == HPDF_GMODE_PATH_OBJECT) HPDF_Page_EndPath(page_);
  if (attr->gmode == HPDF_GMODE_TEXT_OBJECT) HPDF_Page_EndText(page_);
  while (attr->gstate && attr->gstate->prev) HPDF_Page_GRestore(page_);
  // An empty content libhpdf writes as no bytes at all, not as an empty deflated stream.
  if (taken_ == 0 && HPDF_Stream_Size(attr->stream) == 0) return true;
  if (!Take(Z_FINISH)) return false;
  HPDF_Stream stored = store_.EndPiece(page_->mmgr);
  if (!stored) return false;
  HPDF_Stream_Free(attr->contents->stream);
  attr->contents->stream = stored;
  attr->stream = stored;
  attr->contents->write_fn = WrittenAsStored;
  attr->contents->after_write_fn = DeflatedAgain;
  return true;
}

}  // namespace ovcurve
