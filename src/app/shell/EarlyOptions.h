#pragma once
// The options that need no window: --help and --version answer on standard
// output before any display is opened, so they work on a console, over ssh
// and in scripts.

#include <optional>

namespace qv::app::shell {

// The exit code when the command line asked only for an answer; absent when
// the application should start.
std::optional<int> answerWithoutWindow(int argc, char** argv);

}  // namespace qv::app::shell
