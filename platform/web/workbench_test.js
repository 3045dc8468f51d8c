// The relay test panel: the plan `ovcurve trip` makes for a settings file (with the motor's
// amperes, the CT, the tolerances and the phase as its options take them), a measured time to
// type at each shot (seconds, or "none" when the relay did not trip), and each shot's verdict
// by `ovcurve test check` as it is typed. The
// measured times are kept in a results file of the folder, the plan's CSV filled in, which
// the command line checks as it is. The test report takes the settings as left and the
// motor's study as `ovcurve test report --as-left --study` takes them.
(function (W) {
  const { make } = W;

  // The columns of the plan, from trip's JSON.
  const PLAN_COLUMNS = [
    ["x FLA", (s) => s.current], ["A", (s) => s.amps], ["A sec.", (s) => s.secondary],
    ["first", (s) => s.first], ["expected s", (s) => s.seconds], ["earliest", (s) => s.earliest],
    ["latest", (s) => s.latest], ["window s", (s) => s.window],
  ];

  // The results file of a settings file: MOTOR1.OV1 is measured into MOTOR1-RESULTS.CSV.
  function resultsName(settings) {
    return settings.replace(/\.OV1$/i, "") + "-RESULTS.CSV";
  }

  // A measured time as one CSV field.
  function csvField(text) {
    return /[",\r\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  }

  function build(content) {
    const kept = W.inputs("test");
    if (!kept.measured || typeof kept.measured !== "object") kept.measured = {};
    const files = () => W.filesEnding(".OV1");
    if (!kept.file && files().length) kept.file = files()[0];
    const replan = W.debounced(plan);
    const changed = () => { W.saveState(); replan(); };
    const picker = W.choice("Settings file", kept, "file", files(), changed);
    content.append(
      picker,
      make("div", { class: "fields" },
           W.field("Full load amps (A)", kept, "fla", changed, { inputmode: "decimal", size: 8 }),
           W.field("CT (primary:secondary)", kept, "ct", changed, { size: 8, placeholder: "200:5" }),
           W.field("Tolerances", kept, "tolerances", changed,
                   { size: 22, placeholder: "5%,40ms  ioc=10%,20ms" }),
           W.choice("Phase", kept, "phase", ["running", "starting"], changed),
           W.choice("Report's paper", kept, "paper", [["letter", "US Letter"], ["a4", "A4"]], W.saveState)));
    const summary = make("p", { class: "summary" });
    const problem = make("p", { class: "problem" });
    const table = make("div", { class: "answer" });
    // The report's own files: the settings the relay is left with (any other settings file of
    // the folder) and the study of the motor it protects.
    // The settings as found are never their own as left.
    const otherSettings = () => {
      if (kept.as_left === kept.file) kept.as_left = "";
      return [["", "none"], ...files().filter((n) => n !== kept.file)];
    };
    const studies = () => [["", "none"], ...W.filesEnding(".TOML")];
    const asLeftPicker = W.choice("Settings as left", kept, "as_left", otherSettings(), W.saveState);
    const studyPicker = W.choice("Study", kept, "study", studies(), W.saveState);
    const downloads = make("p", { class: "downloads" });
    content.append(problem, summary, table,
                   make("div", { class: "choices", title: "What the test report (PDF) takes besides the results" },
                        asLeftPicker, studyPicker),
                   downloads);

    let answer = null;  // the plan on view
    let checked = null;  // its verdicts

    // The measured times of one plan's shots are kept by the shot's current.
    const measuredOf = (shot) => kept.measured[kept.file + " " + shot.current] ?? "";

    // A shot not typed yet is not tested ("-"); an empty field would be one that did not trip.
    function resultsText() {
      const lines = answer.csv.replace(/\n$/, "").split("\n");
      return lines.map((line, i) => (i === 0 ? line : line + csvField(measuredOf(answer.plan[i - 1]) || "-")))
                  .join("\n") + "\n";
    }

    async function plan() {
      problem.textContent = "";
      if (!kept.file) {
        problem.textContent = "The folder holds no settings file yet: save one with S, or open one.";
        return;
      }
      const a = await W.ask("ovcurve_plan", kept.file, kept.fla || "", kept.ct || "",
                            kept.tolerances || "", kept.phase || "");
      if (a.error) {
        problem.textContent = a.error;
        table.textContent = summary.textContent = downloads.textContent = "";
        answer = null;
        return;
      }
      answer = a;
      drawPlan();
      await check();
    }

    function drawPlan() {
      const body = make("tbody");
      answer.plan.forEach((shot, i) => {
        const input = make("input", { class: "measured", size: 6, value: measuredOf(shot),
                                      placeholder: shot.seconds === null ? "none" : "s",
                                      "aria-label": "measured seconds, shot " + (i + 1) });
        input.addEventListener("input", () => {
          kept.measured[kept.file + " " + shot.current] = input.value.trim();
          W.saveState();
          check();
        });
        body.append(make("tr", { "data-shot": i },
                         ...PLAN_COLUMNS.map(([, value]) => {
                           const v = value(shot);
                           return typeof v === "string" ? make("td", { text: v }) : W.numberCell(v ?? null);
                         }),
                         make("td", {}, input),
                         make("td", { class: "error number" }),
                         make("td", { class: "verdict" }),
                         make("td", { class: "purpose", text: shot.purpose })));
      });
      table.textContent = "";
      table.append(make("table", {},
                        make("thead", {}, make("tr", {},
                             ...[...PLAN_COLUMNS.map(([h]) => h), "measured s", "error %", "verdict", "proves"]
                                .map((h) => make("th", { text: h })))),
                        body));
      downloads.textContent = "";
      const stem = kept.file.replace(/\.OV1$/i, "");
      downloads.append(
        make("button", { text: "Plan (CSV)", onclick: () => W.download(stem + "-PLAN.CSV", answer.csv, "text/csv") }), " ",
        make("button", { text: "Results (CSV)", onclick: () => W.download(resultsName(kept.file), resultsText(), "text/csv") }), " ",
        make("button", { text: "Verdicts (CSV)", onclick: () => checked && W.download(stem + "-CHECK.CSV", checked.csv, "text/csv") }), " ",
        make("button", { text: "Test report (PDF)", onclick: report }));
    }

    // The signed test report of the settings as found (and as left, when chosen), the results
    // typed and the study (when chosen), dated by the results file as the command line dates it.
    async function report() {
      const name = resultsName(kept.file);
      let day = "";
      try { day = new Date(FS.stat("/ovcurve/" + name).mtime).toISOString().slice(0, 10); } catch (e) { /* blank */ }
      const a = await W.ask("ovcurve_report", kept.file, kept.as_left || "", name, kept.study || "",
                            kept.fla || "", kept.ct || "", kept.tolerances || "", kept.phase || "",
                            day, kept.paper || "letter");
      if (a.error) {
        problem.textContent = a.error;
        return;
      }
      W.download(kept.file.replace(/\.OV1$/i, "") + "-REPORT.PDF", await W.recordedPdf(a.pdf), "application/pdf");
    }

    // Writes the results file and asks for its verdicts.
    let asking = 0;
    async function check() {
      if (!answer) return;
      const mine = ++asking;
      const name = resultsName(kept.file);
      await W.writeText(name, resultsText());
      const a = await W.ask("ovcurve_check", kept.file, name, kept.fla || "", kept.ct || "",
                            kept.tolerances || "", kept.phase || "");
      if (mine !== asking) return;  // a later keystroke asked again
      if (a.error) {
        problem.textContent = a.error;
        checked = null;
        return;
      }
      problem.textContent = "";
      checked = a;
      const rows = table.querySelectorAll("tbody tr");
      const counts = { pass: 0, fail: 0, "not tested": 0 };
      a.shots.forEach((shot, i) => {
        const row = rows[i];
        if (!row) return;
        const error = row.querySelector(".error");
        error.textContent = W.reading(shot.error_percent);
        error.dataset.value = shot.error_percent === null ? "null" : JSON.stringify(shot.error_percent);
        const verdict = row.querySelector(".verdict");
        verdict.textContent = shot.verdict;
        verdict.className = "verdict " + shot.verdict.replace(" ", "-");
        ++counts[shot.verdict];
      });
      summary.textContent = a.all_pass ? `Every shot passes (${a.shots.length}).`
        : `${counts.pass} pass, ${counts.fail} fail, ${counts["not tested"]} not tested.`;
    }

    const refillReportChoices = () => {
      W.fillChoice(asLeftPicker.querySelector("select"), otherSettings(), kept.as_left);
      W.fillChoice(studyPicker.querySelector("select"), studies(), kept.study);
    };
    picker.querySelector("select").addEventListener("change", refillReportChoices);
    panel.folderChanged = () => {
      W.fillChoice(picker.querySelector("select"), files(), kept.file);
      refillReportChoices();
    };
    plan();
  }

  const panel = { name: "test", title: "Relay test", build };
  W.addPanel(panel);
})(OvcurveWorkbench_);
