#include "render/pdf_document.h"

#include <hpdf_doc.h>
#include <hpdf_objects.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string_view>

#include "errors/shown_text.h"

namespace ovcurve {
namespace {

// What stands for a character a title cannot show: a control character, or a byte that
// starts no UTF-8 character (a file's name may hold any byte).
constexpr char32_t kUnshown = '?';

// The characters of `text` as a title shows them.
std::u32string TitleCharacters(std::string_view text) {
  std::u32string characters;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character c = Utf8CharacterAt(text, at);
    characters += c.wellFormed && !IsControlCharacter(c.code) ? c.code : kUnshown;
    at += c.length;
  }
  return characters;
}

// A PDF text string of other characters than ASCII's: UTF-16BE after its byte order mark,
// the one form every reader takes for Unicode. Bytes left as they are would be read as
// PDFDocEncoding, and a name that starts with the mark's bytes as UTF-16.
std::string Utf16Text(const std::u32string& characters) {
  std::string bytes = "\xFE\xFF";
  const auto unit = [&bytes](std::uint32_t u) {
    bytes += static_cast<char>(u >> 8);
    bytes += static_cast<char>(u & 0xFF);
  };
  for (const char32_t c : characters) {
    if (c < 0x10000) {
      unit(c);
    } else {
      const std::uint32_t v = c - 0x10000;
      unit(0xD800 + (v >> 10));
      unit(0xDC00 + (v & 0x3FF));
    }
  }
  return bytes;
}

// Sets the title: printable ASCII as it is, anything else as UTF-16, which libhpdf writes as
// a hexadecimal string.
void SetTitle(HPDF_Doc pdf, std::string_view title) {
  const std::u32string characters = TitleCharacters(title);
  std::string ascii;
  for (const char32_t c : characters) {
    if (c >= 0x80) break;
    ascii += static_cast<char>(c);
  }
  // The entry is made (and the information dictionary with it) in any case, then replaced.
  HPDF_SetInfoAttr(pdf, HPDF_INFO_TITLE, ascii.c_str());
  if (ascii.size() == characters.size() || !pdf->info) return;
  const std::string unicode = Utf16Text(characters);
  if (unicode.size() > std::numeric_limits<HPDF_UINT>::max()) return;
  HPDF_Binary text =
      HPDF_Binary_New(pdf->mmgr, reinterpret_cast<HPDF_BYTE*>(const_cast<char*>(unicode.data())),
                      static_cast<HPDF_UINT>(unicode.size()));
  if (text) HPDF_Dict_Add(pdf->info, "Title", text);
}

// The creation date: SOURCE_DATE_EPOCH when the build or the caller sets it, otherwise none,
// so that the same pages give the same file.
void SetCreationDate(HPDF_Doc pdf) {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || !*epoch) return;
  char* end = nullptr;
  const long long seconds = std::strtoll(epoch, &end, 10);
  if (*end != '\0' || seconds < 0) return;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (!gmtime_r(&t, &utc)) return;
  HPDF_Date date{};
  date.year = utc.tm_year + 1900;
  date.month = utc.tm_mon + 1;
  date.day = utc.tm_mday;
  date.hour = utc.tm_hour;
  date.minutes = utc.tm_min;
  date.seconds = utc.tm_sec;
  date.ind = 'Z';
  HPDF_SetInfoDateAttr(pdf, HPDF_INFO_CREATION_DATE, date);
}

}  // namespace

void SetDocumentInfo(HPDF_Doc pdf, const std::string& title) {
  HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "ovcurve");
  HPDF_SetInfoAttr(pdf, HPDF_INFO_PRODUCER, "ovcurve " OVCURVE_VERSION);
  if (!title.empty()) SetTitle(pdf, title);
  SetCreationDate(pdf);
}

}  // namespace ovcurve
