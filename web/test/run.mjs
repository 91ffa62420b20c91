// SPDX-License-Identifier: MIT
// The web edition in real browsers: Debian's chromium driven by
// puppeteer-core against a local server of the built site, and a smoke run
// in Firefox ESR. Every test has a time limit; the run prints one line a
// test and exits 1 when any failed.
//   node test/run.mjs SITE_DIR [--exporter build/bin/pikoran-sheet] [--only NAME]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "../serve.mjs";
import { launchChromium, openPage } from "./browser.mjs";

const args = process.argv.slice(2);
const site = args[0];
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : undefined;
};
const exporter = option("--exporter");
const only = option("--only");
const scratch = mkdtempSync(path.join(os.tmpdir(), "pikoran-web-test-"));

let server = await serve(site, 0);
const port = server.address().port;
const origin = `http://127.0.0.1:${port}`;
const base = `${origin}/`;
const browser = await launchChromium();

const results = [];
async function test(name, seconds, body) {
  if (only && only !== name) return;
  const started = Date.now();
  let timer;
  try {
    await Promise.race([
      body(),
      new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`took longer than ${seconds} s`)), seconds * 1000);
      }),
    ]);
    results.push([name, true]);
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push([name, false]);
    console.log(`FAIL ${name}: ${e.message}`);
  } finally {
    clearTimeout(timer);
  }
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// A digest of the preview's pixels, and how many of them have a colour.
async function preview(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("preview");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 2166136261;
    const colours = {};
    for (let i = 0; i < data.length; i += 4) {
      hash = Math.imul(hash ^ data[i] ^ (data[i + 1] << 8) ^ (data[i + 2] << 16), 16777619);
      const key = ((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]).toString(16).padStart(6, "0");
      colours[key] = (colours[key] ?? 0) + 1;
    }
    return { hash, colours, message: document.getElementById("message").textContent };
  });
}

async function choose(page, selector, value) {
  await page.select(selector, value);
}
async function clickRadio(page, name, value) {
  await page.click(`input[name="${name}"][value="${value}"]`);
}
async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press("Backspace");
  if (text !== "") await page.type(selector, text);
}

// Pages of a PDF as 8-bit grey pixels at `dpi`.
function pdfPages(file, dpi) {
  const prefix = path.join(scratch, path.basename(file, ".pdf") + "-" + dpi);
  execFileSync("pdftoppm", ["-r", String(dpi), "-gray", file, prefix]);
  const pages = [];
  for (let n = 1; ; ++n) {
    let data;
    for (const name of [`${prefix}-${n}.pgm`, `${prefix}-${String(n).padStart(2, "0")}.pgm`]) {
      try {
        data = readFileSync(name);
        break;
      } catch {
        // the next spelling of the page number
      }
    }
    if (data === undefined) return pages;
    // Binary PGM: P5, width, height, maximum, then the pixels.
    const header = data.toString("latin1", 0, 64).match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/);
    pages.push({
      width: Number(header[1]),
      height: Number(header[2]),
      pixels: data.subarray(header[0].length),
    });
  }
}

function pageCount(file) {
  const info = execFileSync("pdfinfo", [file]).toString();
  return Number(info.match(/Pages:\s+(\d+)/)[1]);
}

// Two renderings of a page compared pixel by pixel after a 3 x 3 blur,
// which evens out the two drawings' different anti-aliasing and hinting:
// the pixels that differ by more than 40 % of black, as a share of the
// pixels with ink in either. A hand, a numeral or a caption that is not
// where it should be differs in far more.
function differingInk(a, b) {
  const width = Math.min(a.width, b.width);
  const height = Math.min(a.height, b.height);
  const blurred = (img, x, y) => {
    let sum = 0;
    for (let dy = -1; dy <= 1; ++dy) {
      for (let dx = -1; dx <= 1; ++dx) sum += img.pixels[(y + dy) * img.width + x + dx];
    }
    return sum / 9;
  };
  let ink = 0;
  let differing = 0;
  for (let y = 1; y < height - 1; ++y) {
    for (let x = 1; x < width - 1; ++x) {
      const pa = blurred(a, x, y);
      const pb = blurred(b, x, y);
      if (pa < 200 || pb < 200) ink++;
      if (Math.abs(pa - pb) > 0.4 * 255) differing++;
    }
  }
  return differing / Math.max(ink, 1);
}

