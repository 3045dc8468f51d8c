#pragma once
// What both printers share: the input they read, the sheet in hand, the sheets they put out
// and the problems they tell, and the loop that feeds them the stream.
#include <string>
#include <vector>

#include "render/byte_reader.h"
#include "render/page_builder.h"
#include "render/page_list.h"
#include "render/page_model.h"

namespace ovcurve {

class PrinterBase {
 public:
  virtual ~PrinterBase() = default;
  // Prints the whole stream, or up to the first bound it reaches; the sheet in hand is put
  // out at the end if anything is on it.
  std::vector<StreamProblem> Run();

 protected:
  PrinterBase(ByteReader& in, PageSink& sink, int unitsX, int unitsY, std::vector<SheetSize> sizes)
      : in_(in), sheet_(unitsX, unitsY, std::move(sizes)), pages_(sink, problems_) {}

  // One byte of the stream and whatever command it starts.
  virtual void Step() = 0;
  // Puts the sheet in hand out at its final size.
  virtual void Eject() = 0;
  bool Stopped() const { return pages_.Stopped(); }
  // The stream ends inside a command: what is left of it is not printed.
  void Truncated();
  // Reads n bytes onto `out` (cleared first); false, told, when the stream ends before.
  bool TakeData(std::size_t n, std::string& out);
  // Passes over n bytes; false, told, when the stream ends before.
  bool SkipData(std::size_t n);

  ByteReader& in_;
  ProblemList problems_;
  PageBuilder sheet_;
  PageList pages_;
};

// Runs a whole stream held in memory through a printer and keeps its sheets.
PrintedJob CollectPages(std::string_view bytes, PrinterLanguage language,
                        std::vector<StreamProblem> (*print)(ByteReader&, PageSink&));

}  // namespace ovcurve
