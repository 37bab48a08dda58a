#include "system_beep.h"

#include <canberra.h>

#include <QApplication>

namespace minaseria {
namespace {

// One libcanberra context for the program's life, opened at the first beep so that start-up
// does not wait for the sound server.
class SoundTheme {
 public:
  SoundTheme() { ca_context_create(&context_); }
  ~SoundTheme() {
    if (context_ != nullptr) ca_context_destroy(context_);
  }
  SoundTheme(const SoundTheme&) = delete;
  SoundTheme& operator=(const SoundTheme&) = delete;

  void PlayBell() {
    if (context_ == nullptr) return;
    ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Beep",
                    nullptr);
  }

 private:
  ca_context* context_ = nullptr;
};

bool OnWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

void SoundSystemBeep() {
  if (OnWayland()) {
    static SoundTheme theme;
    theme.PlayBell();
    return;
  }
  QApplication::beep();
}

}  // namespace minaseria
