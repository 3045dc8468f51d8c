// The workbench beside the screen against the native program, in one browser engine
// (tests/web/engines.mjs): each panel's numbers are the JSON of `show`, `trip`, `test check`
// and `study` for the same files and options, the verdicts follow the measured times as they
// are typed, the files the panels write and offer are the ones the command line reads and
// writes, the panels' inputs survive a reload, the screen keeps the keyboard only while it
// has the focus, and the one file's panels answer from a file:// address with nothing fetched.
//   tests/web/run.sh, or OVCURVE_BINARY=build/ovcurve OVCURVE_PAGE=build-web/page node --test tests/web/
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { binary, closeSuite, openSuite } from "./engine_suite.mjs";
import { pageBytes } from "./page_bytes.mjs";

const here = new URL(".", import.meta.url).pathname;
const examples = join(here, "../../docs/examples");
// Where the README's picture of the page with a panel open goes, when asked for; chromium
// takes it.
const screenshotFor = process.env.OVCURVE_README_SHOT;
// The README's picture's size in CSS pixels: the screen and a panel side by side.
const SHOT_WIDTH = 1600;
const SHOT_HEIGHT = 900;
// A typed time is written to the folder once typing pauses (the panels' TYPING_PAUSE_MS);
// a reload waits this long past the write for the browser to have kept the folder.
const KEPT_MS = 500;
// Long enough for a key that wrongly reached the screen to have changed it.
const SCREEN_ANSWER_MS = 300;

const q = JSON.stringify;  // a value as JavaScript source text, for expressions run in the page

const example = (name) => readFileSync(join(examples, name));

// The worked example of docs/study.md, typed into the study panel.
const motor = { fla: "100", locked_rotor: "6", acceleration_time: "8", starting_voltage: "100",
                asymmetry: "1.6", hot_stall_time: "12", cold_stall_time: "20", service_factor: "1.15",
                primary: "200", secondary: "5", fault_current: "5000", start_margin: "0.10",
                stall_margin: "0", cti: "0.3" };

// The measured start of docs/study.md: each row's current holds to the next.
const START_CSV = "time (s),current (A)\n0,600\n2,590\n4,570\n6,550\n7,90\n9,90\n";
// A COMTRADE record of the same kind of start, sampled as a relay's fault recorder does (128
// samples a cycle of 60 Hz): its data file is larger than the 1 MiB a picked file may be, as a
// record's may.
const SAMPLES_PER_CYCLE = 128;
const LINE_HZ = 60;
function comtrade(cycles) {
  const rate = SAMPLES_PER_CYCLE * LINE_HZ;
  const rms = cycles.flatMap(([amps, count]) => Array(count * SAMPLES_PER_CYCLE).fill(amps));
  rms.push(0);  // the first sample of the next cycle closes the last one
  const cfg = ["Pump P-101,recorder 2,1999", "1,1A,0D", "1,IA,A,motor,A,0.1,0,0,-32767,32767,200,5,P",
               String(LINE_HZ), "1", `${rate},${rms.length}`, "01/02/2026,10:00:00.000000",
               "01/02/2026,10:00:00.500000", "ASCII", "1", ""].join("\r\n");
  const dat = rms.map((amps, i) => {
    const value = amps * Math.SQRT2 * Math.sin((2 * Math.PI * i) / SAMPLES_PER_CYCLE + 0.3);
    return `${i + 1},${Math.round((i * 1e6) / rate)},${Math.round(value / 0.1)}\r\n`;
  }).join("");
  return { cfg, dat };
}

// A PDF as its reader sees it: its text laid out, and its pages' count and size.
function pdfRead(scratch, bytes) {
  const dir = mkdtempSync(join(scratch, "pdf-"));
  writeFileSync(join(dir, "read.pdf"), bytes);
  const text = execFileSync("pdftotext", ["-layout", join(dir, "read.pdf"), "-"], { encoding: "utf8" });
  const info = execFileSync("pdfinfo", [join(dir, "read.pdf")], { encoding: "utf8" });
  return { text, pages: info.match(/^Pages:\s+(\d+)/m)[1], size: info.match(/^Page size:\s+(.*)$/m)[1] };
}

