#pragma once
// The data of a PDF's page streams (the dot masks, the pages' deflated content), kept in a
// scratch file from the moment each page ends until the document is written. libhpdf holds
// a document in memory until it saves it; with each stream's data set aside here it holds
// only the pages' small dictionaries, and reads each stream back as it writes the file, so
// that writing a PDF of any length takes the memory of one page.
#include <hpdf.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "errors/error_or.h"
#include "platform/output_file/scratch_file.h"

namespace ovcurve {

class PdfStreamStore {
 public:
  // Opens the scratch file for the PDF named `outputPath`; the reason when it cannot be.
  ErrorOr<void> Open(const std::string& outputPath);
  // Appends bytes to the piece being made; false once the file failed.
  bool Append(std::string_view bytes);
  // Ends the piece being made and gives a stream of the document that reads it back, to put
  // in place of a stream dictionary's own; null when the document has no memory for it.
  HPDF_Stream EndPiece(HPDF_MMgr mmgr);
  // Bytes of every piece so far.
  std::uint64_t Bytes() const { return file_.Size(); }
  const std::string& Problem() const { return file_.Problem(); }

 private:
  struct Piece {
    ScratchFile* file;
    std::uint64_t offset;
    std::uint64_t size;
    std::uint64_t at;  // read so far
  };
  static HPDF_STATUS ReadPiece(HPDF_Stream stream, HPDF_BYTE* out, HPDF_UINT* size);
  static HPDF_STATUS SeekPiece(HPDF_Stream stream, HPDF_INT pos, HPDF_WhenceMode mode);
  static HPDF_INT32 TellPiece(HPDF_Stream stream);
  static HPDF_UINT32 PieceSize(HPDF_Stream stream);

  ScratchFile file_;
  std::deque<Piece> pieces_;  // their addresses stay put as pieces are added
  std::uint64_t pieceStart_ = 0;
};

}  // namespace ovcurve
