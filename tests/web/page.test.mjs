// The browser page against the native program: the same keys give the same screen (palette
// index for palette index), the same text grid, the same event record, the same printer bytes
// and the same saved files; files persist in the browser's folder across a reload, picked
// files load, saved files download whole, print jobs become PDFs of the right sheets, and a
// browser without WebAssembly is told so.
//   OVCURVE_BINARY=build/ovcurve OVCURVE_PAGE=build-web/page node --test tests/web/
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { pngIndices } from "./png_indices.mjs";
import { servePage } from "./serve_page.mjs";

const here = new URL(".", import.meta.url).pathname;
const require = createRequire(join(here, "../../web/package.json"));
const puppeteer = require("puppeteer-core");
const { PDFDocument } = require("pdf-lib");

const binary = resolve(process.env.OVCURVE_BINARY || "build/ovcurve");
const pageDir = resolve(process.env.OVCURVE_PAGE || "build-web/page");
// Waits are for a page that runs a script in well under a second; this bounds a broken one.
const WAIT_MS = 30000;

let server, browser, profile, scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), "ovcurve-web-"));
  profile = join(scratch, "profile");
  server = await servePage(pageDir);
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args,
                                     ignoreDefaultArgs: ["--headless=new"] });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A native headless run of `keys` in a folder of its own (with `files` in it first): its
// screenshot's indices, its text grid, its events (less the end where the keys ran out)
// and the folder's files afterwards.
function nativeRun(keys, files = {}, clock = null) {
  const dir = mkdtempSync(join(scratch, "native-"));
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), bytes);
  try {
    execFileSync(binary, ["--headless", "--keys", keys, "--screenshot", "../shot.png",
                          "--screen-text", "../text.txt", "--events", "../events.jsonl",
                          ...(clock ? ["--clock", clock] : [])],
                 { cwd: join(dir), stdio: "pipe" });
  } catch (e) {
    if (e.status !== 3) throw e;  // 3: the keys ran out while the program waited, as meant
  }
  let events = readFileSync(join(dir, "../events.jsonl"), "utf8").split("\n").filter(Boolean)
    .map((line) => JSON.parse(line));
  // The page waits for more keys where a headless run ends.
  if (events.at(-1).reason === "keys-exhausted") events = events.slice(0, -1);
  const folder = {};
  for (const name of readdirSync(dir)) folder[name] = readFileSync(join(dir, name));
  return { screen: pngIndices(readFileSync(join(dir, "../shot.png"))),
           text: readFileSync(join(dir, "../text.txt"), "utf8"), events,
           files: folder };
}

// Bytes out of the page, as base64 so that large arrays cross quickly.
async function pageBytes(page, expression) {
  const text = await page.evaluate(`(async () => {
    const bytes = await (${expression});
    if (!bytes) return null;
    let s = "";
    for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return btoa(s);
  })()`);
  return text === null ? null : Buffer.from(text, "base64");
}

async function waitForProgram(page) {
  await page.waitForFunction(() => window.ovcurve && window.ovcurve.waiting(), { timeout: WAIT_MS });
}

async function openPage(context, query) {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  await page.goto(`${server.url}/index.html${query}`);
  return page;
}

// The page in a browser context of its own (its own folder), with `keys` as the script.
async function scriptedPage(keys, context, clock = null) {
  const page = await openPage(context || (await browser.createBrowserContext()),
                              `?keys=${encodeURIComponent(keys)}` +
                              (clock ? `&clock=${encodeURIComponent(clock)}` : ""));
  await waitForProgram(page);
  return page;
}

async function assertSameAsNative(page, native) {
  const screen = await page.evaluate(() => {
    const s = ovcurve.screen();
    return { width: s.width, height: s.height };
  });
  assert.deepEqual(screen, { width: native.screen.width, height: native.screen.height });
  const indices = await pageBytes(page, "ovcurve.screen().indices");
  const differing = indices.findIndex((v, i) => v !== native.screen.indices[i]);
  assert.equal(differing, -1, `first differing pixel at ${differing % screen.width},` +
                              `${Math.floor(differing / screen.width)}`);
  assert.equal(await page.evaluate(() => ovcurve.text()), native.text);
  assert.deepEqual(await page.evaluate(() => ovcurve.events()), native.events);
  assert.deepEqual(page.errors, []);
}

