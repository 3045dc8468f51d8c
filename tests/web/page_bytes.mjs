// Bytes out of the page, as base64 so that large arrays cross quickly and alike in every
// engine: `expression` (JavaScript source text, run in the page) gives a Uint8Array, or a
// promise of one, or nothing (null then).
export async function pageBytes(tab, expression) {
  const text = await tab.evaluate(`(async () => {
    const bytes = await (${expression});
    if (!bytes) return null;
    let s = "";
    for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return btoa(s);
  })()`);
  return text === null ? null : Buffer.from(text, "base64");
}
