// What every suite of the page's tests starts from in one engine (tests/web/engines.mjs): the
// built page (OVCURVE_PAGE, its one file OVCURVE_ONE_FILE) served on 127.0.0.1, the one file
// alone in a folder as it would be on a USB stick, a scratch folder, and the engine; and the
// native program they are compared with (OVCURVE_BINARY).
import assert from "node:assert/strict";
import { copyFileSync, existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { launchEngine } from "./engines.mjs";
import { servePage } from "./serve_page.mjs";

export const binary = resolve(process.env.OVCURVE_BINARY || "build/ovcurve");
export const pageDir = resolve(process.env.OVCURVE_PAGE || "build-web/page");
export const oneFile = resolve(process.env.OVCURVE_ONE_FILE || join(pageDir, "../ovcurve.html"));

// { scratch, server, oneFileUrl, engine } for the suite `label` in `engineName`; what was
// opened is closed again when a later step fails.
export async function openSuite(engineName, label) {
  const suite = { scratch: mkdtempSync(join(tmpdir(), `ovcurve-${label}-${engineName}-`)) };
  try {
    suite.server = await servePage(pageDir);
    assert.ok(existsSync(oneFile), `${oneFile}: scripts/web.sh --build makes it`);
    const alone = mkdtempSync(join(suite.scratch, "one-file-"));
    copyFileSync(oneFile, join(alone, "ovcurve.html"));
    suite.oneFileUrl = `file://${join(alone, "ovcurve.html")}`;
    suite.engine = await launchEngine(engineName);
    return suite;
  } catch (e) {
    await closeSuite(suite);
    throw e;
  }
}

export async function closeSuite({ engine, server, scratch }) {
  if (engine) await engine.close();
  if (server) server.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
}
