// SPDX-License-Identifier: MIT
// A random source that hands out a fixed list of draws and records every
// draw that does not match the script (a different N, or one too many).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "problem/random_source.h"

namespace pikoran::test {

class ScriptedRandom final : public RandomSource {
 public:
  struct Draw {
    int n;      // the N that the draw must be made with
    int value;  // what Random(N) returns
  };

  explicit ScriptedRandom(std::vector<Draw> script = {}) : script_(std::move(script)) {}

  int Random(int n) override {
    if (next_ == script_.size()) {
      faults_.push_back("unexpected draw Random(" + std::to_string(n) + ")");
      return 0;
    }
    const Draw d = script_[next_++];
    if (d.n != n) {
      faults_.push_back("draw " + std::to_string(next_) + " was Random(" + std::to_string(n) +
                        "), expected Random(" + std::to_string(d.n) + ")");
    }
    return d.value;
  }

  // Draws left over, and draws that did not match: both empty when the
  // code under test made exactly the scripted draws.
  std::size_t Unused() const { return script_.size() - next_; }
  const std::vector<std::string>& Faults() const { return faults_; }

  static std::vector<Draw> Repeat(int n, int value, int times) {
    return std::vector<Draw>(static_cast<std::size_t>(times), Draw{n, value});
  }

 private:
  std::vector<Draw> script_;
  std::size_t next_ = 0;
  std::vector<std::string> faults_;
};

}  // namespace pikoran::test
