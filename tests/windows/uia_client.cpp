// Test helper, run under Wine beside the game: speaks to the game's window as a screen reader's
// UI Automation client does, by WM_GETOBJECT.
//
//   uia_client root       asks for the window's element tree, as a screen reader does when it
//                         starts: the program's accessibility comes to life
//   uia_client command    has the recording stand-in in the program carry out its command
//                         file (uia_standin_protocol.h)
//
// Waits up to 30 seconds for the window; exit status 1 when it does not come.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "game_window.h"
#include "uia_standin_protocol.h"

int main(int argc, char** argv) {
  const bool root = argc == 2 && std::strcmp(argv[1], "root") == 0;
  const bool command = argc == 2 && std::strcmp(argv[1], "command") == 0;
  if (!root && !command) {
    std::fprintf(stderr, "usage: uia_client root|command\n");
    return 2;
  }
  HWND window = FindGameWindow();
  if (window == nullptr) {
    std::fprintf(stderr, "uia_client: the game's window did not appear\n");
    return 1;
  }
  SendMessageW(window, WM_GETOBJECT, 0, root ? kRootObjectId : kCommandObjectId);
  return 0;
}
