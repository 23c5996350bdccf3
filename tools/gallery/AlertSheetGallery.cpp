// The design's alert over a window: a failure with its technical detail, and
// a question before something is sent to the car.
#include <QLabel>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardStyle.h"
#include "app/design/TextStyles.h"
#include "app/kit/AlertSheet.h"

namespace {
using namespace qv::design;

// A window with a card on it, so that the dimming shows.
QWidget* windowWith(AlertContent content) {
    auto* window = new QWidget;
    auto* column = new QVBoxLayout(window);
    auto* card = new Card;
    auto* inside = new QVBoxLayout(card);
    inside->addWidget(new SectionLabel(QStringLiteral("Battery")));
    auto* line = new QLabel(QStringLiteral("78 % \u00b7 312 km"));
    inside->addWidget(line);
    column->addWidget(card);
    column->addStretch(1);
    AlertSheet::open(window, std::move(content));
    return window;
}

GALLERY_PAGE(
    "alert-sheet",
    [] {
        return windowWith({QString::fromUtf8("The demo couldn\u2019t start"),
                           QStringLiteral("The server didn't answer."),
                           QStringLiteral("Empty reply from server"),
                           {{QStringLiteral("OK"), AlertButton::Role::confirm}}});
    },
    QSize(520, 300));

GALLERY_PAGE(
    "alert-sheet-confirm",
    [] {
        return windowWith({QStringLiteral("Unlock"),
                           QStringLiteral("Send this to the car now?"),
                           {},
                           {{QStringLiteral("Cancel"), AlertButton::Role::cancel},
                            {QStringLiteral("Send to the car"), AlertButton::Role::destructive}}});
    },
    QSize(520, 300));

// A window narrower than the card: it takes the room there is and wraps.
GALLERY_PAGE(
    "alert-sheet-narrow",
    [] {
        return windowWith({QStringLiteral("Account deleted"),
                           QStringLiteral("Your Quorvel account and associated data have been permanently deleted. "
                                          "You have been signed out of every device."),
                           {},
                           {{QStringLiteral("Done"), AlertButton::Role::confirm}}});
    },
    QSize(300, 320));

}  // namespace
