#pragma once

namespace minaseria {

// Sounds the platform's default beep once: the X11 bell, or on Wayland (where Qt has no bell)
// the sound theme's "bell" event, or on Windows the default beep. Where none can sound, nothing
// happens.
void SoundSystemBeep();

}  // namespace minaseria
