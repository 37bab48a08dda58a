// Preloaded into a Qt test program under valgrind (tests/memcheck.sh), this draws out the race
// at the program's exit that leaves a thread of Qt's (its global pool's, its D-Bus thread) with
// its per-thread data unreleased: each thread but the main one, once its work is done and its
// end signalled, waits a while before it releases that data, longer than a program that does not
// wait for it takes to exit. Qt keeps the data under a key of its own, which it deletes as the
// program exits; a key deleted meanwhile has its data released by no one, as the C library does
// with it. The exit lingers after Qt has deleted its key, so that a thread still in its wait ends
// before the process does and its data is found lost.
//
// Each thread so slowed prints "slow thread end" on standard error.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

constexpr useconds_t kSlowEndUs = 3000000;
constexpr useconds_t kLingerUs = 5000000;

using Destructor = void (*)(void*);
Destructor qtDestructor = nullptr;
pthread_key_t qtKey;
std::atomic<bool> qtKeyMade{false};
std::atomic<bool> qtKeyDeleted{false};

bool InMainThread() {
  return gettid() == getpid();
}

void SlowQtDataEnd(void* data) {
  if (!InMainThread()) {
    std::fputs("slow thread end\n", stderr);
    usleep(kSlowEndUs);
  }
  if (!qtKeyDeleted) qtDestructor(data);
}

bool IsQtCoreFunction(Destructor function) {
  Dl_info info;
  return function != nullptr && dladdr(reinterpret_cast<void*>(function), &info) != 0 &&
         std::strstr(info.dli_fname, "libQt6Core") != nullptr;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int pthread_key_create(pthread_key_t* key, Destructor destructor) {
  static const auto next = Next<int (*)(pthread_key_t*, Destructor)>("pthread_key_create");
  if (qtKeyMade || !IsQtCoreFunction(destructor)) return next(key, destructor);
  qtDestructor = destructor;
  const int result = next(key, SlowQtDataEnd);
  qtKey = *key;
  qtKeyMade = true;
  return result;
}

extern "C" int pthread_key_delete(pthread_key_t key) {
  static const auto next = Next<int (*)(pthread_key_t)>("pthread_key_delete");
  const bool isQtKey = qtKeyMade && key == qtKey;
  if (isQtKey) qtKeyDeleted = true;
  const int result = next(key);
  if (isQtKey) usleep(kLingerUs);
  return result;
}
