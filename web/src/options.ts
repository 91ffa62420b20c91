// SPDX-License-Identifier: MIT
// The page's options: their defaults, the item texts of the controls, the
// window's option rules, and the address (#…) that brings a sheet back.

import type { SheetOptions } from "../core/pikoran_core";

export const kHourItems = [
  "任意",
  "１時",
  "２時",
  "３時",
  "４時",
  "５時",
  "６時",
  "７時",
  "８時",
  "９時",
  "10時",
  "11時",
  "12時",
];
// "20分間核" is the text the window's control shows, as it stands.
export const kMinuteItems = [
  "任意間隔",
  "０分間隔",
  "５分間隔",
  "10分間隔",
  "15分間隔",
  "20分間核",
  "30分間隔",
];
export const kZeroItems = ["あり", "なし"];
export const kHandItems = ["両方", "なし", "長針のみ", "短針のみ"];
export const kHintItems = ["なし", "線", "線+数字(一部)", "線+数字(全部)", "数字(一部)", "数字(全部)"];
export const kCharacterItems = ["なし", "時\u3000分", "じ \u3000ふん"];
export const kClockItems = ["9こ", "6こ", "4こ"];
export const kClockCounts = [9, 6, 4];

export type SheetType = "read" | "elapsed" | "duration" | "calc" | "story" | "digital-read" | "digital-draw";

// 時間の計算: its kinds, one bit each in this order, and its carrying.
export const kCalcKindItems = ["時間と分", "日と時間", "分と秒", "たし算", "ひき算"];
export const kAllCalcKinds = (1 << kCalcKindItems.length) - 1;
export const kCalcCarryItems = ["まぜる", "ぜんぶ あり", "なし"];

// Whether a sheet type is one of digital clocks.
export function isDigital(type: SheetType): boolean {
  return type === "digital-read" || type === "digital-draw";
}

// Paper: the whole page and its printable area at margins of 10 mm.
export interface Paper {
  widthMm: number;
  heightMm: number;
}
export const kPapers: Record<string, Paper> = {
  A4: { widthMm: 210, heightMm: 297 },
  B5: { widthMm: 182, heightMm: 257 }, // JIS B5, as Japanese schools use
  B4: { widthMm: 257, heightMm: 364 }, // JIS B4
  A3: { widthMm: 297, heightMm: 420 },
  Letter: { widthMm: 215.9, heightMm: 279.4 },
};
export const kMarginMm = 10;
// Device pixels of a printed page per inch, as the desktop's PDF pages.
export const kPageDpi = 600;

// Everything the address holds.
export interface PageState {
  type: SheetType;
  hour: number;
  minute: number;
  zero: number;
  hand: number;
  hint: number;
  characters: number;
  clocks: number;
  longHand: number;
  shortHand: number;
  question: string;
  number: string; // as typed: checked when read
  spanHours: number;
  spanMinutes: number;
  spanWay: number; // 1 after, -1 before
  durationMin: number;
  durationMax: number;
  ampm: boolean;
  half: boolean;
  noon: boolean;
  bigFrames: boolean;
  calcKinds: number; // one bit a kind of kCalcKindItems
  calcCount: number;
  calcCarry: number; // index of kCalcCarryItems
  storyMin: number;
  storyMax: number;
  storyCount: number;
  hours24: boolean;
  paper: string;
  sheets: number;
  classAnswers: boolean;
  seed: number;
}

export function defaults(): PageState {
  return {
    type: "read",
    hour: 0,
    minute: 0,
    zero: 0,
    hand: 0,
    hint: 0,
    characters: 0,
    clocks: 9,
    longHand: 0xff0000,
    shortHand: 0x000000,
    question: "いま何時ですか？",
    number: "1",
    spanHours: 0,
    spanMinutes: 20,
    spanWay: 1,
    durationMin: 5,
    durationMax: 55,
    ampm: false,
    half: false,
    noon: false,
    bigFrames: false,
    calcKinds: kAllCalcKinds,
    calcCount: 12,
    calcCarry: 0,
    storyMin: 5,
    storyMax: 90,
    storyCount: 5,
    hours24: false,
    paper: "A4",
    sheets: 30,
    classAnswers: true,
    seed: 0,
  };
}

// The span of an elapsed-time sheet in signed minutes.
export function spanOf(s: PageState): number {
  return s.spanWay * (s.spanHours * 60 + s.spanMinutes);
}

// The options the core draws from; `number` already read.
export function sheetOptions(s: PageState, number: number, sheets = 1): SheetOptions {
  return {
    hour: s.hour,
    minute: s.minute,
    zero: s.zero,
    hand: s.hand,
    hint: s.hint,
    characters: s.characters,
    longHand: s.longHand,
    shortHand: s.shortHand,
    question: s.question,
    clocks: s.clocks,
    elapsed: s.type === "elapsed" ? spanOf(s) : 0,
    durationMin: s.type === "duration" ? s.durationMin : 0,
    durationMax: s.type === "duration" ? s.durationMax : 0,
    ampm: (s.type === "elapsed" || s.type === "duration") && s.ampm,
    // 3時半 and 大きな字 where times are written under clocks.
    half: (s.type === "read" || s.type === "elapsed") && s.half,
    noon: s.type === "elapsed" && s.ampm && s.noon,
    bigFrames: (s.type === "read" || s.type === "elapsed") && s.clocks === 4 && s.bigFrames,
    calcKinds: s.type === "calc" ? s.calcKinds : 0,
    calcCount: s.calcCount,
    calcCarry: s.calcCarry,
    storyMin: s.type === "story" ? s.storyMin : 0,
    storyMax: s.type === "story" ? s.storyMax : 0,
    storyCount: s.storyCount,
    digital: s.type === "digital-read" ? 1 : s.type === "digital-draw" ? 2 : 0,
    hours24: isDigital(s.type) && s.hours24,
    number,
    sheets,
    seed: s.seed >>> 0,
  };
}

