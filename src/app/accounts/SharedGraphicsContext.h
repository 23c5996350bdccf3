#pragma once
// The web engine draws through graphics contexts shared with the rest of the
// application, and Qt shares them through one context made for the process.
// Asked for before the application exists, Qt makes that context at start,
// which loads the whole GL stack (the driver, its compiler) before the first
// frame of every start. So it is made here, before the web sign-in's module
// is first opened, and only then.

namespace qv::app::pages {

// Makes the process's shared context unless there is one; idempotent.
void shareGraphicsContexts();

}  // namespace qv::app::pages
