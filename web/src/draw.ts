// SPDX-License-Identifier: MIT
// Replays the operations the C++ core drew (web/core/ops_canvas.h) on an
// HTML canvas, for the preview, and as SVG, for printed pages.
//
// Coordinates are whole device pixels. Boxes have exclusive right and
// bottom edges; a pen of width 0 is the thinnest line of the device; a
// dashed line is two dashes in proportion to its length, as the desktop
// draws them; text stands with the top of its cell at y and is drawn in the
// font colour, on a cell filled with the brush when the brush is solid.

import type { Page } from "../core/pikoran_core";
import { cssFont, faceOf, type Face } from "./fonts";

const enum Op {
  PenColor,
  PenStyle,
  PenWidth,
  BrushColor,
  BrushStyle,
  FontName,
  FontHeight,
  FontColor,
  Ellipse,
  Line,
  Polygon,
  Rectangle,
  Text,
}
const kSolid = 0;
const kDash = 1;
const kDot = 2;

// The two dashes of a dashed line, as fractions of its length.
const kDashes: ReadonlyArray<[number, number]> = [
  [0.25, 0.5],
  [0.6, 1.0],
];

interface State {
  pen: number;
  penStyle: number;
  penWidth: number;
  brush: number;
  brushSolid: boolean;
  face: Face;
  height: number;
  fontColor: number;
}

function newState(): State {
  return {
    pen: 0,
    penStyle: kSolid,
    penWidth: 1,
    brush: 0xffffff,
    brushSolid: true,
    face: faceOf(""),
    height: 12,
    fontColor: 0,
  };
}

function css(rgb: number): string {
  return "#" + rgb.toString(16).padStart(6, "0");
}

// What a surface needs to show the operations.
interface Surface {
  ellipse(s: State, x1: number, y1: number, x2: number, y2: number): void;
  lines(s: State, segments: number[]): void; // x1 y1 x2 y2 ...
  polygon(s: State, points: number[]): void;
  rectangle(s: State, x1: number, y1: number, x2: number, y2: number): void;
  text(s: State, x: number, y: number, text: string): void;
}

function dashed(x1: number, y1: number, x2: number, y2: number, width: number): number[] {
  const dx = x2 - x1;
  const dy = y2 - y1;
  const length = Math.hypot(dx, dy);
  const cap = length > 0 && width > 1 ? width / 2 / length : 0;
  const out: number[] = [];
  for (const [from, to] of kDashes) {
    const a = from > 0 ? from + cap : from;
    const b = to < 1 ? to - cap : to;
    if (a <= b) out.push(x1 + dx * a, y1 + dy * a, x1 + dx * b, y1 + dy * b);
  }
  return out;
}

function replay(page: Page, surface: Surface): void {
  const ops = page.ops;
  const s = newState();
  let i = 0;
  while (i < ops.length) {
    const op = ops[i++] as Op;
    switch (op) {
      case Op.PenColor:
        s.pen = ops[i++];
        break;
      case Op.PenStyle:
        s.penStyle = ops[i++];
        break;
      case Op.PenWidth:
        s.penWidth = ops[i++];
        break;
      case Op.BrushColor:
        s.brush = ops[i++];
        break;
      case Op.BrushStyle:
        s.brushSolid = ops[i++] === 0;
        break;
      case Op.FontName:
        s.face = faceOf(page.texts[ops[i++]]);
        break;
      case Op.FontHeight:
        s.height = ops[i++];
        break;
      case Op.FontColor:
        s.fontColor = ops[i++];
        break;
      case Op.Ellipse:
        surface.ellipse(s, ops[i], ops[i + 1], ops[i + 2], ops[i + 3]);
        i += 4;
        break;
      case Op.Line: {
        const [x1, y1, x2, y2] = [ops[i], ops[i + 1], ops[i + 2], ops[i + 3]];
        i += 4;
        if (s.penStyle === kDash) surface.lines(s, dashed(x1, y1, x2, y2, s.penWidth));
        else if (s.penStyle !== kDot) surface.lines(s, [x1, y1, x2, y2]);
        break;
      }
      case Op.Polygon: {
        const n = ops[i++];
        surface.polygon(s, Array.from(ops.subarray(i, i + 2 * n)));
        i += 2 * n;
        break;
      }
      case Op.Rectangle:
        surface.rectangle(s, ops[i], ops[i + 1], ops[i + 2], ops[i + 3]);
        i += 4;
        break;
      case Op.Text:
        surface.text(s, ops[i], ops[i + 1], page.texts[ops[i + 2]]);
        i += 3;
        break;
      default:
        throw new Error(`unknown drawing operation ${String(op)}`);
    }
  }
}

