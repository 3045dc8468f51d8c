// The workbench beside the screen against the native program: each panel's numbers are the
// JSON of `show`, `trip`, `test check` and `study` for the same files and options, the
// verdicts follow the measured times as they are typed, the files the panels write are the
// ones the command line reads, the panels' inputs survive a reload, and the screen keeps the
// keyboard only while it has the focus.
//   OVCURVE_BINARY=build/ovcurve OVCURVE_PAGE=build-web/page node --test tests/web/
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { servePage } from "./serve_page.mjs";

const here = new URL(".", import.meta.url).pathname;
const require = createRequire(join(here, "../../web/package.json"));
const puppeteer = require("puppeteer-core");

const binary = resolve(process.env.OVCURVE_BINARY || "build/ovcurve");
const pageDir = resolve(process.env.OVCURVE_PAGE || "build-web/page");
const examples = join(here, "../../docs/examples");
// Waits are for answers that come in well under a second; this bounds a broken page.
const WAIT_MS = 30000;
// Where the README's picture of the page with a panel open goes, when asked for.
const screenshotFor = process.env.OVCURVE_README_SHOT;

let server, browser, scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), "ovcurve-workbench-"));
  server = await servePage(pageDir);
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync",
                `--user-data-dir=${join(scratch, "profile")}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args,
                                     ignoreDefaultArgs: ["--headless=new"] });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// The native program in a folder holding `files`: its status, standard output and error.
function native(args, files, env = {}) {
  const dir = mkdtempSync(join(scratch, "native-"));
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), bytes);
  const run = spawnSync(binary, args, { cwd: dir, encoding: "utf8", env: { ...process.env, ...env } });
  return { status: run.status, out: run.stdout, errors: run.stderr, dir };
}

const example = (name) => readFileSync(join(examples, name));

// A page of its own (its own folder) with the program started, `files` put into its folder.
async function openPage(files = {}, context = null) {
  context = context || (await browser.createBrowserContext());
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  await page.goto(`${server.url}/index.html`);
  await page.evaluate(() => ovcurve.ready);
  for (const [name, bytes] of Object.entries(files))
    await page.evaluate((n, b) => ovcurve.addFile(n, new Uint8Array(b)), name, [...bytes]);
  return page;
}

async function openPanel(page, name) {
  // The panels arrive after the screen's first frame.
  await page.waitForSelector(`#workbench-tabs button[data-panel=${name}]`, { timeout: WAIT_MS });
  await page.click(`#workbench-tabs button[data-panel=${name}]`);
  await page.waitForFunction((n) => OvcurveWorkbench_.shown() === n, { timeout: WAIT_MS }, name);
}

// Replaces what a field holds with `text`, typed as a person types it.
async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press("Backspace");
  if (text) await page.type(selector, text);
}

async function choose(page, selector, value) {
  await page.select(selector, value);
}

// What the panel's download button offers, as bytes: the button is clicked, the file it
// hands the browser is taken.
async function downloaded(page, panel, label) {
  const bytes = await page.evaluate(async (panel, label) => {
    const made = new Promise((resolve) => {
      URL.createObjectURL = ((create) => (blob) => { resolve(blob); return create(blob); })(URL.createObjectURL);
    });
    [...document.querySelectorAll(`#panel-${panel} .downloads button`)].find((b) => b.textContent === label).click();
    return [...new Uint8Array(await (await made).arrayBuffer())];
  }, panel, label);
  return Buffer.from(bytes);
}

// A PDF as its reader sees it: its text laid out, and its pages' count and size.
function pdfRead(bytes) {
  const dir = mkdtempSync(join(scratch, "pdf-"));
  writeFileSync(join(dir, "read.pdf"), bytes);
  const text = execFileSync("pdftotext", ["-layout", join(dir, "read.pdf"), "-"], { encoding: "utf8" });
  const info = execFileSync("pdfinfo", [join(dir, "read.pdf")], { encoding: "utf8" });
  return { text, pages: info.match(/^Pages:\s+(\d+)/m)[1], size: info.match(/^Page size:\s+(.*)$/m)[1] };
}

