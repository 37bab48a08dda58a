// Test helper, run under Wine beside the game: finds the game's window by its caption (waiting
// up to 30 seconds for it) and prints its client area on the screen as "X,Y WIDTHxHEIGHT", or
// with --close asks it to close as its title bar's close button does.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

HWND FindGameWindow() {
  for (int tries = 0; tries < 300; ++tries) {
    HWND window = FindWindowW(nullptr, L"quvel-58ギャラリー　ミナセリア");
    if (window != nullptr && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  HWND window = FindGameWindow();
  if (window == nullptr) {
    std::fprintf(stderr, "window_place: the game's window did not appear\n");
    return 1;
  }
  if (argc > 1 && std::strcmp(argv[1], "--close") == 0) {
    return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  std::printf("%ld,%ld %ldx%ld\n", origin.x, origin.y, client.right - client.left,
              client.bottom - client.top);
  return 0;
}
