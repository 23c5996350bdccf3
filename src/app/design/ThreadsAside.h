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

// From now on, where the start may use four processors or more, one of them
// is kept for a thread the window's thread waits on (the display's reader,
// which every answer of the display passes through): the threads made aside,
// those already running too, no longer run there, so no worker holds it when
// that thread is woken. The next thread the starting thread makes runs there
// alone.
void keepProcessorForNextThread();
// The running thread of this process named `name` runs there alone (instead
// of the one made after `keepProcessorForNextThread`, if that was another).
// False if no processor is kept or no thread has that name.
bool giveOwnProcessor(const char* name);

// What the program's `pthread_create` does: the C library's, with the
// processors above while it applies.
int create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*), void* argument);

}  // namespace qv::design::threadsaside
