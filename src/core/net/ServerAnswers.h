#pragma once
// Hears every answer the server client receives, whatever asked: after a
// spell without answers, the first one proves that the server answers again.

#include <functional>
#include <memory>

namespace qv::serverAnswers {

// `heard` runs on the thread that received an answer, for as long as the
// returned handle is kept.
std::shared_ptr<void> subscribe(std::function<void()> heard);

// An HTTP answer of the server in force arrived (any status). A gateway's
// 502-504 in its own words (see `APIError::gateway`) is none.
void note();

}  // namespace qv::serverAnswers