const offOrigin = [];
browser.on("targetcreated", async (target) => {
  const page = await target.page().catch(() => null);
  page?.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(origin) && !url.startsWith("data:") && !url.startsWith("blob:")) {
      offOrigin.push(url);
    }
  });
});

await test("every control changes the preview", 90, async () => {
  const page = await openPage(browser, base + "#seed=5");
  let before = await preview(page);
  check(before.colours["ff0000"] > 50, "the long hands are not red at first");
  const steps = [
    ["時", () => choose(page, "#hour", "3")],
    ["分", () => choose(page, "#minute", "2")],
    ["0分", () => clickRadio(page, "zero", "1")],
    ["針の表示", () => clickRadio(page, "hand", "3")],
    ["ヒント", () => clickRadio(page, "hint", "3")],
    ["答えの文字", () => clickRadio(page, "characters", "2")],
    ["時計の数", () => clickRadio(page, "clocks", "6")],
    ["問題文", () => typeInto(page, "#question", "何時何分ですか")],
    ["プリント番号", () => typeInto(page, "#number", "12")],
    ["新しい問題", () => page.click("#new-problem")],
    ["時こくと時間", () => choose(page, "#type", "elapsed")],
    ["時間の長さ", () => choose(page, "#type", "duration")],
    ["午前・午後", () => page.click("#ampm")],
    ["文章題", () => choose(page, "#type", "story")],
    ["文章題の数", () => typeInto(page, "#story-count", "6")],
    ["文章題の長さ", () => typeInto(page, "#story-max", "30")],
    ["時間の計算", () => choose(page, "#type", "calc")],
    ["問題の数", () => typeInto(page, "#calc-count", "20")],
    ["問題の種類", () => page.click('input[name="calc-kinds"][value="1"]')],
    ["デジタル時計", () => choose(page, "#type", "digital-read")],
    ["デジタル時計（針を書く）", () => choose(page, "#type", "digital-draw")],
    ["24時間制", () => page.click("#hours24")],
  ];
  for (const [control, act] of steps) {
    await act();
    const after = await preview(page);
    check(after.message === "", `${control}: message "${after.message}"`);
    check(after.hash !== before.hash, `${control} did not change the preview`);
    before = after;
  }
  // Hand colours: the probe counts pixels of the new colour.
  await choose(page, "#type", "read");
  await clickRadio(page, "hand", "0");
  await page.$eval("#long-hand", (input) => {
    input.value = "#0000ff";
    input.dispatchEvent(new Event("input", { bubbles: true }));
  });
  const blue = await preview(page);
  check(
    (blue.colours["0000ff"] ?? 0) > 50 && (blue.colours["ff0000"] ?? 0) === 0,
    "the long hands did not turn blue",
  );
  await page.close();
});

await test("the window's option rules", 60, async () => {
  const page = await openPage(browser, base + "#seed=1");
  await choose(page, "#minute", "3");
  await clickRadio(page, "zero", "1");
  await choose(page, "#hour", "3");
  const state = await page.evaluate(() => [
    document.getElementById("minute").value,
    document.querySelector('input[name="zero"]:checked').value,
  ]);
  check(state[0] === "0" && state[1] === "1", `hour 3 after 10分間隔 and なし gave ${state}`);
  // With 任意間隔, a click on なし springs back to あり.
  await clickRadio(page, "zero", "0");
  await clickRadio(page, "zero", "1");
  const zero = await page.$eval('input[name="zero"]:checked', (i) => i.value);
  check(zero === "0", "なし stayed beside 任意間隔");
  await clickRadio(page, "hand", "2");
  const question = await page.$eval("#question", (i) => i.value);
  check(question === "短針を書きましょう。", `長針のみ gave the question "${question}"`);
  await page.close();
});

