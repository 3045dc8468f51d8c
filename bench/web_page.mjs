// The browser page's cost to a visitor: what it transfers (each file gzip-compressed, as a
// server sends it), in all and before the first frame, the one file's size, and the time from
// navigation to the first frame on the canvas in headless chromium, the median of several
// cold loads. A measurement, not a test: prints a Markdown table.
//   node bench/web_page.mjs PAGE_FOLDER [ONE_FILE.html]
import { readFileSync, readdirSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

import { servePage } from "../tests/web/serve_page.mjs";

const here = new URL(".", import.meta.url).pathname;
const puppeteer = createRequire(join(here, "../web/package.json"))("puppeteer-core");
const folder = process.argv[2] || "build-web/page";
const oneFile = process.argv[3] || join(folder, "../ovcurve.html");
// Enough loads for a steady median on a shared machine.
const LOADS = 21;
// A new browser context starts the browser's own pages for it (headless chromium's address
// bar pages), which kept a core busy for most of a second; a visitor's browser started its
// own long before they open the page, so each load waits this long before it navigates.
const SETTLE_MS = 1000;
const settle = () => new Promise((resolve) => setTimeout(resolve, SETTLE_MS));

let total = 0;
const sizes = {};
const rows = [];
for (const name of readdirSync(folder).sort()) {
  const bytes = readFileSync(join(folder, name));
  const compressed = gzipSync(bytes, { level: 9 }).length;
  total += compressed;
  sizes[name] = compressed;
  rows.push(`| ${name} | ${(bytes.length / 1024).toFixed(1)} KB | ${(compressed / 1024).toFixed(1)} KB |`);
}

const profile = mkdtempSync(join(tmpdir(), "ovcurve-bench-"));
const server = await servePage(folder);
const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
const times = [];
let before = null;  // the files fetched before the first frame, the same in every load
for (let i = 0; i < LOADS; ++i) {
  const context = await browser.createBrowserContext();  // its own cache: a cold load
  const page = await context.newPage();
  await settle();
  await page.goto(`${server.url}/index.html`);
  // The page and what it asked for before its first frame (the panels' script, asked for
  // once the frame is drawn, is not).
  const [frameAt, asked] = await page.evaluate(async () => {
    const at = await window.ovcurve.ready;
    return [at, performance.getEntriesByType("resource").filter((e) => e.startTime <= at)
                           .map((e) => new URL(e.name).pathname.slice(1))];
  });
  times.push(frameAt);
  before = before || [...new Set(["index.html", ...asked])].sort();
  await context.close();
}
// The one file, opened from a file:// address as from a disk.
const oneFileTimes = [];
for (let i = 0; i < LOADS; ++i) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await settle();
  await page.goto(pathToFileURL(resolve(oneFile)).href);
  oneFileTimes.push(await page.evaluate(() => window.ovcurve.ready));
  await context.close();
}
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
times.sort((a, b) => a - b);
oneFileTimes.sort((a, b) => a - b);

console.log("| file | size | gzip |");
console.log("| --- | --- | --- |");
for (const row of rows) console.log(row);
console.log(`| all | | ${(total / 1024).toFixed(1)} KB |`);
const firstFrame = before.reduce((sum, name) => sum + sizes[name], 0);
console.log(`| before the first frame: ${before.join(", ")} | | ${(firstFrame / 1024).toFixed(1)} KB |`);
const one = readFileSync(oneFile);
console.log(`| one file, ${oneFile.split("/").pop()} | ${(one.length / 1024).toFixed(1)} KB | ` +
            `${(gzipSync(one, { level: 9 }).length / 1024).toFixed(1)} KB |`);
console.log();
console.log(`time to first frame: median ${times[LOADS >> 1].toFixed(0)} ms ` +
            `(fastest ${times[0].toFixed(0)} ms, slowest ${times[LOADS - 1].toFixed(0)} ms, ${LOADS} cold loads)`);
console.log(`the one file from file://: median ${oneFileTimes[LOADS >> 1].toFixed(0)} ms ` +
            `(fastest ${oneFileTimes[0].toFixed(0)} ms, slowest ${oneFileTimes[LOADS - 1].toFixed(0)} ms)`);
