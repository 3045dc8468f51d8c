// The drawing recorded for a PDF writer outside the program is the PDF the program writes:
// the same operators in the same order, the same text bytes at the same places, page by page.
#include "sheet/recorded_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/pdf_canvas.h"
#include "tests/support/python_run.h"
#include "tests/support/temp_dir.h"

namespace ovcurve {
namespace {

using testing::RunPython;
using testing::TempDir;
using testing::WriteFileBytes;

// Every operator the canvas has, text in each face, a byte beyond ASCII, a dash, nested clips.
void Drawing(SheetCanvas& c) {
  c.SetTypeSize(9);
  const Face faces[] = {Face::Courier, Face::CourierBold, Face::Helvetica, Face::HelveticaBold};
  double y = 30;
  for (Face f : faces) {
    c.SetFace(f);
    c.Text(300, y += 12, "Centred 5000 A \xC2\xB0", 0.5);
  }
  c.Save();
  c.ClipTo(10, 10, 100, 100);
  const double dash[] = {4, 2.5};
  c.SetDash(dash);
  c.SetColor({1, 0.5, 0});
  c.SetLineWidth(0.75);
  c.MoveTo(0, 0);
  c.LineTo(200, 150);
  c.Stroke();
  c.Restore();
  c.SetDash({});
  c.Rectangle(20, 200, 10, 5);
  c.Fill();
  c.Stroke();  // nothing left to stroke: no operator
}

// A page's fonts are named by the order they come in on it: Courier is F1 on both.
void Second(SheetCanvas& c) {
  c.SetFace(Face::Courier);
  c.Text(72, 72, "page 2");
}

constexpr SheetExtent kSize{400, 300};

// The operators of each page, one a line, numbers to two decimals: from the PDF's content
// streams (inflated), or from the recording.
const char kOperators[] = R"(
import json, re, sys, zlib
def n(v): return '%.2f' % float(v)
# A PDF string, literal with its escapes or hexadecimal, as hexadecimal bytes.
def hexed(s):
    if s[0] == '<': return s.strip('<>').upper()
    out, i, body = b'', 0, s[1:-1]
    while i < len(body):
        c = body[i]
        if c == '\\':
            m = re.match(r'[0-7]{1,3}', body[i + 1:])
            if m: out += bytes([int(m.group(0), 8)]); i += 1 + len(m.group(0)); continue
            out += {'n': b'\n', 'r': b'\r', 't': b'\t', 'b': b'\b', 'f': b'\f'}.get(body[i + 1], body[i + 1].encode('latin-1'))
            i += 2; continue
        out += c.encode('latin-1'); i += 1
    return out.hex().upper()
def pdf_pages(path):
    data = open(path, 'rb').read()
    pages = []
    for m in re.finditer(rb'stream\r?\n(.*?)endstream', data, re.S):
        try: text = zlib.decompress(m.group(1)).decode('latin-1')
        except zlib.error: continue
        if ' Tf' not in text and ' re' not in text: continue
        ops, stack = [], []
        for tok in re.findall(r'\((?:\\.|[^\\)])*\)|<[0-9A-Fa-f]*>|\[[^\]]*\]|/[^\s/\[<(]+|[^\s\[<(]+', text):
            if tok[0] in '(<[/' or re.match(r'^-?[0-9.]+$', tok): stack.append(tok); continue
            if tok in ('RG', 'rg'): ops.append('rgb ' + ' '.join(n(v) for v in stack[-3:])) if tok == 'rg' else None
            elif tok == 'w': ops.append('width ' + n(stack[-1]))
            elif tok == 'd': ops.append('dash ' + ' '.join(n(v) for v in stack[-2].strip('[]').split()))
            elif tok == 'gs': ops.append('dash ' + dashes[stack[-1]])
            elif tok in ('m', 'l'): ops.append(tok + ' ' + ' '.join(n(v) for v in stack[-2:]))
            elif tok == 're': ops.append('re ' + ' '.join(n(v) for v in stack[-4:]))
            elif tok in ('S', 'f', 'q', 'Q'): ops.append(tok)
            elif tok == 'W': ops[-1] = 'clip ' + ops[-1][3:]
            elif tok == 'Tf': face = fonts[stack[-2]]; size = n(stack[-1])
            elif tok == 'Td': at = ' '.join(n(v) for v in stack[-2:])
            elif tok == 'Tj': ops.append('text %s %s %s %s' % (face, size, at, hexed(stack[-1])))
            stack = []
        pages.append(ops)
    return pages
def recorded(path):
    pages = []
    for page in json.load(open(path))['pages']:
        ops = []
        for op in page:
            if op[0] == 'text': ops.append('text %s %s %s %s %s' % (op[1], n(op[2]), n(op[3]), n(op[4]), op[5]))
            elif op[0] == 'dash': ops.append('dash ' + ' '.join(n(v) for v in op[1]))
            else: ops.append(' '.join([op[0]] + [n(v) for v in op[1:]]))
        pages.append(ops)
    return pages
data = open(sys.argv[1], 'rb').read().decode('latin-1')
fonts, dashes = {}, {}
for m in re.finditer(r'/(F\d+) (\d+) 0 R', data):
    obj = re.search(r'\n%s 0 obj\s*<<(.*?)>>' % m.group(2), data, re.S)
    key = '/' + m.group(1)
    if obj and '/BaseFont' in obj.group(1) and key not in fonts:
        fonts[key] = re.search(r'/BaseFont /(\S+)', obj.group(1)).group(1)
for m in re.finditer(r'/(E\d+) (\d+) 0 R', data):
    obj = re.search(r'\n%s 0 obj\s*<<(.*?)>>' % m.group(2), data, re.S)
    d = re.search(r'/D \[\s*\[([^\]]*)\]', obj.group(1)) if obj else None
    if d: dashes['/' + m.group(1)] = ' '.join(n(v) for v in d.group(1).split())
for page in pdf_pages(sys.argv[1]): print('\n'.join(page)); print('--')
print('==')
for page in recorded(sys.argv[2]): print('\n'.join(page)); print('--')
)";

TEST(RecordedCanvas, IsThePdfCanvasOperatorForOperator) {
  TempDir dir;
  const std::vector<SheetDrawing> pages = {Drawing, Second};
  const auto pdf = PdfPagesBytes(dir.File("s.pdf"), "Title", kSize, pages);
  ASSERT_TRUE(pdf.HasValue());
  WriteFileBytes(dir.File("s.pdf"), *pdf);
  const std::string recorded = RecordedPages("Title", kSize, pages);
  WriteFileBytes(dir.File("s.json"), recorded);
  std::string printed;
  ASSERT_TRUE(RunPython(dir, kOperators, {dir.File("s.pdf"), dir.File("s.json")}, printed))
      << printed;
  const std::size_t split = printed.find("==\n");
  ASSERT_NE(split, std::string::npos) << printed;
  const std::string fromPdf = printed.substr(0, split), fromRecording = printed.substr(split + 3);
  EXPECT_EQ(fromRecording, fromPdf);
  // Every operator of the drawing is there, on two pages.
  for (const char* op : {"\nrgb ", "\nwidth ", "\ndash 4.00 2.50\n", "\ndash \n", "\nclip ",
                         "\nre ", "\nS\n", "\nf\n", "\nq\n", "\nQ\n", "text Helvetica-Bold 9.00"})
    EXPECT_NE(fromRecording.find(op), std::string::npos) << op << "\n" << fromRecording;
  EXPECT_NE(fromRecording.find("B0\n"), std::string::npos) << "the degree sign in WinAnsi";
  EXPECT_EQ(RecordedPages("Title", kSize, pages), recorded);
}

}  // namespace
}  // namespace ovcurve
