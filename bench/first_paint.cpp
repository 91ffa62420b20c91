// SPDX-License-Identifier: MIT
// How long a window program takes from exec to the first paint of its
// top-level window, watched from outside through the X server:
//
//   window-first-paint [--runs N] [--shots DIR] YARDSTICK PROGRAM...
//
// runs each program in turn (YARDSTICK, PROGRAM, ..., then again), N times
// each (default 10), every run a cold start of a new process, and prints
// the medians of the wall time, of the processor time (user + system) and
// of the peak resident memory of each, and each one's ratio to the
// yardstick's (wall and processor time). With --shots, the
// screen as the first paint of each run left it goes to DIR/P-R.ppm
// (program P, run R, from 1), to compare what two builds first show.
//
// The first paint is the first time the program's own drawing reaches a
// window of it that is mapped on the screen: this watcher asks the X
// server (DAMAGE extension) to report the changes of the contents of
// every window created at the top level, and counts only windows mapped
// that then show more than one colour (now and then a window's first
// change leaves it all black, its contents coming a moment later: the
// program is stopped while its window is looked at, and goes on if so).
// The programs are not changed nor told anything: what is timed is what
// the user sees. The wall time runs from just before the fork to the
// report of that change; the program is then killed at once (SIGKILL, so
// no teardown is counted) and its processor time, every thread's, is what
// the kernel accounted to it until then. The watcher raises its own
// priority where it may (as root), so that it is not late to do so, and
// starts each program at the priority it had itself.
//
// Needs DISPLAY (tools/bench.sh runs it under Xvfb with no window
// manager, so that a window is a direct child of the root and is drawn the
// moment it is mapped). A program that has not painted within 30 s counts
// as failed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A window may be gone again before the watcher's request for it arrives:
// such errors are expected and ignored.
int IgnoreErrors(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// The whole screen as a binary PPM file: what the first paint showed.
void SaveScreen(Display* display, const std::string& path) {
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int height = DisplayHeight(display, screen);
  XImage* image =
      XGetImage(display, DefaultRootWindow(display), 0, 0, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return;
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                      static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, file);
      }
    }
    std::fclose(file);
  }
  XDestroyImage(image);
}

// Whether `window` shows more than one colour: a window filled with its
// background alone, or not drawn into yet, does not count as painted.
bool Drawn(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long first = XGetPixel(image, 0, 0);
  bool drawn = false;
  for (int y = 0; y < image->height && !drawn; ++y) {
    for (int x = 0; x < image->width && !drawn; ++x) drawn = XGetPixel(image, x, y) != first;
  }
  XDestroyImage(image);
  return drawn;
}

struct Run {
  double wall = 0;
  double cpu = 0;
  double peakMiB = 0;  // the largest resident set until then
};

