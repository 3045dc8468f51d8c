// The page's HTML files, at build time:
//   node page_html.mjs served INDEX.html SCRIPT.js STYLE.css OUT.html
//     the served page: INDEX.html with SCRIPT.js (the page's script and emscripten's loader)
//     and STYLE.css (the workbench's style sheet) inside it, which saves the browser a request
//     and a wait before the program starts (a script after a style sheet waits for it);
//   node page_html.mjs one-file PAGE_FOLDER OUT.html
//     the page as one file that opens from a disk, an e-mail or a USB stick with no network:
//     the served page with the WebAssembly as base64 in a block the page decodes, pdf-lib,
//     JSZip, the workbench's panels and its loader in blocks that run only when first used (the
//     workbench's WebAssembly as base64 beside them), and the icon as a data: address; no
//     manifest and no service worker, since a page opened from a file has nothing to fetch;
//     any other script or style sheet the page names from its folder is inside it as well.
// OUT is written beside itself and renamed, so that it is whole or absent.
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { join } from "node:path";

// A script's text ends at the first "</script" whatever the script's type, so none may hold
// one; neither the page's script, emscripten's loader nor pdf-lib does, and a build where one
// does stops here rather than write a page that breaks in the middle.
function scriptText(name, body) {
  if (/<\/script/i.test(body)) throw new Error(`${name} holds "</script": it cannot go in the page`);
  return body;
}

function replaceIn(page, from, to) {
  if (!page.includes(from)) throw new Error(`the page has no ${from}`);
  return page.replace(from, () => to);
}

// The libraries the page loads when first used (ovcurve_page.js), each NAME.js in the folder.
const LIBRARIES = ["pdf-lib", "jszip", "workbench", "ovcurve_workbench"];
const SCRIPT = '<script src="ovcurve.js"></script>';
const MANIFEST = '<link rel="manifest" href="manifest.webmanifest">\n';
const ICON = 'href="icon-192.png"';
const STYLE = '<link rel="stylesheet" href="workbench.css">';
const PRELOAD = '<link rel="preload" href="ovcurve.wasm" as="fetch" type="application/wasm" crossorigin>\n';

function styleText(name, body) {
  if (/<\/style/i.test(body)) throw new Error(`${name} holds "</style": it cannot go in the page`);
  return body;
}

function servedPage(index, script, style) {
  const page = replaceIn(readFileSync(index, "utf8"), SCRIPT,
                         "<script>" + scriptText(script, readFileSync(script, "utf8")) + "</script>");
  return replaceIn(page, STYLE, "<style>" + styleText(style, readFileSync(style, "utf8")) + "</style>");
}

function oneFile(folder) {
  const bytes = (name) => readFileSync(join(folder, name));
  let page = readFileSync(join(folder, "index.html"), "utf8");
  page = replaceIn(page, MANIFEST, "");
  page = replaceIn(page, PRELOAD, "");
  page = replaceIn(page, ICON, `href="data:image/png;base64,${bytes("icon-192.png").toString("base64")}"`);
  // Before the page's script, which reads them as it starts.
  const blocks = '<script type="application/octet-stream" id="ovcurve-wasm">' +
                 bytes("ovcurve.wasm").toString("base64") + "</script>\n" +
                 '<script type="application/octet-stream" id="ovcurve-workbench-wasm">' +
                 bytes("ovcurve_workbench.wasm").toString("base64") + "</script>\n" +
                 LIBRARIES.map((name) => `<script type="text/x-deferred-javascript" id="library-${name}">` +
                   scriptText(`${name}.js`, bytes(`${name}.js`).toString("utf8")) + "</script>\n").join("");
  const at = page.indexOf("<script>");
  if (at < 0) throw new Error("the served page has no script in it");
  page = page.slice(0, at) + blocks + page.slice(at);
  // Any other script or style sheet of the folder goes in too: the one file fetches nothing.
  page = page.replace(/<script src="([\w.-]+)"><\/script>/g, (_, name) =>
    "<script>" + scriptText(name, bytes(name).toString("utf8")) + "</script>");
  page = page.replace(/<link rel="stylesheet" href="([\w.-]+)">/g, (_, name) =>
    "<style>" + styleText(name, bytes(name).toString("utf8")) + "</style>");
  return page;
}

const [how, ...rest] = process.argv.slice(2);
let page;
if (how === "served" && rest.length === 4) page = servedPage(rest[0], rest[1], rest[2]);
else if (how === "one-file" && rest.length === 2) page = oneFile(rest[0]);
else {
  console.error("usage: node page_html.mjs served INDEX.html SCRIPT.js STYLE.css OUT.html\n" +
                "       node page_html.mjs one-file PAGE_FOLDER OUT.html");
  process.exit(64);
}
const out = rest.at(-1);
writeFileSync(out + ".part", page);
renameSync(out + ".part", out);
