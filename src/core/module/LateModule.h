#pragma once
// Modules a program opens when a feature is first used instead of at start.
// A heavy library linked into a program is loaded and relocated before its
// first frame even for a member who never opens what needs it (the web engine
// behind one sheet is the size of the rest of the program; libcurl and the
// keyring's client bring some thirty libraries of their own), so such a
// feature is a module that exports one plain function.

#include <string>
#include <string_view>

namespace qv {

// The exported function `symbol` of the module `name` ("quorvel-websignin"),
// looked for beside the program, in the installed module folder, then in the
// build's module folder. Null, with `error` saying why, when none of them
// opens. A module once opened stays loaded.
void* lateSymbol(std::string_view name, const char* symbol, std::string* error = nullptr);

}  // namespace qv