// workbenchTests(ENGINE): every test of the workbench's panels in the engine
// tests/web/engines.mjs names.
export function workbenchTests(engineName) {
  describe(`the workbench (${engineName})`, () => {
    let engine, server, scratch, oneFileUrl;

    before(async () => ({ engine, server, scratch, oneFileUrl } = await openSuite(engineName, "workbench")));
    after(() => closeSuite({ engine, server, scratch }));

    // The native program in a folder holding `files`: its status, standard output and error.
    function native(args, files, env = {}) {
      const dir = mkdtempSync(join(scratch, "native-"));
      for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), bytes);
      const run = spawnSync(binary, args, { cwd: dir, encoding: "utf8", env: { ...process.env, ...env } });
      return { status: run.status, out: run.stdout, errors: run.stderr, dir };
    }

    const served = () => `${server.url}/index.html`;

    // The page at `address` started again in the tab, `files` put into its folder.
    async function startAt(tab, address, files = {}) {
      await tab.goto(address);
      await tab.evaluate("ovcurve.ready");
      for (const [name, bytes] of Object.entries(files))
        await tab.evaluate(`ovcurve.addFile(${q(name)},
          Uint8Array.from(atob(${q(Buffer.from(bytes).toString("base64"))}), (c) => c.charCodeAt(0)))`);
    }

    // A tab of its own (its own folder) with the program started, `files` put into its folder.
    async function openPage(files = {}, address = served()) {
      const tab = await engine.folder();
      await startAt(tab, address, files);
      return tab;
    }

    async function openPanel(tab, name) {
      // The panels arrive after the screen's first frame.
      const button = `#workbench-tabs button[data-panel=${name}]`;
      await tab.waitFor(`document.querySelector(${q(button)})`);
      await tab.click(button);
      await tab.waitFor(`OvcurveWorkbench_.shown() === ${q(name)}`);
    }

    // Replaces what a field holds with `text`, typed as a person types it.
    const typeInto = (tab, selector, text) => tab.type(selector, text);

    const choose = (tab, selector, value) => tab.select(selector, value);

    // What the panel's download button offers, as bytes: the button is clicked, the file it
    // hands the browser is taken (under `name`, when given).
    async function downloaded(tab, panel, label, name = null) {
      const buttons = `#panel-${panel} .downloads button`;
      const index = await tab.evaluate(
        `[...document.querySelectorAll(${q(buttons)})].findIndex((b) => b.textContent === ${q(label)})`);
      assert.ok(index >= 0, `a button ${label}`);
      // The link the button makes is caught as it is clicked; nothing reaches the browser's
      // downloads.
      await tab.evaluate(`(() => {
        window.ovcurveTestDownload_ = new Promise((resolve) => {
          const click = HTMLAnchorElement.prototype.click;
          HTMLAnchorElement.prototype.click = function () {
            if (!this.download) return click.call(this);
            HTMLAnchorElement.prototype.click = click;
            const name = this.download;
            fetch(this.href).then((r) => r.arrayBuffer()).then((b) => resolve({ name, bytes: new Uint8Array(b) }));
          };
        });
      })()`);
      await tab.click(`${buttons}:nth-of-type(${index + 1})`);
      if (name !== null) assert.equal(await tab.evaluate("window.ovcurveTestDownload_.then((d) => d.name)"), name);
      return pageBytes(tab, "window.ovcurveTestDownload_.then((d) => d.bytes)");
    }

    // The numbers of the cells a selector finds, as the page keeps them whole.
    const cellValues = (tab, selector) =>
      tab.evaluate(`[...document.querySelectorAll(${q(selector)})].map((c) => JSON.parse(c.dataset.value))`);

    const texts = (tab, selector) =>
      tab.evaluate(`[...document.querySelectorAll(${q(selector)})].map((c) => c.textContent)`);

    // The page threw nothing it did not catch.
    async function noErrors(t, tab) {
      if (tab.errorsFromLoad)
        t.diagnostic(`${engineName}'s driver reports no errors: those after each page's load, ` +
                     "caught by listeners added then, are checked");
      assert.deepEqual(await tab.pageErrors(), []);
    }

    // The settings panel's list: each row's value by its key.
    const settingsList = (tab) => tab.evaluate(`Object.fromEntries(
      [...document.querySelectorAll("#panel-settings tbody tr")]
        .map((r) => [r.dataset.key, JSON.parse(r.querySelector(".number").dataset.value)]))`);
    const settingsRows = (tab) => tab.waitFor(`document.querySelectorAll("#panel-settings tbody tr").length === 12`);

    describe("settings", () => {
      test("the list is show's values by key, with its warnings", async (t) => {
        const made = native(["set", "WARN.OV1", "ioc=500", "lrc=600", "jam=300", "--accept-warnings"], {});
        assert.equal(made.status, 0, made.errors);
        const warned = readFileSync(join(made.dir, "WARN.OV1"));
        const files = { "MOTOR1.OV1": example("MOTOR1.OV1"), "WARN.OV1": warned };
        const tab = await openPage(files);
        await openPanel(tab, "settings");
        for (const name of ["MOTOR1.OV1", "WARN.OV1"]) {
          // A new choice clears the list at once; the rows then are the chosen file's.
          await choose(tab, "#panel-settings select[name=file]", name);
          await settingsRows(tab);
          const shown = native(["show", name, "--format", "json"], files);
          assert.equal(shown.status, 0, shown.errors);
          assert.deepEqual(await settingsList(tab), JSON.parse(shown.out));
          const warnings = await texts(tab, "#panel-settings .warnings li");
          assert.equal(warnings.map((w) => `ovcurve: ${w}\n`).join(""), shown.errors);
          assert.equal(await tab.evaluate(`document.querySelectorAll("#panel-settings tr.warned").length`),
                       name === "WARN.OV1" ? 2 : 0);
        }
        await noErrors(t, tab);
        await tab.close();
      });
    });

    describe("relay test", () => {
      const settings = { "MOTOR1.OV1": example("MOTOR1.OV1") };
      const options = ["--fla", "134", "--ct", "200:5", "--tolerance", "10%,20ms", "--phase", "starting"];

      async function fillConditions(tab) {
        await typeInto(tab, "#panel-test input[name=fla]", "134");
        await typeInto(tab, "#panel-test input[name=ct]", "200:5");
        await typeInto(tab, "#panel-test input[name=tolerances]", "10%,20ms");
        await choose(tab, "#panel-test select[name=phase]", "starting");
      }

      // The plan on view once it is trip's for the options above: its shots, the first one's
      // secondary amperes (the motor's amperes and the CT) and its band (the tolerance).
      const planOnView = (tab, plan) => tab.waitFor(`(() => {
        const rows = document.querySelectorAll("#panel-test tbody tr");
        const cells = rows.length ? rows[0].querySelectorAll("td") : [];
        return rows.length === ${plan.length} && cells[2].dataset.value === ${q(q(plan[0].secondary))} &&
               cells[5].dataset.value === ${q(q(plan[0].earliest))};
      })()`);

      const verdicts = (tab) => texts(tab, "#panel-test td.verdict");
      const verdictIs = (tab, row, verdict) =>
        tab.waitFor(`document.querySelectorAll("#panel-test td.verdict")[${row}].textContent === ${q(verdict)}`);
      // Shot i's measured time, typed after what it holds (a click puts the caret past it).
      async function typeMeasured(tab, i, text) {
        await tab.click(`#panel-test tbody tr:nth-child(${i + 1}) input.measured`);
        await tab.press([...text]);
      }

      test("the plan is trip's, the verdicts test check's as the times are typed", async (t) => {
        const trip = native(["trip", "MOTOR1.OV1", "--format", "json", ...options], settings);
        assert.equal(trip.status, 0, trip.errors);
        const plan = JSON.parse(trip.out);
        const tab = await openPage(settings);
        await openPanel(tab, "test");
        await fillConditions(tab);
        await planOnView(tab, plan);

        // Every number of the plan, column by column, is trip's.
        const columns = { 1: "current", 2: "amps", 3: "secondary", 5: "seconds", 6: "earliest", 7: "latest",
                          8: "window" };
        for (const [column, key] of Object.entries(columns))
          assert.deepEqual(await cellValues(tab, `#panel-test tbody td:nth-child(${column})`),
                           plan.map((shot) => shot[key]), key);
        assert.deepEqual(await texts(tab, "#panel-test td.purpose"), plan.map((shot) => shot.purpose));
        assert.deepEqual(new Set(await verdicts(tab)), new Set(["not tested"]));

        // Typing each shot's expected time passes it, at once; a time far off fails it.
        for (const [i, shot] of plan.entries()) {
          await typeMeasured(tab, i, shot.seconds === null ? "none" : String(shot.seconds));
          await verdictIs(tab, i, "pass");
        }
        await tab.waitFor(`/Every shot passes/.test(document.querySelector("#panel-test .summary").textContent)`);
        const timed = plan.findIndex((shot) => shot.seconds !== null);
        await typeMeasured(tab, timed, "9");  // 10 s becomes 109 s
        await verdictIs(tab, timed, "fail");

        // The results file in the folder is what test check reads: its verdicts are the panel's.
        const results = await pageBytes(tab, `ovcurve.file("MOTOR1-RESULTS.CSV")`);
        const check = native(["test", "check", "MOTOR1.OV1", "RESULTS.CSV", "--format", "json", ...options],
                             { ...settings, "RESULTS.CSV": results });
        assert.equal(check.status, 3, check.errors);
        const checked = JSON.parse(check.out);
        assert.deepEqual(await verdicts(tab), checked.map((shot) => shot.verdict));
        assert.deepEqual(await cellValues(tab, "#panel-test td.error"), checked.map((shot) => shot.error_percent));

        // The downloads are trip's CSV, the results file and test check's CSV.
        const csv = native(["trip", "MOTOR1.OV1", "--format", "csv", ...options], settings);
        const checkCsv = native(["test", "check", "MOTOR1.OV1", "RESULTS.CSV", "--format", "csv", ...options],
                                { ...settings, "RESULTS.CSV": results });
        assert.equal((await downloaded(tab, "test", "Plan (CSV)", "MOTOR1-PLAN.CSV")).toString(), csv.out);
        assert.ok((await downloaded(tab, "test", "Results (CSV)", "MOTOR1-RESULTS.CSV")).equals(results));
        assert.equal((await downloaded(tab, "test", "Verdicts (CSV)", "MOTOR1-CHECK.CSV")).toString(),
                     checkCsv.out);

        // The test report reads as test report's of the same day, page for page.
        const pdf = await downloaded(tab, "test", "Test report (PDF)", "MOTOR1-REPORT.PDF");
        const read = pdfRead(scratch, pdf);
        const day = read.text.match(/\d{4}-\d{2}-\d{2}/)[0];
        const report = native(["test", "report", "--as-found", "MOTOR1.OV1", "--results",
                               "MOTOR1-RESULTS.CSV", ...options, "-o", "report.pdf"],
                              { ...settings, "MOTOR1-RESULTS.CSV": results },
                              { SOURCE_DATE_EPOCH: String(Date.parse(day + "T00:00:00Z") / 1000) });
        assert.equal(report.status, 3, report.errors);
        assert.deepEqual(read, pdfRead(scratch, readFileSync(join(report.dir, "report.pdf"))));
        assert.ok((await downloaded(tab, "test", "Test report (PDF)")).equals(pdf), "the same bytes again");
        await noErrors(t, tab);
        await tab.close();
      });

      test("a condition the command line refuses is said in its words", async () => {
        const tab = await openPage(settings);
        await openPanel(tab, "test");
        await typeInto(tab, "#panel-test input[name=ct]", "200:5");
        await tab.waitFor(`/needs the full load amps/.test(document.querySelector("#panel-test .problem").textContent)`);
        await tab.close();
      });

      test("the panels' inputs (the conditions, the measured times, the study) survive a reload", async (t) => {
        const tab = await openPage(settings);
        await openPanel(tab, "test");
        await fillConditions(tab);
        const plan = JSON.parse(native(["trip", "MOTOR1.OV1", "--format", "json", ...options], settings).out);
        await planOnView(tab, plan);
        await typeMeasured(tab, 1, "123");
        // The study's inputs are kept the same way.
        await openPanel(tab, "study");
        await typeInto(tab, "#panel-study input[name=fla]", "42.5");
        await openPanel(tab, "test");
        await planOnView(tab, plan);
        await verdictIs(tab, 1, "fail");
        // The inputs are written once typing pauses; the folder is kept once written.
        await tab.waitFor(`(() => {
          const kept = ovcurve.file("WORKBENCH.JSON");
          const text = kept && new TextDecoder().decode(kept);
          return text && text.includes("123") && text.includes("42.5");
        })()`);
        await new Promise((r) => setTimeout(r, KEPT_MS));

        await startAt(tab, served());
        await openPanel(tab, "test");
        await planOnView(tab, plan);
        const fields = await tab.evaluate(`Object.fromEntries(
          [...document.querySelectorAll("#panel-test .fields input, #panel-test .fields select")]
            .map((f) => [f.name, f.value]))`);
        assert.deepEqual(fields, { fla: "134", ct: "200:5", tolerances: "10%,20ms", phase: "starting",
                                   paper: "letter" });
        assert.equal(await tab.evaluate(`document.querySelectorAll("#panel-test input.measured")[1].value`), "123");
        await verdictIs(tab, 1, "fail");
        await openPanel(tab, "study");
        assert.equal(await tab.evaluate(`document.querySelector("#panel-study input[name=fla]").value`), "42.5");
        await noErrors(t, tab);
        await tab.close();
      });
    });

    describe("motor study", () => {
      const files = { "MOTOR.OV1": example("MOTOR.OV1") };

      test("the checks and the sheet are study's for the file the panel writes", async (t) => {
        const tab = await openPage(files);
        await openPanel(tab, "study");
        await typeInto(tab, "#panel-study input[name=title]", "Pump P-101, motor protection study");
        for (const [key, value] of Object.entries(motor)) await typeInto(tab, `#panel-study input[name=${key}]`, value);
        await typeInto(tab, "#panel-study textarea[name=thermal_limit]", "2, 100\n4, 30");
        // The fuse from a CSV file uploaded into the folder; the cable by its size.
        await tab.click("#panel-study .devices + button");
        const csv = join(mkdtempSync(join(scratch, "upload-")), "fuse.csv");
        writeFileSync(csv, example("fuse.csv"));
        await tab.upload("#panel-study .device input[type=file]", csv);
        await tab.waitFor(`document.querySelector("#panel-study .device select[name=file]").value === "FUSE.CSV"`);
        await typeInto(tab, "#panel-study .device input[name=name]", "fuse");
        await tab.click("#panel-study .devices + button");
        const cable = "#panel-study .device:nth-child(2)";
        await typeInto(tab, `${cable} input[name=name]`, "cable");
        await choose(tab, `${cable} select[name=role]`, "protected");
        await choose(tab, `${cable} select[name=source]`, "cable");
        await typeInto(tab, `${cable} input[name=area_mm2]`, "25");
        await typeInto(tab, `${cable} input[name=k]`, "115");
        await tab.waitFor(`document.querySelectorAll("#panel-study tbody tr[data-check]").length === 6 &&
                           document.querySelector("#panel-study .sheet img")`);
        assert.equal(await tab.evaluate(`document.querySelector("#panel-study textarea[name=thermal_limit]").value`),
                     "2, 100\n4, 30");

        // The study file in the folder, run by the native program beside the same files.
        const inputs = {};
        for (const name of await tab.evaluate("ovcurve.files()"))
          inputs[name] = await pageBytes(tab, `ovcurve.file(${q(name)})`);
        const study = native(["study", "STUDY.TOML", "--format", "json"], inputs);
        assert.equal(study.status, 0, study.errors);
        const expected = JSON.parse(study.out);
        assert.equal(expected.checks.length, 6);
        assert.deepEqual(await tab.evaluate(`[...document.querySelectorAll("#panel-study tbody tr")]
                                               .map((r) => r.dataset.check)`),
                         expected.checks.map((c) => c.name));
        assert.deepEqual(await texts(tab, "#panel-study td.verdict"), expected.checks.map((c) => c.verdict));
        assert.deepEqual(await cellValues(tab, "#panel-study tbody td:nth-child(3)"),
                         expected.checks.map((c) => c.margin));
        assert.deepEqual(await cellValues(tab, "#panel-study tbody td:nth-child(4)"),
                         expected.checks.map((c) => c.at_amps));
        // The same checks as the worked example's own file gives.
        const worked = native(["study", "study.toml", "--format", "json"],
                              { "study.toml": example("study.toml"), "fuse.csv": example("fuse.csv"), ...files });
        assert.deepEqual(JSON.parse(worked.out).checks, expected.checks);

        // The sheet is the native sheet of the same day: the SVG byte for byte, the PDF as its
        // reader reads it.
        const svg = (await downloaded(tab, "study", "Sheet (SVG)", "STUDY-SHEET.SVG")).toString();
        const day = svg.match(/\d{4}-\d{2}-\d{2}/)[0];
        const epoch = String(Date.parse(day + "T00:00:00Z") / 1000);
        const drawn = native(["study", "STUDY.TOML", "-o", "sheet.svg"], inputs, { SOURCE_DATE_EPOCH: epoch });
        assert.equal(drawn.status, 0, drawn.errors);
        assert.equal(svg, readFileSync(join(drawn.dir, "sheet.svg"), "utf8"));
        const pdf = await downloaded(tab, "study", "Sheet (PDF)", "STUDY-SHEET.PDF");
        const printed = native(["study", "STUDY.TOML", "-o", "sheet.pdf"], inputs, { SOURCE_DATE_EPOCH: epoch });
        assert.deepEqual(pdfRead(scratch, pdf), pdfRead(scratch, readFileSync(join(printed.dir, "sheet.pdf"))));
        assert.ok((await downloaded(tab, "study", "Sheet (PDF)")).equals(pdf), "the same bytes again");

        if (screenshotFor && tab.screenshot && engineName === "chromium") {
          // The study's relay settings on the screen beside it: VGA, past the help page, loaded.
          await tab.click("#screen canvas");
          for (const key of ["1", " "]) {
            await tab.press([key]);
            await tab.waitFor("ovcurve.waiting()");
          }
          const before = await tab.evaluate("ovcurve.text()");
          await tab.press([..."LMOTOR", "Enter"]);
          await tab.waitFor(`ovcurve.waiting() && ovcurve.text() !== ${q(before)}`);
          await tab.evaluate(`document.querySelector("#panel-study h3:nth-of-type(4)").scrollIntoView()`);
          await tab.screenshot(screenshotFor, SHOT_WIDTH, SHOT_HEIGHT);
        }
        await noErrors(t, tab);
        await tab.close();
      });
    });

    describe("focus", () => {
      test("the screen keeps the keyboard while it has the focus, a panel's typing never reaches it", async (t) => {
        const tab = await openPage({ "MOTOR1.OV1": example("MOTOR1.OV1") });
        const screenText = () => tab.evaluate("ovcurve.text()");
        // The mode menu, then the help page, then the main screen: keys typed on the screen.
        await tab.press(["1"]);
        await tab.waitFor(`ovcurve.waiting() && /any key/i.test(ovcurve.text())`);
        await tab.press([" "]);
        await tab.waitFor(`ovcurve.waiting() && !/any key/i.test(ovcurve.text())`);
        const main = await screenText();

        // In a panel's field, and on the panel itself, keys are the panel's.
        await openPanel(tab, "test");
        await typeInto(tab, "#panel-test input[name=fla]", "134X");
        await tab.click("#workbench h2");
        await tab.press(["Escape", "F1", "9"]);
        await new Promise((r) => setTimeout(r, SCREEN_ANSWER_MS));
        assert.equal(await screenText(), main, "the screen did not change");
        assert.equal(await tab.evaluate(`document.querySelector("#panel-test input[name=fla]").value`), "134X");

        // A click on the screen gives it the keyboard back: any other key shows the help page.
        await tab.click("#screen canvas");
        assert.equal(await tab.evaluate("document.activeElement.id"), "screen");
        await tab.press(["F1"]);
        await tab.waitFor(`ovcurve.waiting() && ovcurve.text() !== ${q(main)}`);
        assert.match(await screenText(), /any key/i);
        await noErrors(t, tab);
        await tab.close();
      });
    });

    describe("a study file the panel did not write", () => {
      test("is kept as it is, and the panel says why", async (t) => {
        const own = "# written by hand, with a measured start\nsettings = \"MOTOR1.OV1\"\n";
        const tab = await openPage({ "MOTOR1.OV1": example("MOTOR1.OV1"), "STUDY.TOML": Buffer.from(own) });
        await openPanel(tab, "study");
        await tab.waitFor(`/kept as it is/.test(document.querySelector("#panel-study .problem").textContent)`);
        assert.equal(await tab.evaluate(`new TextDecoder().decode(ovcurve.file("STUDY.TOML"))`), own);
        await noErrors(t, tab);
        await tab.close();
      });
    });

    describe("measured starts and the report's choices", () => {
      // The panel's motor, its first measured start named `name`.
      async function studyWithRecord(tab, name) {
        for (const [key, value] of Object.entries(motor)) await typeInto(tab, `#panel-study input[name=${key}]`, value);
        await tab.click("#panel-study .records + button");
        await typeInto(tab, "#panel-study .record input[name=name]", name);
      }

      // The checks the native program gives for the folder's STUDY.TOML beside its files.
      async function nativeChecks(tab) {
        const inputs = {};
        for (const name of await tab.evaluate("ovcurve.files()"))
          inputs[name] = await pageBytes(tab, `ovcurve.file(${q(name)})`);
        const study = native(["study", "STUDY.TOML", "--format", "json"], inputs);
        assert.ok(study.status === 0 || study.status === 3, study.errors);
        return JSON.parse(study.out).checks;
      }

      async function assertChecksAre(tab, checks) {
        assert.deepEqual(await tab.evaluate(`[...document.querySelectorAll("#panel-study tbody tr")].map((r) => r.dataset.check)`),
                         checks.map((c) => c.name));
        assert.deepEqual(await texts(tab, "#panel-study td.verdict"), checks.map((c) => c.verdict));
        assert.deepEqual(await cellValues(tab, "#panel-study tbody td:nth-child(3)"), checks.map((c) => c.margin));
        assert.deepEqual(await cellValues(tab, "#panel-study tbody td:nth-child(4)"), checks.map((c) => c.at_amps));
      }

      test("a CSV record of the folder is checked as study checks it", async (t) => {
        const tab = await openPage({ "MOTOR.OV1": example("MOTOR.OV1"), "START.CSV": Buffer.from(START_CSV) });
        await openPanel(tab, "study");
        await studyWithRecord(tab, "run-up");
        await choose(tab, "#panel-study .record select[name=file]", "START.CSV");
        await tab.waitFor(`document.querySelector('#panel-study tr[data-check="record:run-up"]')`);
        const text = await tab.evaluate(`new TextDecoder().decode(ovcurve.file("STUDY.TOML"))`);
        assert.match(text, /\[\[record\]\]\nname = "run-up"\nfile = "START.CSV"\n/);
        const checks = await nativeChecks(tab);
        const record = checks.find((c) => c.name === "record:run-up");
        // docs/study.md's figures: 25.1 percentage points of the thermal capacity left.
        assert.equal(record.verdict, "pass");
        assert.equal(Number(record.margin.toFixed(4)), 0.2512);
        await assertChecksAre(tab, checks);
        await noErrors(t, tab);
        await tab.close();
      });

      test("a COMTRADE record uploaded with its data file is checked, its channel by name", async (t) => {
        const { cfg, dat } = comtrade([[600, 420], [90, 120]]);
        assert.ok(dat.length > 1 << 20, "the data file is larger than a picked file may be");
        const dir = mkdtempSync(join(scratch, "record-"));
        writeFileSync(join(dir, "run.cfg"), cfg);
        writeFileSync(join(dir, "run.dat"), dat);
        const tab = await openPage({ "MOTOR.OV1": example("MOTOR.OV1") });
        await openPanel(tab, "study");
        await studyWithRecord(tab, "recorder");
        await typeInto(tab, "#panel-study .record input[name=channel]", "IA");
        await tab.upload("#panel-study .record input[type=file]", join(dir, "run.cfg"), join(dir, "run.dat"));
        await tab.waitFor(`document.querySelector("#panel-study .record select[name=file]").value === "RUN.CFG"`);
        await tab.waitFor(`document.querySelector('#panel-study tr[data-check="record:recorder"]')`);
        assert.equal(await tab.evaluate(`ovcurve.file("RUN.DAT").length`), dat.length);
        const checks = await nativeChecks(tab);
        assert.equal(checks.find((c) => c.name === "record:recorder").verdict, "pass");
        await assertChecksAre(tab, checks);

        // A channel the record does not have is the study's refusal, in the command line's words.
        await typeInto(tab, "#panel-study .record input[name=channel]", "IX");
        await tab.waitFor(`/IX/.test(document.querySelector("#panel-study .problem").textContent)`);
        await noErrors(t, tab);
        await tab.close();
      });

      test("the test report takes the settings as left and the study, as test report does", async (t) => {
        const files = { "MOTOR1.OV1": example("MOTOR1.OV1"), "LEFT1.OV1": example("LEFT1.OV1"),
                        "STUDY.TOML": example("study.toml") };
        const tab = await openPage({ "MOTOR1.OV1": files["MOTOR1.OV1"] });
        await openPanel(tab, "test");
        await tab.waitFor(`document.querySelectorAll("#panel-test tbody tr").length > 0`);
        // The files the report takes, added to the folder with the panel open: its choices list
        // them. The settings as found are not among those as left.
        for (const name of ["LEFT1.OV1", "STUDY.TOML"])
          await tab.evaluate(`ovcurve.addFile(${q(name)},
            Uint8Array.from(atob(${q(files[name].toString("base64"))}), (c) => c.charCodeAt(0)))`);
        await tab.waitFor(`document.querySelectorAll("#panel-test select[name=study] option").length === 2`);
        const options = (name) => tab.evaluate(
          `[...document.querySelectorAll("#panel-test select[name=${name}] option")].map((o) => o.value)`);
        assert.deepEqual(await options("as_left"), ["", "LEFT1.OV1"]);
        assert.deepEqual(await options("study"), ["", "STUDY.TOML"]);
        // The study's CT, with the full load amps from it too: the fields are left empty.
        await choose(tab, "#panel-test select[name=as_left]", "LEFT1.OV1");
        await choose(tab, "#panel-test select[name=study]", "STUDY.TOML");
        await typeInto(tab, "#panel-test tbody tr:nth-child(2) input.measured", "5");
        await tab.waitFor(`document.querySelectorAll("#panel-test td.verdict")[1].textContent !== "not tested"`);
        const read = pdfRead(scratch, await downloaded(tab, "test", "Test report (PDF)", "MOTOR1-REPORT.PDF"));
        assert.match(read.text, /As left/);
        assert.match(read.text, /LEFT1\.OV1/);
        assert.match(read.text, /Pump P-101, motor protection study/);
        assert.match(read.text, /full load 100 A, locked rotor 6 x FLA, acceleration 8 s/);

        const results = await pageBytes(tab, `ovcurve.file("MOTOR1-RESULTS.CSV")`);
        const day = read.text.match(/\d{4}-\d{2}-\d{2}/)[0];
        const report = native(["test", "report", "--as-found", "MOTOR1.OV1", "--as-left", "LEFT1.OV1",
                               "--results", "MOTOR1-RESULTS.CSV", "--study", "STUDY.TOML", "-o", "report.pdf"],
                              { ...files, "MOTOR1-RESULTS.CSV": results },
                              { SOURCE_DATE_EPOCH: String(Date.parse(day + "T00:00:00Z") / 1000) });
        assert.ok(report.status === 0 || report.status === 3, report.errors);
        assert.deepEqual(read, pdfRead(scratch, readFileSync(join(report.dir, "report.pdf"))));

        // Both choices are kept with the panel's inputs.
        await tab.waitFor(`(() => {
          const kept = ovcurve.file("WORKBENCH.JSON");
          const test = kept && JSON.parse(new TextDecoder().decode(kept)).test;
          return test && test.as_left === "LEFT1.OV1" && test.study === "STUDY.TOML";
        })()`);
        await noErrors(t, tab);
        await tab.close();
      });
    });

    describe("the one file", () => {
      test("its panels answer from a file:// address with nothing fetched", async (t) => {
        const files = { "MOTOR1.OV1": example("MOTOR1.OV1") };
        const tab = await openPage(files, oneFileUrl);
        await openPanel(tab, "settings");
        await choose(tab, "#panel-settings select[name=file]", "MOTOR1.OV1");
        await settingsRows(tab);
        const shown = native(["show", "MOTOR1.OV1", "--format", "json"], files);
        assert.deepEqual(await settingsList(tab), JSON.parse(shown.out));

        const elsewhere = (addresses) => addresses.filter((a) => !/^(file|data|blob):/.test(a));
        if (tab.requests) {
          assert.deepEqual(elsewhere(tab.requests), []);
        } else {
          t.diagnostic(`${engineName}'s driver shows no requests: the page's resource timing entries ` +
                       "are checked instead");
        }
        // What the page itself saw load, in every engine.
        const entries = `performance.getEntriesByType("resource").map((e) => e.name)`;
        assert.deepEqual(elsewhere(await tab.evaluate(entries)), []);
        // Both would have shown a fetch: one made now shows in them.
        const made = `${server.url}/manifest.webmanifest`;
        await tab.evaluate(`fetch(${q(made)}, { mode: "no-cors" }).then((r) => r.arrayBuffer())`);
        await tab.waitFor(`${entries}.includes(${q(made)})`);
        if (tab.requests) assert.deepEqual(elsewhere(tab.requests), [made]);
        await noErrors(t, tab);
        await tab.close();
      });
    });
  });
}