// The numbers of the cells a selector finds, as the page keeps them whole.
function cellValues(page, selector) {
  return page.$$eval(selector, (cells) => cells.map((c) => JSON.parse(c.dataset.value)));
}

describe("settings", () => {
  test("the list is show's values by key, with its warnings", async () => {
    const made = native(["set", "WARN.OV1", "ioc=500", "lrc=600", "jam=300", "--accept-warnings"], {});
    assert.equal(made.status, 0, made.errors);
    const warned = readFileSync(join(made.dir, "WARN.OV1"));
    const files = { "MOTOR1.OV1": example("MOTOR1.OV1"), "WARN.OV1": warned };
    const page = await openPage(files);
    await openPanel(page, "settings");
    for (const name of ["MOTOR1.OV1", "WARN.OV1"]) {
      await choose(page, "#panel-settings select[name=file]", name);
      await page.waitForFunction((n) => document.querySelectorAll("#panel-settings tbody tr").length === 12,
                                 { timeout: WAIT_MS }, name);
      const shown = native(["show", name, "--format", "json"], files);
      assert.equal(shown.status, 0, shown.errors);
      const values = await page.$$eval("#panel-settings tbody tr", (rows) =>
        Object.fromEntries(rows.map((r) => [r.dataset.key, JSON.parse(r.querySelector(".number").dataset.value)])));
      assert.deepEqual(values, JSON.parse(shown.out));
      const warnings = await page.$$eval("#panel-settings .warnings li", (items) => items.map((i) => i.textContent));
      assert.equal(warnings.map((w) => `ovcurve: ${w}\n`).join(""), shown.errors);
      assert.equal(await page.$$eval("#panel-settings tr.warned", (r) => r.length), name === "WARN.OV1" ? 2 : 0);
    }
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });
});

