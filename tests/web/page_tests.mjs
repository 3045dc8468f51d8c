// The browser page against the native program, in one browser engine (tests/web/engines.mjs):
// the same keys give the same screen (palette index for palette index), the same text grid,
// the same event record, the same printer bytes and the same saved files; files persist in
// the browser's folder across a reload, picked files load, saved files download whole, print
// jobs become PDFs of the right sheets, and a browser without WebAssembly is told so. The
// one-file build (ovcurve.html) is run from a file:// address through the same sessions.
//   tests/web/run.sh, or OVCURVE_BINARY=build/ovcurve OVCURVE_PAGE=build-web/page node --test tests/web/
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";

import { binary, closeSuite, openSuite, pageDir } from "./engine_suite.mjs";
import { pageBytes } from "./page_bytes.mjs";
import { pngIndices } from "./png_indices.mjs";
import { servePage } from "./serve_page.mjs";

const here = new URL(".", import.meta.url).pathname;
const require = createRequire(join(here, "../../web/package.json"));
const { PDFDocument } = require("pdf-lib");
const JSZip = require("jszip");


// A native headless run of `keys` in a folder of its own (with `files` in it first): its
// screenshot's indices, its text grid, its events (less the end where the keys ran out)
// and the folder's files afterwards.
function nativeRun(scratch, keys, files = {}, clock = null) {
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

const waitForProgram = (tab) => tab.waitFor("window.ovcurve && window.ovcurve.waiting()");

async function assertSameAsNative(tab, native) {
  const screen = await tab.evaluate("({ width: ovcurve.screen().width, height: ovcurve.screen().height })");
  assert.deepEqual(screen, { width: native.screen.width, height: native.screen.height });
  const indices = await pageBytes(tab, "ovcurve.screen().indices");
  const differing = indices.findIndex((v, i) => v !== native.screen.indices[i]);
  assert.equal(differing, -1, `first differing pixel at ${differing % screen.width},` +
                              `${Math.floor(differing / screen.width)}`);
  // The canvas shows each index in the native screenshot's colour.
  const drawn = await pageBytes(tab, `(() => {
    const c = document.getElementById("canvas");
    return new Uint8Array(c.getContext("2d").getImageData(0, 0, c.width, c.height).data.buffer);
  })()`);
  const colours = Buffer.alloc(native.screen.indices.length * 4);
  native.screen.indices.forEach((index, i) => {
    colours.set([...native.screen.palette[index], 255], i * 4);
  });
  const wrong = drawn.findIndex((v, i) => v !== colours[i]);
  assert.equal(wrong, -1, `first pixel of another colour on the canvas at ` +
                          `${(wrong >> 2) % screen.width},${Math.floor((wrong >> 2) / screen.width)}`);
  assert.equal(await tab.evaluate("ovcurve.text()"), native.text);
  assert.deepEqual(await tab.evaluate("ovcurve.events()"), native.events);
  assert.deepEqual(tab.errors, []);
}

// Sheet sizes in PDF points: US Letter, and 17 x 11 inches for K&E paper.
const LETTER = [612, 792];
const KE = [1224, 792];
const sizes = (doc) => doc.getPages().map((p) => {
  const { width, height } = p.getSize();
  return [Math.round(width), Math.round(height)];
});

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
// The one file runs the first of them: the same program, only loaded otherwise.
const oneFileSessions = sessions.slice(0, 1);

const printers = [
  ["Epson", "1 P1125{Enter}", LETTER],
  ["LaserJet", "1 P2175{Enter}", LETTER],
  ["K&E", "1 P3002550{Enter}", KE],
];

// pageTests(ENGINE): every test of the page in the engine tests/web/engines.mjs names.
export function pageTests(engineName) {
  let engine, server, scratch, oneFileUrl;

  before(async () => ({ engine, server, scratch, oneFileUrl } = await openSuite(engineName, "web")));
  after(() => closeSuite({ engine, server, scratch }));

  const native = (...args) => nativeRun(scratch, ...args);
  // The page's address, served or the one file, with a query.
  const served = (query = "") => `${server.url}/index.html${query}`;
  const fromFile = (query = "") => `${oneFileUrl}${query}`;
  const scriptQuery = (keys, clock = null) =>
    `?keys=${encodeURIComponent(keys)}` + (clock ? `&clock=${encodeURIComponent(clock)}` : "");

  // The page in a folder of its own, with `keys` as the script.
  async function scriptedPage(address, keys, clock = null, options = {}) {
    const tab = await engine.folder(options);
    await tab.goto(address(scriptQuery(keys, clock)));
    await waitForProgram(tab);
    return tab;
  }

  for (const [where, address, list] of [["served", served, sessions],
                                        ["one file from file://", fromFile, oneFileSessions]]) {
    describe(`the page (${where}) shows what the headless program shows`, () => {
      for (const [name, keys, clock] of list) {
        test(name, async () => {
          const expected = native(keys, {}, clock);
          const tab = await scriptedPage(address, keys, clock);
          await assertSameAsNative(tab, expected);
          await tab.close();
        });
      }

      test("X ends the program, and the page says so", async () => {
        const keys = "1 3300{Enter}X";
        const expected = native(keys);
        assert.equal(expected.events.at(-1).reason, "exit");
        const tab = await engine.folder();
        await tab.goto(address(scriptQuery(keys)));
        await tab.waitFor(`/has ended/.test(document.getElementById("problem").textContent)`);
        await assertSameAsNative(tab, expected);
        await tab.close();
      });

      test("keys typed later continue the script", async () => {
        const expected = native("1 3300{Enter}4120{Enter}");
        const tab = await scriptedPage(address, "1 3300{Enter}");
        await tab.evaluate(`ovcurve.type("4120{Enter}")`);
        await waitForProgram(tab);
        await assertSameAsNative(tab, expected);
        await tab.close();
      });
    });

    describe(`the keyboard (${where})`, () => {
      test("key presses reach the program as the window backend's keys", async () => {
        const expected = native("1 {F1}{Enter}330{Backspace}00{Enter}");
        const tab = await engine.folder();
        await tab.goto(address());
        // Until the program waits for its first key (its folder is read after the first frame)
        // keys are typed ahead, and the help screen passes over a key typed before it is up.
        await waitForProgram(tab);
        await tab.press(["1", " ", "F1", "Enter", "3", "3", "0", "Backspace", "0", "0", "Enter"]);
        await waitForProgram(tab);
        const indices = await pageBytes(tab, "ovcurve.screen().indices");
        assert.ok(indices.equals(Buffer.from(expected.screen.indices)), "the same screen");
        assert.equal(await tab.evaluate("ovcurve.text()"), expected.text);
        // The clock is the time of day here: the record's times differ, its events do not.
        const kinds = (events) => events.map(({ t, ...rest }) => rest);
        assert.deepEqual(kinds(await tab.evaluate("ovcurve.events()")), kinds(expected.events));

        // Keys the browser acts on by itself are the program's on the page.
        const prevented = await tab.evaluate(`["F1", "F10", "Backspace", "Escape"].map((key) => {
          const e = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true });
          document.getElementById("screen").dispatchEvent(e);
          return e.defaultPrevented;
        })`);
        assert.deepEqual(prevented, [true, true, true, true]);
        await tab.close();
      });
    });

    describe(`printing (${where})`, () => {
      for (const [name, keys, sheet] of printers) {
        test(`${name}: the job's bytes are the native job's, its PDF has its sheets`, async (t) => {
          const expected = native(keys);
          const tab = await scriptedPage(address, keys);
          await assertSameAsNative(tab, expected);
          assert.equal(await tab.evaluate("ovcurve.jobs().length"), 1);
          const job = await pageBytes(tab, "ovcurve.jobs()[0]");
          assert.ok(expected.files["PRINT001.PRN"], "the native run printed");
          assert.ok(job.equals(expected.files["PRINT001.PRN"]), "the same printer bytes");
          assert.deepEqual(await tab.evaluate("ovcurve.files()"), ["PRINT001.PRN"]);
          // The PDF writer loads now, on the first PDF.
          const pdf = await PDFDocument.load(await pageBytes(tab, "ovcurve.pdf(0)"));
          const nativePdf = await PDFDocument.load(expected.files["PRINT001.PDF"]);
          assert.deepEqual(sizes(pdf), sizes(nativePdf));
          assert.deepEqual(sizes(pdf)[0], sheet, "the curve on its sheet");

          // Print… lays the same sheets out at true size for the browser's print dialog.
          await tab.evaluate(`(() => {
            window.print = () => {};
            [...document.querySelectorAll("#jobs button")].find((b) => b.textContent === "Print…").click();
          })()`);
          if (tab.printedPdf) {
            const printed = sizes(await PDFDocument.load(await tab.printedPdf()));
            if (tab.printsOneSheetSize) {
              t.diagnostic(`${engineName}'s print command keeps to a sheet size of its own: ` +
                           "the number of sheets is checked here, their sizes in the others");
              assert.equal(printed.length, sizes(nativePdf).length);
            } else {
              assert.deepEqual(printed, sizes(nativePdf));
            }
          } else {
            t.diagnostic(`${engineName}'s driver cannot print: the print layout is checked in the others`);
          }
          await tab.close();
        });
      }
    });

    describe(`files (${where})`, () => {
      const save = "1 3300{Enter}SMOTOR1{Enter}";

      test("a saved file is the native file, survives a reload, loads and downloads whole", async () => {
        const expected = native(save);
        // Chromium writes the download to a folder; the others hand over the bytes the
        // link offers, read back in the page.
        const downloads = mkdtempSync(join(scratch, "downloads-"));
        const toDisk = engineName === "chromium";
        const tab = await scriptedPage(address, save, null, toDisk ? { downloads } : {});
        await assertSameAsNative(tab, expected);
        const saved = await pageBytes(tab, "ovcurve.file('MOTOR1.OV1')");
        assert.ok(saved.equals(expected.files["MOTOR1.OV1"]), "the same settings file");
        assert.equal(saved.length, 222);

        // A reload starts the program again on the folder the browser kept.
        const load = "1 LMOTOR1{Enter}";
        await tab.goto(address(scriptQuery(load)));
        await waitForProgram(tab);
        assert.deepEqual(await tab.evaluate("ovcurve.files()"), ["MOTOR1.OV1"]);
        await assertSameAsNative(tab, native(load, { "MOTOR1.OV1": saved }));

        // The file list's link downloads the file's bytes.
        const link = `[...document.querySelectorAll("#files a")].find((a) => a.textContent === "MOTOR1.OV1")`;
        if (toDisk) {
          await tab.evaluate(`${link}.click()`);
          const file = join(downloads, "MOTOR1.OV1");
          for (let i = 0; i < 100; ++i) {
            try { if (statSync(file).size === 222) break; } catch (e) { /* not there yet */ }
            await new Promise((r) => setTimeout(r, 100));
          }
          assert.equal(statSync(file).size, 222);
          assert.ok(readFileSync(file).equals(saved));
        } else {
          const offered = await pageBytes(tab, `new Promise((resolve) => {
            const click = HTMLAnchorElement.prototype.click;
            // The list's own link is clicked through; the download it makes is caught.
            HTMLAnchorElement.prototype.click = function () {
              if (!this.download) return click.call(this);
              HTMLAnchorElement.prototype.click = click;
              if (this.download !== "MOTOR1.OV1") return resolve(null);
              fetch(this.href).then((r) => r.arrayBuffer()).then((b) => resolve(new Uint8Array(b)));
            };
            ${link}.click();
          })`);
          assert.ok(offered && offered.equals(saved), "the link offers the file's bytes");
        }
        await tab.close();
      });

      test("the folder goes out as a zip and comes into another folder", async () => {
        const keys = "1 3300{Enter}SMOTOR1{Enter}P1125{Enter}";
        const tab = await scriptedPage(address, keys);
        const zipped = await pageBytes(tab, "ovcurve.exportFolder()");
        const zip = await JSZip.loadAsync(zipped);
        assert.deepEqual(Object.keys(zip.files).sort(), ["MOTOR1.OV1", "PRINT001.PRN"]);
        for (const name of Object.keys(zip.files))
          assert.ok(Buffer.from(await zip.file(name).async("uint8array"))
                      .equals(await pageBytes(tab, `ovcurve.file(${JSON.stringify(name)})`)), name);
        await tab.close();

        const load = "1 LMOTOR1{Enter}";
        const expected = native(load, { "MOTOR1.OV1": await zip.file("MOTOR1.OV1").async("nodebuffer") });
        const other = await scriptedPage(address, "1 ");
        const into = (bytes) => `ovcurve.importFolder(Uint8Array.from(atob("${bytes.toString("base64")}"),
                                                                     (c) => c.charCodeAt(0)))`;
        assert.deepEqual(await other.evaluate(into(zipped)), ["MOTOR1.OV1", "PRINT001.PRN"]);
        assert.deepEqual(await other.evaluate("ovcurve.files()"), ["MOTOR1.OV1", "PRINT001.PRN"]);
        await other.evaluate(`ovcurve.type("LMOTOR1{Enter}")`);
        await waitForProgram(other);
        await assertSameAsNative(other, expected);

        // A file larger than any of the folder's is refused, and nothing of its zip is added,
        // also when the zip states a smaller size than it unpacks to.
        const large = new JSZip();
        large.file("SMALL.OV1", new Uint8Array(222));
        large.file("LARGE.OV1", new Uint8Array(64 << 20));
        const largeZip = await large.generateAsync({ type: "nodebuffer", compression: "DEFLATE" });
        const lying = Buffer.from(largeZip);
        // The central directory's record of LARGE.OV1, the last, says it unpacks to 222 bytes
        // (its uncompressed size, at offset 24).
        const central = lying.lastIndexOf(Buffer.from([0x50, 0x4b, 1, 2]));  // its signature
        assert.ok(central > 0);
        lying.writeUInt32LE(222, central + 24);
        for (const [name, zipped] of [["stated", largeZip], ["lying", lying]]) {
          const refused = await other.evaluate(`${into(zipped)}.then(() => "taken", (e) => e.message)`);
          assert.equal(refused, "LARGE.OV1 is too large", name);
          assert.deepEqual(await other.evaluate("ovcurve.files()"), ["MOTOR1.OV1", "PRINT001.PRN"], name);
        }
        await other.close();
      });

      test("a file opened into the folder loads", async () => {
        const settings = native("1 3300{Enter}4120{Enter}SPICKED{Enter}").files["PICKED.OV1"];
        const load = "1 LPICKED{Enter}";
        const expected = native(load, { "PICKED.OV1": settings });
        const tab = await scriptedPage(address, "1 ");
        // Through "Open .OV1…", under a lower-case name as another system may have written it.
        const picked = join(mkdtempSync(join(scratch, "picked-")), "picked.ov1");
        writeFileSync(picked, settings);
        await tab.upload("#open", picked);
        await tab.waitFor(`ovcurve.files().includes("PICKED.OV1")`);
        assert.deepEqual(await tab.evaluate("ovcurve.files()"), ["PICKED.OV1"], "names are upper-cased");
        assert.ok((await pageBytes(tab, "ovcurve.file('PICKED.OV1')")).equals(settings));
        await tab.evaluate(`ovcurve.type("LPICKED{Enter}")`);
        await waitForProgram(tab);
        await assertSameAsNative(tab, expected);
        await tab.close();
      });
    });
  }

  test("a browser without WebAssembly is told so", async (t) => {
    const tab = await engine.folder();
    if (!tab.withoutWebAssembly) {
      t.diagnostic(`${engineName}'s driver cannot run a script before the page's: checked in the others`);
      await tab.close();
      return;
    }
    await tab.withoutWebAssembly();
    await tab.goto(served());
    await tab.waitFor(`document.getElementById("problem").textContent !== ""`);
    assert.match(await tab.evaluate(`document.getElementById("problem").textContent`), /needs WebAssembly/);
    await tab.close();
  });

  describe("served, the page is installable and keeps an offline copy", () => {
    test("the manifest names the icons, which are the folder's PNGs", async () => {
      const manifest = JSON.parse(readFileSync(join(pageDir, "manifest.webmanifest"), "utf8"));
      assert.equal(manifest.start_url, "./index.html");
      assert.equal(manifest.display, "standalone");
      for (const icon of manifest.icons) {
        const png = readFileSync(join(pageDir, icon.src));
        const [w, h] = icon.sizes.split("x").map(Number);
        assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [w, h], icon.src);
      }
    });

    test("after the first visit the page opens with the server gone", async () => {
      // A server of its own, to stop.
      const own = await servePage(pageDir);
      const url = `${own.url}/index.html${scriptQuery("1 3300{Enter}")}`;
      const expected = native("1 3300{Enter}");
      const tab = await engine.folder();
      await tab.goto(url);
      await waitForProgram(tab);
      await tab.waitFor(`navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active))`);
      // Every file the service worker names is in the copy before the server goes.
      const kept = JSON.parse(/const FILES = (\[.*\]);/.exec(readFileSync(join(pageDir, "sw.js"), "utf8"))[1]);
      assert.ok(kept.includes("ovcurve.wasm") && kept.includes("pdf-lib.js"));
      await tab.waitFor(`caches.keys().then((k) => k.length === 1 &&
        caches.open(k[0]).then((c) => c.keys()).then((files) => files.length === ${kept.length}))`);
      const closed = new Promise((r) => own.close(r));
      own.closeAllConnections();
      await closed;
      await tab.goto(url);
      await waitForProgram(tab);
      await assertSameAsNative(tab, expected);
      // The PDF writer comes from the copy too.
      await tab.evaluate(`ovcurve.type("P1125{Enter}")`);
      await waitForProgram(tab);
      assert.ok((await pageBytes(tab, "ovcurve.pdf(0)")).subarray(0, 5).equals(Buffer.from("%PDF-")));
      await tab.close();
    });
  });
}
