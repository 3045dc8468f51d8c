// The three browser engines the page is tested in, each behind the same small interface, so
// that one set of tests runs in all of them:
//   chromium   Debian's chromium, driven by puppeteer-core over the DevTools protocol;
//   firefox    Debian's firefox-esr, driven by puppeteer-core over WebDriver BiDi;
//   webkit     WebKitGTK's MiniBrowser through Debian's WebKitWebDriver, over W3C WebDriver
//              with selenium-webdriver (it needs a display: tests/web/run.sh gives it Xvfb).
// An engine that is not installed, or cannot start, is an error that says why: a machine
// without one of them fails the tests instead of passing fewer.
//
// launchEngine(name) gives { name, folder(options), close() }; folder() opens a tab with a
// browser storage of its own (the page's folder starts empty) and gives
//   goto(url), evaluate(expression) (its value, a promise's awaited), waitFor(expression)
//   (until the expression is true; expressions are JavaScript source text, run in the page),
//   press(keys) (key names as puppeteer's: "F1", "Enter", "Backspace", " ", "3"),
//   click(selector) (the mouse's left button on the element's middle),
//   type(selector, text) (the field's text replaced as a person does it: a click into it, all
//   of it selected with Ctrl+A and deleted, then `text` typed key by key, "\n" as Enter),
//   select(selector, value) (the option chosen, its input and change events sent: puppeteer's
//   select, WebDriver's click on the option in WebKit), upload(selector, ...paths), printedPdf()
//   (the page as the print dialog would lay it out; not in WebKit, whose driver has no
//   printing; printsOneSheetSize where it ignores the page's), withoutWebAssembly() (the next page loads without it; not in
//   WebKit, which cannot run a script before a page's own), errors (the page's uncaught
//   errors; WebKit's driver reports none), pageErrors() (a promise of them; in WebKit those
//   since the last goto's load, caught by listeners it adds then: errorsFromLoad),
//   requests (the address of every request the page made; not in WebKit, whose driver shows
//   none), screenshot(path, width, height) (not in WebKit; for the README's picture) and
//   close().
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

const here = new URL(".", import.meta.url).pathname;
const require = createRequire(join(here, "../../web/package.json"));

// Waits are for a page that runs a script in well under a second; this bounds a broken one.
export const WAIT_MS = 30000;
// How often a wait looks again, in WebKit (puppeteer waits by itself).
const POLL_MS = 20;

const CHROMIUM = "/usr/bin/chromium";
const FIREFOX = "/usr/bin/firefox-esr";
const WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver";
const MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const SETUP = "scripts/setup.sh --web installs it";

function need(path, what) {
  if (!existsSync(path)) throw new Error(`${what}: ${path} is not installed (${SETUP})`);
}

export async function launchEngine(name) {
  if (name === "chromium" || name === "firefox") return launchPuppeteer(name);
  if (name === "webkit") return launchWebKit();
  throw new Error(`no browser engine named ${name}`);
}