await test("何時半, 正午 and 大きな字 where they apply", 60, async () => {
  // Every thirty minutes, the times written under the clocks (no hands).
  const page = await openPage(browser, base + "#seed=5&interval=6&hands=1&chars=1");
  const numbers = await preview(page);
  await page.click("#half");
  const half = await preview(page);
  check(half.message === "" && half.hash !== numbers.hash, "半 did not change the sheet");
  check((await page.evaluate(() => location.hash)).includes("half=1"), "the address lost 半");
  const hidden = (id) => page.$eval(id, (e) => e.hidden);
  check(await hidden("#noon-field"), "正午 offered on a reading sheet");
  await choose(page, "#type", "elapsed");
  await page.click("#ampm");
  check(!(await hidden("#noon-field")), "正午 not offered with 午前・午後");
  await page.click("#noon");
  check((await preview(page)).message === "", "正午 was refused");
  await page.click("#ampm");
  check(await hidden("#noon-field"), "正午 offered without 午前・午後");
  check(await hidden("#big-frames-field"), "大きな字 offered on nine clocks");
  await clickRadio(page, "clocks", "4");
  check(!(await hidden("#big-frames-field")), "大きな字 not offered on four clocks");
  const four = await preview(page);
  await page.click("#big-frames");
  const big = await preview(page);
  check(big.message === "" && big.hash !== four.hash, "大きな字 did not change the sheet");
  await choose(page, "#type", "duration");
  check(await hidden("#big-frames-field"), "大きな字 offered on a duration sheet");
  check(await hidden("#half-field"), "半 offered on a duration sheet");
  check((await preview(page)).message === "", "a duration sheet after 半 was refused");
  await page.close();
});

await test("bad input gets the window's message and changes nothing", 60, async () => {
  const page = await openPage(browser, base + "#seed=5");
  const good = await preview(page);
  await typeInto(page, "#number", "1a");
  let bad = await preview(page);
  check(bad.message === "'1a' は整数ではありません.", `message "${bad.message}"`);
  check(bad.hash === good.hash, "the preview changed");
  await page.click("#print");
  const area = await page.$eval("#print-area", (a) => a.childElementCount);
  check(area === 0, "印刷 made pages from a bad number");
  await typeInto(page, "#number", "1");
  check((await preview(page)).message === "", "the message stayed after a good number");
  await choose(page, "#type", "duration");
  const duration = await preview(page);
  await typeInto(page, "#duration-min", "60");
  await typeInto(page, "#duration-max", "30");
  bad = await preview(page);
  check(bad.message === "最短の長さを 最長の長さより長くすることはできません.", `message "${bad.message}"`);
  check(bad.hash === duration.hash, "the preview changed for an empty range");
  await choose(page, "#type", "calc");
  const calc = await preview(page);
  await typeInto(page, "#calc-count", "21");
  bad = await preview(page);
  check(bad.message === "問題の数は 12〜20 にしてください.", `message "${bad.message}"`);
  check(bad.hash === calc.hash, "the preview changed for 21 exercises");
  await typeInto(page, "#calc-count", "12");
  for (const box of await page.$$('input[name="calc-kinds"]:checked')) await box.click();
  bad = await preview(page);
  check(bad.message === "問題の種類を 1つ以上 えらんでください.", `message "${bad.message}"`);
  await page.close();
});

