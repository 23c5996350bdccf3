#pragma once
// While a window's program starts, the threads its window's thread makes
// start on other processors than that thread's.
//
// The kernel puts a new thread on the processor of the thread that made it,
// and lets it run there ahead of its maker: the worker that reads the fonts
// beside the window kept the window's thread off its processor for some 4 ms
// of its start, with a dozen other processors idle.

#include <pthread.h>

namespace qv::design::threadsaside {

// From now on, the threads the calling thread makes start on the processors
// it may use, less the one it is on.
void begin();
// Those threads may run anywhere again, as the threads made from now on.
void end();

// What the program's `pthread_create` does: the C library's, with the
// processors above while it applies.
int create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*), void* argument);

}  // namespace qv::design::threadsaside
