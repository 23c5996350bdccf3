#pragma once
// The core's server client for application sources. A core record has a
// member named "signals", which Qt's keyword macro of that name would
// rewrite; the macro is set aside while the client's headers are read.

#pragma push_macro("signals")
#undef signals
#include "core/net/API.h"
#pragma pop_macro("signals")
