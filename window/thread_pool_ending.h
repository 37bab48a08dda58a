#pragma once

namespace minaseria {

// Qt's raster painter and image scaler share large fills and scales out to Qt's global thread
// pool. The application's end waits for that pool's threads to finish their work, but a thread
// that has finished still releases its per-thread data after that wait: a program that exits in
// that moment leaves the data unreleased, and a leak checker that reads the heap at exit finds
// it lost, or not, as the threads happen to be scheduled. This ends the pool before the
// program does, each thread's own clean-up included.
//
// Made right after the application object, so that it goes before it: it names the pool's
// threads, by which its end knows them (on Linux; elsewhere a thread that has finished is gone).
class ThreadPoolEnding {
 public:
  ThreadPoolEnding();
  ~ThreadPoolEnding();
  ThreadPoolEnding(const ThreadPoolEnding&) = delete;
  ThreadPoolEnding& operator=(const ThreadPoolEnding&) = delete;
};

}  // namespace minaseria
