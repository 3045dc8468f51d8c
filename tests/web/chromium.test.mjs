// The page's tests (tests/web/page_tests.mjs) in Debian's chromium, over puppeteer-core.
import { pageTests } from "./page_tests.mjs";

pageTests("chromium");
