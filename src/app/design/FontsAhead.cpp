#include "app/design/FontsAhead.h"

#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "app/design/AfterFirstFrame.h"
#include "app/design/FontMatchesAhead.h"
#include "app/design/Fonts.h"
#include "app/design/KeptPictures.h"
#include "app/design/ShapedTexts.h"
#include "core/store/CacheFiles.h"

namespace qv::design {

namespace {
// Workers that ask fontconfig ahead: the window's thread makes some two dozen
// engines in its first frame, each answer takes a few tenths of a millisecond.
// Two: with four, the first frame came later (by 2 to 6 ms at the median),
// the workers contending with the fonts' worker and the window's thread for
// fontconfig's locks and the processors.
constexpr int kMatchWorkers = 2;

// How far the worker that starts fontconfig stands back while Qt starts.
constexpr int kEarlyNiceness = 10;

// An arrow, which captions carry ("AC input → battery") and the text face
// lacks.
constexpr char16_t kMissingFromTextFace = u'\u2192';

// Qt looks through the installed fonts, once for all threads, for the faces
// that stand in for a family: for a family the desktop names only by kind
// (its "Sans Serif" and "monospace"), and for a character a face lacks.
// Asked here, those lists are ready for the window's first text; the faces
// themselves are still opened where the text is drawn.
void findStandIns() {
    QFontMetricsF(QGuiApplication::font()).height();
    QFontMetricsF(QFontDatabase::systemFont(QFontDatabase::FixedFont)).height();
    QFontMetricsF(brandFont(false, 13, QFont::Normal)).horizontalAdvance(QChar(kMissingFromTextFace));
}
}  // namespace

FontsAhead::FontsAhead(std::string_view program, std::function<void()> alongside)
    : answersKey_("fonts.answers." + std::string(program)),
      earlierKey_("fonts.asked." + std::string(program)),
      shapingsKey_("shapings.kept." + std::string(program)) {
    shapedtexts::setKeeping(true);
    shapedtexts::noteForNextStart(std::this_thread::get_id());
    fontmatches::noteAskedOnThisThread();
    std::promise<void> configured;
    configured_ = configured.get_future();
    std::promise<std::string> fingerprint;
    fingerprint_ = fingerprint.get_future().share();
    std::promise<void> read;
    answersRead_ = read.get_future();
    early_ = std::thread([key = answersKey_, shapings = shapingsKey_, alongside = std::move(alongside),
                          configured = std::move(configured), fingerprint = std::move(fingerprint),
                          read = std::move(read)]() mutable {
        // Behind the window's thread and the display server while Qt starts:
        // the application waits for the display's answers, and fontconfig is
        // only needed once it exists.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kEarlyNiceness);
        FcInit();
        configured.set_value();
        // While the window's thread makes the application: the answers kept
        // by the last start, given from now on if nothing they depend on
        // changed since.
        const std::string current = fontanswers::fingerprint(nullptr, keptpictures::programFingerprint().toStdString());
        fingerprint.set_value(current);
        if (const auto kept = cachefiles::read(key))
            if (auto entries = fontanswers::decode(*kept, current)) fontmatches::prepare(std::move(*entries));
        read.set_value();
        if (alongside) alongside();
        if (const auto kept = cachefiles::read(shapings)) shapedtexts::giveFromLastStart(*kept, current);
    });
}

FontsAhead::~FontsAhead() {
    if (early_.joinable()) early_.join();
    if (late_.joinable()) late_.join();
    fontmatches::end();
    // A start that ended before its first frame keeps nothing for the next.
    shapedtexts::endNoting({});
}

void FontsAhead::waitForWorkerForTesting() {
    if (early_.joinable()) early_.join();
    if (late_.joinable()) late_.join();
}

void FontsAhead::applicationMade() {
    if (told_) return;
    told_ = true;
    // The first worker stands back while Qt starts, and a busy machine may
    // not have run it yet: fontconfig is then loaded here as well (it keeps
    // the configuration loaded first). Its kept answers are given once read.
    if (configured_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) FcInit();
    // Made here, at the window thread's own priority: the window's first
    // text waits for Qt's font list.
    late_ = std::thread([read = std::move(answersRead_)] {
        registeredBrandFonts();
        // The first family asked for lists every installed font, brand faces
        // included: done here, it is not done by the window's first text.
        QFontDatabase::families();
        findStandIns();
        // Every face is registered: the answers still missing are worked out.
        read.wait();
        fontmatches::workAhead(kMatchWorkers);
    });
    // The engines of the first frame are made; the next start asks ahead for
    // these, and takes their answers as they are while nothing they depend
    // on changed.
    afterFirstFrame([key = answersKey_, earlier = earlierKey_, shapings = shapingsKey_, fingerprint = fingerprint_] {
        if (auto listed = shapedtexts::endNoting(fingerprint.get())) cachefiles::write(shapings, *listed);
        const auto noted = fontmatches::end();
        if (noted.empty()) return;
        const std::string kept = fontanswers::encode(noted, fingerprint.get());
        if (cachefiles::read(key) != kept) cachefiles::write(key, kept);
        cachefiles::remove(earlier);
    });
}

}  // namespace qv::design