// One cold start of `program`: the seconds to its first paint, and its
// processor seconds until then; false when it ended or timed out first.
bool TimeFirstPaint(Display* display, int damageEvent, const std::string& program,
                    const std::string& shot, int niceness, Run& run) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);  // nothing left over from the run before

  const double start = Now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("window-first-paint: fork");
    return false;
  }
  if (child == 0) {
    setpriority(PRIO_PROCESS, 0, niceness);  // the program runs as it would without the watcher
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::fprintf(stderr, "window-first-paint: cannot run %s: %s\n", program.c_str(),
                 std::strerror(errno));
    _exit(127);
  }

  std::set<Window> created;
  std::set<Window> mapped;
  std::vector<Damage> damages;
  double painted = 0;
  bool ended = false;
  const int fd = ConnectionNumber(display);
  while (painted == 0 && !ended) {
    while (XPending(display) > 0 && painted == 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        // Watched from its creation on, so that no drawing is missed.
        created.insert(event.xcreatewindow.window);
        damages.push_back(
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty));
        XFlush(display);
      } else if (event.type == MapNotify && created.count(event.xmap.window) > 0) {
        mapped.insert(event.xmap.window);
      } else if (event.type == damageEvent + XDamageNotify) {
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (mapped.count(notify.drawable) == 0 || notify.area.width <= 0 ||
            notify.area.height <= 0) {
          continue;
        }
        const double reported = Now();
        // Stopped while its window is looked at: no processor time of it
        // counts from here. A window still of one colour (as when it
        // reaches the screen before its contents) is not painted yet.
        kill(child, SIGSTOP);
        if (Drawn(display, notify.drawable)) {
          painted = reported;
          if (!shot.empty()) SaveScreen(display, shot);
        } else {
          XDamageSubtract(display, notify.damage, None, None);  // report the next change
          kill(child, SIGCONT);
        }
      }
    }
    if (painted != 0) break;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "window-first-paint: %s ended before it painted\n", program.c_str());
      ended = true;
      break;
    }
    if (Now() - start > 30) {
      std::fprintf(stderr, "window-first-paint: %s did not paint within 30 s\n", program.c_str());
      break;
    }
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, 20);
  }

  rusage usage{};
  if (!ended) {
    kill(child, SIGKILL);
    int status = 0;
    wait4(child, &status, 0, &usage);
  }
  for (const Damage damage : damages) XDamageDestroy(display, damage);
  XSelectInput(display, root, NoEventMask);
  XSync(display, True);
  if (painted == 0) return false;
  run.wall = painted - start;
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  std::string shots;
  int first = 1;
  while (argc - first > 2 && std::strncmp(argv[first], "--", 2) == 0) {
    if (std::strcmp(argv[first], "--runs") == 0) {
      runs = std::atoi(argv[first + 1]);
    } else if (std::strcmp(argv[first], "--shots") == 0) {
      shots = argv[first + 1];
    } else {
      break;
    }
    first += 2;
  }
  if (runs < 1 || argc - first < 1 || std::strncmp(argv[first], "--", 2) == 0) {
    std::fprintf(stderr,
                 "usage: window-first-paint [--runs N] [--shots DIR] YARDSTICK PROGRAM...\n");
    return 2;
  }
  const std::vector<std::string> programs(argv + first, argv + argc);

  // The watcher itself reacts to a report at once where it may: on a busy
  // machine it would otherwise be late to stop the program, whose processor
  // time after its first paint would be counted.
  errno = 0;
  const int niceness = getpriority(PRIO_PROCESS, 0);
  if (errno != 0 || setpriority(PRIO_PROCESS, 0, -10) != 0) {
    std::fprintf(stderr, "window-first-paint: (running at the programs' own priority)\n");
  }

  XSetErrorHandler(IgnoreErrors);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window-first-paint: cannot open the display (DISPLAY unset?)\n");
    return 1;
  }
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);  // not the programs'
  int damageEvent = 0;
  int damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "window-first-paint: the X server has no DAMAGE extension\n");
    return 1;
  }
  int major = 1;
  int minor = 1;
  XDamageQueryVersion(display, &major, &minor);

  std::vector<std::vector<double>> walls(programs.size());
  std::vector<std::vector<double>> cpus(programs.size());
  std::vector<std::vector<double>> peaks(programs.size());
  for (int round = 0; round < runs; ++round) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      Run run;
      const std::string shot = shots.empty() ? std::string()
                                             : shots + "/" + std::to_string(p + 1) + "-" +
                                                   std::to_string(round + 1) + ".ppm";
      if (!TimeFirstPaint(display, damageEvent, programs[p], shot, niceness, run)) return 1;
      walls[p].push_back(run.wall);
      cpus[p].push_back(run.cpu);
      peaks[p].push_back(run.peakMiB);
    }
  }
  XCloseDisplay(display);

  const double yardstickWall = Median(walls[0]);
  const double yardstickCpu = Median(cpus[0]);
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const double wall = Median(walls[p]);
    const double cpu = Median(cpus[p]);
    std::printf("  %-32s %6.1f ms wall %6.1f ms cpu %6.1f MiB peak   %5.2f wall %5.2f cpu\n",
                programs[p].c_str(), wall * 1e3, cpu * 1e3, Median(peaks[p]), wall / yardstickWall,
                cpu / yardstickCpu);
  }
  return 0;
}
