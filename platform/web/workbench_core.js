// The workbench beside the screen: panels for the settings, the motor study and the relay
// test, answered by the program's own code in a WebAssembly module of its own
// (platform/web/workbench_module.cpp), loaded when a panel is first opened. This file holds
// what the panels share: the module, the folder, the panels' inputs kept in it, the tabs, and
// small builders of the panels' HTML.
"use strict";

var OvcurveWorkbench_ = (function () {
  // The panels' inputs, kept as a file of the folder so that they go where its files go.
  const STATE_FILE = "WORKBENCH.JSON";
  // The most a state file may hold; the inputs of three panels are a few kilobytes.
  const LARGEST_STATE = 1 << 20;
  // How long typing may pause before the folder is written and the answer asked again.
  const TYPING_PAUSE_MS = 150;

  const folder = OvcurvePage.folder;
  const panels = [];        // {name, title, build(box), refresh()}
  let module = null;        // the module's instance, a promise once asked for
  let state = {};           // {settings: {...}, study: {...}, test: {...}}
  let shown = null;         // the panel on view

  const box = document.getElementById("workbench");

  // --- The module --------------------------------------------------------------------------
  // The standard fonts' widths for the study sheet, from the page's PDF writer: the metrics
  // libhpdf gives the command line's sheets, glyph by glyph (libhpdf sets no kerning, which
  // pdf-lib would add for a pair). -1 when a text has no width there.
  const embedders = {};
  function textWidth(face, size, bytes) {
    try {
      const font = embedders[face] || (embedders[face] = PDFLib.StandardFontEmbedder.for(face));
      let width = 0;
      for (const c of new TextDecoder("windows-1252").decode(bytes)) width += font.widthOfTextAtSize(c, size);
      return width;
    } catch (e) {
      return -1;
    }
  }

  // A file of the folder by the name a study gives it, in any case (the page keeps its files'
  // names in capitals).
  function readFolderFile(name) {
    const wanted = String(name).toUpperCase();
    const found = folder.names().find((n) => n === name) ||
                  folder.names().find((n) => n.toUpperCase() === wanted);
    return found ? folder.read(found) : null;
  }

  // The module, with the page's PDF writer first: the sheets' text is measured with its
  // fonts. Served, the loader is ovcurve_workbench.js and fetches ovcurve_workbench.wasm; the
  // one-file build carries both.
  function loadModule() {
    if (!module) {
      module = (async () => {
        await OvcurvePage.library("pdf-lib", "PDFLib");
        const start = await OvcurvePage.library("ovcurve_workbench", "OvcurveWorkbench");
        if (typeof start !== "function") throw new Error("the workbench's program could not be loaded");
        const wasmBinary = OvcurvePage.embeddedWasm("ovcurve-workbench-wasm");
        return start(wasmBinary ? { readFolderFile, textWidth, wasmBinary } : { readFolderFile, textWidth });
      })();
      module.catch(() => { module = null; });
    }
    return module;
  }

  // One question to the module: its answer, a JSON object ({error} when it cannot answer).
  async function ask(entry, ...words) {
    const m = await loadModule();
    const answer = m.ccall(entry, "number", words.map(() => "string"), words.map(String));
    const text = m.UTF8ToString(answer);
    m._free(answer);
    return JSON.parse(text);
  }

  // --- The inputs, kept in the folder ------------------------------------------------------
  function readState() {
    const bytes = folder.read(STATE_FILE);
    if (!bytes || bytes.length > LARGEST_STATE) return {};
    try {
      const value = JSON.parse(new TextDecoder().decode(bytes));
      return value && typeof value === "object" && !Array.isArray(value) ? value : {};
    } catch (e) {
      return {};
    }
  }

  let saving = null;
  function saveState() {
    clearTimeout(saving);
    saving = setTimeout(() => {
      folder.add(STATE_FILE, new TextEncoder().encode(JSON.stringify(state, null, 1)));
    }, TYPING_PAUSE_MS);
  }

  // A panel's own inputs, made when missing.
  function inputs(panel) {
    if (!state[panel] || typeof state[panel] !== "object") state[panel] = {};
    return state[panel];
  }

  function writeText(name, text) {
    return folder.add(name, new TextEncoder().encode(text));
  }

  // --- Builders ----------------------------------------------------------------------------
  function make(tag, attributes, ...children) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(attributes || {})) {
      if (key === "text") node.textContent = value;
      else if (key.startsWith("on")) node.addEventListener(key.slice(2), value);
      else if (value !== undefined && value !== null && value !== false) node.setAttribute(key, value);
    }
    node.append(...children.filter((c) => c !== null && c !== undefined));
    return node;
  }

  // A labelled input kept in `kept[key]`; `changed` runs after each edit.
  function field(label, kept, key, changed, attributes) {
    const input = make("input", Object.assign({ name: key, value: kept[key] ?? "" }, attributes));
    input.addEventListener("input", () => { kept[key] = input.value; changed(); });
    return make("label", { class: "field" }, make("span", { text: label }), input);
  }

  function choice(label, kept, key, options, changed) {
    const select = make("select", { name: key });
    fillChoice(select, options, kept[key]);
    select.addEventListener("change", () => { kept[key] = select.value; changed(); });
    return make("label", { class: "field" }, make("span", { text: label }), select);
  }

  // Options [value, text] or values; the kept value stays chosen even when it is not among them.
  function fillChoice(select, options, chosen) {
    select.textContent = "";
    const values = options.map((o) => (Array.isArray(o) ? o : [o, o]));
    if (chosen && !values.some(([v]) => v === chosen)) values.unshift([chosen, chosen + " (not in the folder)"]);
    for (const [value, text] of values) select.append(make("option", { value, text }));
    if (chosen !== undefined) select.value = chosen;
  }

  function filesEnding(suffix) {
    return folder.names().filter((n) => n.toUpperCase().endsWith(suffix));
  }

  function download(name, text, type) {
    const url = URL.createObjectURL(new Blob([text], { type }));
    const a = make("a", { href: url, download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // A number as a person reads it off a table: four significant figures; "-" for none.
  function reading(value) {
    if (value === null || value === undefined) return "-";
    if (typeof value !== "number") return String(value);
    return String(Number(value.toPrecision(4)));
  }

  // A table cell showing a number for reading and keeping it whole in data-value.
  function numberCell(value) {
    return make("td", { class: "number", "data-value": value === null ? "null" : JSON.stringify(value),
                        text: reading(value) });
  }

  // Runs `work` once typing pauses, the last call winning.
  function debounced(work) {
    let timer = null;
    return () => { clearTimeout(timer); timer = setTimeout(work, TYPING_PAUSE_MS); };
  }

  // --- Tabs --------------------------------------------------------------------------------
  function show(panel) {
    if (shown === panel) {
      box.hidden = true;
      shown = null;
      document.getElementById("screen").focus();
    } else {
      shown = panel;
      box.hidden = false;
      box.textContent = "";
      const content = make("div", { class: "panel", id: "panel-" + panel.name });
      box.append(make("h2", { text: panel.title }), content);
      panel.build(content);
      const first = content.querySelector("input, select, textarea");
      (first || box).focus();
    }
    for (const b of document.querySelectorAll("#workbench-tabs button"))
      b.classList.toggle("open", shown !== null && b.dataset.panel === shown.name);
    window.dispatchEvent(new Event("resize"));  // the screen's canvas fits its narrower box
  }

  function addPanel(panel) {
    panels.push(panel);
    const b = make("button", { "data-panel": panel.name, text: panel.title });
    b.addEventListener("click", async () => {
      await folder.ready;
      show(panel);
    });
    document.getElementById("workbench-tabs").append(b, " ");
  }

  // The folder changed (a save on the screen, a file opened, a panel's write): the panel on
  // view lists its files again.
  document.addEventListener("ovcurve-folder", () => {
    if (shown && shown.folderChanged) shown.folderChanged();
  });

  folder.ready.then(() => { state = readState(); });

  return {
    addPanel, ask, inputs, saveState, writeText, make, field, choice, fillChoice, filesEnding,
    download, reading, numberCell, debounced, readFolderFile,
    // For the tests (tests/web/workbench_tests.mjs): the panel on view and the module.
    shown: () => shown && shown.name,
    loadModule,
  };
})();
