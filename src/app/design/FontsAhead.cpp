#include "app/design/FontsAhead.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>

#include "app/design/Fonts.h"

namespace qv::design {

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
