#pragma once
// A PNG written a row at a time, in the form cairo gives an opaque image (8-bit RGB, a white
// background chunk, default compression), so that a page is never held whole as pixels, and
// with its resolution (a pHYs chunk), so that an image viewer can show the page at true size.
#include <cstdint>
#include <memory>
#include <string>

namespace ovcurve {

class PngRows {
 public:
  // `write` takes the encoded bytes as they come; false from it fails the image.
  using WriteFn = bool (*)(void* closure, const unsigned char* data, std::size_t size);
  // `dotsPerInch` 0 writes no resolution.
  PngRows(int width, int height, double dotsPerInch, WriteFn write, void* closure);
  ~PngRows();
  // One row of cairo RGB24 pixels (0x00RRGGBB words).
  bool Row(const std::uint32_t* pixels);
  // After the last row.
  bool End();
  const std::string& Problem() const;

  struct State;  // libpng's side of it

 private:
  std::unique_ptr<State> state_;
};

}  // namespace ovcurve
