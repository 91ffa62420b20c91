// SPDX-License-Identifier: MIT
#include "output/progress.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <utility>

namespace pikoran {

namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);

// Shared by all Progress objects, so the static LineShown() can answer without one; atomic because
// other threads may ask while a line is drawn.
std::atomic<bool> lineShown{false};

// write() may take only part of the text, so the loop goes on with the rest.
void WriteStandardError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
    if (written <= 0) return;  // a progress line is not worth failing for
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Rounds up: 12.1 gives 13 s, and 61 gives 2 min.
std::string TimeLeft(double seconds) {
  if (seconds < 59.5) return "about " + std::to_string(std::lround(std::ceil(seconds))) + " s left";
  return "about " + std::to_string(std::lround(std::ceil(seconds / 60))) + " min left";
}

}  // namespace

Progress::Progress(int pages, bool show)
    : Progress(pages, show, {WriteStandardError, [] { return Clock::now(); }}) {}

Progress::Progress(int pages, bool show, Terminal terminal)
    : pages_(pages), show_(show), terminal_(std::move(terminal)), start_(terminal_.now()) {}

void Progress::Update(int done) {
  if (listener_) listener_(done);
  if (!show_) return;
  const Clock::time_point now = terminal_.now();
  if (now - start_ < kQuietStart) return;
  // The first line and the one for the last page are drawn without waiting for the redraw
  // interval.
  if (width_ > 0 && now - drawn_ < kRedrawEvery && done < pages_) return;
  std::string line = std::to_string(done) + "/" + std::to_string(pages_) + " pages";
  if (done > 0 && done < pages_) {
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // With 4 of 20 pages done in 10 s: 10 * 16 / 4 = 40 s.
    line += ", " + TimeLeft(elapsed * (pages_ - done) / done);
  }
  // Taken before the padding, so that width_ counts only the text that stays visible.
  const std::size_t width = line.size();
  if (width < width_) line.append(width_ - width, ' ');  // cover the longer line before
  terminal_.write("\r" + line);
  width_ = width;
  drawn_ = now;
  lineShown = true;
}

void Progress::Finish() {
  // Makes a second call harmless: the destructor calls this again after an explicit Finish().
  if (width_ == 0) return;
  terminal_.write("\r" + std::string(width_, ' ') + "\r");
  width_ = 0;
  lineShown = false;
}

bool Progress::LineShown() { return lineShown; }

}  // namespace pikoran
