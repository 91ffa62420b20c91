// SPDX-License-Identifier: MIT
// Starting Debian's chromium (or Firefox ESR) for the tests, headless, with
// a profile of its own and nothing that talks to the network by itself.
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export async function launchChromium(extra = {}) {
  const profile = mkdtempSync(path.join(os.tmpdir(), "pikoran-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-dev-shm-usage",
      `--user-data-dir=${profile}`,
    ],
    protocolTimeout: 120000,
    ...extra,
  });
  browser.on("disconnected", () => {
    // Chromium may still be writing its profile as it goes.
    setTimeout(() => rmSync(profile, { recursive: true, force: true, maxRetries: 5 }), 500);
  });
  return browser;
}

// A page of the site. The print dialog cannot be driven headless: the
// page's window.print() only counts its calls, and the tests print with
// page.pdf(), which prints what the dialog would.
export async function openPage(browser, url, viewport = { width: 1366, height: 768 }) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.print = () => {
      window.printCalls = (window.printCalls ?? 0) + 1;
    };
  });
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForSelector("body[data-ready='1']", { timeout: 30000 });
  return page;
}
