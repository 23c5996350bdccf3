#include "app/design/FontMatchesAhead.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "app/design/LibraryFunction.h"

namespace qv::design::fontmatches {
namespace {

using Substitute = FcBool (*)(FcConfig*, FcPattern*, FcMatchKind);
using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);

// Fontconfig's own functions, behind the ones this program defines below.
Substitute fontconfigSubstitute() {
    static const auto function = libraryFunction<Substitute>("FcConfigSubstitute");
    return function;
}
Match fontconfigMatch() {
    static const auto function = libraryFunction<Match>("FcFontMatch");
    return function;
}

using fontanswers::Answer;
using fontanswers::Entry;
using fontanswers::Pattern;

// One value of a pattern, with its object and whether it binds weakly; it
// points into the pattern it was read from.
struct Value {
    const char* object;
    FcValue value;
    bool weak;
};

// A pattern asked last time, and how far its answers are.
struct Ahead {
    enum class State { waiting, working, done };
    Pattern asked;
    FcChar32 askedHash = 0;
    State state = State::waiting;
    std::optional<Answer> answer;  // once done; none when fontconfig gave none
    FcChar32 defaultedHash = 0;
    // A copy of the match made where the answer was settled, handed to the
    // first to ask, who owns what it is given.
    Pattern spareMatch;
    // The substituted pattern's values in order, read once where the answer
    // is settled (reading the n-th value of a pattern walks the n before it).
    std::vector<Value> substitutedValues;
};

// A pattern the noted thread asked, with its hash to tell it from others.
struct Noted {
    Pattern asked;
    FcChar32 hash = 0;
};

struct Memo {
    std::mutex mutex;
    std::condition_variable prepared;
    std::atomic<bool> active{false};  // answers may be given
    std::atomic<bool> stopping{false};
    FcConfig* config = nullptr;  // the configuration the answers belong to
    // Each pattern is worked out once, by whichever thread takes it first: a
    // worker, or the window's thread asking for one no worker has reached.
    // Those given with their answers are done from the start.
    std::vector<Ahead> patterns;
    std::size_t next = 0;   // where the workers look for the next waiting pattern
    std::size_t ended = 0;  // patterns done
    std::vector<std::thread> workers;
    int served = 0;
    int workedOut = 0;

