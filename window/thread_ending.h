#pragma once

namespace minaseria {

// A thread of Qt's that has finished still releases its per-thread data a moment after Qt's wait
// for it has returned. A program that exits in that moment leaves the data unreleased, and a leak
// checker that reads the heap at exit finds it lost, or not, as the threads happen to be
// scheduled. The two kinds of thread that Qt ends for the program are waited for until they are
// gone, their own clean-up included (on Linux, where the system lists a process's threads by
// name; elsewhere a thread that has finished is gone).

// Qt's raster painter and image scaler share large fills and scales out to Qt's global thread
// pool, whose threads the application's end waits for. This ends the pool before the program
// does. Made right after the application object, so that it goes before it: it names the pool's
// threads, by which its end knows them.
class ThreadPoolEnding {
 public:
  ThreadPoolEnding();
  ~ThreadPoolEnding();
  ThreadPoolEnding(const ThreadPoolEnding&) = delete;
  ThreadPoolEnding& operator=(const ThreadPoolEnding&) = delete;
};

// Qt's D-Bus connections, the session bus's and any other, are served by one thread of Qt's,
// which Qt ends only as the program exits, in the destructor of a static of its own. Called
// before the application object is made, and so before anything starts that thread, this has
// the program's exit, after Qt has ended the thread, wait until it is gone.
void AwaitTheBusThreadAtExit();

}  // namespace minaseria
