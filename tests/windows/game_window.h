// The game's window as the Windows test helpers find it: by its caption, visible, waiting up to
// 30 seconds for it (Wine starts a program in seconds, more on a busy machine).
#pragma once

#include <windows.h>

inline HWND FindGameWindow() {
  for (int tries = 0; tries < 300; ++tries) {
    HWND window = FindWindowW(nullptr, L"quvel-58ギャラリー　ミナセリア");
    if (window != nullptr && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}
