#pragma once
// While a window's program starts, the threads its window's thread makes
// start on other processors than that thread's.
//
// The kernel puts a new thread on the processor of the thread that made it,
// and lets it run there ahead of its maker: the worker that reads the fonts
// beside the window kept the window's thread off its processor for some 4 ms
// of its start, with a dozen other processors idle. It also wakes a thread
// on a processor a worker is busy on, and lets the worker finish its slice:
// the display's reader, which every answer of the display passes through,
// waited up to 4 ms so.

#include <pthread.h>

namespace qv::design::threadsaside {

// From now on, the threads the calling thread makes start on the processors
// it may use, less the one it is on.
void begin();
// Those threads may run anywhere again, as the threads made from now on.
void end();

// The running thread of this process named `name` (one the window's thread
// waits on, as the display's reader) keeps the processor it is on to itself
// until the start ends: the threads made aside no longer run there, so a
// worker never holds that processor when the thread is woken. False if no
// thread has that name, or if the start has no processor to spare for it.
bool giveOwnProcessor(const char* name);

// What the program's `pthread_create` does: the C library's, with the
// processors above while it applies.
int create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*), void* argument);

}  // namespace qv::design::threadsaside