// Each screen mode, the help page, edits with a refused value and a cross-check, the
// frequency toggle; [name, keys, clock].
const sessions = [
  ["VGA, every kind of edit and the frequency", "1 11600{Enter}3600{Enter}4125{Enter}6"],
  ["EGA, edits", "2 1300{Enter}4085{Enter}"],
  ["a refused value", "1 5600{Enter}"],
  ["CGA, edits", "3 5600{Enter}2200{Enter}"],
  ["help", "1 ?"],
  ["a refused value just before midnight", "2 5600{Enter}", "23:59:59"],
  ["a cross-check", "1 3300{Enter}11600{Enter}4120{Enter}7200{Enter}"],
];

describe("the page shows what the headless program shows", () => {
  for (const [name, keys, clock] of sessions) {
    test(name, async () => {
      const native = nativeRun(keys, {}, clock);
      const page = await scriptedPage(keys, null, clock);
      await assertSameAsNative(page, native);
      await page.browserContext().close();
    });
  }

  test("X ends the program, and the page says so", async () => {
    const keys = "1 3300{Enter}X";
    const native = nativeRun(keys);
    assert.equal(native.events.at(-1).reason, "exit");
    const page = await openPage(await browser.createBrowserContext(),
                                `?keys=${encodeURIComponent(keys)}`);
    await page.waitForFunction(() => /has ended/.test(document.getElementById("problem").textContent),
                               { timeout: WAIT_MS });
    await assertSameAsNative(page, native);
    await page.browserContext().close();
  });

  test("keys typed later continue the script", async () => {
    const native = nativeRun("1 3300{Enter}4120{Enter}");
    const page = await scriptedPage("1 3300{Enter}");
    await page.evaluate(() => ovcurve.type("4120{Enter}"));
    await waitForProgram(page);
    await assertSameAsNative(page, native);
    await page.browserContext().close();
  });
});

describe("the keyboard", () => {
  test("key presses reach the program as the window backend's keys", async () => {
    const native = nativeRun("1 {F1}{Enter}330{Backspace}00{Enter}");
    const page = await openPage(await browser.createBrowserContext(), "");
    await page.evaluate(() => ovcurve.ready);
    for (const key of ["1", " ", "F1", "Enter", "3", "3", "0", "Backspace", "0", "0", "Enter"])
      await page.keyboard.press(key);
    await waitForProgram(page);
    const indices = await pageBytes(page, "ovcurve.screen().indices");
    assert.ok(indices.equals(Buffer.from(native.screen.indices)), "the same screen");
    assert.equal(await page.evaluate(() => ovcurve.text()), native.text);
    // The clock is the time of day here: the record's times differ, its events do not.
    const kinds = (events) => events.map(({ t, ...rest }) => rest);
    assert.deepEqual(kinds(await page.evaluate(() => ovcurve.events())), kinds(native.events));

    // Keys the browser acts on by itself are the program's on the page.
    const prevented = await page.evaluate(() => ["F1", "F10", "Backspace", "Escape"].map((key) => {
      const e = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true });
      document.getElementById("screen").dispatchEvent(e);
      return e.defaultPrevented;
    }));
    assert.deepEqual(prevented, [true, true, true, true]);
    await page.browserContext().close();
  });
});

// Sheet sizes in PDF points: US Letter, and 17 x 11 inches for K&E paper.
const LETTER = [612, 792];
const KE = [1224, 792];
const printers = [
  ["Epson", "1 P1125{Enter}", LETTER],
  ["LaserJet", "1 P2175{Enter}", LETTER],
  ["K&E", "1 P3002550{Enter}", KE],
];

