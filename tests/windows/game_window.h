// The game's window as the Windows test helpers find it: by its caption as the tests' table of
// the window's design gives it (tests/window_design.h), visible, waiting up to 30 seconds for it
// (Wine starts a program in seconds, more on a busy machine).
#pragma once

#include <windows.h>

#include <string>

#include "window_design.h"

inline std::wstring GameWindowCaption() {
  const char* caption = minaseria::testing_window::kWindowCaption;
  const int length = MultiByteToWideChar(CP_UTF8, 0, caption, -1, nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, caption, -1, wide.data(), length);
  wide.resize(length - 1);  // the count included the terminating null
  return wide;
}

inline HWND FindGameWindow() {
  const std::wstring caption = GameWindowCaption();
  for (int tries = 0; tries < 300; ++tries) {
    HWND window = FindWindowW(nullptr, caption.c_str());
    if (window != nullptr && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}
