#include "render/pdf_stream_store.h"

#include <hpdf_streams.h>

#include <algorithm>
#include <cerrno>

namespace ovcurve {

ErrorOr<void> PdfStreamStore::Open(const std::string& outputPath) { return file_.Open(outputPath); }

bool PdfStreamStore::Append(std::string_view bytes) { return file_.Append(bytes); }

HPDF_Stream PdfStreamStore::EndPiece(HPDF_MMgr mmgr) {
  pieces_.push_back({&file_, pieceStart_, file_.Size() - pieceStart_, 0});
  pieceStart_ = file_.Size();
  return HPDF_CallbackReader_New(mmgr, ReadPiece, SeekPiece, TellPiece, PieceSize, &pieces_.back());
}

// Reads on from where the piece was left; the end of the piece is the end of the stream,
// told with the last bytes as libhpdf's own readers tell it.
HPDF_STATUS PdfStreamStore::ReadPiece(HPDF_Stream stream, HPDF_BYTE* out, HPDF_UINT* size) {
  Piece& piece = *static_cast<Piece*>(stream->attr);
  const std::uint64_t left = piece.size - piece.at;
  const HPDF_UINT n = static_cast<HPDF_UINT>(std::min<std::uint64_t>(*size, left));
  if (n > 0 && !piece.file->Read(piece.offset + piece.at, out, n)) {
    *size = 0;
    return HPDF_SetError(stream->error, HPDF_FILE_IO_ERROR, EIO);
  }
  piece.at += n;
  *size = n;
  return piece.at == piece.size ? HPDF_STREAM_EOF : HPDF_OK;
}

HPDF_STATUS PdfStreamStore::SeekPiece(HPDF_Stream stream, HPDF_INT pos, HPDF_WhenceMode mode) {
  Piece& piece = *static_cast<Piece*>(stream->attr);
  const std::int64_t from = mode == HPDF_SEEK_CUR   ? static_cast<std::int64_t>(piece.at)
                            : mode == HPDF_SEEK_END ? static_cast<std::int64_t>(piece.size)
                                                    : 0;
  const std::int64_t to = from + pos;
  if (to < 0 || to > static_cast<std::int64_t>(piece.size))
    return HPDF_SetError(stream->error, HPDF_STREAM_EOF, 0);
  piece.at = static_cast<std::uint64_t>(to);
  return HPDF_OK;
}

HPDF_INT32 PdfStreamStore::TellPiece(HPDF_Stream stream) {
  return static_cast<HPDF_INT32>(static_cast<Piece*>(stream->attr)->at);
}

HPDF_UINT32 PdfStreamStore::PieceSize(HPDF_Stream stream) {
  return static_cast<HPDF_UINT32>(static_cast<Piece*>(stream->attr)->size);
}

}  // namespace ovcurve
