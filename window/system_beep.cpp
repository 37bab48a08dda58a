#include "system_beep.h"

#include <dlfcn.h>

#include <QApplication>

namespace minaseria {
namespace {

// The few libcanberra entry points the bell needs, declared here so that the program does not
// link the library: it and the seven libraries it pulls in would load at every start, while
// only a beep on Wayland uses them.
struct CanberraContext;
using ContextCreate = int (*)(CanberraContext**);
using ContextDestroy = int (*)(CanberraContext*);
using ContextPlay = int (*)(CanberraContext*, unsigned, ...);  // property pairs, then nullptr

// One libcanberra context for the program's life, opened at the first beep so that start-up
// neither loads the library nor waits for the sound server. Without the library, no sound.
class SoundTheme {
 public:
  SoundTheme() {
    library_ = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) return;
    const auto create = reinterpret_cast<ContextCreate>(dlsym(library_, "ca_context_create"));
    destroy_ = reinterpret_cast<ContextDestroy>(dlsym(library_, "ca_context_destroy"));
    play_ = reinterpret_cast<ContextPlay>(dlsym(library_, "ca_context_play"));
    if (create == nullptr || destroy_ == nullptr || play_ == nullptr || create(&context_) != 0) {
      context_ = nullptr;
    }
  }
  ~SoundTheme() {
    if (context_ != nullptr) destroy_(context_);
    // The library stays loaded: its sound threads may outlive the context by a moment.
  }
  SoundTheme(const SoundTheme&) = delete;
  SoundTheme& operator=(const SoundTheme&) = delete;

  void PlayBell() {
    if (context_ == nullptr) return;
    // The property names are libcanberra's CA_PROP_EVENT_ID and CA_PROP_EVENT_DESCRIPTION.
    play_(context_, 0, "event.id", "bell", "event.description", "Beep",
          static_cast<const char*>(nullptr));
  }

 private:
  void* library_ = nullptr;
  CanberraContext* context_ = nullptr;
  ContextDestroy destroy_ = nullptr;
  ContextPlay play_ = nullptr;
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