describe("relay test", () => {
  const settings = { "MOTOR1.OV1": example("MOTOR1.OV1") };
  const options = ["--fla", "134", "--ct", "200:5", "--tolerance", "10%,20ms", "--phase", "starting"];

  async function fillConditions(page) {
    await typeInto(page, "#panel-test input[name=fla]", "134");
    await typeInto(page, "#panel-test input[name=ct]", "200:5");
    await typeInto(page, "#panel-test input[name=tolerances]", "10%,20ms");
    await choose(page, "#panel-test select[name=phase]", "starting");
  }

  // The plan on view once it is trip's for the options above: its shots, the first one's
  // secondary amperes (the motor's amperes and the CT) and its band (the tolerance).
  async function planOnView(page, plan) {
    await page.waitForFunction((n, first) => {
      const rows = document.querySelectorAll("#panel-test tbody tr");
      const cells = rows.length ? rows[0].querySelectorAll("td") : [];
      return rows.length === n && cells[2].dataset.value === JSON.stringify(first.secondary) &&
             cells[5].dataset.value === JSON.stringify(first.earliest);
    }, { timeout: WAIT_MS }, plan.length, plan[0]);
  }

  const verdicts = (page) => page.$$eval("#panel-test td.verdict", (cells) => cells.map((c) => c.textContent));

  test("the plan is trip's, the verdicts test check's as the times are typed", async () => {
    const trip = native(["trip", "MOTOR1.OV1", "--format", "json", ...options], settings);
    assert.equal(trip.status, 0, trip.errors);
    const plan = JSON.parse(trip.out);
    const page = await openPage(settings);
    await openPanel(page, "test");
    await fillConditions(page);
    await planOnView(page, plan);

    // Every number of the plan, column by column, is trip's.
    const columns = { 1: "current", 2: "amps", 3: "secondary", 5: "seconds", 6: "earliest", 7: "latest", 8: "window" };
    for (const [column, key] of Object.entries(columns))
      assert.deepEqual(await cellValues(page, `#panel-test tbody td:nth-child(${column})`),
                       plan.map((shot) => shot[key]), key);
    assert.deepEqual(await page.$$eval("#panel-test td.purpose", (c) => c.map((x) => x.textContent)),
                     plan.map((shot) => shot.purpose));
    assert.deepEqual(new Set(await verdicts(page)), new Set(["not tested"]));

    // Typing each shot's expected time passes it, at once; a time far off fails it.
    const inputs = await page.$$("#panel-test input.measured");
    for (const [i, shot] of plan.entries()) {
      const time = shot.seconds === null ? "none" : String(shot.seconds);
      await inputs[i].type(time);
      await page.waitForFunction((row) => document.querySelectorAll("#panel-test td.verdict")[row].textContent === "pass",
                                 { timeout: WAIT_MS }, i);
    }
    await page.waitForFunction(() => /Every shot passes/.test(document.querySelector("#panel-test .summary").textContent),
                               { timeout: WAIT_MS });
    const timed = plan.findIndex((shot) => shot.seconds !== null);
    await inputs[timed].type("9");  // 10 s becomes 109 s
    await page.waitForFunction((row) => document.querySelectorAll("#panel-test td.verdict")[row].textContent === "fail",
                               { timeout: WAIT_MS }, timed);

    // The results file in the folder is what test check reads: its verdicts are the panel's.
    const results = Buffer.from(await page.evaluate(() => [...ovcurve.file("MOTOR1-RESULTS.CSV")]));
    const check = native(["test", "check", "MOTOR1.OV1", "RESULTS.CSV", "--format", "json", ...options],
                         { ...settings, "RESULTS.CSV": results });
    assert.equal(check.status, 3, check.errors);
    const checked = JSON.parse(check.out);
    assert.deepEqual(await verdicts(page), checked.map((shot) => shot.verdict));
    assert.deepEqual(await cellValues(page, "#panel-test td.error"), checked.map((shot) => shot.error_percent));

    // The downloads are trip's CSV, the results file and test check's CSV.
    const csv = native(["trip", "MOTOR1.OV1", "--format", "csv", ...options], settings);
    const checkCsv = native(["test", "check", "MOTOR1.OV1", "RESULTS.CSV", "--format", "csv", ...options],
                            { ...settings, "RESULTS.CSV": results });
    assert.equal((await downloaded(page, "test", "Plan (CSV)")).toString(), csv.out);
    assert.ok((await downloaded(page, "test", "Results (CSV)")).equals(results));
    assert.equal((await downloaded(page, "test", "Verdicts (CSV)")).toString(), checkCsv.out);

    // The test report reads as test report's of the same day, page for page.
    const pdf = await downloaded(page, "test", "Test report (PDF)");
    const read = pdfRead(pdf);
    const day = read.text.match(/\d{4}-\d{2}-\d{2}/)[0];
    const report = native(["test", "report", "--as-found", "MOTOR1.OV1", "--results",
                           "MOTOR1-RESULTS.CSV", ...options, "-o", "report.pdf"],
                          { ...settings, "MOTOR1-RESULTS.CSV": results },
                          { SOURCE_DATE_EPOCH: String(Date.parse(day + "T00:00:00Z") / 1000) });
    assert.equal(report.status, 3, report.errors);
    assert.deepEqual(read, pdfRead(readFileSync(join(report.dir, "report.pdf"))));
    assert.ok((await downloaded(page, "test", "Test report (PDF)")).equals(pdf), "the same bytes again");
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });

  test("a condition the command line refuses is said in its words", async () => {
    const page = await openPage(settings);
    await openPanel(page, "test");
    await typeInto(page, "#panel-test input[name=ct]", "200:5");
    await page.waitForFunction(() => /needs the full load amps/.test(document.querySelector("#panel-test .problem").textContent),
                               { timeout: WAIT_MS });
    await page.browserContext().close();
  });

  test("the panels' inputs (the conditions, the measured times, the study) survive a reload", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(settings, context);
    await openPanel(page, "test");
    await fillConditions(page);
    const plan = JSON.parse(native(["trip", "MOTOR1.OV1", "--format", "json", ...options], settings).out);
    await planOnView(page, plan);
    const input = (await page.$$("#panel-test input.measured"))[1];
    await input.type("123");
    // The study's inputs are kept the same way.
    await openPanel(page, "study");
    await typeInto(page, "#panel-study input[name=fla]", "42.5");
    await openPanel(page, "test");
    await planOnView(page, plan);
    await page.waitForFunction(() => document.querySelectorAll("#panel-test td.verdict")[1].textContent === "fail",
                               { timeout: WAIT_MS });
    // The inputs are written once typing pauses; the folder is kept once written.
    await page.waitForFunction(() => {
      const kept = ovcurve.file("WORKBENCH.JSON");
      const text = kept && new TextDecoder().decode(kept);
      return text && text.includes("123") && text.includes("42.5");
    }, { timeout: WAIT_MS });
    await new Promise((r) => setTimeout(r, 500));

    await page.reload();
    await page.evaluate(() => ovcurve.ready);
    await openPanel(page, "test");
    await planOnView(page, plan);
    const fields = await page.$$eval("#panel-test .fields input, #panel-test .fields select",
                                     (all) => Object.fromEntries(all.map((f) => [f.name, f.value])));
    assert.deepEqual(fields, { fla: "134", ct: "200:5", tolerances: "10%,20ms", phase: "starting",
                              paper: "letter" });
    assert.equal(await page.$$eval("#panel-test input.measured", (all) => all[1].value), "123");
    await page.waitForFunction(() => document.querySelectorAll("#panel-test td.verdict")[1].textContent === "fail",
                               { timeout: WAIT_MS });
    await openPanel(page, "study");
    assert.equal(await page.$eval("#panel-study input[name=fla]", (i) => i.value), "42.5");
    await context.close();
  });
});

