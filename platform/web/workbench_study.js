// The motor study panel: the motor's data, the CT, the system and the margins, the devices
// (points from a CSV file of the folder or one uploaded, inline points, or a cable) and the
// measured starts (a CSV, or a COMTRADE configuration and its data file, of the folder or
// uploaded), written as a study file (docs/study.md) into the folder, then run by `ovcurve
// study`'s code: its checks with their verdicts, and the study sheet as SVG.
(function (W) {
  const { make } = W;

  // The form's fields by the study file's sections and keys: [section, key, label, required].
  const FIELDS = [
    ["motor", "fla", "Full load amps (A)", true],
    ["motor", "locked_rotor", "Locked rotor (x FLA)", true],
    ["motor", "acceleration_time", "Acceleration time (s)", true],
    ["motor", "starting_voltage", "Starting voltage (%)"],
    ["motor", "asymmetry", "Asymmetry"],
    ["motor", "hot_stall_time", "Hot stall time (s)"],
    ["motor", "cold_stall_time", "Cold stall time (s)"],
    ["motor", "service_factor", "Service factor"],
    ["ct", "primary", "CT primary (A)"],
    ["ct", "secondary", "CT secondary (A)"],
    ["system", "fault_current", "Fault current (A)"],
    ["checks", "start_margin", "Start margin (fraction)"],
    ["checks", "stall_margin", "Stall margin (fraction)"],
    ["checks", "cti", "CTI (s)"],
  ];
  const ROLES = ["upstream", "protected", "shown"];
  const SOURCES = [["file", "points from a CSV file"], ["points", "points typed here"], ["cable", "a cable"]];
  // The most measured starts a study file holds (docs/study.md).
  const MOST_RECORDS = 16;
  // The largest record file the study reads (kMostRecordBytes, study/measured_start.h): a
  // COMTRADE data file of a minute at 64 kHz is far larger than a picked settings file.
  const LARGEST_RECORD = 64 << 20;
  // The files a measured start is read from: a CSV, or a COMTRADE configuration (its data
  // file beside it, found by the study).
  const recordFiles = () => [...W.filesEnding(".CSV"), ...W.filesEnding(".CFG")].sort();
  // What a number field takes: the decimal numbers TOML writes.
  const NUMBER = /^[+-]?(\d+(\.\d+)?|\.\d+|\d+\.)([eE][+-]?\d+)?$/;
  // The sheet's date as the command line gives it from a file: its modification day, UTC.
  const dayOf = (time) => new Date(time).toISOString().slice(0, 10);

  // --- The study file ------------------------------------------------------------------------
  class Refused extends Error {}

  // A typed number in TOML's form, or a refusal naming the field.
  function tomlNumber(text, what) {
    const t = String(text).trim();
    if (t === "") throw new Refused(`${what}: a number is needed here`);
    if (!NUMBER.test(t)) throw new Refused(`${what}: "${t}" is not a number`);
    return String(Number(t));
  }

  // Lines of "a, b" or "a, b, c" as a TOML array of arrays.
  function tomlPoints(text, what) {
    const rows = String(text || "").split(/\n/).map((l) => l.trim()).filter((l) => l);
    return "[" + rows.map((row, i) =>
      "[" + row.split(/[,;\s]+/).map((n) => tomlNumber(n, `${what}, line ${i + 1}`)).join(", ") + "]")
      .join(", ") + "]";
  }

  // JSON's string escapes are TOML's basic string escapes.
  const tomlString = (text) => JSON.stringify(String(text));

  function studyText(kept) {
    const lines = ["# Written by the page's study panel; `ovcurve study` reads it as it is."];
    if (kept.title) lines.push("title = " + tomlString(kept.title));
    lines.push("settings = " + tomlString(kept.settings || ""));
    for (const section of ["motor", "ct", "system", "checks"]) {
      const given = FIELDS.filter(([s, key, , required]) =>
        s === section && (required || String(kept[key] ?? "").trim() !== ""));
      if (!given.length && section !== "motor") continue;
      lines.push("", `[${section}]`);
      for (const [, key, label] of given) lines.push(`${key} = ${tomlNumber(kept[key] ?? "", label)}`);
      if (section === "motor" && String(kept.thermal_limit || "").trim())
        lines.push("thermal_limit = " + tomlPoints(kept.thermal_limit, "Thermal limit"));
    }
    for (const d of kept.devices || []) {
      lines.push("", "[[device]]", "name = " + tomlString(d.name || ""), "role = " + tomlString(d.role || "shown"));
      const what = `Device ${d.name || ""}`;
      if (d.source === "cable") {
        lines.push('kind = "cable"', "area_mm2 = " + tomlNumber(d.area_mm2 ?? "", what + ", area"),
                   "k = " + tomlNumber(d.k ?? "", what + ", k"));
      } else if (d.source === "points") {
        lines.push("curve = " + tomlPoints(d.points, what));
      } else {
        lines.push("points = " + tomlString(d.file || ""));
      }
    }
    for (const r of kept.records || []) {
      lines.push("", "[[record]]", "name = " + tomlString(r.name || ""), "file = " + tomlString(r.file || ""));
      if (String(r.channel || "").trim()) lines.push("channel = " + tomlString(r.channel.trim()));
    }
    return lines.join("\n") + "\n";
  }

  // --- The panel -------------------------------------------------------------------------------
  function build(content) {
    const kept = W.inputs("study");
    if (!kept.name) kept.name = "STUDY.TOML";
    if (!Array.isArray(kept.devices)) kept.devices = [];
    if (!Array.isArray(kept.records)) kept.records = [];
    if (!kept.settings && W.filesEnding(".OV1").length) kept.settings = W.filesEnding(".OV1")[0];
    // One run at a time: a run that began while another wrote the study file would find the
    // file not yet known as the panel's own, and refuse to write it.
    let running = Promise.resolve();
    const runInTurn = () => { running = running.then(run, run); return running; };
    const rerun = W.debounced(runInTurn);
    const changed = () => { W.saveState(); rerun(); };

    const settingsPicker = W.choice("Relay settings", kept, "settings", W.filesEnding(".OV1"), changed);
    const form = make("div", { class: "fields" },
                      W.field("Study file", kept, "name", changed, { size: 14 }),
                      W.field("Title", kept, "title", changed, { size: 30 }),
                      settingsPicker);
    const numbers = make("div", { class: "fields" });
    for (const [, key, label, required] of FIELDS)
      numbers.append(W.field(label + (required ? " *" : ""), kept, key, changed,
                             { inputmode: "decimal", size: 8 }));
    const limit = make("textarea", { name: "thermal_limit", rows: 2, cols: 18,
                                     placeholder: "x FLA, s\n2, 100" });
    limit.value = kept.thermal_limit || "";
    limit.addEventListener("input", () => { kept.thermal_limit = limit.value; changed(); });
    numbers.append(make("label", { class: "field" }, make("span", { text: "Thermal limit (x FLA, s a line)" }), limit));

    const devices = make("div", { class: "devices" });
    const addDevice = make("button", { text: "Add a device", onclick: () => {
      kept.devices.push({ name: "device " + (kept.devices.length + 1), role: "upstream", source: "file" });
      drawDevices();
      changed();
    } });
    const records = make("div", { class: "records" });
    const addRecord = make("button", { text: "Add a measured start", onclick: () => {
      if (kept.records.length >= MOST_RECORDS) {
        problem.textContent = `A study holds at most ${MOST_RECORDS} measured starts.`;
        return;
      }
      kept.records.push({ name: "start " + (kept.records.length + 1), file: recordFiles()[0] || "", channel: "" });
      drawRecords();
      changed();
    } });
    const paper = W.choice("Paper", kept, "paper", [["letter", "US Letter"], ["a4", "A4"]], changed);
    const problem = make("p", { class: "problem" });
    const summary = make("p", { class: "summary" });
    const checks = make("div", { class: "answer" });
    const sheet = make("div", { class: "sheet" });
    const downloads = make("p", { class: "downloads" });
    content.append(form, make("h3", { text: "Motor, CT, system and margins" }), numbers,
                   make("h3", { text: "Devices" }), devices, addDevice,
                   make("h3", { text: "Measured starts" }), records, addRecord,
                   make("h3", { text: "Checks and sheet" }), paper, problem, summary, checks, downloads, sheet);

    function drawDevices() {
      devices.textContent = "";
      kept.devices.forEach((d, i) => {
        const row = make("div", { class: "device fields", "data-device": i });
        const source = W.choice("Curve", d, "source", SOURCES, () => { drawDevices(); changed(); });
        row.append(W.field("Name", d, "name", changed, { size: 12 }),
                   W.choice("Role", d, "role", ROLES, changed), source);
        if (d.source === "cable") {
          row.append(W.field("Area (mm²)", d, "area_mm2", changed, { size: 6 }),
                     W.field("k", d, "k", changed, { size: 5 }));
        } else if (d.source === "points") {
          const points = make("textarea", { rows: 2, cols: 18, placeholder: "A, s[, max s]" });
          points.value = d.points || "";
          points.addEventListener("input", () => { d.points = points.value; changed(); });
          row.append(make("label", { class: "field" }, make("span", { text: "Points (A, s a line)" }), points));
        } else {
          const picker = W.choice("CSV file", d, "file", W.filesEnding(".CSV"), changed);
          const upload = make("input", { type: "file", accept: ".csv,.CSV", hidden: true });
          upload.addEventListener("change", async () => {
            const file = upload.files[0];
            if (!file) return;
            try {
              d.file = await OvcurvePage.folder.add(file.name, new Uint8Array(await file.arrayBuffer()));
            } catch (e) {
              problem.textContent = String(e.message || e);
              return;
            }
            drawDevices();
            changed();
          });
          row.append(picker, make("label", { class: "button" }, "Upload a CSV…", upload));
        }
        row.append(make("button", { text: "Remove", onclick: () => {
          kept.devices.splice(i, 1);
          drawDevices();
          changed();
        } }));
        devices.append(row);
      });
    }

    // A record uploaded: a CSV, or a COMTRADE configuration with its data file, picked together.
    // The record takes the CSV or the configuration; a configuration without its data file is
    // refused by the study, in the command line's words.
    async function uploadRecord(r, picked) {
      const added = [];
      try {
        for (const file of picked)
          added.push(await OvcurvePage.folder.add(file.name, new Uint8Array(await file.arrayBuffer()), LARGEST_RECORD));
      } catch (e) {
        problem.textContent = String(e.message || e);
        return;
      }
      const file = added.find((n) => /\.CFG$/.test(n)) || added.find((n) => /\.CSV$/.test(n));
      if (file) r.file = file;
      drawRecords();
      changed();
    }

    function drawRecords() {
      records.textContent = "";
      kept.records.forEach((r, i) => {
        const row = make("div", { class: "record fields", "data-record": i });
        const upload = make("input", { type: "file", accept: ".csv,.CSV,.cfg,.CFG,.dat,.DAT", multiple: true, hidden: true });
        upload.addEventListener("change", () => uploadRecord(r, [...upload.files]));
        row.append(W.field("Name", r, "name", changed, { size: 12 }),
                   W.choice("Record file", r, "file", recordFiles(), changed),
                   W.field("Channel", r, "channel", changed, { size: 8, placeholder: "optional" }),
                   make("label", { class: "button" }, "Upload a record…", upload),
                   make("button", { text: "Remove", onclick: () => {
                     kept.records.splice(i, 1);
                     drawRecords();
                     changed();
                   } }));
        records.append(row);
      });
      addRecord.disabled = kept.records.length >= MOST_RECORDS;
    }

    let asking = 0;
    async function run() {
      const mine = ++asking;
      problem.textContent = "";
      // A study file of the folder that this panel did not write (imported, or written by
      // hand with measured starts) is never written over: the panel's study takes a name of
      // its own instead.
      const existing = OvcurvePage.folder.names().find((n) => n.toUpperCase() === String(kept.name || "").toUpperCase());
      if (existing !== undefined && kept.written !== undefined) {
        const bytes = OvcurvePage.folder.read(existing);
        if (bytes && new TextDecoder().decode(bytes) !== kept.written) {
          problem.textContent = `The folder's ${existing} was not written by this panel, so it is kept as it is: ` +
                                "give the panel's study another name.";
          return;
        }
      } else if (existing !== undefined) {
        problem.textContent = `The folder already has ${existing}, so it is kept as it is: ` +
                              "give the panel's study another name.";
        return;
      }
      let text;
      try {
        text = studyText(kept);
      } catch (e) {
        if (!(e instanceof Refused)) throw e;
        problem.textContent = e.message;
        return;
      }
      // The study is written under its own name only: never over a settings file, a table
      // or the panels' inputs.
      if (!/^[^\\/]+\.TOML$/i.test(kept.name || "")) {
        problem.textContent = "The study file's name ends in .toml (STUDY.TOML).";
        return;
      }
      const name = await W.writeText(kept.name, text);
      kept.written = text;
      W.saveState();
      let day = dayOf(Date.now());
      try { day = dayOf(FS.stat("/ovcurve/" + name).mtime); } catch (e) { /* today, then */ }
      const a = await W.ask("ovcurve_study", name, day, kept.paper || "letter");
      if (mine !== asking) return;
      checks.textContent = sheet.textContent = summary.textContent = downloads.textContent = "";
      if (a.error) {
        problem.append(a.error, " ", make("details", {}, make("summary", { text: name + " as written" }),
                                            make("pre", { text })));
        return;
      }
      const fails = a.study.checks.filter((c) => c.verdict === "fail").length;
      summary.textContent = a.all_pass ? "Every check passes." : `${fails} ${fails === 1 ? "check fails" : "checks fail"}.`;
      const body = make("tbody");
      for (const c of a.study.checks) {
        body.append(make("tr", { "data-check": c.name },
                         make("td", { text: c.name }),
                         make("td", { class: "verdict " + c.verdict, text: c.verdict }),
                         W.numberCell(c.margin), W.numberCell(c.at_amps),
                         make("td", { class: "detail", text: c.detail })));
      }
      checks.append(make("table", {},
                         make("thead", {}, make("tr", {}, ...["check", "verdict", "margin", "at A", "detail"]
                                                               .map((h) => make("th", { text: h })))),
                         body));
      const stem = name.replace(/\.TOML$/i, "");
      downloads.append(
        make("button", { text: "Study file (TOML)", onclick: () => W.download(name, text, "application/toml") }), " ",
        make("button", { text: "Sheet (SVG)", onclick: () => W.download(stem + "-SHEET.SVG", a.svg, "image/svg+xml") }), " ",
        make("button", { text: "Sheet (PDF)", onclick: async () => W.download(stem + "-SHEET.PDF", await W.recordedPdf(a.pdf), "application/pdf") }));
      const image = make("img", { alt: "The study sheet", src: URL.createObjectURL(new Blob([a.svg], { type: "image/svg+xml" })) });
      image.addEventListener("load", () => URL.revokeObjectURL(image.src));
      sheet.append(image);
    }

    panel.folderChanged = () => {
      W.fillChoice(settingsPicker.querySelector("select"), W.filesEnding(".OV1"), kept.settings);
      for (const select of devices.querySelectorAll("select[name=file]")) {
        const d = kept.devices[Number(select.closest(".device").dataset.device)];
        W.fillChoice(select, W.filesEnding(".CSV"), d.file);
      }
      for (const select of records.querySelectorAll("select[name=file]")) {
        const r = kept.records[Number(select.closest(".record").dataset.record)];
        W.fillChoice(select, recordFiles(), r.file);
      }
    };
    drawDevices();
    drawRecords();
    runInTurn();
  }

  const panel = { name: "study", title: "Motor study", build };
  W.addPanel(panel);
})(OvcurveWorkbench_);
