#include "app/design/FontsAhead.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "app/design/AfterFirstFrame.h"
#include "app/design/FontMatchesAhead.h"
#include "app/design/Fonts.h"
#include "core/store/CacheFiles.h"

namespace qv::design {

namespace {
// Workers that ask fontconfig ahead: the window's thread makes some two dozen
// engines in its first frame, each answer takes a few tenths of a millisecond.
// Two: with four, the first frame came later (by 2 to 6 ms at the median),
// the workers contending with the fonts' worker and the window's thread for
// fontconfig's locks and the processors.
constexpr int kMatchWorkers = 2;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string joined(const std::vector<std::string>& patterns) {
    std::string out;
    for (const auto& pattern : patterns) out += pattern + '\n';
    return out;
}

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

FontsAhead::FontsAhead(std::string_view program) : askedKey_("fonts.asked." + std::string(program)) {
    fontmatches::noteAskedOnThisThread();
    std::promise<void> configured;
    configured_ = configured.get_future();
    worker_ = std::thread([key = askedKey_, configured = std::move(configured), goOn = goOn_.get_future()]() mutable {
        FcInit();
        configured.set_value();
        if (!goOn.get()) return;
        registeredBrandFonts();
        // Every face is registered: the answers worked out now are those the window gets.
        if (const auto asked = cachefiles::read(key)) fontmatches::prepare(lines(*asked), kMatchWorkers);
        // The first family asked for lists every installed font, brand faces
        // included: done here, it is not done by the window's first text.
        QFontDatabase::families();
        findStandIns();
    });
}

FontsAhead::~FontsAhead() {
    if (!told_) goOn_.set_value(false);
    worker_.join();
    fontmatches::end();
}

void FontsAhead::applicationMade() {
    if (told_) return;
    told_ = true;
    configured_.wait();
    goOn_.set_value(true);
    // The engines of the first frame are made; the next start asks ahead for these.
    afterFirstFrame([key = askedKey_] {
        const auto asked = joined(fontmatches::end());
        if (!asked.empty() && cachefiles::read(key) != asked) cachefiles::write(key, asked);
    });
}

}  // namespace qv::design
