// The page's tests (tests/web/page_tests.mjs) in Debian's firefox-esr, over WebDriver BiDi.
import { pageTests } from "./page_tests.mjs";

pageTests("firefox");
