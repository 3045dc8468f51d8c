// The page's tests (tests/web/page_tests.mjs) in WebKitGTK, over W3C WebDriver.
import { pageTests } from "./page_tests.mjs";

pageTests("webkit");
