// SPDX-License-Identifier: MIT
// Builds the site: the page's TypeScript bundled by esbuild, the core's
// WebAssembly, the fonts, icons and static files, and the service worker
// with the list of every file and a version made of their contents.
//   node build.mjs --wasm DIR --fonts DIR --icons DIR --out DIR
import { createHash } from "node:crypto";
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import * as esbuild from "esbuild";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => {
    if (arg.startsWith("--")) pairs.push([arg.slice(2), all[i + 1]]);
    return pairs;
  }, []),
);
for (const name of ["wasm", "fonts", "icons", "out"]) {
  if (!args[name]) throw new Error(`--${name} DIR is missing`);
}
const out = path.resolve(args.out);
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

// The core's module is the file emscripten made; its types are the
// hand-written pikoran_core.d.ts beside the bindings.
const coreModule = path.resolve(args.wasm, "pikoran_core.mjs");
const useBuiltCore = {
  name: "built-core",
  setup(build) {
    build.onResolve({ filter: /core\/pikoran_core$/ }, () => ({ path: coreModule }));
  },
};

await esbuild.build({
  entryPoints: [path.join(here, "src/app.ts")],
  bundle: true,
  format: "esm",
  target: ["chrome100", "firefox100", "safari15"],
  minify: true,
  sourcemap: false,
  outfile: path.join(out, "app.js"),
  plugins: [useBuiltCore],
  logLevel: "warning",
});

cpSync(path.join(here, "static"), out, { recursive: true });
cpSync(path.resolve(args.wasm, "pikoran_core.wasm"), path.join(out, "pikoran_core.wasm"));
cpSync(path.resolve(args.fonts), path.join(out, "fonts"), { recursive: true });
cpSync(path.resolve(args.icons), path.join(out, "icons"), { recursive: true });
cpSync(path.join(here, "..", "LICENSE"), path.join(out, "LICENSE.txt"));

// Every file the page may need, relative to the site, and a version that
// changes whenever one of them does.
function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    return statSync(full).isDirectory() ? files(full) : [full];
  });
}
const all = files(out).sort();
const hash = createHash("sha256");
for (const file of all) hash.update(path.relative(out, file)).update(readFileSync(file));
const precache = ["./", ...all.map((f) => path.relative(out, f).split(path.sep).join("/"))];

await esbuild.build({
  entryPoints: [path.join(here, "src/sw.ts")],
  bundle: true,
  format: "iife",
  target: ["chrome100", "firefox100", "safari15"],
  minify: true,
  outfile: path.join(out, "sw.js"),
  define: {
    PRECACHE: JSON.stringify(precache),
    VERSION: JSON.stringify(hash.digest("hex").slice(0, 16)),
  },
  logLevel: "warning",
});
const bytes = all.reduce((sum, f) => sum + statSync(f).size, 0) + statSync(path.join(out, "sw.js")).size;
console.log(`site: ${out} (${all.length + 1} files, ${(bytes / 1e6).toFixed(2)} MB)`);
