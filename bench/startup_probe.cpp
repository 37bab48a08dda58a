// Starts a program on the current X display and measures it from outside, as a player would see
// it: when its top-level window is mapped and first painted, how much memory and CPU time it
// takes, and, over two quiet phases, how often it wakes and which parts of the window it
// repaints. Prints one "key=value" line per figure.
//
//   startup_probe [--settle S] [--phase S] [--lead S] [--click X,Y] [--timeout S] [--trace]
//                 -- PROGRAM ARGS
//
// --trace also prints each repainted rectangle of the window, in window coordinates, with the
// milliseconds since exec, to stderr.
//
// Timeline after the first paint: --settle seconds to let start-up finish, the "still" phase
// (--phase seconds, nothing done to the program), then the optional click at window position
// X,Y, --lead seconds, and the "clock" phase (--phase seconds). With a one-second clock started
// by the click and a lead of half a second, the clock phase holds exactly --phase ticks.
//
// The window is watched through a Damage object on the root window, created before the program
// starts, so no paint can slip in between the map and the watching; damage that does not touch
// the window is ignored. Mapping itself paints nothing: Qt's windows have no background, nor
// has the window of a GTK 3 program such as Solo, whose first paint is one rectangle over the
// whole window, well after the map. A program's top-level window is the first one mapped that
// is not override-redirect; GTK also creates a small leader window, which it never maps.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
  double settle = 1.0;
  double phase = 5.0;
  double lead = 0.5;
  double timeout = 30.0;
  bool trace = false;
  std::optional<std::pair<int, int>> click;
  std::vector<char*> command;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;

  bool Intersects(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  Rect Union(const Rect& o) const {
    if (width == 0 || height == 0) return o;
    const int left = std::min(x, o.x), top = std::min(y, o.y);
    const int right = std::max(x + width, o.x + o.width);
    const int bottom = std::max(y + height, o.y + o.height);
    return {left, top, right - left, bottom - top};
  }
};

// What the process has used so far, summed over all its threads.
struct Usage {
  long cpuTicks = 0;           // utime + stime from /proc/<pid>/stat
  long long runNanos = 0;      // time on a CPU from /proc/<pid>/task/*/schedstat
  long voluntarySwitches = 0;  // each one is a thread going back to sleep after a wake-up
};

// Repaints seen on the window during one phase.
struct Damage {
  int rectangles = 0;
  int bursts = 0;  // runs of rectangles closer than kBurstGap: one flush of the window each
  Rect bounds;     // window coordinates
  double lastSeconds = -1;
};

constexpr double kBurstGap = 0.02;
constexpr double kHoverRest = 0.2;

double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  auto value = [&](const char* name) -> std::string {
    if (i + 1 >= argc) Fail(std::string("missing value for ") + name);
    return argv[++i];
  };
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    } else if (arg == "--settle") {
      options.settle = std::stod(value("--settle"));
    } else if (arg == "--phase") {
      options.phase = std::stod(value("--phase"));
    } else if (arg == "--lead") {
      options.lead = std::stod(value("--lead"));
    } else if (arg == "--timeout") {
      options.timeout = std::stod(value("--timeout"));
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--click") {
      int x = 0, y = 0;
      if (std::sscanf(value("--click").c_str(), "%d,%d", &x, &y) != 2) Fail("--click wants X,Y");
      options.click = std::make_pair(x, y);
    } else {
      Fail("unknown option " + arg);
    }
  }
  for (; i < argc; ++i) options.command.push_back(argv[i]);
  if (options.command.empty()) Fail("no program given after --");
  options.command.push_back(nullptr);
  return options;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

long StatusField(const std::string& status, const std::string& name) {
  const std::size_t at = status.find(name + ":");
  return at == std::string::npos ? 0
                                 : std::strtol(status.c_str() + at + name.size() + 1, nullptr, 10);
}

long PeakResidentKb(pid_t pid) {
  return StatusField(ReadFile("/proc/" + std::to_string(pid) + "/status"), "VmHWM");
}

