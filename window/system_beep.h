#pragma once

namespace minaseria {

// Sounds the platform's default beep once: the X11 bell, or on Wayland (where Qt has no bell)
// the sound theme's "bell" event. Where neither can sound, nothing happens.
void SoundSystemBeep();

}  // namespace minaseria