// The window's option rules, run after the user changes one option. They
// do not chain: a rule's own change runs no other rule.
export function afterHourChange(s: PageState): void {
  if (s.hour !== 0) s.minute = 0;
}
export function afterMinuteChange(s: PageState): void {
  if (s.minute === 0 || s.minute === 1) s.zero = 0;
  if ([1, 3, 4, 5, 6].includes(s.minute)) s.hour = 0;
}
export function afterZeroChange(s: PageState): void {
  if (s.minute === 0 || s.minute === 1) s.zero = 0;
}

// The address: every option that differs from its default, the seed always.
const kKeys: Array<[keyof PageState, string]> = [
  ["seed", "seed"],
  ["type", "type"],
  ["hour", "hour"],
  ["minute", "interval"],
  ["zero", "zero"],
  ["hand", "hands"],
  ["hint", "hints"],
  ["characters", "chars"],
  ["clocks", "clocks"],
  ["longHand", "long"],
  ["shortHand", "short"],
  ["question", "q"],
  ["number", "no"],
  ["spanHours", "sh"],
  ["spanMinutes", "sm"],
  ["spanWay", "way"],
  ["durationMin", "dmin"],
  ["durationMax", "dmax"],
  ["ampm", "ampm"],
  ["half", "half"],
  ["noon", "noon"],
  ["bigFrames", "big"],
  ["calcKinds", "ck"],
  ["calcCount", "cn"],
  ["calcCarry", "carry"],
  ["storyMin", "stmin"],
  ["storyMax", "stmax"],
  ["storyCount", "stn"],
  ["hours24", "h24"],
  ["paper", "paper"],
  ["sheets", "sheets"],
  ["classAnswers", "answers"],
];

function text(value: PageState[keyof PageState], key: keyof PageState): string {
  if (typeof value === "boolean") return value ? "1" : "0";
  if (key === "longHand" || key === "shortHand") return (value as number).toString(16).padStart(6, "0");
  return String(value);
}

// `automatic` is the question the sheet asks when nobody has written
// another (core.question): the address names the question only when it
// differs from that one.
export function toHash(s: PageState, automatic: string): string {
  const d = defaults();
  const params = new URLSearchParams();
  for (const [key, name] of kKeys) {
    const differs = key === "question" ? s.question !== automatic : s[key] !== d[key];
    if (key === "seed" || differs) params.set(name, text(s[key], key));
  }
  return "#" + params.toString();
}

// The state an address describes; options it does not name, or names with
// a value out of range, keep their defaults, and without a question the
// sheet asks its automatic one. Null without a seed.
export function fromHash(hash: string, automatic: (s: PageState) => string): PageState | null {
  const params = new URLSearchParams(hash.replace(/^#/, ""));
  const s = defaults();
  const int = (name: string, low: number, high: number, radix = 10): number | undefined => {
    const v = params.get(name);
    if (v === null || !/^-?[0-9a-fA-F]+$/.test(v)) return undefined;
    const n = parseInt(v, radix);
    return Number.isFinite(n) && n >= low && n <= high ? n : undefined;
  };
  const seed = int("seed", 0, 4294967295);
  if (seed === undefined) return null;
  s.seed = seed;
  const type = params.get("type");
  if (
    type === "elapsed" ||
    type === "duration" ||
    type === "calc" ||
    type === "story" ||
    type === "digital-read" ||
    type === "digital-draw"
  ) {
    s.type = type;
  }
  s.hour = int("hour", 0, 12) ?? s.hour;
  s.minute = int("interval", 0, 6) ?? s.minute;
  s.zero = int("zero", 0, 1) ?? s.zero;
  s.hand = int("hands", 0, 3) ?? s.hand;
  s.hint = int("hints", 0, 5) ?? s.hint;
  s.characters = int("chars", 0, 2) ?? s.characters;
  const clocks = int("clocks", 4, 9);
  if (clocks !== undefined && kClockCounts.includes(clocks)) s.clocks = clocks;
  s.longHand = int("long", 0, 0xffffff, 16) ?? s.longHand;
  s.shortHand = int("short", 0, 0xffffff, 16) ?? s.shortHand;
  const question = params.get("q");
  s.number = params.get("no") ?? s.number;
  s.spanHours = int("sh", 0, 12) ?? s.spanHours;
  s.spanMinutes = int("sm", 0, 59) ?? s.spanMinutes;
  s.spanWay = int("way", -1, 1) === -1 ? -1 : 1;
  s.durationMin = int("dmin", 1, 720) ?? s.durationMin;
  s.durationMax = int("dmax", 1, 720) ?? s.durationMax;
  s.ampm = params.get("ampm") === "1";
  s.half = params.get("half") === "1";
  s.noon = params.get("noon") === "1";
  s.bigFrames = params.get("big") === "1";
  s.calcKinds = int("ck", 1, kAllCalcKinds) ?? s.calcKinds;
  s.calcCount = int("cn", 12, 20) ?? s.calcCount;
  s.calcCarry = int("carry", 0, 2) ?? s.calcCarry;
  s.storyMin = int("stmin", 1, 180) ?? s.storyMin;
  s.storyMax = int("stmax", 1, 180) ?? s.storyMax;
  s.storyCount = int("stn", 4, 6) ?? s.storyCount;
  s.hours24 = params.get("h24") === "1";
  const paper = params.get("paper");
  if (paper !== null && paper in kPapers) s.paper = paper;
  s.sheets = int("sheets", 1, 200) ?? s.sheets;
  s.classAnswers = params.get("answers") !== "0";
  s.question = question ?? automatic(s);
  return s;
}
