#pragma once
// Fontconfig's answers for the window's font engines, worked out ahead on
// other threads while the program starts. Qt asks fontconfig two questions
// for every font engine it makes (the substitutions for the pattern of a face
// and size, then that pattern's best match, whose settings give the engine
// its hinting and antialiasing): a few tenths of a millisecond each, on the
// thread that draws the text, and the window's first frame makes some two
// dozen engines. The patterns it asked for in its last start are known; they
// are asked ahead, in parallel, and the window's thread finds the answers
// ready.
//
// Every answer is fontconfig's own. A question is answered here only when it
// is the same pattern, on the same configuration, as one asked ahead; any
// other goes to fontconfig, and so does everything after `end`.

#include <string>
#include <vector>

namespace qv::design::fontmatches {

// Works out the answers for these patterns (in fontconfig's name syntax, as
// `asked` lists them) on `threads` workers, the first ones first; returns at
// once. The fonts the answers depend on are registered by then.
void prepare(std::vector<std::string> patterns, int threads);

// From now on until `end`, the patterns whose best match this thread asks
// for are noted, in the order first asked.
void noteAskedOnThisThread();

// Waits for the workers and drops their answers: fontconfig answers every
// question itself from now on. Returns the patterns noted (none when nothing
// was being noted).
std::vector<std::string> end();

// Tests: the answers given from what was worked out ahead, and waiting until
// every pattern given to `prepare` has its answer.
int servedForTesting();
void waitUntilPreparedForTesting();

}  // namespace qv::design::fontmatches