await test("the address brings the sheet back, and back goes back", 60, async () => {
  const page = await openPage(browser, base + "#seed=5");
  const first = await preview(page);
  await clickRadio(page, "hint", "1");
  const hash = await page.evaluate(() => location.hash);
  check(hash.includes("seed=5") && hash.includes("hints=1"), `address ${hash}`);
  const lined = await preview(page);
  const other = await browser.newPage();
  await other.setViewport({ width: 1366, height: 768 });
  await other.goto(base + hash);
  await other.waitForSelector("body[data-ready='1']");
  check((await preview(other)).hash === lined.hash, "the address drew another sheet");
  await other.close();
  await page.goBack();
  await page.waitForFunction(() => !location.hash.includes("hints"));
  check((await preview(page)).hash === first.hash, "back did not bring the first sheet back");
  await page.close();
  // An address without a question: the sheet's own one.
  const elapsed = await openPage(browser, base + "#seed=5&type=elapsed&sm=25");
  const question = await elapsed.$eval("#question", (i) => i.value);
  check(question === "25分後の時こくを書きましょう。", `the elapsed sheet asks "${question}"`);
  await elapsed.close();
});

await test("fits every screen; touch targets of 44 px on an iPad", 90, async () => {
  const screens = [
    ["Chromebook", { width: 1366, height: 768 }],
    ["iPad landscape", { width: 1024, height: 768, hasTouch: true, deviceScaleFactor: 2 }],
    ["iPad portrait", { width: 768, height: 1024, hasTouch: true, deviceScaleFactor: 2 }],
    ["phone", { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 }],
  ];
  for (const [name, viewport] of screens) {
    const page = await openPage(browser, base + "#seed=5", viewport);
    const layout = await page.evaluate(() => {
      const small = [];
      for (const e of document.querySelectorAll(
        "button, select, input:not([type=radio]):not([type=checkbox]), .radios label, label.check",
      )) {
        const r = e.getBoundingClientRect();
        if (r.width > 0 && r.height < 44) small.push(`${e.id || e.textContent.trim()} ${r.height}`);
      }
      const controls = document.getElementById("options").getBoundingClientRect();
      const preview = document.getElementById("preview").getBoundingClientRect();
      return {
        scroll: document.documentElement.scrollWidth - innerWidth,
        small,
        above: controls.bottom <= preview.top,
        coarse: matchMedia("(pointer: coarse)").matches,
      };
    });
    check(layout.scroll <= 0, `${name}: scrolls ${layout.scroll} px sideways`);
    if (viewport.hasTouch) {
      check(layout.coarse, `${name}: not a touch screen`);
      check(
        layout.small.length === 0,
        `${name}: targets below 44 px: ${layout.small.slice(0, 4).join(", ")}`,
      );
    }
    if (viewport.width < 800) check(layout.above, `${name}: the controls are not above the preview`);
    await page.close();
  }
});

await test("keyboard: Tab reaches the controls, Enter acts, focus shows", 60, async () => {
  const page = await openPage(browser, base + "#seed=5");
  const before = await preview(page);
  const seen = new Set();
  for (let i = 0; i < 60 && !seen.has("new-problem"); ++i) {
    await page.keyboard.press("Tab");
    const focus = await page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      const label =
        e.labels?.[0]?.textContent?.trim() || e.getAttribute("aria-label") || e.textContent.trim();
      return {
        id: e.id || e.name,
        label,
        outline: style.outlineStyle !== "none" && style.outlineWidth !== "0px",
      };
    });
    check(focus.label !== "", `control ${focus.id} has no name`);
    check(focus.outline, `focus on ${focus.id} does not show`);
    seen.add(focus.id);
  }
  for (const id of ["type", "hour", "minute", "zero", "hand", "hint", "question", "number", "new-problem"]) {
    check(seen.has(id), `Tab never reached ${id}`);
  }
  await page.keyboard.press("Enter");
  check((await preview(page)).hash !== before.hash, "Enter on 新しい問題 drew nothing new");
  await page.close();
});