    std::atomic<std::thread::id> noting;
    std::vector<Noted> asked;  // under the mutex
};

Memo& memo() {
    static Memo made;
    return made;
}

// The pattern this thread last had substituted, as it was asked, while it is
// noted: its best match is asked next.
thread_local FcPattern* lastAsked = nullptr;

// The pattern this thread's last substitution was answered for, and the
// answer's place: Qt asks for its best match right after defaulting it, and
// a pattern whose hash is the one its answer's defaulted pattern had is that
// one, with no comparison of its values (a hundred and more, each string
// compared ignoring case).
thread_local const FcPattern* servedPattern = nullptr;
thread_local std::size_t servedIndex = 0;

bool sameConfig(FcConfig* config, const Memo& m) { return (config ? config : FcConfigGetCurrent()) == m.config; }

std::vector<Value> valuesOf(const FcPattern* pattern) {
    std::vector<Value> values;
    FcPatternIter it;
    FcPatternIterStart(pattern, &it);
    if (!FcPatternIterIsValid(pattern, &it)) return values;
    do {
        const char* object = FcPatternIterGetObject(pattern, &it);
        const int count = FcPatternIterValueCount(pattern, &it);
        for (int i = 0; i < count; ++i) {
            FcValue value;
            FcValueBinding binding;
            if (FcPatternIterGetValue(pattern, &it, i, &value, &binding) == FcResultMatch)
                values.push_back({object, value, binding == FcValueBindingWeak});
        }
    } while (FcPatternIterNext(pattern, &it));
    return values;
}

// Makes `into` hold exactly these values, in their order. A strong or "same"
// binding is kept as a strong one: the match asked next is the one worked out
// from the pattern they were read from.
void copyInto(FcPattern* into, const std::vector<Value>& values) {
    std::vector<std::string> objects;
    FcPatternIter it;
    FcPatternIterStart(into, &it);
    if (FcPatternIterIsValid(into, &it)) {
        do objects.emplace_back(FcPatternIterGetObject(into, &it));
        while (FcPatternIterNext(into, &it));
    }
    for (const auto& object : objects) FcPatternDel(into, object.c_str());
    // Put in front from the last value back: appending walks an object's
    // whole list each time, and substitution leaves lists of dozens.
    for (auto value = values.rbegin(); value != values.rend(); ++value) {
        if (value->weak)
            FcPatternAddWeak(into, value->object, value->value, FcFalse);
        else
            FcPatternAdd(into, value->object, value->value, FcFalse);
    }
}

// What Qt does with a pattern, done ahead.
Answer workOut(const FcPattern* asked) {
    Answer answer;
    Pattern pattern(FcPatternDuplicate(asked));
    fontconfigSubstitute()(nullptr, pattern.get(), FcMatchPattern);
    answer.substituted.reset(FcPatternDuplicate(pattern.get()));
    FcDefaultSubstitute(pattern.get());
    answer.match.reset(fontconfigMatch()(nullptr, pattern.get(), &answer.result));
    answer.defaulted = std::move(pattern);
    return answer;
}

// An answer with what is read of it to give it, made without the memo's
// mutex: the window's thread may be waiting for it.
struct Settled {
    Answer answer;
    FcChar32 defaultedHash = 0;
    std::vector<Value> substitutedValues;  // point into the answer's own pattern
    Pattern spareMatch;
};

Settled settled(Answer answer) {
    Settled made;
    made.defaultedHash = FcPatternHash(answer.defaulted.get());
    made.substitutedValues = valuesOf(answer.substituted.get());
    if (answer.match) made.spareMatch.reset(FcPatternDuplicate(answer.match.get()));
    made.answer = std::move(answer);
    return made;
}

// Called under the memo's mutex.
void settle(Memo& m, Ahead& ahead, Settled made) {
    ahead.defaultedHash = made.defaultedHash;
    ahead.substitutedValues = std::move(made.substitutedValues);
    ahead.spareMatch = std::move(made.spareMatch);
    ahead.answer = std::move(made.answer);
    ahead.state = Ahead::State::done;
    ++m.ended;
}

// Works the pattern at `index` out, taken by this thread: the mutex held by
// `lock` is let go meanwhile.
void workOutTaken(Memo& m, std::size_t index, std::unique_lock<std::mutex>& lock) {
    const FcPattern* asked = m.patterns[index].asked.get();
    lock.unlock();
    Settled made = settled(workOut(asked));
    lock.lock();
    settle(m, m.patterns[index], std::move(made));
    ++m.workedOut;
    m.prepared.notify_all();
}

void work(Memo& m) {
    std::unique_lock lock(m.mutex);
    for (;;) {
        while (m.next < m.patterns.size() && m.patterns[m.next].state != Ahead::State::waiting) ++m.next;
        if (m.stopping || m.next == m.patterns.size()) return;
        const std::size_t index = m.next++;
        m.patterns[index].state = Ahead::State::working;
        workOutTaken(m, index, lock);
    }
}

void note(FcPattern* asked) {
    if (lastAsked) FcPatternDestroy(lastAsked);
    lastAsked = FcPatternDuplicate(asked);
}

void noteMatched(Memo& m) {
    if (!lastAsked) return;
    Pattern asked(std::exchange(lastAsked, nullptr));
    const FcChar32 hash = FcPatternHash(asked.get());
    std::lock_guard lock(m.mutex);
    const bool noted = std::any_of(m.asked.begin(), m.asked.end(), [&](const Noted& other) {
        return other.hash == hash && FcPatternEqual(other.asked.get(), asked.get());
    });
    if (!noted) m.asked.push_back({std::move(asked), hash});
}

// The pattern asked last time that this one is, if any; called under the
// memo's mutex.
Ahead* aheadFor(Memo& m, FcConfig* config, const FcPattern* pattern) {
    if (!m.active || !sameConfig(config, m)) return nullptr;
    const FcChar32 wanted = FcPatternHash(pattern);
    for (auto& ahead : m.patterns)
        if (ahead.askedHash == wanted && FcPatternEqual(ahead.asked.get(), pattern)) return &ahead;
    return nullptr;
}

// The answer whose defaulted pattern this is; called under the memo's mutex.
const Answer* answerForDefaulted(const Memo& m, FcConfig* config, const FcPattern* pattern) {
    if (!m.active || !sameConfig(config, m)) return nullptr;
    const FcChar32 wanted = FcPatternHash(pattern);
    for (const auto& ahead : m.patterns)
        if (ahead.answer && ahead.defaultedHash == wanted && FcPatternEqual(ahead.answer->defaulted.get(), pattern))
            return &*ahead.answer;
    return nullptr;
}

FcBool substitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind) {
    auto& m = memo();
    if (kind == FcMatchPattern && pattern && m.noting == std::this_thread::get_id()) note(pattern);
    if (kind == FcMatchPattern && pattern && m.active) {
        std::unique_lock lock(m.mutex);
        if (Ahead* ahead = aheadFor(m, config, pattern)) {
            // Not reached by a worker yet: this thread works it out now; in
            // a worker's hands: its answer is a moment away.
            const auto index = static_cast<std::size_t>(ahead - m.patterns.data());
            if (ahead->state == Ahead::State::waiting) {
                ahead->state = Ahead::State::working;
                workOutTaken(m, index, lock);
            }
            m.prepared.wait(lock, [&] { return m.patterns[index].state == Ahead::State::done; });
            if (m.patterns[index].answer) {
                copyInto(pattern, m.patterns[index].substitutedValues);
                servedPattern = pattern;
                servedIndex = index;
                ++m.served;
                return FcTrue;
            }
        }
    }
    return fontconfigSubstitute()(config, pattern, kind);
}

