// SPDX-License-Identifier: MIT
// Measures the web edition in Debian's chromium (figures, not tests):
// the first visit's bytes and time to the first preview with a cold cache,
// a repeat visit through the service worker, a preview redraw after an
// option change at device pixel ratio 2, and a class set of 30 with
// answers laid out and ready to print.
//   node test/bench.mjs SITE_DIR
import { serve } from "../serve.mjs";
import { launchChromium } from "./browser.mjs";

const server = await serve(process.argv[2], 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const page = await browser.newPage();
await page.setViewport({ width: 1366, height: 768, deviceScaleFactor: 2 });
await page.evaluateOnNewDocument(() => {
  window.print = () => {};
});
const client = await page.createCDPSession();
await client.send("Network.enable");
let bytes = 0;
client.on("Network.loadingFinished", (e) => {
  bytes += e.encodedDataLength;
});
const ready = async () => {
  await page.waitForSelector("body[data-ready='1']");
  return page.evaluate(() => performance.now());
};
await page.goto(base + "#seed=5");
const firstMs = await ready();
await page.evaluate(async () => {
  await navigator.serviceWorker.ready;
});
const firstBytes = bytes;
// Let the worker fill its cache before the repeat visits.
await new Promise((resolve) => setTimeout(resolve, 2000));
const repeats = [];
let marks = [];
for (let i = 0; i < 5; ++i) {
  await page.goto("about:blank");
  await page.goto(base + "#seed=5");
  repeats.push(await ready());
  marks = await page.evaluate(() =>
    performance
      .getEntriesByType("mark")
      .map((m) => `${m.name.replace("pikoran-", "")} ${m.startTime.toFixed(0)} ms`),
  );
}

const load = (await import("node:os")).loadavg()[0].toFixed(1);
const redraw = await page.evaluate(() => {
  const times = [];
  for (let i = 0; i < 41; ++i) {
    const input = document.querySelector(`input[name="hint"][value="${i % 2 === 0 ? 1 : 0}"]`);
    const started = performance.now();
    input.click();
    times.push(performance.now() - started);
  }
  times.sort((a, b) => a - b);
  return { median: times[20], ratio: devicePixelRatio };
});

const classSet = [];
for (let i = 0; i < 5; ++i) {
  classSet.push(
    await page.evaluate(() => {
      document.getElementById("print-area").innerHTML = "";
      document.getElementById("sheets").value = "30";
      document.getElementById("sheets").dispatchEvent(new Event("input"));
      const started = performance.now();
      document.getElementById("print-class").click();
      // Laid out: the browser has styled and placed the 60 pages.
      document.getElementById("print-area").getBoundingClientRect();
      return performance.now() - started;
    }),
  );
}

console.log(
  `first visit: ${(firstBytes / 1e6).toFixed(2)} MB transferred, first preview after ${firstMs.toFixed(0)} ms`,
);
console.log(
  `repeat visit (service worker): first preview after ${median(repeats).toFixed(0)} ms (median of 5; last: ${marks.join(", ")})`,
);
console.log(
  `preview redraw after an option change: ${redraw.median.toFixed(1)} ms (median of 41, device pixel ratio ${redraw.ratio})`,
);
console.log(`class set of 30 with answers ready to print: ${median(classSet).toFixed(0)} ms (median of 5)`);
console.log(`(load average ${load} on ${(await import("node:os")).cpus().length} processors)`);
await browser.close();
server.close();
