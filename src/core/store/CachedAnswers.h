#pragma once
// The response cache sits above the store and the server client, yet both
// learn first when its answers turn wrong: a sign-out ends the session they
// belong to, a change of units changes every figure in them. They report it
// here, and the cache, which registers itself, forgets its answers.

#include <functional>

namespace qv {

// Replaces the one listener; the response cache installs itself.
void setCachedAnswersReset(std::function<void()> reset);

// Forgets every cached answer; nothing when no cache is linked.
void resetCachedAnswers();

}  // namespace qv
