// SPDX-License-Identifier: MIT
// The drawing scale from logical sheet units to device pixels.
//
// The sheet is laid out in logical units of the 320 x 441 preview box.
// MakePrint sets PrintScale for its target at the start of every sheet; the
// clock faces and the sheet turn every logical position and length into
// device pixels through Scaled, each value on its own.
#pragma once

#include <cstdint>

namespace pikoran {

// Device pixels per logical unit, held as a 32-bit float on purpose: the
// rounding of the stored value decides ties in Scaled (464 px wide gives
// 1.45f, a little above 1.45, so Scaled(10) is 15). 0 until the first sheet;
// written only by MakePrint, read only by Scaled. Each thread has its own,
// so that pages drawn at once on several threads each keep their scale.
extern thread_local float PrintScale;

// PrintScale * x in extended precision (64-bit significand), rounded to the
// nearest integer with halves to even: at scale 1, Scaled(0.5) is 0 and
// Scaled(1.5) is 2.
// Where long double has no 64-bit significand (WebAssembly) the product is
// emulated by ExtendedProductRounded, with the same results.
int Scaled(double x);

// scale * x as x86-64 computes lrint((long double)scale * x): the exact
// product rounded to a 64-bit significand (ties to even), then to the
// nearest integer (ties to even); INT64_MIN for a result beyond 64 bits or
// a value that is not finite, as the FPU gives it.
std::int64_t ExtendedProductRounded(float scale, double x);

}  // namespace pikoran
