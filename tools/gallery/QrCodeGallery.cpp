// A link handed to a phone as a QR code, over a window; and a link too long
// for a code, which the sheet says so for.
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardStyle.h"
#include "app/design/TextStyles.h"
#include "app/kit/QrCodeSheet.h"

namespace {
using namespace qv::design;

QWidget* windowShowing(const QString& title, const QString& link) {
    auto* window = new QWidget;
    auto* column = new QVBoxLayout(window);
    auto* card = new Card;
    auto* inside = new QVBoxLayout(card);
    inside->addWidget(new SectionLabel(QStringLiteral("Links")));
    column->addWidget(card);
    column->addStretch(1);
    showQrCode(window, title, link);
    return window;
}

GALLERY_PAGE(
    "qr-code-sheet",
    [] { return windowShowing(QStringLiteral("Share link"), QStringLiteral("https://cars.example.net/s/4f9a2c71")); },
    QSize(520, 560));

GALLERY_PAGE(
    "qr-code-sheet-too-long",
    [] { return windowShowing(QStringLiteral("Share link"), QString(3000, QLatin1Char('a'))); }, QSize(520, 480));

}  // namespace
