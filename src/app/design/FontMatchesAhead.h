#pragma once
// Fontconfig's answers for the window's font engines, worked out ahead on
// other threads while the program starts. Qt asks fontconfig two questions
// for every font engine it makes (the substitutions for the pattern of a face
// and size, then that pattern's best match, whose settings give the engine
// its hinting and antialiasing): a few tenths of a millisecond each, on the
// thread that draws the text, and the window's first frame makes some two
// dozen engines. The patterns it asked for in its last start are known; they
// are asked ahead, in parallel, and the window's thread finds the answers
// ready. Answers from an earlier start on the same configuration
// (FontAnswers) are given as they are, and not worked out again.
//
// Every answer is fontconfig's own. A question is answered here only when it
// is the same pattern, on the same configuration, as one asked ahead; any
// other goes to fontconfig, and so does everything after `end`.

#include <vector>

#include "app/design/FontAnswers.h"

namespace qv::design::fontmatches {

// From now on until `end`, these patterns are answered here: those that come
// with their answers from those, the others once worked out, by `workAhead`
// or by the thread that asks first.
void prepare(std::vector<fontanswers::Entry> entries);

// Works out the answers still missing on up to `threads` workers, the first
// patterns first; returns at once. The fonts the answers depend on are
// registered by then.
void workAhead(int threads);

// From now on until `end`, the patterns whose best match this thread asks
// for are noted, in the order first asked.
void noteAskedOnThisThread();

// Waits for the workers: fontconfig answers every question itself from now
// on. Returns the patterns noted (none when nothing was being noted), each
// with its answer when one was prepared for it.
std::vector<fontanswers::Entry> end();

// Tests: the answers given from what was prepared, those worked out here,
// and waiting until every pattern given to `prepare` has its answer.
int servedForTesting();
int workedOutForTesting();
void waitUntilPreparedForTesting();

}  // namespace qv::design::fontmatches
