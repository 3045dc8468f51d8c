// The page around the program: draws the framebuffer on the canvas, queues the keyboard's
// events, sounds the speaker, keeps the folder in the browser's storage, lists its files and
// the print jobs, and offers the test interface window.ovcurve. The program (WebAssembly)
// calls the OvcurvePage functions from platform/web/*.cpp.
"use strict";

var OvcurvePage = (function () {
  const FOLDER = "/ovcurve";
  const EVENTS = "/tmp/ovcurve-events.jsonl";
  // Inches to PDF points.
  const POINTS_PER_INCH = 72;
  // What a picked file may hold: a settings file is 222 bytes; anything far larger is not one.
  const LARGEST_PICKED_FILE = 1 << 20;

  const el = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);

  let frame = null;        // {width, height, indices, text} as last presented
  let firstFrame;
  const ready = new Promise((resolve) => { firstFrame = resolve; });
  let waiting = false;
  let wake = null;         // ends the program's current wait for input
  const keyEvents = [];    // {key, ctrl} from the keyboard
  let typedScripts = [];   // scripts typed through window.ovcurve.type
  const jobs = [];         // {name, bytes, pages}
  let audio = null;
  let syncing = Promise.resolve();
  let folderOpened;
  const folderReady = new Promise((resolve) => { folderOpened = resolve; });

  function wakeProgram() {
    if (wake) { const w = wake; wake = null; w(); }
  }

  // --- Screen ----------------------------------------------------------------------------
  const canvas = el("canvas");
  const context = canvas.getContext("2d");

  // The largest 4:3 area of the screen's box, as a PC monitor showed every mode: the style
  // sheet sizes the canvas by the box where the browser has container query units, laid out
  // with the rest of the page; elsewhere this does, at the start and on every resize.
  const fitsByStyle = typeof CSS !== "undefined" && CSS.supports("container-type", "size");
  function fitCanvas() {
    const box = el("screen").getBoundingClientRect();
    let w = box.width, h = box.height;
    if (w * 3 > h * 4) w = h * 4 / 3; else h = w * 3 / 4;
    canvas.style.width = Math.floor(w) + "px";
    canvas.style.height = Math.floor(h) + "px";
  }
  if (!fitsByStyle) {
    window.addEventListener("resize", fitCanvas);
    document.addEventListener("fullscreenchange", fitCanvas);
  }

  // The program's framebuffer: its palette indices (kept for the tests), its text grid, and
  // its pixels as the canvas's bytes, made by the program.
  function present(indices, width, height, text, rgba) {
    frame = { width, height, indices: indices.slice(), text };
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const image = context.createImageData(width, height);
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
    firstFrame(performance.now());  // ready tells when the first frame was drawn
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else el("screen").requestFullscreen().catch(() => {});
  }

  // --- Keyboard --------------------------------------------------------------------------
  // Keys the browser would otherwise act on (help, menu bar, back, stop) are the program's.
  window.addEventListener("keydown", (e) => {
    const target = e.target;
    if (target && target !== document.body && target !== el("screen")) return;
    if (e.key === "Enter" && e.altKey) {
      e.preventDefault();
      toggleFullscreen();
      return;
    }
    if (e.altKey || e.metaKey || e.isComposing) return;
    const named = e.key.length > 1;
    if (e.ctrlKey && (named || !/^[a-z]$/i.test(e.key))) return;
    e.preventDefault();
    keyEvents.push({ key: e.key, ctrl: e.ctrlKey });
    waiting = false;
    wakeProgram();
  });

  // --- Speaker ---------------------------------------------------------------------------
  function sound(hz, seconds) {
    try {
      audio = audio || new AudioContext();
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = "square";
      oscillator.frequency.value = hz;
      gain.gain.value = 0.1;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start();
      oscillator.stop(audio.currentTime + seconds);
    } catch (e) { /* no sound on this browser: the beep is silent */ }
  }

  // --- Folder ----------------------------------------------------------------------------
  function sync(populate) {
    return new Promise((resolve) => FS.syncfs(populate, (err) => resolve(!err)));
  }

  // The folder's database opens while the WebAssembly compiles (emscripten's own opening,
  // kept for the mount), once the loader after this script has defined IDBFS, so that the
  // folder is ready soon after the program's first frame, when it asks for it. Its files can
  // be read only then: they go into the program's memory, which does not exist before.
  let folderDatabase = Promise.resolve();
  queueMicrotask(() => {
    if (typeof indexedDB === "undefined" || typeof IDBFS === "undefined") return;
    folderDatabase = new Promise((resolve) => {
      try { IDBFS.getDB(FOLDER, () => resolve()); } catch (e) { resolve(); }
    });
  });

  async function mountFolder(path) {
    FS.mkdir(path);
    if (typeof indexedDB === "undefined") { folderOpened(); return 0; }
    if (path === FOLDER) await folderDatabase;
    try {
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      folderOpened();
      return 0;
    }
    const ok = await sync(true);
    listFiles();
    folderOpened();
    return ok ? 1 : 0;
  }

  // One sync at a time, each after the one before.
  function folderChanged() {
    syncing = syncing.then(() => sync(false)).then(listFiles);
    return syncing;
  }

  function fileNames() {
    let names = [];
    try { names = FS.readdir(FOLDER); } catch (e) { return []; }
    return names.filter((n) => n !== "." && n !== ".." &&
                               FS.isFile(FS.stat(FOLDER + "/" + n).mode)).sort();
  }

  function readFile(name) {
    try { return FS.readFile(FOLDER + "/" + name); } catch (e) { return null; }
  }

  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type || "application/octet-stream" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function button(text, action) {
    const b = document.createElement("button");
    b.textContent = text;
    b.addEventListener("click", () => { action(); el("screen").focus(); });
    return b;
  }

  function listFiles() {
    const list = el("files");
    list.textContent = "";
    for (const name of fileNames()) {
      const item = document.createElement("li");
      const link = document.createElement("a");
      link.href = "#";
      link.textContent = name;
      link.addEventListener("click", (e) => {
        e.preventDefault();
        const bytes = readFile(name);
        if (bytes) download(name, bytes);
      });
      item.append(link, " ", button("Delete", () => {
        try { FS.unlink(FOLDER + "/" + name); } catch (e) { /* already gone */ }
        folderChanged();
      }));
      list.appendChild(item);
    }
    // The workbench's panels list the folder's files too.
    document.dispatchEvent(new Event("ovcurve-folder"));
  }

  // A picked file under the name the program would use for it: upper case, no folder part.
  // The folder is read from the browser's storage after the first frame: a file added before
  // that waits for it, or the folder's files would cover it. A file is refused beyond `most`
  // bytes: a picked file's bound, unless the caller reads larger ones (a measured start).
  async function addFile(name, bytes, most = LARGEST_PICKED_FILE) {
    const base = String(name).split(/[\\/]/).pop().toUpperCase();
    if (!base || base === "." || base === "..") throw new Error("not a file name: " + name);
    if (bytes.length > most) throw new Error(base + " is too large");
    await folderReady;
    FS.writeFile(FOLDER + "/" + base, bytes);
    await folderChanged();
    return base;
  }

  // The names L can load: up to 8 capitals and digits, as the name field takes them.
  const LOADABLE = /^[A-Z0-9]{1,8}\.OV1$/;

  el("open").addEventListener("change", async (e) => {
    for (const file of e.target.files) {
      try {
        const name = await addFile(file.name, new Uint8Array(await file.arrayBuffer()));
        if (!LOADABLE.test(name))
          showProblem(`${name} is in the folder, but L loads only names of up to 8 letters ` +
                      "and digits with .OV1; rename it on the computer and open it again.");
      } catch (err) {
        showProblem(String(err.message || err));
      }
    }
    e.target.value = "";
    el("screen").focus();
  });

  // The whole folder as a zip, to move it to another browser or keep a copy: the browser's
  // storage is the profile's own and goes with it.
  const FOLDER_ZIP = "ovcurve-folder.zip";
  // What an imported zip may hold: a folder of settings files and printouts, not an archive.
  const MOST_ZIPPED_FILES = 1000;
  // And what its files may come to unpacked: a folder of a thousand settings files is 222 KB.
  const LARGEST_UNZIPPED_FOLDER = 64 << 20;
  // The zip itself: unpacking it is bounded in memory, but its time grows with it.
  const LARGEST_ZIP = 4 << 20;

  // An entry's bytes, given up as soon as they pass `limit`, whatever size the zip states.
  function unpack(entry, limit) {
    return new Promise((resolve, reject) => {
      const parts = [];
      let size = 0, refused = false;
      const stream = entry.internalStream("uint8array");
      stream.on("data", (chunk) => {
        if (refused) return;
        size += chunk.length;
        if (size > limit) {
          refused = true;
          stream.pause();
          reject(new Error(entry.name + " is too large"));
          return;
        }
        parts.push(chunk);
      }).on("error", reject).on("end", () => {
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const part of parts) { bytes.set(part, at); at += part.length; }
        resolve(bytes);
      }).resume();
    });
  }

  async function exportFolder() {
    await folderReady;
    const JSZip = await library("jszip", "JSZip");
    const zip = new JSZip();
    for (const name of fileNames())
      zip.file(name, readFile(name), { date: new Date(FS.stat(FOLDER + "/" + name).mtime) });
    return zip.generateAsync({ type: "uint8array", compression: "DEFLATE" });
  }

  // Each file of the zip into the folder, as "Open .OV1…" adds a file (a file in a folder of
  // the zip under its own name); the names it added.
  async function importFolder(bytes) {
    if (bytes.length > LARGEST_ZIP)
      throw new Error(`the zip is larger than ${LARGEST_ZIP >> 20} MiB, more than a folder of the page holds`);
    const JSZip = await library("jszip", "JSZip");
    const zip = await JSZip.loadAsync(bytes);
    const entries = Object.values(zip.files).filter((entry) => !entry.dir);
    if (entries.length > MOST_ZIPPED_FILES)
      throw new Error(`the zip holds ${entries.length} files; a folder of the page holds at most ${MOST_ZIPPED_FILES}`);
    // All of it unpacked before any of it is added: a zip refused adds nothing.
    const files = [];
    let total = 0;
    for (const entry of entries) {
      const unpacked = await unpack(entry, LARGEST_PICKED_FILE);
      total += unpacked.length;
      if (total > LARGEST_UNZIPPED_FOLDER)
        throw new Error(`the zip's files come to more than ${LARGEST_UNZIPPED_FOLDER >> 20} MiB`);
      files.push([entry.name, unpacked]);
    }
    const added = [];
    for (const [name, unpacked] of files) added.push(await addFile(name, unpacked));
    return added;
  }

  el("export").addEventListener("click", async () => {
    try {
      download(FOLDER_ZIP, await exportFolder(), "application/zip");
    } catch (err) {
      showProblem(String(err.message || err));
    }
    el("screen").focus();
  });

  el("import").addEventListener("change", async (e) => {
    for (const file of e.target.files) {
      try {
        await importFolder(new Uint8Array(await file.arrayBuffer()));
      } catch (err) {
        showProblem(`${file.name}: ${err.message || err}`);
      }
    }
    e.target.value = "";
    el("screen").focus();
  });

  // --- Printouts -------------------------------------------------------------------------
  // Libraries loaded when first used, being larger than the program and no part of its
  // first frame: pdf-lib for PDFs, JSZip for the folder as a zip, the workbench's panels and
  // their module. Served, each is NAME.js beside the page; in the one-file build it waits in
  // a script block with the id library-NAME (not NAME: the workbench's box is #workbench),
  // whose text runs only now.
  const libraries = {};
  function library(name, global) {
    libraries[name] = libraries[name] || new Promise((resolve, reject) => {
      const script = document.createElement("script");
      const inside = document.getElementById("library-" + name);
      if (inside) {
        script.textContent = inside.textContent;
      } else {
        script.src = name + ".js";
        script.onload = () => resolve(window[global]);
        script.onerror = () => {
          delete libraries[name];
          reject(new Error(`${name}.js did not load; is the page's folder whole?`));
        };
      }
      document.head.appendChild(script);
      if (inside) resolve(window[global]);
    });
    return libraries[name];
  }

  async function makePdf(pages) {
    const { PDFDocument, StandardFonts, rgb } = await library("pdf-lib", "PDFLib");
    const doc = await PDFDocument.create();
    const font = await doc.embedFont(StandardFonts.Courier);
    const black = rgb(0, 0, 0);
    for (const p of pages) {
      const page = doc.addPage([p.width * POINTS_PER_INCH, p.height * POINTS_PER_INCH]);
      const top = p.height * POINTS_PER_INCH;
      const sx = POINTS_PER_INCH / p.unitsX, sy = POINTS_PER_INCH / p.unitsY;
      for (let i = 0; i + 3 < p.dots.length; i += 4) {
        page.drawRectangle({ x: p.dots[i] * sx, y: top - (p.dots[i + 1] + p.dots[i + 3]) * sy,
                             width: p.dots[i + 2] * sx, height: p.dots[i + 3] * sy, color: black });
      }
      for (const run of p.text) {
        const cell = run.pitch * POINTS_PER_INCH;
        Array.from(run.text).forEach((c, i) => {
          if (c === " ") return;
          let width;
          try { width = font.widthOfTextAtSize(c, run.fontSize); } catch (e) { return; }
          // Centred in its character cell, so that the pitch is the printer's.
          page.drawText(c, { x: (run.x + i * run.pitch) * POINTS_PER_INCH + (cell - width) / 2,
                             y: top - run.baseline * POINTS_PER_INCH, size: run.fontSize,
                             font, color: black });
        });
      }
    }
    return doc.save();
  }

  // The pages at true scale for the browser's print dialog: one SVG per sheet, each on a
  // sheet of its own size (a named CSS page per size), without margins.
  function printPages(pages) {
    const ns = "http://www.w3.org/2000/svg";
    const box = el("printout");
    box.textContent = "";
    const sizes = [];
    for (const p of pages) {
      const size = `${p.width}in ${p.height}in`;
      if (!sizes.includes(size)) sizes.push(size);
      const svg = document.createElementNS(ns, "svg");
      svg.setAttribute("width", p.width + "in");
      svg.setAttribute("height", p.height + "in");
      svg.setAttribute("viewBox", `0 0 ${p.width * POINTS_PER_INCH} ${p.height * POINTS_PER_INCH}`);
      svg.style.page = "sheet" + sizes.indexOf(size);
      const sx = POINTS_PER_INCH / p.unitsX, sy = POINTS_PER_INCH / p.unitsY;
      let path = "";
      for (let i = 0; i + 3 < p.dots.length; i += 4)
        path += `M${p.dots[i] * sx} ${p.dots[i + 1] * sy}h${p.dots[i + 2] * sx}v${p.dots[i + 3] * sy}h${-p.dots[i + 2] * sx}z`;
      const dots = document.createElementNS(ns, "path");
      dots.setAttribute("d", path);
      svg.appendChild(dots);
      for (const run of p.text) {
        Array.from(run.text).forEach((c, i) => {
          if (c === " ") return;
          const t = document.createElementNS(ns, "text");
          // Centred in its character cell, so that the pitch is the printer's.
          t.setAttribute("x", (run.x + (i + 0.5) * run.pitch) * POINTS_PER_INCH);
          t.setAttribute("y", run.baseline * POINTS_PER_INCH);
          t.setAttribute("font-family", "monospace");
          t.setAttribute("font-size", run.fontSize);
          t.setAttribute("text-anchor", "middle");
          t.textContent = c;
          svg.appendChild(t);
        });
      }
      box.appendChild(svg);
    }
    let style = document.getElementById("sheet-sizes");
    if (!style) {
      style = document.createElement("style");
      style.id = "sheet-sizes";
      document.head.appendChild(style);
    }
    style.textContent = sizes.map((size, i) => `@page sheet${i} { size: ${size}; margin: 0; }`).join("\n");
    window.print();
  }

  function offerJob(name, bytes, pagesJson) {
    const job = { name, bytes, pages: JSON.parse(pagesJson) };
    jobs.push(job);
    const pdfName = name.replace(/\.PRN$/i, "") + ".PDF";
    const item = document.createElement("li");
    item.append(`${name} (${job.pages.length} ${job.pages.length === 1 ? "page" : "pages"}) `,
                button("PDF", async () => {
                  try {
                    download(pdfName, await makePdf(job.pages), "application/pdf");
                  } catch (err) {
                    showProblem(String(err.message || err));
                  }
                }),
                " ", button("Print…", () => printPages(job.pages)));
    el("jobs").appendChild(item);
  }

  function showProblem(text) {
    el("problem").textContent = text;
  }

  // --- Start -----------------------------------------------------------------------------
  el("fullscreen").addEventListener("click", () => { toggleFullscreen(); el("screen").focus(); });
  el("screen").addEventListener("click", () => el("screen").focus());
  // Once the loader after this script has started fetching and compiling the WebAssembly.
  queueMicrotask(() => {
    if (!fitsByStyle) fitCanvas();
    el("screen").focus();
  });

  if (typeof WebAssembly !== "object") {
    showProblem("This page needs WebAssembly, which this browser does not offer. " +
                "Open it in a browser of recent years, with WebAssembly enabled.");
  }

  // The test interface; see tests/web/.
  window.ovcurve = {
    ready,
    waiting: () => waiting,
    type(script) {
      typedScripts.push(String(script));
      waiting = false;
      wakeProgram();
    },
    screen: () => frame && { width: frame.width, height: frame.height, indices: frame.indices.slice() },
    text: () => (frame ? frame.text : ""),
    events() {
      let text = "";
      try { text = FS.readFile(EVENTS, { encoding: "utf8" }); } catch (e) { return []; }
      return text.split("\n").filter((line) => line).map((line) => JSON.parse(line));
    },
    files: fileNames,
    file: readFile,
    addFile,
    exportFolder,
    importFolder,
    jobs: () => jobs.map((job) => job.bytes.slice()),
    pdf: (index) => makePdf(jobs[index].pages),
  };

  return {
    // The folder for the workbench (platform/web/workbench.js), once the browser has opened it.
    folder: { ready: folderReady, names: fileNames, read: readFile, add: addFile },
    // The libraries loaded when first used, for the workbench too (its PDF writer and its
    // module's loader); and a WebAssembly the one-file build carries, by its block's id.
    library,
    embeddedWasm: (id) => ovcurveEmbeddedWasm(id),
    parameter: (name) => params.get(name),
    mountFolder,
    folderChanged,
    present,
    setWaiting(value) { waiting = value && typedScripts.length === 0 && keyEvents.length === 0; },
    waitForInput(ms) {
      return new Promise((resolve) => {
        const timer = setTimeout(() => { wake = null; resolve(); }, ms);
        wake = () => { clearTimeout(timer); resolve(); };
        if (typedScripts.length || keyEvents.length) wakeProgram();
      });
    },
    nextKeyEvent: () => keyEvents.shift() || null,
    takeTypedScript() {
      if (!typedScripts.length) return null;
      const script = typedScripts.join("");
      typedScripts = [];
      return script;
    },
    sound,
    offerJob,
    showProblem,
    ready,
  };
})();

