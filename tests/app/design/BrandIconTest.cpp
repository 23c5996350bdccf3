// The application's icon: the brand mark shipped beside the desktop entry
// under the name the entry's Icon= key asks for, and compiled in for the
// window.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace qv::design {
namespace {

const QString kLinuxFolder = QStringLiteral(QUORVEL_FIXTURES "/../../resources/linux/");

QString desktopKey(const QString& key) {
    QFile entry(kLinuxFolder + "com.quorvel.app.desktop");
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n'))
        if (line.startsWith(key + '=')) return line.mid(key.size() + 1).trimmed();
    return {};
}

TEST(BrandIcon, TheDesktopEntryNamesTheShippedMark) {
    const QString name = desktopKey("Icon");
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(QFile::exists(kLinuxFolder + name + ".svg")) << name.toStdString();
}

TEST(BrandIcon, TheCompiledInMarkDrawsAWhiteMarkOnItsTile) {
    QSvgRenderer icon(QStringLiteral(":/linux/com.quorvel.app.svg"));
    ASSERT_TRUE(icon.isValid());
    EXPECT_EQ(icon.defaultSize().width(), icon.defaultSize().height());
    QImage picture(128, 128, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    icon.render(&painter);
    painter.end();
    EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 0);           // rounded corner
    EXPECT_EQ(picture.pixelColor(12, 64).alpha(), 255);  // the tile
    int white = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) white += picture.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 128 * 128 / 20);  // the mark takes a good part of it
}

}  // namespace
}  // namespace qv::design
