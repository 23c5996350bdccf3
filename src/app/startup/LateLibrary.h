#pragma once
// Libraries a program opens when a feature is first used instead of at start.
// A heavy library linked into the program is loaded and relocated before the
// first frame even for a member who never opens what needs it (the web engine
// behind one sheet is the size of the rest of the program), so such a feature
// is a module of its own that exports one plain function.

#include <QFunctionPointer>
#include <QString>

namespace qv::startup {

// The exported function `symbol` of the module `name` ("quorvel-websignin"),
// looked for beside the program, in the installed module folder, then in the
// build's module folder. Null, with `error` saying why, when none of
// them opens. A module once opened stays loaded.
QFunctionPointer lateSymbol(const QString& name, const char* symbol, QString* error = nullptr);

}  // namespace qv::startup