// The one-file build carries the WebAssembly in the page as base64 (a page opened from a file
// may fetch nothing, not even from its own folder); served, the loader fetches ovcurve.wasm.
function ovcurveEmbeddedWasm(id = "ovcurve-wasm") {
  const inside = document.getElementById(id);
  if (!inside) return undefined;
  const text = atob(inside.textContent.trim());
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  inside.remove();
  return bytes;
}

// Served over https or from this computer, the page keeps an offline copy of itself (sw.js)
// once its first frame is up. A page opened from a file has nothing to fetch, and browsers
// offer no service worker to it.
function ovcurveKeepOffline() {
  if (!("serviceWorker" in navigator) || location.protocol === "file:" ||
      document.getElementById("ovcurve-wasm")) return;
  OvcurvePage.ready.then(() => navigator.serviceWorker.register("sw.js").catch(() => {}));
}
ovcurveKeepOffline();

// The workbench's panels (workbench.js) come after the screen's first frame, which they are
// no part of; or when the program could not start, since they do not need it. The library is
// loaded once, however often it is asked for.
function ovcurveLoadWorkbench() {
  OvcurvePage.library("workbench", "OvcurveWorkbench_")
    .catch((err) => OvcurvePage.showProblem(String(err.message || err)));
}
OvcurvePage.ready.then(ovcurveLoadWorkbench);

var Module = {
  wasmBinary: ovcurveEmbeddedWasm(),
  // The program's messages go to the browser's console.
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  // Without WebAssembly the loader gives up too; the page has already said why.
  onAbort: (what) => {
    if (typeof WebAssembly === "object") OvcurvePage.showProblem("The program stopped: " + what);
    ovcurveLoadWorkbench();
  },
};
