// The settings panel: a settings file of the folder as `ovcurve show` lists it, each value
// with its unit and key, and the screen's warnings of two currents in the unexpected order.
(function (W) {
  const { make } = W;

  function build(content) {
    const kept = W.inputs("settings");
    const files = () => W.filesEnding(".OV1");
    if (!kept.file && files().length) kept.file = files()[0];
    const picker = W.choice("Settings file", kept, "file", files(), () => { W.saveState(); answer(); });
    const list = make("div", { class: "answer" });
    content.append(picker, list);

    async function answer() {
      list.textContent = "";
      if (!kept.file) {
        list.append(make("p", { text: "The folder holds no settings file yet: save one with S, or open one." }));
        return;
      }
      const a = await W.ask("ovcurve_settings", kept.file);
      list.textContent = "";
      if (a.error) {
        list.append(make("p", { class: "problem", text: a.error }));
        return;
      }
      const body = make("tbody");
      for (const row of a.rows) {
        body.append(make("tr", { "data-key": row.key, class: row.warning ? "warned" : null },
                         make("td", { text: row.label.trim() }),
                         make("td", { class: "number", "data-value": JSON.stringify(row.value),
                                      text: String(row.value) }),
                         make("td", { text: row.unit }),
                         make("td", { class: "key", text: row.key }),
                         make("td", { class: "warning", text: row.warning || "" })));
      }
      list.append(make("table", {},
                       make("thead", {}, make("tr", {}, ...["setting", "value", "unit", "key", "warning"]
                                                             .map((h) => make("th", { text: h })))),
                       body));
      const warnings = make("ul", { class: "warnings" });
      for (const w of a.warnings) warnings.append(make("li", { text: w }));
      if (a.warnings.length) list.append(warnings);
    }

    panel.folderChanged = () => {
      fillOptions();
      answer();
    };
    function fillOptions() {
      W.fillChoice(picker.querySelector("select"), files(), kept.file);
    }
    answer();
  }

  const panel = { name: "settings", title: "Settings", build };
  W.addPanel(panel);
})(OvcurveWorkbench_);
