// A sheet's PDF from its drawing as the program records it (sheet/recorded_canvas.h), written
// by the page's PDF writer (pdf-lib): the same operators, the same standard fonts named and
// not embedded, the same text bytes, and no date, so that the same inputs give the same file.
(function (W) {
  W.recordedPdf = async function (recorded) {
    const L = PDFLib;
    const doc = await L.PDFDocument.create({ updateMetadata: false });
    if (recorded.title) doc.setTitle(recorded.title);
    const fonts = {};
    for (const ops of recorded.pages) {
      const page = doc.addPage([recorded.width, recorded.height]);
      const names = {};  // the page's names of its fonts
      const out = [];
      for (const op of ops) {
        switch (op[0]) {
          case "rgb": out.push(L.setStrokingRgbColor(op[1], op[2], op[3]),
                               L.setFillingRgbColor(op[1], op[2], op[3])); break;
          case "width": out.push(L.setLineWidth(op[1])); break;
          case "dash": out.push(L.setDashPattern(op[1], 0)); break;
          case "m": out.push(L.moveTo(op[1], op[2])); break;
          case "l": out.push(L.lineTo(op[1], op[2])); break;
          case "re": out.push(L.rectangle(op[1], op[2], op[3], op[4])); break;
          case "S": out.push(L.stroke()); break;
          case "f": out.push(L.fill()); break;
          case "q": out.push(L.pushGraphicsState()); break;
          case "Q": out.push(L.popGraphicsState()); break;
          case "clip": out.push(L.rectangle(op[1], op[2], op[3], op[4]), L.clip(), L.endPath()); break;
          case "text": {
            const font = fonts[op[1]] || (fonts[op[1]] = await doc.embedFont(op[1]));
            const name = names[op[1]] || (names[op[1]] = page.node.newFontDictionary(font.name, font.ref));
            out.push(L.beginText(), L.setFontAndSize(name, op[2]), L.moveText(op[3], op[4]),
                     L.showText(L.PDFHexString.of(op[5])), L.endText());
            break;
          }
          default: throw new Error("a drawing operator the page does not know: " + op[0]);
        }
      }
      page.pushOperators(...out);
    }
    return doc.save();
  };
})(OvcurveWorkbench_);
