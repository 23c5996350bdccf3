#include "app/design/FontsAhead.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "app/design/Fonts.h"

namespace qv::design {

namespace {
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

FontsAhead::FontsAhead() {
    std::promise<void> configured;
    configured_ = configured.get_future();
    worker_ = std::thread([configured = std::move(configured), goOn = goOn_.get_future()]() mutable {
        FcInit();
        configured.set_value();
        if (!goOn.get()) return;
        registeredBrandFonts();
        // The first family asked for lists every installed font, brand faces
        // included: done here, it is not done by the window's first text.
        QFontDatabase::families();
        findStandIns();
    });
}

FontsAhead::~FontsAhead() {
    if (!told_) goOn_.set_value(false);
    worker_.join();
}

void FontsAhead::applicationMade() {
    if (told_) return;
    told_ = true;
    configured_.wait();
    goOn_.set_value(true);
}

}  // namespace qv::design