// The answer for the pattern this thread's last substitution was answered
// for, once defaulted; called under the memo's mutex.
Ahead* servedAhead(Memo& m, FcConfig* config, const FcPattern* pattern) {
    if (pattern != std::exchange(servedPattern, nullptr) || !m.active || !sameConfig(config, m) ||
        servedIndex >= m.patterns.size())
        return nullptr;
    Ahead& ahead = m.patterns[servedIndex];
    return ahead.answer && ahead.defaultedHash == FcPatternHash(pattern) ? &ahead : nullptr;
}

FcPattern* giveMatch(Memo& m, const Answer& answer, Pattern& spare, FcResult* result) {
    ++m.served;
    if (result) *result = answer.result;
    if (!answer.match) return nullptr;
    if (spare) return spare.release();
    return FcPatternDuplicate(answer.match.get());
}

FcPattern* match(FcConfig* config, FcPattern* pattern, FcResult* result) {
    auto& m = memo();
    if (m.noting == std::this_thread::get_id()) noteMatched(m);
    if (pattern && m.active) {
        std::lock_guard lock(m.mutex);
        if (Ahead* ahead = servedAhead(m, config, pattern))
            return giveMatch(m, *ahead->answer, ahead->spareMatch, result);
        if (const Answer* answer = answerForDefaulted(m, config, pattern)) {
            Pattern none;
            return giveMatch(m, *answer, none, result);
        }
    }
    servedPattern = nullptr;
    return fontconfigMatch()(config, pattern, result);
}

}  // namespace

void prepare(std::vector<Entry> entries) {
    auto& m = memo();
    if (entries.empty() || m.active) return;
    // Read outside the mutex, which the window's thread takes for its first
    // font while this runs on a worker that stands back.
    std::vector<std::pair<Pattern, std::optional<Settled>>> read;
    for (auto& entry : entries) {
        if (!entry.asked) continue;
        std::optional<Settled> made;
        if (entry.answer) made = settled(std::move(*entry.answer));
        read.emplace_back(std::move(entry.asked), std::move(made));
    }
    std::lock_guard lock(m.mutex);
    if (m.active) return;
    m.config = FcConfigGetCurrent();
    m.patterns.clear();
    m.next = m.ended = 0;
    for (auto& [asked, made] : read) {
        auto& ahead = m.patterns.emplace_back();
        ahead.askedHash = FcPatternHash(asked.get());
        ahead.asked = std::move(asked);
        if (made) settle(m, ahead, std::move(*made));
    }
    m.stopping = false;
    m.active = !m.patterns.empty();
}

void workAhead(int threads) {
    auto& m = memo();
    std::lock_guard lock(m.mutex);
    if (!m.active || !m.workers.empty()) return;
    const auto waiting = std::count_if(m.patterns.begin(), m.patterns.end(),
                                       [](const Ahead& ahead) { return ahead.state == Ahead::State::waiting; });
    const auto count = std::min<std::ptrdiff_t>(threads, waiting);
    for (std::ptrdiff_t i = 0; i < count; ++i) m.workers.emplace_back([&m] { work(m); });
}

void noteAskedOnThisThread() {
    auto& m = memo();
    std::lock_guard lock(m.mutex);
    m.noting = std::this_thread::get_id();
    m.asked.clear();
}

std::vector<Entry> end() {
    auto& m = memo();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m.mutex);
        m.active = false;
        m.stopping = true;
        workers = std::move(m.workers);
        m.workers.clear();
    }
    for (auto& worker : workers) worker.join();
    std::lock_guard lock(m.mutex);
    // The patterns noted, each with the answer worked out or given for it.
    std::vector<Entry> noted;
    for (auto& [asked, hash] : m.asked) {
        Entry& entry = noted.emplace_back(Entry{std::move(asked), std::nullopt});
        for (auto& ahead : m.patterns)
            if (ahead.answer && ahead.askedHash == hash && FcPatternEqual(ahead.asked.get(), entry.asked.get())) {
                entry.answer = std::move(ahead.answer);
                break;
            }
    }
    m.asked.clear();
    m.patterns.clear();
    m.next = m.ended = 0;
    m.config = nullptr;
    m.served = 0;
    m.workedOut = 0;
    if (m.noting == std::this_thread::get_id() && lastAsked) {
        FcPatternDestroy(lastAsked);
        lastAsked = nullptr;
    }
    m.noting = std::thread::id();
    return noted;
}

int servedForTesting() {
    auto& m = memo();
    std::lock_guard lock(m.mutex);
    return m.served;
}

int workedOutForTesting() {
    auto& m = memo();
    std::lock_guard lock(m.mutex);
    return m.workedOut;
}

void waitUntilPreparedForTesting() {
    auto& m = memo();
    std::unique_lock lock(m.mutex);
    m.prepared.wait(lock, [&m] { return m.ended == m.patterns.size(); });
}

}  // namespace qv::design::fontmatches

// Qt's font engines ask fontconfig through these names; the definitions of
// the program come before the library's.
extern "C" FcBool FcConfigSubstitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind) {
    return qv::design::fontmatches::substitute(config, pattern, kind);
}

extern "C" FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
    return qv::design::fontmatches::match(config, pattern, result);
}