describe("printing", () => {
  for (const [name, keys, sheet] of printers) {
    test(`${name}: the job's bytes are the native job's, its PDF has its sheets`, async () => {
      const native = nativeRun(keys);
      const page = await scriptedPage(keys);
      await assertSameAsNative(page, native);
      assert.equal(await page.evaluate(() => ovcurve.jobs().length), 1);
      const job = await pageBytes(page, "ovcurve.jobs()[0]");
      assert.ok(native.files["PRINT001.PRN"], "the native run printed");
      assert.ok(job.equals(native.files["PRINT001.PRN"]), "the same printer bytes");
      assert.deepEqual(await page.evaluate(() => ovcurve.files()), ["PRINT001.PRN"]);
      const pdf = await PDFDocument.load(await pageBytes(page, "ovcurve.pdf(0)"));
      const nativePdf = await PDFDocument.load(native.files["PRINT001.PDF"]);
      const sizes = (doc) => doc.getPages().map((p) => {
        const { width, height } = p.getSize();
        return [Math.round(width), Math.round(height)];
      });
      assert.deepEqual(sizes(pdf), sizes(nativePdf));
      assert.deepEqual(sizes(pdf)[0], sheet, "the curve on its sheet");

      // Print… lays the same sheets out at true size for the browser's print dialog.
      await page.evaluate(() => {
        window.print = () => {};
        [...document.querySelectorAll("#jobs button")].find((b) => b.textContent === "Print…").click();
      });
      const printed = await PDFDocument.load(await page.pdf({ preferCSSPageSize: true }));
      assert.deepEqual(sizes(printed), sizes(nativePdf));
      await page.browserContext().close();
    });
  }
});

describe("files", () => {
  const save = "1 3300{Enter}SMOTOR1{Enter}";

  test("a saved file is the native file, survives a reload, loads and downloads whole", async () => {
    const native = nativeRun(save);
    const downloads = mkdtempSync(join(scratch, "downloads-"));
    const context = await browser.createBrowserContext(
      { downloadBehavior: { policy: "allow", downloadPath: downloads } });
    const page = await scriptedPage(save, context);
    await assertSameAsNative(page, native);
    const saved = await pageBytes(page, "ovcurve.file('MOTOR1.OV1')");
    assert.ok(saved.equals(native.files["MOTOR1.OV1"]), "the same settings file");
    assert.equal(saved.length, 222);

    // A reload starts the program again on the folder the browser kept.
    const load = "1 LMOTOR1{Enter}";
    await page.goto(`${server.url}/index.html?keys=${encodeURIComponent(load)}`);
    await waitForProgram(page);
    assert.deepEqual(await page.evaluate(() => ovcurve.files()), ["MOTOR1.OV1"]);
    await assertSameAsNative(page, nativeRun(load, { "MOTOR1.OV1": saved }));

    // The file list's link downloads the file's bytes.
    await page.evaluate(() => {
      const link = [...document.querySelectorAll("#files a")].find((a) => a.textContent === "MOTOR1.OV1");
      link.click();
    });
    const file = join(downloads, "MOTOR1.OV1");
    for (let i = 0; i < 100; ++i) {
      try { if (statSync(file).size === 222) break; } catch (e) { /* not there yet */ }
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.equal(statSync(file).size, 222);
    assert.ok(readFileSync(file).equals(saved));
    await context.close();
  });

  test("a file opened into the folder loads", async () => {
    const settings = nativeRun("1 3300{Enter}4120{Enter}SPICKED{Enter}").files["PICKED.OV1"];
    const load = "1 LPICKED{Enter}";
    const native = nativeRun(load, { "PICKED.OV1": settings });
    const page = await openPage(await browser.createBrowserContext(), "?keys=1%20");
    await waitForProgram(page);
    // Through "Open .OV1…", under a lower-case name as another system may have written it.
    const picked = join(mkdtempSync(join(scratch, "picked-")), "picked.ov1");
    writeFileSync(picked, settings);
    await (await page.$("#open")).uploadFile(picked);
    await page.waitForFunction(() => ovcurve.files().includes("PICKED.OV1"), { timeout: WAIT_MS });
    assert.deepEqual(await page.evaluate(() => ovcurve.files()), ["PICKED.OV1"],
                     "names are upper-cased");
    assert.ok((await pageBytes(page, "ovcurve.file('PICKED.OV1')")).equals(settings));
    await page.evaluate(() => ovcurve.type("LPICKED{Enter}"));
    await waitForProgram(page);
    await assertSameAsNative(page, native);
    await page.browserContext().close();
  });
});

test("a browser without WebAssembly is told so", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction(() => document.getElementById("problem").textContent !== "",
                             { timeout: WAIT_MS });
  const problem = await page.evaluate(() => document.getElementById("problem").textContent);
  assert.match(problem, /needs WebAssembly/);
  await context.close();
});