long CpuTicks(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  // The command name may hold blanks; the fields after it are fixed: utime and stime are the
  // 12th and 13th after the closing parenthesis.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int n = 1; fields >> field; ++n) {
    if (n == 12) utime = std::stol(field);
    if (n == 13) stime = std::stol(field);
  }
  return utime + stime;
}

Usage ReadUsage(pid_t pid) {
  Usage usage;
  usage.cpuTicks = CpuTicks(pid);
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return usage;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    usage.runNanos += std::strtoll(ReadFile(task + "/schedstat").c_str(), nullptr, 10);
    usage.voluntarySwitches += StatusField(ReadFile(task + "/status"), "voluntary_ctxt_switches");
  }
  closedir(dir);
  return usage;
}

double TicksToMs(long ticks) {
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class Probe {
 public:
  explicit Probe(Options options) : options_(std::move(options)) {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) Fail("cannot open the X display");
    root_ = DefaultRootWindow(display_);
    int errorBase = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &errorBase)) Fail("no DAMAGE extension");
    if (!XTestQueryExtension(display_, &errorBase, &errorBase, &major, &minor)) {
      Fail("no XTEST extension to move the pointer with");
    }
    ParkPointer();
    XSelectInput(display_, root_, SubstructureNotifyMask);
    XDamageCreate(display_, root_, XDamageReportRawRectangles);
    pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
    XSync(display_, False);
  }

  int Run() {
    start_ = Now();
    pid_ = fork();
    if (pid_ < 0) Fail("fork failed");
    if (pid_ == 0) {
      close(ConnectionNumber(display_));
      execvp(options_.command[0], options_.command.data());
      std::fprintf(stderr, "startup_probe: cannot run %s\n", options_.command[0]);
      _exit(127);
    }
    WaitUntil([&] { return painted_ >= 0; }, start_ + options_.timeout, "no painted window");
    Print("mapped_ms", 1000 * (mapped_ - start_));
    Print("painted_ms", 1000 * (painted_ - start_));
    std::printf("window=%dx%d+%d+%d\n", window_.width, window_.height, window_.x, window_.y);
    const Usage atPaint = ReadUsage(pid_);
    Print("startup_cpu_ms", TicksToMs(atPaint.cpuTicks));
    Print("startup_run_ms", atPaint.runNanos / 1e6);
    Print("startup_hwm_kb", static_cast<double>(PeakResidentKb(pid_)));

    Sleep(options_.settle);
    MeasurePhase("still");
    if (options_.click) {
      const double clicked = Click(options_.click->first, options_.click->second);
      Sleep(clicked + options_.lead - Now());
      Print("click_paint_ms", clickPaint_ < 0 ? -1 : 1000 * (clickPaint_ - clicked));
    } else {
      Sleep(options_.lead);
    }
    MeasurePhase("clock");
    Print("hwm_kb", static_cast<double>(PeakResidentKb(pid_)));
    Stop();
    return 0;
  }

 private:
  static void Print(const char* key, double value) { std::printf("%s=%.3f\n", key, value); }

  void Sleep(double seconds) {
    WaitUntil([] { return false; }, Now() + seconds, nullptr);
  }

  void MeasurePhase(const char* name) {
    const Usage before = ReadUsage(pid_);
    current_ = Damage{};
    counting_ = true;
    Sleep(options_.phase);
    counting_ = false;
    const Usage after = ReadUsage(pid_);
    const std::string prefix = name;
    Print((prefix + "_cpu_ms").c_str(), TicksToMs(after.cpuTicks - before.cpuTicks));
    Print((prefix + "_run_ms").c_str(), (after.runNanos - before.runNanos) / 1e6);
    Print((prefix + "_wakeups").c_str(),
          static_cast<double>(after.voluntarySwitches - before.voluntarySwitches));
    Print((prefix + "_damage_rects").c_str(), current_.rectangles);
    Print((prefix + "_damage_bursts").c_str(), current_.bursts);
    std::printf("%s_damage_bounds=%dx%d+%d+%d\n", name, current_.bounds.width,
                current_.bounds.height, current_.bounds.x, current_.bounds.y);
  }

  // Without a window manager the window under the pointer takes the focus, and a window that
  // gains it repaints itself whole. The pointer waits in the screen's far corner, away from
  // any window, so every program starts unfocused until the click.
  void ParkPointer() {
    const int screen = DefaultScreen(display_);
    XTestFakeMotionEvent(display_, screen, DisplayWidth(display_, screen) - 1,
                         DisplayHeight(display_, screen) - 1, 0);
  }

  // Clicks the first button at a window position through XTEST, the way a real mouse does,
  // and returns the time the click was sent. The pointer moves there first and rests a moment,
  // so repaints caused by hovering are not taken for the click's.
  double Click(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), window_.x + x, window_.y + y, 0);
    XSync(display_, False);
    Sleep(kHoverRest);
    const double sent = Now();
    clickPaint_ = -1;
    firstPaintAfter_ = sent;
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
    return sent;
  }

  // Handles X events and watches the child until `done` holds or the deadline passes. A missed
  // deadline is an error when `failure` names it.
  template <typename Done>
  void WaitUntil(Done done, double deadline, const char* failure) {
    while (!done()) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        Handle(event);
      }
      if (done()) return;
      CheckChild();
      const double left = deadline - Now();
      if (left <= 0) {
        if (failure != nullptr) {
          Stop();
          Fail(failure);
        }
        return;
      }
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(std::min(left, 0.05) * 1000) + 1);
    }
  }

  void Handle(const XEvent& event) {
    const double now = Now();
    if (event.type == MapNotify) {
      OnMap(event.xmap, now);
    } else if (event.type == damageEvent_ + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      OnDamage(Rect{damage.area.x, damage.area.y, damage.area.width, damage.area.height}, now);
    }
  }

  void OnMap(const XMapEvent& map, double now) {
    if (mapped_ >= 0 || map.event != root_ || map.override_redirect ||
        !BelongsToChild(map.window)) {
      return;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, map.window, &attributes)) return;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, map.window, root_, 0, 0, &x, &y, &child);
    window_ = Rect{x, y, attributes.width, attributes.height};
    mapped_ = now;
    firstPaintAfter_ = now;
  }

  // Qt sets _NET_WM_PID on its windows; a window without it is taken as the child's, since the
  // probe's display holds nothing else.
  bool BelongsToChild(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success ||
        data == nullptr) {
      return true;
    }
    const long pid = count == 1 && format == 32 ? *reinterpret_cast<long*>(data) : pid_;
    XFree(data);
    return pid == pid_;
  }

  void OnDamage(const Rect& area, double now) {
    if (mapped_ < 0 || !area.Intersects(window_)) return;
    if (options_.trace) {
      std::fprintf(stderr, "%9.3f ms damage %dx%d+%d+%d\n", 1000 * (now - start_), area.width,
                   area.height, area.x - window_.x, area.y - window_.y);
    }
    if (painted_ < 0) painted_ = now;
    if (clickPaint_ < 0 && now >= firstPaintAfter_) clickPaint_ = now;
    if (!counting_) return;
    ++current_.rectangles;
    if (current_.lastSeconds < 0 || now - current_.lastSeconds > kBurstGap) ++current_.bursts;
    current_.lastSeconds = now;
    current_.bounds = current_.bounds.Union(
        Rect{area.x - window_.x, area.y - window_.y, area.width, area.height});
  }

  void CheckChild() {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      Fail("the program ended before the measurement was done");
    }
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      usleep(20000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  Options options_;
  Display* display_ = nullptr;
  Window root_ = 0;
  Atom pidAtom_ = 0;
  int damageEvent_ = 0;
  pid_t pid_ = -1;
  double start_ = 0;
  double mapped_ = -1;
  double painted_ = -1;
  double firstPaintAfter_ = 0;
  double clickPaint_ = 0;
  Rect window_;
  bool counting_ = false;
  Damage current_;
};

}  // namespace

int main(int argc, char** argv) {
  Probe probe(ParseOptions(argc, argv));
  return probe.Run();
}