// --- chromium and firefox: puppeteer-core ------------------------------------------------
async function launchPuppeteer(name) {
  const puppeteer = require("puppeteer-core");
  const profile = mkdtempSync(join(tmpdir(), `ovcurve-${name}-`));
  let browser;
  if (name === "chromium") {
    need(CHROMIUM, "chromium");
    const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args,
                                       ignoreDefaultArgs: ["--headless=new"] });
  } else {
    need(FIREFOX, "firefox-esr");
    browser = await puppeteer.launch({ browser: "firefox", executablePath: FIREFOX, headless: true,
                                       userDataDir: profile });
  }
  return {
    name,
    async folder({ downloads } = {}) {
      const context = await browser.createBrowserContext(
        downloads ? { downloadBehavior: { policy: "allow", downloadPath: downloads } } : {});
      const page = await context.newPage();
      // The tab in front: a browser may slow the timers of a tab behind others, and the
      // panels' typing pauses and the program's waits run on timers.
      await page.bringToFront();
      const tab = {
        errors: [],
        goto: (url) => page.goto(url),
        evaluate: (expression) => page.evaluate(expression),
        waitFor: (expression) => page.waitForFunction(expression, { timeout: WAIT_MS }),
        async press(keys) {
          for (const key of keys) await page.keyboard.press(key);
        },
        click: (selector) => page.click(selector),
        async type(selector, text) {
          await page.click(selector);
          await page.keyboard.down("Control");
          await page.keyboard.press("a");
          await page.keyboard.up("Control");
          await page.keyboard.press("Backspace");
          if (text) await page.keyboard.type(text);
        },
        select: (selector, value) => page.select(selector, value),
        upload: async (selector, ...paths) => (await page.$(selector)).uploadFile(...paths),
        requests: [],
        pageErrors: async () => tab.errors,
        async screenshot(path, width, height) {
          await page.setViewport({ width, height });
          await page.screenshot({ path });
        },
        printedPdf: () => page.pdf({ preferCSSPageSize: true }),
        // Firefox's WebDriver BiDi print takes no sheet size from the page's CSS: every sheet
        // comes out 8.5 x 11 cm (firefox-esr 153).
        printsOneSheetSize: name === "firefox",
        withoutWebAssembly: () => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
        close: () => context.close(),
      };
      page.on("pageerror", (e) => tab.errors.push(e.message));
      page.on("request", (r) => tab.requests.push(r.url()));
      return tab;
    },
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// --- webkit: WebKitWebDriver and selenium-webdriver -------------------------------------
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The page's uncaught errors and rejections from now on, for pageErrors().
const CATCH_ERRORS = `
  window.ovcurveTestErrors_ = [];
  window.addEventListener("error", (e) => window.ovcurveTestErrors_.push(String(e.message)));
  window.addEventListener("unhandledrejection",
                          (e) => window.ovcurveTestErrors_.push(String(e.reason && e.reason.message || e.reason)));`;

async function launchWebKit() {
  need(WEBKIT_DRIVER, "WebKitWebDriver (webkit2gtk-driver)");
  need(MINIBROWSER, "WebKitGTK's MiniBrowser (libwebkit2gtk-4.1-0)");
  if (!process.env.DISPLAY)
    throw new Error("WebKitGTK needs a display: run the tests under xvfb-run (tests/web/run.sh does)");
  const { Builder, By, Key } = require("selenium-webdriver");
  const port = await freePort();
  const driverProcess = spawn(WEBKIT_DRIVER, [`--port=${port}`, "--host=127.0.0.1"],
                              { stdio: ["ignore", "ignore", "pipe"] });
  let driverOutput = "";
  driverProcess.stderr.on("data", (d) => { driverOutput += d; });
  const exited = new Promise((resolve) => driverProcess.on("exit", resolve));
  const server = `http://127.0.0.1:${port}`;
  // The driver answers once it listens.
  for (let tries = 0; ; ++tries) {
    try {
      if ((await fetch(`${server}/status`)).ok) break;
    } catch (e) { /* not listening yet */ }
    if (driverProcess.exitCode !== null || tries * POLL_MS > WAIT_MS)
      throw new Error(`WebKitWebDriver did not start: ${driverOutput || "no message"}`);
    await new Promise((r) => setTimeout(r, POLL_MS));
  }
  // Key names as puppeteer's, in WebDriver's code points.
  const keys = { F1: Key.F1, F10: Key.F10, Enter: Key.ENTER, Backspace: Key.BACK_SPACE,
                 Escape: Key.ESCAPE, Tab: Key.TAB };
  const capabilities = { browserName: "MiniBrowser",
                         "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] } };

  // The sessions still open: a test that failed before closing its tab leaves its browser,
  // which would outlive the driver and keep the test run from ending.
  const open = new Set();
  return {
    name: "webkit",
    // A session each: a browser of its own, with its own storage.
    async folder() {
      const driver = await new Builder().usingServer(server).withCapabilities(capabilities).build();
      open.add(driver);
      const evaluate = async (expression) => {
        const answer = await driver.executeAsyncScript(
          `const done = arguments[arguments.length - 1];
           Promise.resolve().then(() => (${expression}))
             .then((value) => done({ value }), (e) => done({ error: String(e && e.stack || e) }));`);
        if (answer.error) throw new Error(answer.error);
        return answer.value;
      };
      const element = (selector) => driver.findElement(By.css(selector));
      // Characters as WebDriver types them, a new line as Enter.
      const typed = (text) => [...text].map((c) => (c === "\n" ? Key.ENTER : c));
      return {
        errors: [],
        async goto(url) {
          await driver.get(url);
          await driver.executeScript(CATCH_ERRORS);
        },
        evaluate,
        async waitFor(expression) {
          for (const end = Date.now() + WAIT_MS; Date.now() < end;) {
            try {
              if (await evaluate(expression)) return;
            } catch (e) { /* the page is loading */ }
            await new Promise((r) => setTimeout(r, POLL_MS));
          }
          throw new Error(`waited ${WAIT_MS} ms for ${expression}`);
        },
        async press(names) {
          await driver.actions({ async: true }).sendKeys(...names.map((k) => keys[k] || k)).perform();
        },
        click: async (selector) => (await element(selector)).click(),
        async type(selector, text) {
          await (await element(selector)).click();
          await driver.actions({ async: true }).keyDown(Key.CONTROL).sendKeys("a").keyUp(Key.CONTROL)
            .sendKeys(Key.BACK_SPACE, ...typed(text)).perform();
        },
        select: async (selector, value) => (await element(`${selector} option[value=${JSON.stringify(value)}]`)).click(),
        // WebDriver takes several files for one field a line each.
        upload: async (selector, ...paths) => (await element(selector)).sendKeys(paths.join("\n")),
        errorsFromLoad: true,
        pageErrors: () => driver.executeScript("return window.ovcurveTestErrors_ || []"),
        close: () => { open.delete(driver); return driver.quit(); },
      };
    },
    async close() {
      for (const driver of open) await driver.quit().catch(() => {});
      driverProcess.kill();
      await exited;
    },
  };
}