// The worked example of docs/study.md, typed into the study panel.
const motor = { fla: "100", locked_rotor: "6", acceleration_time: "8", starting_voltage: "100",
                asymmetry: "1.6", hot_stall_time: "12", cold_stall_time: "20", service_factor: "1.15",
                primary: "200", secondary: "5", fault_current: "5000", start_margin: "0.10",
                stall_margin: "0", cti: "0.3" };

describe("motor study", () => {
  const files = { "MOTOR.OV1": example("MOTOR.OV1") };

  test("the checks and the sheet are study's for the file the panel writes", async () => {
    const page = await openPage(files);
    await openPanel(page, "study");
    await typeInto(page, "#panel-study input[name=title]", "Pump P-101, motor protection study");
    for (const [key, value] of Object.entries(motor)) await typeInto(page, `#panel-study input[name=${key}]`, value);
    await page.type("#panel-study textarea[name=thermal_limit]", "2, 100\n4, 30");
    // The fuse from a CSV file uploaded into the folder; the cable by its size.
    await page.click("#panel-study .devices + button");
    const csv = join(mkdtempSync(join(scratch, "upload-")), "fuse.csv");
    writeFileSync(csv, example("fuse.csv"));
    await (await page.$("#panel-study .device input[type=file]")).uploadFile(csv);
    await page.waitForFunction(() => document.querySelector("#panel-study .device select[name=file]").value === "FUSE.CSV",
                               { timeout: WAIT_MS });
    await typeInto(page, "#panel-study .device input[name=name]", "fuse");
    await page.click("#panel-study .devices + button");
    await typeInto(page, "#panel-study .device:nth-child(2) input[name=name]", "cable");
    await choose(page, "#panel-study .device:nth-child(2) select[name=role]", "protected");
    await choose(page, "#panel-study .device:nth-child(2) select[name=source]", "cable");
    await typeInto(page, "#panel-study .device:nth-child(2) input[name=area_mm2]", "25");
    await typeInto(page, "#panel-study .device:nth-child(2) input[name=k]", "115");
    await page.waitForFunction(() => document.querySelectorAll("#panel-study tbody tr[data-check]").length === 6 &&
                                     document.querySelector("#panel-study .sheet img"), { timeout: WAIT_MS });

    // The study file in the folder, run by the native program beside the same files.
    const folder = await page.evaluate(() => Object.fromEntries(
      ovcurve.files().map((name) => [name, [...ovcurve.file(name)]])));
    const inputs = Object.fromEntries(Object.entries(folder).map(([n, b]) => [n, Buffer.from(b)]));
    const study = native(["study", "STUDY.TOML", "--format", "json"], inputs);
    assert.equal(study.status, 0, study.errors);
    const expected = JSON.parse(study.out);
    assert.equal(expected.checks.length, 6);
    assert.deepEqual(await page.$$eval("#panel-study tbody tr", (rows) => rows.map((r) => r.dataset.check)),
                     expected.checks.map((c) => c.name));
    assert.deepEqual(await page.$$eval("#panel-study td.verdict", (c) => c.map((x) => x.textContent)),
                     expected.checks.map((c) => c.verdict));
    assert.deepEqual(await cellValues(page, "#panel-study tbody td:nth-child(3)"), expected.checks.map((c) => c.margin));
    assert.deepEqual(await cellValues(page, "#panel-study tbody td:nth-child(4)"), expected.checks.map((c) => c.at_amps));
    // The same checks as the worked example's own file gives.
    const worked = native(["study", "study.toml", "--format", "json"],
                          { "study.toml": example("study.toml"), "fuse.csv": example("fuse.csv"), ...files });
    assert.deepEqual(JSON.parse(worked.out).checks, expected.checks);

    // The sheet is the native sheet of the same day: the SVG byte for byte, the PDF as its
    // reader reads it.
    const svg = (await downloaded(page, "study", "Sheet (SVG)")).toString();
    const day = svg.match(/\d{4}-\d{2}-\d{2}/)[0];
    const epoch = String(Date.parse(day + "T00:00:00Z") / 1000);
    const drawn = native(["study", "STUDY.TOML", "-o", "sheet.svg"], inputs, { SOURCE_DATE_EPOCH: epoch });
    assert.equal(drawn.status, 0, drawn.errors);
    assert.equal(svg, readFileSync(join(drawn.dir, "sheet.svg"), "utf8"));
    const pdf = await downloaded(page, "study", "Sheet (PDF)");
    const printed = native(["study", "STUDY.TOML", "-o", "sheet.pdf"], inputs, { SOURCE_DATE_EPOCH: epoch });
    assert.deepEqual(pdfRead(pdf), pdfRead(readFileSync(join(printed.dir, "sheet.pdf"))));
    assert.ok((await downloaded(page, "study", "Sheet (PDF)")).equals(pdf), "the same bytes again");

    if (screenshotFor) {
      // The study's relay settings on the screen beside it: VGA, past the help page, loaded.
      await page.setViewport({ width: 1600, height: 900 });
      await page.click("#screen canvas");
      for (const key of ["1", " "]) {
        await page.keyboard.press(key);
        await page.waitForFunction(() => ovcurve.waiting(), { timeout: WAIT_MS });
      }
      const before = await page.evaluate(() => ovcurve.text());
      await page.keyboard.type("LMOTOR");
      await page.keyboard.press("Enter");
      await page.waitForFunction((b) => ovcurve.waiting() && ovcurve.text() !== b, { timeout: WAIT_MS }, before);
      await page.evaluate(() => { document.querySelector("#panel-study h3:nth-of-type(4)").scrollIntoView(); });
      await page.screenshot({ path: screenshotFor });
    }
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });
});

