#include "thread_pool_ending.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QThread>
#include <QThreadPool>

namespace minaseria {
namespace {

// What the pool's threads are called, as the system lists them (at most 15 bytes on Linux).
constexpr char kPoolThreadName[] = "global pool";
#ifdef Q_OS_LINUX
// A thread that has finished its work releases its data in a moment; this is far more than any
// machine takes, and only bounds the wait should the system not list its threads as expected.
constexpr int kThreadEndWaitMs = 30000;

bool PoolThreadsRemain() {
  const QString tasks = QStringLiteral("/proc/self/task");
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
    if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == kPoolThreadName) return true;
  }
  return false;
}
#endif

}  // namespace

ThreadPoolEnding::ThreadPoolEnding() {
  QThreadPool::globalInstance()->setObjectName(QString::fromLatin1(kPoolThreadName));
}

ThreadPoolEnding::~ThreadPoolEnding() {
  QThreadPool::globalInstance()->waitForDone();
#ifdef Q_OS_LINUX
  const QDeadlineTimer deadline(kThreadEndWaitMs);
  while (PoolThreadsRemain() && !deadline.hasExpired()) QThread::msleep(1);
#endif
}

}  // namespace minaseria
