#pragma once
// Fontconfig's answers for the patterns of the window's font engines, kept
// from one start to the next with what they depend on, so that a start on an
// unchanged desktop takes them as they are instead of asking fontconfig
// again (two dozen patterns, some two million instructions each).
//
// Every value is kept exactly, with its binding, except that a binding of
// "same" comes back as a strong one: the window only ever gets a kept
// pattern copied into its own, and a copy makes it strong too.

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::design::fontanswers {

struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

// What Qt makes of a pattern before it makes an engine: the pattern after
// the configuration's substitutions, that with fontconfig's defaults added,
// and the best match of that (none when fontconfig found none).
struct Answer {
    Pattern substituted;
    Pattern defaulted;
    Pattern match;
    FcResult result = FcResultNoMatch;
};

// A pattern the window's thread asked for, with its answer when known.
struct Entry {
    Pattern asked;
    std::optional<Answer> answer;
};

// What fontconfig's answers depend on besides the pattern: its version, its
// configuration files, its font folders, the languages and program name it
// adds to every pattern, and the program file, whose resources hold the
// faces the application registers. Files and folders are stat'ed, never
// read: a font added, removed or replaced changes its folder's time, as
// fontconfig's own caches assume.
std::string fingerprint(FcConfig* config, std::string_view programFile);

// The entries and back. An entry whose pattern holds a value that cannot be
// kept (a FreeType face) is left out, and so is an answer that holds one.
// `decode` gives nothing for bytes that are not a list written here; from a
// list of another fingerprint than `current` it gives the patterns without
// their answers, which are worked out again.
std::string encode(const std::vector<Entry>& entries, std::string_view fingerprint);
std::optional<std::vector<Entry>> decode(std::string_view bytes, std::string_view current);

}  // namespace qv::design::fontanswers