describe("focus", () => {
  test("the screen keeps the keyboard while it has the focus, a panel's typing never reaches it", async () => {
    const page = await openPage({ "MOTOR1.OV1": example("MOTOR1.OV1") });
    const screenText = () => page.evaluate(() => ovcurve.text());
    // The mode menu, then the help page, then the main screen: keys typed on the screen.
    await page.keyboard.press("1");
    await page.waitForFunction(() => ovcurve.waiting() && /any key/i.test(ovcurve.text()), { timeout: WAIT_MS });
    await page.keyboard.press(" ");
    await page.waitForFunction(() => ovcurve.waiting() && !/any key/i.test(ovcurve.text()), { timeout: WAIT_MS });
    const main = await screenText();

    // In a panel's field, and on the panel itself, keys are the panel's.
    await openPanel(page, "test");
    await typeInto(page, "#panel-test input[name=fla]", "134X");
    await page.click("#workbench h2");
    await page.keyboard.press("Escape");
    await page.keyboard.press("F1");
    await page.keyboard.type("9");
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await screenText(), main, "the screen did not change");
    assert.equal(await page.$eval("#panel-test input[name=fla]", (i) => i.value), "134X");

    // A click on the screen gives it the keyboard back: any other key shows the help page.
    await page.click("#screen canvas");
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    await page.keyboard.press("F1");
    await page.waitForFunction((before) => ovcurve.waiting() && ovcurve.text() !== before,
                               { timeout: WAIT_MS }, main);
    assert.match(await screenText(), /any key/i);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });
});

