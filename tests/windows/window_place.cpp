// Test helper, run under Wine beside the game: finds the game's window by its caption (waiting
// up to 30 seconds for it) and
//
//   window_place            prints its client area on the screen as "X,Y WIDTHxHEIGHT"
//   window_place --fit      prints what the work area test needs, one "NAME: VALUE" a line:
//                           the client area, the whole window (title bar and frame included),
//                           the work area as the system and as the window's monitor tell it,
//                           each "X,Y WIDTHxHEIGHT", and the system's dots per inch
//   window_place --close    asks it to close, as its title bar's close button does
//   window_place --resize WIDTHxHEIGHT
//                           resizes it, as a drag of its edges does, to a client area of that
//                           size, its top-left corner where it was
//
// in device pixels: the helper declares itself aware of the screen's resolution, so that Windows
// does not scale what it is told.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "game_window.h"

namespace {

void PrintRect(const char* name, const RECT& r) {
  if (name != nullptr) std::printf("%s: ", name);
  std::printf("%ld,%ld %ldx%ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

RECT ClientArea(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&client, origin.x, origin.y);
  return client;
}

int SystemDotsPerInch() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int PrintFit(HWND window) {
  RECT whole{};
  RECT workArea{};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetWindowRect(window, &whole) || !SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0) ||
      !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    std::fprintf(stderr, "window_place: Windows did not tell the window's place\n");
    return 1;
  }
  PrintRect("client", ClientArea(window));
  PrintRect("window", whole);
  PrintRect("work area", workArea);
  PrintRect("monitor work area", monitor.rcWork);
  std::printf("dpi: %d\n", SystemDotsPerInch());
  return 0;
}

// The whole window grown by what its frame adds to the client area, which is what a drag of its
// bottom-right corner changes.
int Resize(HWND window, const char* size) {
  int width = 0, height = 0;
  RECT whole{};
  RECT client{};
  if (std::sscanf(size, "%dx%d", &width, &height) != 2 || !GetWindowRect(window, &whole) ||
      !GetClientRect(window, &client)) {
    std::fprintf(stderr, "window_place: no size to resize the window to\n");
    return 1;
  }
  const int frameWidth = (whole.right - whole.left) - (client.right - client.left);
  const int frameHeight = (whole.bottom - whole.top) - (client.bottom - client.top);
  return SetWindowPos(window, nullptr, 0, 0, width + frameWidth, height + frameHeight,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)
             ? 0
             : 1;
}

}  // namespace

int main(int argc, char** argv) {
  SetProcessDPIAware();
  HWND window = FindGameWindow();
  if (window == nullptr) {
    std::fprintf(stderr, "window_place: the game's window did not appear\n");
    return 1;
  }
  if (argc > 1 && std::strcmp(argv[1], "--close") == 0) {
    return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  if (argc > 1 && std::strcmp(argv[1], "--fit") == 0) return PrintFit(window);
  if (argc > 2 && std::strcmp(argv[1], "--resize") == 0) return Resize(window, argv[2]);
  PrintRect(nullptr, ClientArea(window));
  return 0;
}
