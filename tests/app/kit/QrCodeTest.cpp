// A link becomes a QR code a phone can read, and the sheet that shows it
// copies the link and closes on Done.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <string>

#include "app/design/TextStyles.h"
#include "app/kit/PushButton.h"
#include "app/kit/QrCode.h"
#include "app/kit/QrCodeSheet.h"
#include "app/kit/QrCodeView.h"
#include "app/kit/Sheet.h"

namespace qv::design {
namespace qr_code_test {

// A finder pattern: a 7×7 dark ring, a light ring inside it and a dark 3×3 core.
bool finderAt(const QrCode& code, int left, int top) {
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
            const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
            if (code.at(left + x, top + y) != (ring || core)) return false;
        }
    return true;
}

TEST(QrCode, EncodesLinksWithTheThreeFinderPatterns) {
    const std::string links[] = {
        "https://cars.example.net/s/4f9a2c",
        "https://cars.example.net/share/car?token=ab%2Fcd&expires=2026-12-31T00:00:00Z",
    };
    for (const std::string& link : links) {
        const QrCode code = encodeQr(link);
        ASSERT_FALSE(code.empty()) << link;
        EXPECT_EQ((code.size - 21) % 4, 0) << "a code's side is 21 + 4 × (version - 1): " << link;
        EXPECT_EQ(code.dark.size(), std::size_t(code.size * code.size));
        EXPECT_TRUE(finderAt(code, 0, 0)) << link;
        EXPECT_TRUE(finderAt(code, code.size - 7, 0)) << link;
        EXPECT_TRUE(finderAt(code, 0, code.size - 7)) << link;
    }
    // A longer text needs a larger code.
    EXPECT_GT(encodeQr(std::string(300, 'a')).size, encodeQr("short").size);
}

TEST(QrCode, GivesNothingForEmptyOrOversizedText) {
    EXPECT_TRUE(encodeQr("").empty());
    // Level M holds at most 2 331 bytes; past that there is no code.
    EXPECT_TRUE(encodeQr(std::string(4000, 'x')).empty());
}

TEST(QrCodeSheet, ShowsTheLinkCopiesItAndClosesOnDone) {
    QWidget window;
    window.resize(800, 600);
    const QString link = QStringLiteral("https://cars.example.net/s/4f9a2c");
    QPointer<Sheet> sheet = showQrCode(&window, QStringLiteral("Share link"), link);
    ASSERT_TRUE(sheet);
    auto* view = sheet->findChild<QrCodeView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->code().empty());
    EXPECT_EQ(sheet->findChild<ElidedLabel*>(QStringLiteral("qv.qrcode.link"))->text(), link);
    EXPECT_FALSE(sheet->cancelButton()->isVisibleTo(sheet));

    auto* copy = sheet->findChild<QAbstractButton*>(QStringLiteral("qv.qrcode.copy"));
    ASSERT_NE(copy, nullptr);
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
    EXPECT_EQ(copy->text(), QStringLiteral("Copied ✓"));

    sheet->confirmButton()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet);
}

TEST(QrCodeSheet, SaysSoWhenTheLinkIsTooLongForACode) {
    QWidget window;
    window.resize(800, 600);
    Sheet* sheet = showQrCode(&window, QStringLiteral("Share link"), QString(4000, QLatin1Char('x')));
    EXPECT_TRUE(sheet->findChild<QrCodeView*>()->code().empty());
    EXPECT_TRUE(
        sheet->findChild<QLabel*>(QStringLiteral("qv.qrcode.note"))->text().contains(QStringLiteral("too long")));
}

}  // namespace qr_code_test
}  // namespace qv::design