// Draws `page` on a 2D context whose units are device pixels. Lines in a
// row with the same pen go into one path, stroked once: a dial's sixty
// ticks are a few strokes, not sixty.
export function drawOnCanvas(ctx: CanvasRenderingContext2D, page: Page): void {
  const stroke = (s: State) => {
    ctx.lineWidth = Math.max(1, s.penWidth);
    ctx.strokeStyle = css(s.pen);
    ctx.lineCap = "round";
    ctx.lineJoin = "round";
  };
  // Thin lines on pixel centres stay crisp.
  const at = (v: number, s: State) => (Math.max(1, s.penWidth) % 2 === 1 ? v + 0.5 : v);
  let held: { pen: number; width: number } | null = null;
  const flush = () => {
    if (held !== null) ctx.stroke();
    held = null;
  };
  replay(page, {
    ellipse(s, x1, y1, x2, y2) {
      flush();
      ctx.beginPath();
      const rx = (x2 - x1 - 1) / 2;
      const ry = (y2 - y1 - 1) / 2;
      ctx.ellipse(x1 + rx + 0.5, y1 + ry + 0.5, Math.max(rx, 0), Math.max(ry, 0), 0, 0, 2 * Math.PI);
      if (s.brushSolid) {
        ctx.fillStyle = css(s.brush);
        ctx.fill();
      }
      if (s.penStyle !== kDot) {
        stroke(s);
        ctx.stroke();
      }
    },
    lines(s, seg) {
      if (held === null || held.pen !== s.pen || held.width !== s.penWidth) {
        flush();
        stroke(s);
        ctx.beginPath();
        held = { pen: s.pen, width: s.penWidth };
      }
      for (let k = 0; k < seg.length; k += 4) {
        ctx.moveTo(at(seg[k], s), at(seg[k + 1], s));
        ctx.lineTo(at(seg[k + 2], s), at(seg[k + 3], s));
      }
    },
    polygon(s, p) {
      flush();
      ctx.beginPath();
      for (let k = 0; k < p.length; k += 2) ctx.lineTo(at(p[k], s), at(p[k + 1], s));
      ctx.closePath();
      if (s.brushSolid) {
        ctx.fillStyle = css(s.brush);
        ctx.fill();
      }
      stroke(s);
      ctx.stroke();
    },
    rectangle(s, x1, y1, x2, y2) {
      flush();
      if (s.brushSolid) {
        ctx.fillStyle = css(s.brush);
        ctx.fillRect(x1, y1, x2 - x1, y2 - y1);
      }
      if (s.penStyle !== kDot || s.pen !== s.brush) {
        stroke(s);
        ctx.strokeRect(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
      }
    },
    text(s, x, y, t) {
      flush();
      ctx.font = cssFont(s.face, s.height);
      if (s.brushSolid) {
        ctx.fillStyle = css(s.brush);
        ctx.fillRect(x, y, ctx.measureText(t).width, s.height);
      }
      ctx.fillStyle = css(s.fontColor);
      ctx.textBaseline = "alphabetic";
      const em = s.height / s.face.cellPerEm;
      ctx.fillText(t, x, y + em * s.face.ascentPerEm);
    },
  });
  flush();
}

function escapeXml(t: string): string {
  return t.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// A page as an SVG document fragment: `width` x `height` device pixels shown
// as `widthMm` x `heightMm` on paper. A pen of width 0 prints as the
// thinnest line a good printer makes, a fixed width of `hairline` pixels.
export function pageSvg(
  page: Page,
  width: number,
  height: number,
  widthMm: number,
  heightMm: number,
  hairline: number,
): string {
  const parts: string[] = [];
  // Lines in a row with the same pen: one path.
  let path = "";
  let pathStroke = "";
  const flush = () => {
    if (path !== "") parts.push(`<path d="${path}" fill="none" ${pathStroke} stroke-linecap="round"/>`);
    path = "";
  };
  const strokeOf = (s: State) =>
    `stroke="${css(s.pen)}" stroke-width="${s.penWidth > 0 ? s.penWidth : hairline}"`;
  const fillOf = (s: State) => (s.brushSolid ? `fill="${css(s.brush)}"` : `fill="none"`);
  replay(page, {
    ellipse(s, x1, y1, x2, y2) {
      flush();
      const rx = (x2 - x1 - 1) / 2;
      const ry = (y2 - y1 - 1) / 2;
      parts.push(
        `<ellipse cx="${x1 + rx + 0.5}" cy="${y1 + ry + 0.5}" rx="${Math.max(rx, 0)}" ry="${Math.max(ry, 0)}" ${fillOf(s)} ${strokeOf(s)}/>`,
      );
    },
    lines(s, seg) {
      const stroke = strokeOf(s);
      if (stroke !== pathStroke) flush();
      pathStroke = stroke;
      for (let k = 0; k < seg.length; k += 4) {
        path += `M${seg[k] + 0.5} ${seg[k + 1] + 0.5}L${seg[k + 2] + 0.5} ${seg[k + 3] + 0.5}`;
      }
    },
    polygon(s, p) {
      flush();
      const points: string[] = [];
      for (let k = 0; k < p.length; k += 2) points.push(`${p[k] + 0.5},${p[k + 1] + 0.5}`);
      parts.push(
        `<polygon points="${points.join(" ")}" ${fillOf(s)} ${strokeOf(s)} stroke-linejoin="round"/>`,
      );
    },
    rectangle(s, x1, y1, x2, y2) {
      flush();
      // The sheet's white ground: nothing to print on white paper.
      if (s.brushSolid && s.brush === 0xffffff && s.pen === 0xffffff) return;
      parts.push(
        `<rect x="${x1}" y="${y1}" width="${x2 - x1}" height="${y2 - y1}" ${fillOf(s)} ${strokeOf(s)}/>`,
      );
    },
    text(s, x, y, t) {
      flush();
      const em = s.height / s.face.cellPerEm;
      // Caption cells are filled white on white paper: nothing to print.
      if (s.brushSolid && s.brush !== 0xffffff) {
        parts.push(
          `<rect x="${x}" y="${y}" width="${em * t.length}" height="${s.height}" fill="${css(s.brush)}"/>`,
        );
      }
      parts.push(
        `<text x="${x}" y="${y + em * s.face.ascentPerEm}" font-family="${s.face.family}" font-size="${em}" fill="${css(s.fontColor)}" xml:space="preserve">${escapeXml(t)}</text>`,
      );
    },
  });
  flush();
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${widthMm}mm" height="${heightMm}mm" ` +
    `viewBox="0 0 ${width} ${height}" style="white-space:pre">${parts.join("")}</svg>`
  );
}
