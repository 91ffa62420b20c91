// SPDX-License-Identifier: MIT
// The page: reads the controls, asks the C++ core for the drawing, shows it
// in the preview and prints it through the browser's print dialog.

import createCore, { type Page, type PikoranCore } from "../core/pikoran_core";
import { drawOnCanvas, pageSvg } from "./draw";
import { loadFonts, measureText } from "./fonts";
import {
  afterHourChange,
  afterMinuteChange,
  afterZeroChange,
  defaults,
  fromHash,
  kCalcCarryItems,
  kCalcKindItems,
  isDigital,
  kCharacterItems,
  kClockCounts,
  kClockItems,
  kHandItems,
  kHintItems,
  kHourItems,
  kMarginMm,
  kMinuteItems,
  kPageDpi,
  kPapers,
  kZeroItems,
  sheetOptions,
  toHash,
  type PageState,
  type SheetType,
} from "./options";

const $ = <T extends HTMLElement>(id: string): T => {
  const element = document.getElementById(id);
  if (element === null) throw new Error(`#${id} is missing`);
  return element as T;
};

let core: PikoranCore;
let state: PageState = defaults();
// The sheet number the preview shows: the last one プリント番号 held that
// was a number.
let shownNumber = 1;

function newSeed(): number {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

function fillSelect(id: string, items: string[]): void {
  const select = $<HTMLSelectElement>(id);
  items.forEach((text, i) => select.add(new Option(text, String(i))));
}

function fillRadios(id: string, items: string[], values: number[] = items.map((_, i) => i)): void {
  const group = $<HTMLFieldSetElement>(id);
  items.forEach((text, i) => {
    const label = document.createElement("label");
    const input = document.createElement("input");
    input.type = "radio";
    input.name = id;
    input.value = String(values[i]);
    label.append(input, text);
    group.append(label);
  });
}

function radioValue(id: string): number {
  const checked = document.querySelector<HTMLInputElement>(`input[name="${id}"]:checked`);
  return checked === null ? 0 : Number(checked.value);
}

function setRadio(id: string, value: number): void {
  for (const input of document.querySelectorAll<HTMLInputElement>(`input[name="${id}"]`)) {
    input.checked = Number(input.value) === value;
  }
}

// The kinds of 時間の計算: a check box each, their values the kinds' bits.
function fillKinds(id: string, items: string[]): void {
  const group = $<HTMLFieldSetElement>(id);
  items.forEach((text, i) => {
    const label = document.createElement("label");
    const input = document.createElement("input");
    input.type = "checkbox";
    input.name = id;
    input.value = String(1 << i);
    label.append(input, text);
    group.append(label);
  });
}

function kindsValue(id: string): number {
  let bits = 0;
  for (const input of document.querySelectorAll<HTMLInputElement>(`input[name="${id}"]:checked`)) {
    bits |= Number(input.value);
  }
  return bits;
}

function setKinds(id: string, bits: number): void {
  for (const input of document.querySelectorAll<HTMLInputElement>(`input[name="${id}"]`)) {
    input.checked = (bits & Number(input.value)) !== 0;
  }
}

const hex = (rgb: number) => "#" + rgb.toString(16).padStart(6, "0");

// The controls show `state`.
function showState(): void {
  $<HTMLSelectElement>("type").value = state.type;
  $<HTMLSelectElement>("hour").value = String(state.hour);
  $<HTMLSelectElement>("minute").value = String(state.minute);
  setRadio("zero", state.zero);
  setRadio("hand", state.hand);
  setRadio("hint", state.hint);
  setRadio("characters", state.characters);
  setRadio("clocks", state.clocks);
  $<HTMLInputElement>("long-hand").value = hex(state.longHand);
  $<HTMLInputElement>("short-hand").value = hex(state.shortHand);
  $<HTMLInputElement>("question").value = state.question;
  $<HTMLInputElement>("number").value = state.number;
  $<HTMLInputElement>("span-hours").value = String(state.spanHours);
  $<HTMLInputElement>("span-minutes").value = String(state.spanMinutes);
  $<HTMLSelectElement>("span-way").value = String(state.spanWay);
  $<HTMLInputElement>("duration-min").value = String(state.durationMin);
  $<HTMLInputElement>("duration-max").value = String(state.durationMax);
  $<HTMLInputElement>("ampm").checked = state.ampm;
  $<HTMLInputElement>("half").checked = state.half;
  $<HTMLInputElement>("noon").checked = state.noon;
  $<HTMLInputElement>("big-frames").checked = state.bigFrames;
  setKinds("calc-kinds", state.calcKinds);
  $<HTMLInputElement>("calc-count").value = String(state.calcCount);
  $<HTMLInputElement>("story-min").value = String(state.storyMin);
  $<HTMLInputElement>("story-max").value = String(state.storyMax);
  $<HTMLInputElement>("story-count").value = String(state.storyCount);
  $<HTMLSelectElement>("calc-carry").value = String(state.calcCarry);
  $<HTMLInputElement>("hours24").checked = state.hours24;
  $<HTMLSelectElement>("paper").value = state.paper;
  $<HTMLInputElement>("sheets").value = String(state.sheets);
  $<HTMLInputElement>("class-answers").checked = state.classAnswers;
  showTypeFields();
}

function showTypeFields(): void {
  $("elapsed-fields").hidden = state.type !== "elapsed";
  $("duration-fields").hidden = state.type !== "duration";
  // 正午 is a time of 午前・午後; durations write no time to put 半 in.
  $("noon-field").hidden = state.type !== "elapsed" || !state.ampm;
  $("half-field").hidden = state.type !== "read" && state.type !== "elapsed";
  // Frames of 15 mm: four clocks have the room for them.
  $("big-frames-field").hidden = (state.type !== "read" && state.type !== "elapsed") || state.clocks !== 4;
  $("calc-fields").hidden = state.type !== "calc";
  $("story-fields").hidden = state.type !== "story";
  // The carrying is of sums and differences (the last two kinds).
  $<HTMLSelectElement>("calc-carry").disabled = (state.calcKinds & 0b11000) === 0;
  $("ampm-field").hidden = state.type !== "elapsed" && state.type !== "duration";
  $("hours24-field").hidden = !isDigital(state.type);
  // Elapsed-time and duration sheets show both hands: the child reads them;
  // digital-clock sheets those of their direction, six clocks a sheet.
  const handsFixed = state.type !== "read";
  for (const input of document.querySelectorAll<HTMLInputElement>('input[name="hand"]')) {
    input.disabled = handsFixed;
  }
  for (const input of document.querySelectorAll<HTMLInputElement>('input[name="clocks"]')) {
    input.disabled = isDigital(state.type);
  }
}

// A whole number typed in a number box, or null.
function wholeNumber(id: string): number | null {
  const text = $<HTMLInputElement>(id).value.trim();
  return /^-?\d+$/.test(text) ? Number(text) : null;
}

function showMessage(text: string): void {
  // The window's error display: the message with a full stop appended.
  $("message").textContent = text === "" ? "" : text + ".";
}

// The sheet number, or the window's message when プリント番号 is not one.
function readNumber(): { value: number; error: string } {
  return core.number(state.number);
}

// Why the current options cannot be drawn; "" when they can.
function refusal(): string {
  if (state.type === "elapsed") {
    const span = state.spanHours * 60 + state.spanMinutes;
    if (span < 1 || span > 720) return "1分から12時間までの長さにしてください";
  }
  if (state.type === "calc" && state.calcKinds === 0) return "問題の種類を 1つ以上 えらんでください";
  const number = readNumber();
  if (number.error !== "") return number.error;
  return core.check(sheetOptions(state, number.value));
}

// The preview at the device's own pixels: crisp on a Retina iPad.
function drawPreview(): void {
  const canvas = $<HTMLCanvasElement>("preview");
  const reason = refusal();
  showMessage(reason);
  if (reason !== "") return; // the preview keeps what it showed
  shownNumber = readNumber().value;
  const cssWidth = canvas.clientWidth || 320;
  const ratio = window.devicePixelRatio || 1;
  const width = Math.round(cssWidth * ratio);
  const height = Math.round(((cssWidth * 441) / 320) * ratio);
  const result = core.draw(sheetOptions(state, shownNumber), width, height, false);
  if (result.error !== "") {
    showMessage(result.error);
    return;
  }
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const ctx = canvas.getContext("2d");
  if (ctx === null) return;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = "#fff";
  ctx.fillRect(0, 0, width, height);
  drawOnCanvas(ctx, result.pages[0]);
  canvas.dataset.drawn = String(Number(canvas.dataset.drawn ?? "0") + 1);
}

// The address follows the options; `remember` makes a step the back button
// returns to (a choice made), otherwise the address is only brought up to
// date (typing).
function automaticQuestion(s: PageState): string {
  return core.question(sheetOptions(s, 1));
}

function updateAddress(remember: boolean): void {
  const hash = toHash(state, automaticQuestion(state));
  if (hash === location.hash) return;
  if (remember) history.pushState(null, "", hash);
  else history.replaceState(null, "", hash);
}

function changed(remember: boolean): void {
  showTypeFields();
  updateAddress(remember);
  drawPreview();
}

// Printing: the pages go into the print area as SVG, one a page, and the
// browser's print dialog prints them.
function pagesToPrint(sheets: number, answers: boolean): Page[] | null {
  const reason = refusal();
  if (reason !== "") {
    showMessage(reason);
    return null;
  }
  const paper = kPapers[state.paper];
  const [width, height] = printablePixels(paper.widthMm, paper.heightMm);
  const result = core.draw(sheetOptions(state, readNumber().value, sheets), width, height, answers);
  showMessage(result.error);
  return result.error === "" ? result.pages : null;
}

function printablePixels(widthMm: number, heightMm: number): [number, number] {
  const px = (mm: number) => Math.round(((mm - 2 * kMarginMm) / 25.4) * kPageDpi);
  return [px(widthMm), px(heightMm)];
}

function fillPrintArea(pages: Page[]): void {
  const paper = kPapers[state.paper];
  const [width, height] = printablePixels(paper.widthMm, paper.heightMm);
  const widthMm = paper.widthMm - 2 * kMarginMm;
  const heightMm = paper.heightMm - 2 * kMarginMm;
  // A hairline of a third of a point, as thin lines print on paper.
  const hairline = Math.max(1, Math.round((kPageDpi / 72) * 0.35));
  $("print-area").innerHTML = pages
    .map((p) => `<div class="print-page">${pageSvg(p, width, height, widthMm, heightMm, hairline)}</div>`)
    .join("");
  $<HTMLStyleElement>("page-style").textContent =
    `@page { size: ${paper.widthMm}mm ${paper.heightMm}mm; margin: ${kMarginMm}mm; }`;
}

// After a print the sheet number goes on, as the window's does.
function advanceNumber(by: number): void {
  const number = readNumber();
  if (number.error !== "") return;
  state.number = String((number.value + by) | 0);
  $<HTMLInputElement>("number").value = state.number;
  changed(false);
}

// The pages stay in the print area until the print is over (afterprint):
// some browsers return from window.print() before they have printed.
function print(sheets: number, answers: boolean): void {
  const pages = pagesToPrint(sheets, answers);
  if (pages === null) return;
  fillPrintArea(pages);
  window.print();
  advanceNumber(sheets);
}

function wire(): void {
  const on = (id: string, event: string, handler: () => void) => $(id).addEventListener(event, handler);

  on("type", "change", () => {
    state.type = $<HTMLSelectElement>("type").value as SheetType;
    if (state.type !== "read") state.hand = 0;
    state.question = core.question(sheetOptions(state, shownNumber));
    showState();
    changed(true);
  });
  on("hour", "change", () => {
    state.hour = Number($<HTMLSelectElement>("hour").value);
    afterHourChange(state);
    showState();
    changed(true);
  });
  on("minute", "change", () => {
    state.minute = Number($<HTMLSelectElement>("minute").value);
    afterMinuteChange(state);
    showState();
    changed(true);
  });
  on("zero", "change", () => {
    state.zero = radioValue("zero");
    afterZeroChange(state);
    setRadio("zero", state.zero);
    changed(true);
  });
  on("hand", "change", () => {
    state.hand = radioValue("hand");
    // The question that fits the hands replaces whatever the box held.
    state.question = core.question(sheetOptions(state, shownNumber));
    $<HTMLInputElement>("question").value = state.question;
    changed(true);
  });
  for (const id of ["hint", "characters", "clocks"] as const) {
    on(id, "change", () => {
      state[id] = radioValue(id);
      showTypeFields();
      changed(true);
    });
  }
  on("big-frames", "change", () => {
    state.bigFrames = $<HTMLInputElement>("big-frames").checked;
    changed(true);
  });
  on("long-hand", "input", () => {
    state.longHand = parseInt($<HTMLInputElement>("long-hand").value.slice(1), 16);
    changed(false);
  });
  on("short-hand", "input", () => {
    state.shortHand = parseInt($<HTMLInputElement>("short-hand").value.slice(1), 16);
    changed(false);
  });
  on("question", "input", () => {
    state.question = $<HTMLInputElement>("question").value;
    changed(false);
  });
  on("number", "input", () => {
    state.number = $<HTMLInputElement>("number").value;
    changed(false);
  });
  const spanChanged = () => {
    state.spanHours = wholeNumber("span-hours") ?? -1;
    state.spanMinutes = wholeNumber("span-minutes") ?? -1;
    state.spanWay = Number($<HTMLSelectElement>("span-way").value) < 0 ? -1 : 1;
    if (state.spanHours >= 0 && state.spanMinutes >= 0 && state.spanHours * 60 + state.spanMinutes <= 720) {
      state.question = core.question(sheetOptions(state, shownNumber));
      $<HTMLInputElement>("question").value = state.question;
    }
    changed(false);
  };
  for (const id of ["span-hours", "span-minutes", "span-way"]) on(id, "input", spanChanged);
  const durationChanged = () => {
    state.durationMin = wholeNumber("duration-min") ?? 0;
    state.durationMax = wholeNumber("duration-max") ?? 0;
    if (core.check(sheetOptions(state, shownNumber)) === "") {
      state.question = core.question(sheetOptions(state, shownNumber));
      $<HTMLInputElement>("question").value = state.question;
    }
    changed(false);
  };
  for (const id of ["duration-min", "duration-max"]) on(id, "input", durationChanged);
  const calcChanged = () => {
    state.calcKinds = kindsValue("calc-kinds");
    state.calcCount = wholeNumber("calc-count") ?? 0;
    state.calcCarry = Number($<HTMLSelectElement>("calc-carry").value);
    changed(true);
  };
  for (const input of document.querySelectorAll<HTMLInputElement>('input[name="calc-kinds"]')) {
    input.addEventListener("change", calcChanged);
  }
  on("calc-count", "input", calcChanged);
  const storyChanged = () => {
    state.storyMin = wholeNumber("story-min") ?? 0;
    state.storyMax = wholeNumber("story-max") ?? 0;
    state.storyCount = wholeNumber("story-count") ?? 0;
    changed(true);
  };
  for (const id of ["story-min", "story-max", "story-count"]) on(id, "input", storyChanged);
  on("calc-carry", "change", calcChanged);
  on("ampm", "change", () => {
    state.ampm = $<HTMLInputElement>("ampm").checked;
    showTypeFields();
    changed(true);
  });
  for (const id of ["half", "noon"] as const) {
    on(id, "change", () => {
      state[id] = $<HTMLInputElement>(id).checked;
      changed(true);
    });
  }
  on("hours24", "change", () => {
    const automatic = core.question(sheetOptions(state, shownNumber));
    state.hours24 = $<HTMLInputElement>("hours24").checked;
    if (state.question === automatic) {
      state.question = core.question(sheetOptions(state, shownNumber));
      $<HTMLInputElement>("question").value = state.question;
    }
    changed(true);
  });
  on("paper", "change", () => {
    state.paper = $<HTMLSelectElement>("paper").value;
    changed(true);
  });
  on("sheets", "input", () => {
    state.sheets = wholeNumber("sheets") ?? 0;
    updateAddress(false);
  });
  on("class-answers", "change", () => {
    state.classAnswers = $<HTMLInputElement>("class-answers").checked;
    updateAddress(true);
  });
  on("new-problem", "click", () => {
    state.seed = newSeed();
    changed(true);
  });
  on("print", "click", () => print(1, false));
  on("print-answers", "click", () => print(1, true));
  on("print-class", "click", () => {
    if (state.sheets < 1 || state.sheets > 200) {
      showMessage("枚数は 1 から 200 までにしてください");
      return;
    }
    print(state.sheets, state.classAnswers);
  });
  // The browser's own print (Ctrl+P, the menu) prints the sheet in the
  // preview, as 印刷 does; the page's controls never reach the paper.
  window.addEventListener("beforeprint", () => {
    if ($("print-area").childElementCount > 0) return; // a print button's pages
    const pages = pagesToPrint(1, false);
    if (pages !== null) fillPrintArea(pages);
  });
  window.addEventListener("afterprint", () => {
    $("print-area").innerHTML = "";
  });
  window.addEventListener("popstate", () => {
    const back = fromHash(location.hash, automaticQuestion);
    if (back === null) return;
    state = back;
    showState();
    drawPreview();
  });
  let resizing = 0;
  window.addEventListener("resize", () => {
    cancelAnimationFrame(resizing);
    resizing = requestAnimationFrame(drawPreview);
  });
}

async function start(): Promise<void> {
  const style = document.createElement("style");
  style.id = "page-style";
  document.head.append(style);
  fillSelect("hour", kHourItems);
  fillSelect("minute", kMinuteItems);
  fillRadios("zero", kZeroItems);
  fillRadios("hand", kHandItems);
  fillRadios("hint", kHintItems);
  fillRadios("characters", kCharacterItems);
  fillRadios("clocks", kClockItems, kClockCounts);
  fillKinds("calc-kinds", kCalcKindItems);
  fillSelect("calc-carry", kCalcCarryItems);
  const base = new URL(".", location.href).href;
  // Marks for the benchmarks (web/test/bench.mjs).
  [core] = await Promise.all([
    createCore({ measureText, locateFile: (path: string) => base + path }).then((c) => {
      performance.mark("pikoran-core");
      return c;
    }),
    loadFonts(base).then(() => performance.mark("pikoran-fonts")),
  ]);
  const fromAddress = fromHash(location.hash, automaticQuestion);
  state = fromAddress ?? { ...defaults(), seed: newSeed() };
  if (fromAddress === null) history.replaceState(null, "", toHash(state, automaticQuestion(state)));
  showState();
  wire();
  drawPreview();
  performance.mark("pikoran-preview");
  document.body.dataset.ready = "1";
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {
      // Without a service worker the page still works; it only needs the network.
    });
  }
}

void start();
