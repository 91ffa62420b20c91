// SPDX-License-Identifier: MIT
// The types of web/core/bindings.cpp, for the page.

export interface SheetOptions {
  hour: number; // HourIndex 0..12
  minute: number; // MinuteIndex 0..6
  zero: number; // ZeroCheckIndex 0..1
  hand: number; // HandIndex 0..3
  hint: number; // AddLineIndex 0..5
  characters: number; // CharacterIndex 0..2
  longHand: number; // 0xRRGGBB
  shortHand: number; // 0xRRGGBB
  question: string;
  clocks: number; // 9, 6 or 4
  elapsed: number; // minutes after (> 0) or before (< 0); 0: none
  durationMin: number; // 時間の長さ; 0 and 0: none
  durationMax: number;
  ampm: boolean;
  half: boolean; // 30分を「半」と書く (not on duration sheets)
  noon: boolean; // 正午と書く (elapsed-time sheets of 午前・午後 only)
  bigFrames: boolean; // 大きな字 (four clocks only, not on duration sheets)
  calcKinds: number; // 時間の計算: one bit a kind (時間↔分, 日↔時間, 分↔秒, たし算, ひき算); 0: none
  calcCount: number; // its exercises a sheet, 12..20
  calcCarry: number; // 0 some carry, 1 all, 2 none
  storyMin: number; // 文章題: the spans in minutes; 0 and 0: none
  storyMax: number;
  storyCount: number; // its problems a sheet, 4..6
  digital: number; // デジタル時計: 0 none, 1 read the dials, 2 draw the hands
  hours24: boolean; // デジタル時計 on the 24-hour clock
  number: number; // the first sheet's number (32-bit)
  sheets: number; // 1..200
  seed: number; // 0..4294967295
}

export interface Page {
  ops: Int32Array; // see web/core/ops_canvas.h
  texts: string[];
  number: number;
  kind: number; // 0 problem sheet, 1 answer sheet
}

export interface DrawResult {
  error: string; // the window's message, without its full stop; "" when fine
  pages: Page[];
}

export interface PikoranCore {
  check(options: SheetOptions): string;
  draw(options: SheetOptions, width: number, height: number, answers: boolean): DrawResult;
  // プリント番号 read as the window reads it; error "" when it is a number.
  number(text: string): { value: number; error: string };
  // The question of the hand display, the elapsed span or the duration range.
  question(options: SheetOptions): string;
}

export interface CoreModuleArgs {
  measureText(face: string, height: number, text: string): number;
  locateFile?(path: string): string;
}

declare function createCore(args: CoreModuleArgs): Promise<PikoranCore>;
export default createCore;
