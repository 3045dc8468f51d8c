// The page's tests (tests/web/page_tests.mjs) and the workbench's (tests/web/workbench_tests.mjs) in Debian's chromium, over puppeteer-core.
import { pageTests } from "./page_tests.mjs";
import { workbenchTests } from "./workbench_tests.mjs";

pageTests("chromium");
workbenchTests("chromium");
