// SPDX-License-Identifier: MIT
// The sheet's two faces, served with the page, and the measure of a text
// the C++ layout asks for.
//
// The layout gives a font height as the height of the character cell
// (ascent plus descent), as the desktop does. The IPA faces' cells are their
// Windows ascent and descent: 1802 + 455 (Mincho) and 1802 + 401 (Gothic)
// of 2048 units an em.

export interface Face {
  family: string; // the @font-face family of the page
  file: string;
  cellPerEm: number;
  ascentPerEm: number;
}

const kMincho: Face = {
  family: "PikoranMincho",
  file: "fonts/ipam.woff2",
  cellPerEm: (1802 + 455) / 2048,
  ascentPerEm: 1802 / 2048,
};
const kGothic: Face = {
  family: "PikoranGothic",
  file: "fonts/ipag.woff2",
  cellPerEm: (1802 + 401) / 2048,
  ascentPerEm: 1802 / 2048,
};

// The faces the sheet asks for by their Windows names.
export function faceOf(name: string): Face {
  return name.includes("ゴシック") ? kGothic : kMincho;
}

// The CSS font of a face at a cell height in pixels: its em size, with the
// system's Japanese faces behind it for characters the served face lacks.
export function cssFont(face: Face, cellHeight: number): string {
  const em = cellHeight / face.cellPerEm;
  const fallback = face === kGothic ? "sans-serif" : "serif";
  return `${em}px ${face.family}, ${fallback}`;
}

export async function loadFonts(base: string): Promise<void> {
  await Promise.all(
    [kMincho, kGothic].map(async (face) => {
      const font = new FontFace(face.family, `url(${base}${face.file})`);
      document.fonts.add(await font.load());
    }),
  );
}

let measuring: CanvasRenderingContext2D | null = null;

// The advance width of `text`, rounded to whole pixels, as the layout takes it.
export function measureText(faceName: string, height: number, text: string): number {
  if (measuring === null) {
    measuring = document.createElement("canvas").getContext("2d");
    if (measuring === null) return 0;
  }
  measuring.font = cssFont(faceOf(faceName), height);
  return Math.round(measuring.measureText(text).width);
}