const pdfTolerance = 0.01; // share of the inked pixels that differ (differingInk); 0.1 % measured
await test("a printed seed equals pikoran-sheet's PDF", 180, async () => {
  check(exporter !== undefined, "--exporter is missing");
  const page = await openPage(browser, base + "#seed=5");
  await page.click("#print");
  const pdf = path.join(scratch, "web-5.pdf");
  writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  await page.close();
  check(pageCount(pdf) === 1, `the print has ${pageCount(pdf)} pages`);
  const desktop = path.join(scratch, "desktop-5.pdf");
  execFileSync(exporter, ["--seed", "5", "-o", desktop]);
  const [web] = pdfPages(pdf, 100);
  const [native] = pdfPages(desktop, 100);
  check(
    Math.abs(web.width - native.width) <= 1 && Math.abs(web.height - native.height) <= 1,
    `page sizes ${web.width}x${web.height} and ${native.width}x${native.height}`,
  );
  const share = differingInk(web, native);
  console.log(`     differing ink: ${(share * 100).toFixed(2)} % (tolerance ${pdfTolerance * 100} %)`);
  check(share <= pdfTolerance, `${(share * 100).toFixed(2)} % of the ink differs`);
  // And a guard: another seed differs far beyond the tolerance.
  const other = path.join(scratch, "desktop-6.pdf");
  execFileSync(exporter, ["--seed", "6", "-o", other]);
  const [six] = pdfPages(other, 100);
  const sixShare = differingInk(web, six);
  console.log(`     seed 6 against seed 5: ${(sixShare * 100).toFixed(2)} %`);
  check(sixShare > 2 * pdfTolerance, "seed 6 passes for seed 5");
});

await test("a class set of 30 with answers prints 60 pages", 180, async () => {
  const page = await openPage(browser, base + "#seed=9");
  await typeInto(page, "#sheets", "30");
  const started = Date.now();
  await page.click("#print-class");
  const pages = await page.$eval("#print-area", (a) => a.childElementCount);
  console.log(`     laid out and ready to print in ${Date.now() - started} ms`);
  check(pages === 60, `${pages} pages in the print area`);
  const pdf = path.join(scratch, "class.pdf");
  writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true }));
  check(pageCount(pdf) === 60, `the PDF has ${pageCount(pdf)} pages`);
  const number = await page.$eval("#number", (i) => i.value);
  check(number === "31", `the sheet number went on to ${number}, not 31`);
  await page.close();
});

await test("nothing is requested from another origin", 10, async () => {
  check(offOrigin.length === 0, `requests: ${offOrigin.slice(0, 5).join(", ")}`);
});

await test("reload with the server stopped (service worker)", 120, async () => {
  const page = await openPage(browser, base + "#seed=5");
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  await page.reload({ waitUntil: "load" });
  await page.waitForSelector("body[data-ready='1']");
  check(
    await page.evaluate(() => navigator.serviceWorker.controller !== null),
    "no worker controls the page",
  );
  const online = await preview(page);
  // The browser keeps its connections open: end them, or close() waits
  // for the browser's own idle timeout.
  const closed = new Promise((resolve) => server.close(resolve));
  server.closeAllConnections?.();
  await closed;
  const refused = await fetch(base).then(
    () => false,
    () => true,
  );
  check(refused, "the server still answers: the reload would not be offline");
  await page.reload({ waitUntil: "load" });
  await page.waitForSelector("body[data-ready='1']", { timeout: 30000 });
  check((await preview(page)).hash === online.hash, "the offline page drew another sheet");
  await page.close();
  server = await serve(site, port);
});

await browser.close();

await test("Firefox ESR loads the page and draws", 180, async () => {
  const profile = mkdtempSync(path.join(os.tmpdir(), "pikoran-firefox-"));
  const firefox = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: { "network.proxy.type": 0, "app.update.enabled": false },
  });
  try {
    const page = await firefox.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto(base + "#seed=5");
    await page.waitForSelector("body[data-ready='1']", { timeout: 60000 });
    const drawn = await preview(page);
    check((drawn.colours["ff0000"] ?? 0) > 50, "no red long hands in Firefox's preview");
  } finally {
    await firefox.close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
});

server.close();
rmSync(scratch, { recursive: true, force: true });
const failed = results.filter(([, ok]) => !ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
