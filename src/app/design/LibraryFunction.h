#pragma once
// A library's own definition of a function this program defines too. The
// program's definition comes first for every library that calls the name;
// it reaches the library's through here.

#include <dlfcn.h>

namespace qv::design {

template <typename Function>
Function libraryFunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace qv::design
