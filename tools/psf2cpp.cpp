// Build-time converter: reads PSF1 console fonts that carry a Unicode table and writes a C++
// source holding, for each of the 256 code page 437 characters, the rows of its glyph.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "glyphs/code_page_437.h"

namespace {

std::vector<std::uint8_t> ReadGzip(const char* path) {
  std::vector<std::uint8_t> data;
  gzFile f = gzopen(path, "rb");
  if (!f) return data;
  std::uint8_t buf[4096];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
  gzclose(f);
  return data;
}

bool Convert(const char* path, int expectHeight, std::FILE* out) {
  std::vector<std::uint8_t> d = ReadGzip(path);
  if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) {
    std::fprintf(stderr, "psf2cpp: %s is not a PSF1 font\n", path);
    return false;
  }
  const int mode = d[2];
  const int height = d[3];
  const int glyphs = (mode & 1) ? 512 : 256;
  if (height != expectHeight || !(mode & 2) ||
      d.size() < 4 + static_cast<std::size_t>(glyphs) * height) {
    std::fprintf(stderr, "psf2cpp: %s: unexpected layout\n", path);
    return false;
  }
  std::map<char32_t, int> glyphOf;
  std::size_t pos = 4 + static_cast<std::size_t>(glyphs) * height;
  int glyph = 0;
  bool inSequence = false;
  while (pos + 1 < d.size() && glyph < glyphs) {
    const unsigned v = d[pos] | (d[pos + 1] << 8);
    pos += 2;
    if (v == 0xFFFF) {
      ++glyph;
      inSequence = false;
    } else if (v == 0xFFFE) {
      inSequence = true;
    } else if (!inSequence && !glyphOf.count(v)) {
      glyphOf[v] = glyph;
    }
  }
  std::fprintf(out, "const std::uint8_t kGlyphs%d[256][%d] = {\n", height, height);
  for (int c = 0; c < 256; ++c) {
    char32_t u = ovcurve::Cp437ToUnicode(static_cast<std::uint8_t>(c));
    if (c == 0) u = 0x20;
    auto it = glyphOf.find(u);
    if (it == glyphOf.end() && c == 255) it = glyphOf.find(0x20);
    if (it == glyphOf.end()) {
      // A few code page 437 symbols are missing from some console fonts; the program never
      // prints them, so they show as blanks. ASCII and the box-drawing lines must exist.
      const bool required = (c >= 32 && c < 127) || c == 186 || c == 187 || c == 188 || c == 200 ||
                            c == 201 || c == 205;
      if (required) {
        std::fprintf(stderr, "psf2cpp: %s lacks a glyph for code page 437 byte %d (U+%04X)\n", path,
                     c, static_cast<unsigned>(u));
        return false;
      }
      it = glyphOf.find(0x20);
    }
    std::fprintf(out, "  {");
    for (int r = 0; r < height; ++r)
      std::fprintf(out, "0x%02X%s", d[4 + static_cast<std::size_t>(it->second) * height + r],
                   r + 1 < height ? "," : "");
    std::fprintf(out, "},\n");
  }
  std::fprintf(out, "};\n\n");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: psf2cpp OUT.cpp VGA8.psf.gz VGA14.psf.gz VGA16.psf.gz\n");
    return 2;
  }
  const std::string tmp = std::string(argv[1]) + ".tmp";
  std::FILE* out = std::fopen(tmp.c_str(), "w");
  if (!out) return 1;
  std::fprintf(out, "// Generated from the VGA console fonts by psf2cpp. Do not edit.\n");
  std::fprintf(out, "#include \"glyphs/font.h\"\n\nnamespace ovcurve {\nnamespace {\n\n");
  bool ok = Convert(argv[2], 8, out) && Convert(argv[3], 14, out) && Convert(argv[4], 16, out);
  std::fprintf(out,
               "}  // namespace\n\n"
               "const std::uint8_t* GlyphRows(int height, std::uint8_t character) {\n"
               "  if (height == 8) return kGlyphs8[character];\n"
               "  if (height == 14) return kGlyphs14[character];\n"
               "  return kGlyphs16[character];\n"
               "}\n\n}  // namespace ovcurve\n");
  std::fclose(out);
  if (!ok) {
    std::remove(tmp.c_str());
    return 1;
  }
  return std::rename(tmp.c_str(), argv[1]) == 0 ? 0 : 1;
}
