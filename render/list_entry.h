// SPDX-License-Identifier: MIT
// Entry k of one list of a problem set, for the composers: a list shorter
// than the sheet has clocks is the platform's list-index error at that
// clock, as Error.
#pragma once

#include <string>
#include <vector>

#include "problem/error.h"

namespace pikoran {

template <typename T>
const T& Entry(const std::vector<T>& list, std::size_t k) {
  if (k >= list.size()) {
    throw Error("リストのインデックスが範囲を超えています (" + std::to_string(k) + ")");
  }
  return list[k];
}

}  // namespace pikoran