describe("a study file the panel did not write", () => {
  test("is kept as it is, and the panel says why", async () => {
    const own = "# written by hand, with a measured start\nsettings = \"MOTOR1.OV1\"\n";
    const page = await openPage({ "MOTOR1.OV1": example("MOTOR1.OV1"), "STUDY.TOML": Buffer.from(own) });
    await openPanel(page, "study");
    await page.waitForFunction(() => /kept as it is/.test(document.querySelector("#panel-study .problem").textContent),
                               { timeout: WAIT_MS });
    const after = await page.evaluate(() => new TextDecoder().decode(ovcurve.file("STUDY.TOML")));
    assert.equal(after, own);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });
});

describe("the one file", () => {
  test("its panels answer from a file:// address with nothing fetched", async () => {
    const alone = mkdtempSync(join(scratch, "alone-"));
    writeFileSync(join(alone, "ovcurve.html"), readFileSync(join(pageDir, "../ovcurve.html")));
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.errors = [];
    page.on("pageerror", (e) => page.errors.push(e.message));
    const fetched = [];
    page.on("request", (r) => { if (!/^(file|data|blob):/.test(r.url())) fetched.push(r.url()); });
    await page.goto(`file://${join(alone, "ovcurve.html")}`);
    await page.evaluate(() => ovcurve.ready);
    const files = { "MOTOR1.OV1": example("MOTOR1.OV1") };
    for (const [name, bytes] of Object.entries(files))
      await page.evaluate((n, b) => ovcurve.addFile(n, new Uint8Array(b)), name, [...bytes]);
    await openPanel(page, "settings");
    await choose(page, "#panel-settings select[name=file]", "MOTOR1.OV1");
    await page.waitForFunction(() => document.querySelectorAll("#panel-settings tbody tr").length === 12,
                               { timeout: WAIT_MS });
    const shown = native(["show", "MOTOR1.OV1", "--format", "json"], files);
    const values = await page.$$eval("#panel-settings tbody tr", (rows) =>
      Object.fromEntries(rows.map((r) => [r.dataset.key, JSON.parse(r.querySelector(".number").dataset.value)])));
    assert.deepEqual(values, JSON.parse(shown.out));
    assert.deepEqual(fetched, []);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});

describe("measured starts and the report's choices", () => {
  // The measured start of docs/study.md: each row's current holds to the next.
  const startCsv = "time (s),current (A)\n0,600\n2,590\n4,570\n6,550\n7,90\n9,90\n";
  // A COMTRADE record of the same kind of start, 600 A for 7 s then 90 A, sampled as a relay's
  // fault recorder does (128 samples a cycle of 60 Hz): its data file is larger than the
  // 1 MiB a picked file may be, as a record's may.
  const SAMPLES_PER_CYCLE = 128, LINE_HZ = 60;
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

  // The panel's motor, its first measured start named `name`, and the check of it on view.
  async function studyWithRecord(page, name) {
    for (const [key, value] of Object.entries(motor)) await typeInto(page, `#panel-study input[name=${key}]`, value);
    await page.click("#panel-study .records + button");
    await typeInto(page, "#panel-study .record input[name=name]", name);
  }

  // The folder's files, and the checks the native program gives for its STUDY.TOML.
  async function nativeChecks(page) {
    const folder = await page.evaluate(() => Object.fromEntries(
      ovcurve.files().map((n) => [n, [...ovcurve.file(n)]])));
    const inputs = Object.fromEntries(Object.entries(folder).map(([n, b]) => [n, Buffer.from(b)]));
    const study = native(["study", "STUDY.TOML", "--format", "json"], inputs);
    assert.ok(study.status === 0 || study.status === 3, study.errors);
    return JSON.parse(study.out).checks;
  }

  async function assertChecksAre(page, checks) {
    assert.deepEqual(await page.$$eval("#panel-study tbody tr", (rows) => rows.map((r) => r.dataset.check)),
                     checks.map((c) => c.name));
    assert.deepEqual(await page.$$eval("#panel-study td.verdict", (c) => c.map((x) => x.textContent)),
                     checks.map((c) => c.verdict));
    assert.deepEqual(await cellValues(page, "#panel-study tbody td:nth-child(3)"), checks.map((c) => c.margin));
    assert.deepEqual(await cellValues(page, "#panel-study tbody td:nth-child(4)"), checks.map((c) => c.at_amps));
  }

  test("a CSV record of the folder is checked as study checks it", async () => {
    const page = await openPage({ "MOTOR.OV1": example("MOTOR.OV1"), "START.CSV": Buffer.from(startCsv) });
    await openPanel(page, "study");
    await studyWithRecord(page, "run-up");
    await page.select("#panel-study .record select[name=file]", "START.CSV");
    await page.waitForFunction(() => document.querySelector('#panel-study tr[data-check="record:run-up"]'),
                               { timeout: WAIT_MS });
    const text = await page.evaluate(() => new TextDecoder().decode(ovcurve.file("STUDY.TOML")));
    assert.match(text, /\[\[record\]\]\nname = "run-up"\nfile = "START.CSV"\n/);
    const checks = await nativeChecks(page);
    const record = checks.find((c) => c.name === "record:run-up");
    // docs/study.md's figures: 25.1 percentage points of the thermal capacity left.
    assert.equal(record.verdict, "pass");
    assert.equal(Number(record.margin.toFixed(4)), 0.2512);
    await assertChecksAre(page, checks);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });

  test("a COMTRADE record uploaded with its data file is checked, its channel by name", async () => {
    const { cfg, dat } = comtrade([[600, 420], [90, 120]]);
    assert.ok(dat.length > 1 << 20, "the data file is larger than a picked file may be");
    const dir = mkdtempSync(join(scratch, "record-"));
    writeFileSync(join(dir, "run.cfg"), cfg);
    writeFileSync(join(dir, "run.dat"), dat);
    const page = await openPage({ "MOTOR.OV1": example("MOTOR.OV1") });
    await openPanel(page, "study");
    await studyWithRecord(page, "recorder");
    await typeInto(page, "#panel-study .record input[name=channel]", "IA");
    await (await page.$("#panel-study .record input[type=file]")).uploadFile(join(dir, "run.cfg"), join(dir, "run.dat"));
    await page.waitForFunction(() => document.querySelector("#panel-study .record select[name=file]").value === "RUN.CFG",
                               { timeout: WAIT_MS });
    await page.waitForFunction(() => document.querySelector('#panel-study tr[data-check="record:recorder"]'),
                               { timeout: WAIT_MS });
    assert.equal(await page.evaluate(() => ovcurve.file("RUN.DAT").length), dat.length);
    const checks = await nativeChecks(page);
    assert.equal(checks.find((c) => c.name === "record:recorder").verdict, "pass");
    await assertChecksAre(page, checks);

    // A channel the record does not have is the study's refusal, in the command line's words.
    await typeInto(page, "#panel-study .record input[name=channel]", "IX");
    await page.waitForFunction(() => /IX/.test(document.querySelector("#panel-study .problem").textContent),
                               { timeout: WAIT_MS });
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });

  test("the test report takes the settings as left and the study, as test report does", async () => {
    const files = { "MOTOR1.OV1": example("MOTOR1.OV1"), "LEFT1.OV1": example("LEFT1.OV1"),
                    "STUDY.TOML": example("study.toml") };
    const page = await openPage({ "MOTOR1.OV1": files["MOTOR1.OV1"] });
    await openPanel(page, "test");
    await page.waitForFunction(() => document.querySelectorAll("#panel-test tbody tr").length > 0, { timeout: WAIT_MS });
    // The files the report takes, added to the folder with the panel open: its choices list
    // them. The settings as found are not among those as left.
    for (const name of ["LEFT1.OV1", "STUDY.TOML"])
      await page.evaluate((n, b) => ovcurve.addFile(n, new Uint8Array(b)), name, [...files[name]]);
    await page.waitForFunction(() => document.querySelectorAll("#panel-test select[name=study] option").length === 2,
                               { timeout: WAIT_MS });
    // The study's CT, with the full load amps from it too: the fields are left empty.
    assert.deepEqual(await page.$$eval("#panel-test select[name=as_left] option", (o) => o.map((x) => x.value)),
                     ["", "LEFT1.OV1"]);
    assert.deepEqual(await page.$$eval("#panel-test select[name=study] option", (o) => o.map((x) => x.value)),
                     ["", "STUDY.TOML"]);
    assert.deepEqual(await page.select("#panel-test select[name=as_left]", "LEFT1.OV1"), ["LEFT1.OV1"]);
    assert.deepEqual(await page.select("#panel-test select[name=study]", "STUDY.TOML"), ["STUDY.TOML"]);
    const input = (await page.$$("#panel-test input.measured"))[1];
    await input.type("5");
    await page.waitForFunction(() => document.querySelectorAll("#panel-test td.verdict")[1].textContent !== "not tested",
                               { timeout: WAIT_MS });
    const pdf = await downloaded(page, "test", "Test report (PDF)");
    const read = pdfRead(pdf);
    assert.match(read.text, /As left/);
    assert.match(read.text, /LEFT1\.OV1/);
    assert.match(read.text, /Pump P-101, motor protection study/);
    assert.match(read.text, /full load 100 A, locked rotor 6 x FLA, acceleration 8 s/);

    const results = Buffer.from(await page.evaluate(() => [...ovcurve.file("MOTOR1-RESULTS.CSV")]));
    const day = read.text.match(/\d{4}-\d{2}-\d{2}/)[0];
    const report = native(["test", "report", "--as-found", "MOTOR1.OV1", "--as-left", "LEFT1.OV1",
                           "--results", "MOTOR1-RESULTS.CSV", "--study", "STUDY.TOML", "-o", "report.pdf"],
                          { ...files, "MOTOR1-RESULTS.CSV": results },
                          { SOURCE_DATE_EPOCH: String(Date.parse(day + "T00:00:00Z") / 1000) });
    assert.ok(report.status === 0 || report.status === 3, report.errors);
    assert.deepEqual(read, pdfRead(readFileSync(join(report.dir, "report.pdf"))));

    // Both choices are kept with the panel's inputs.
    await page.waitForFunction(() => {
      const kept = ovcurve.file("WORKBENCH.JSON");
      const test = kept && JSON.parse(new TextDecoder().decode(kept)).test;
      return test && test.as_left === "LEFT1.OV1" && test.study === "STUDY.TOML";
    }, { timeout: WAIT_MS });
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });
});
