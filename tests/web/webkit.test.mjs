// The page's tests (tests/web/page_tests.mjs) and the workbench's (tests/web/workbench_tests.mjs) in WebKitGTK, over W3C WebDriver.
import { pageTests } from "./page_tests.mjs";
import { workbenchTests } from "./workbench_tests.mjs";

pageTests("webkit");
workbenchTests("webkit");
