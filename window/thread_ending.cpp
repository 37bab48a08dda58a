#include "thread_ending.h"

#include <QString>
#include <QThreadPool>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <dirent.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#endif

namespace minaseria {
namespace {

// What the threads are called, as the system lists them (at most 15 bytes on Linux): the name
// the program gives the pool's, and the start of the class name by which Qt names its D-Bus one.
constexpr char kPoolThreadName[] = "global pool";
[[maybe_unused]] constexpr char kBusThreadName[] = "QDBusConnection";

#ifdef Q_OS_LINUX
// A thread that has finished its work releases its data in a moment; this is far more than any
// machine takes, and only bounds the wait should the system not list its threads as expected.
constexpr std::chrono::seconds kThreadEndWait{30};

// Plain C++ and the system alone: the bus thread is awaited while the program exits, when Qt's
// own statics are being destroyed.
bool ThreadsNamedRemain(const std::string& threadName) {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return false;
  bool found = false;
  while (const dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
    std::string name;
    if (std::getline(comm, name) && name == threadName) {
      found = true;
      break;
    }
  }
  closedir(tasks);
  return found;
}

void AwaitThreadsNamed(const std::string& threadName) {
  const auto deadline = std::chrono::steady_clock::now() + kThreadEndWait;
  while (ThreadsNamedRemain(threadName) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Registered before Qt's D-Bus static exists, this runs after that static's destructor has
// ended the thread (exit runs its handlers in the reverse order of their registration).
void AwaitTheBusThread() {
  AwaitThreadsNamed(kBusThreadName);
}
#endif

}  // namespace

ThreadPoolEnding::ThreadPoolEnding() {
  QThreadPool::globalInstance()->setObjectName(QString::fromLatin1(kPoolThreadName));
}

ThreadPoolEnding::~ThreadPoolEnding() {
  QThreadPool::globalInstance()->waitForDone();
#ifdef Q_OS_LINUX
  AwaitThreadsNamed(kPoolThreadName);
#endif
}

void AwaitTheBusThreadAtExit() {
#ifdef Q_OS_LINUX
  std::atexit(AwaitTheBusThread);
#endif
}

}  // namespace minaseria
