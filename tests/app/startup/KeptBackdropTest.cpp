// The Space backdrop's first frame kept for the next start: a start shows
// the picture the last one kept for the same name, keeps a new one only when
// it drew afresh, and never takes one of another program file, of another
// name or from a damaged file; the backdrop shows the same pixels either way.

#include <gtest/gtest.h>

#include <QDataStream>

#include "app/design/Environment.h"
#include "app/design/SpaceBackdrop.h"
#include "app/startup/FirstFrame.h"
#include "app/startup/KeptBackdrop.h"
#include "app/support/ShowFirstFrame.h"
#include "core/store/CacheFiles.h"
#include "support/TestHome.h"

namespace qv::startup::keptbackdrop {
namespace {

constexpr std::string_view kProgram = "kept-backdrop-test";
const std::string kFile = "backdrop.kept." + std::string(kProgram);

QImage filled(const QColor& color, int width = 40, int height = 30, qreal ratio = 1) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    image.setDevicePixelRatio(ratio);
    return image;
}

std::string fileBytes() { return cachefiles::read(kFile).value_or(std::string()); }

// One start: what `draw` shows before the window's first frame, then that frame.
void oneStart(const std::function<void()>& draw) {
    markStartingUp();
    keepForNextStart(kProgram);
    draw();
    ASSERT_TRUE(qv::test::showFirstFrame());
}

TEST(KeptBackdrop, TheFileReadsBackAndRefusesWhatIsNotItsOwn) {
    const QString fingerprint = QStringLiteral("123:4.5:6:7");
    const QString name = QStringLiteral("space-universe:40x30@2");
    const QImage image = filled(QColor(10, 20, 30, 200), 80, 60, 2);
    const std::string bytes = encode(fingerprint, name, image);

    // An opaque picture stays opaque (drawn by copying its rows), one with
    // alpha stays premultiplied.
    for (const QImage& kept : {image, filled(QColor(200, 100, 0), 30, 20).convertToFormat(QImage::Format_RGB32)}) {
        const auto read = decode(encode(fingerprint, name, kept), fingerprint, name);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, kept);
        EXPECT_EQ(read->format(), kept.format());
        EXPECT_EQ(read->devicePixelRatio(), kept.devicePixelRatio());
    }

    std::string wrongMagic = bytes;
    wrongMagic[0] = char(wrongMagic[0] ^ 0x01);
    const struct {
        const char* what;
        std::string bytes;
        QString fingerprint;
        QString name;
    } refused[] = {
        {"another program file", bytes, QStringLiteral("123:4.5:6:8"), name},
        {"no program file", bytes, QString(), name},
        {"another picture", bytes, fingerprint, QStringLiteral("space-universe:41x30@2")},
        {"cut short", bytes.substr(0, bytes.size() - 4), fingerprint, name},
        {"a byte too many", bytes + "x", fingerprint, name},
        {"not this file", wrongMagic, fingerprint, name},
        {"larger than the cache reads", encode(fingerprint, name, filled(Qt::blue, 1100, 1000)), fingerprint, name},
        {"empty", std::string(), fingerprint, name},
    };
    for (const auto& one : refused) EXPECT_FALSE(decode(one.bytes, one.fingerprint, one.name)) << one.what;

    // Qt fills the picture: another Qt draws its own.
    EXPECT_TRUE(drawnFrom().contains(QString::fromLatin1(qVersion()))) << drawnFrom().toStdString();
}

TEST(KeptBackdrop, AStartShowsWhatTheLastKeptAndKeepsAgainOnlyWhatItDrew) {
    qv::test::TestHome home;
    const QString name = QStringLiteral("a backdrop");
    int drawn = 0;
    const auto draw = [&](const QColor& color) {
        return [&drawn, color] {
            ++drawn;
            return filled(color);
        };
    };

    // The first start draws the picture and keeps it.
    QImage first;
    oneStart([&] { first = picture(name, draw(Qt::red)); });
    EXPECT_EQ(first, filled(Qt::red));
    EXPECT_EQ(drawn, 1);
    const std::string kept = fileBytes();
    EXPECT_EQ(decode(kept, drawnFrom(), name), filled(Qt::red));

    // The next start shows the kept one without drawing, and leaves the file.
    QImage second;
    oneStart([&] { second = picture(name, draw(Qt::green)); });
    EXPECT_EQ(second, filled(Qt::red));
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(fileBytes(), kept);

    // Another size or step is drawn, and kept in its place.
    const QString other = QStringLiteral("another backdrop");
    QImage third;
    oneStart([&] { third = picture(other, draw(Qt::green)); });
    EXPECT_EQ(third, filled(Qt::green));
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(decode(fileBytes(), drawnFrom(), other), filled(Qt::green));

    // A damaged file is drawn over and replaced.
    cachefiles::write(kFile, fileBytes().substr(0, 100));
    QImage fourth;
    oneStart([&] { fourth = picture(other, draw(Qt::blue)); });
    EXPECT_EQ(fourth, filled(Qt::blue));
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(decode(fileBytes(), drawnFrom(), other), filled(Qt::blue));

    // Once the start is over, nothing comes from the file.
    EXPECT_EQ(picture(other, draw(Qt::yellow)), filled(Qt::yellow));
    EXPECT_EQ(drawn, 4);
}

// The backdrop's first frame at start, drawn or taken from the last start,
// is the frame it paints at any other time.
TEST(KeptBackdrop, TheBackdropsFirstFrameIsTheSameDrawnOrKept) {
    qv::test::TestHome home;
    design::Environment::setSceneActiveForTesting(true);
    const auto frameOfANewBackdrop = [](QSize size = QSize(240, 150)) {
        design::QVSpaceUniverse universe;
        universe.setAttribute(Qt::WA_DontShowOnScreen);
        universe.setClockForTesting([] { return 7.0; });
        universe.resize(size);
        QImage frame(universe.size(), QImage::Format_RGB32);
        universe.render(&frame);
        return frame;
    };
    const QImage painted = frameOfANewBackdrop();
    QImage drawnAtStart, keptAtStart;
    oneStart([&] { drawnAtStart = frameOfANewBackdrop(); });
    ASSERT_FALSE(fileBytes().empty());
    oneStart([&] { keptAtStart = frameOfANewBackdrop(); });
    EXPECT_EQ(drawnAtStart, painted);
    EXPECT_EQ(keptAtStart, painted);

    // What the second start showed came from the file: a file holding
    // another picture under the backdrop's name is what a start shows.
    const std::string kept = fileBytes();
    QDataStream header(QByteArray::fromRawData(kept.data(), qsizetype(kept.size())));
    header.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0;
    QString from, name;
    header >> magic >> version >> from >> name;
    ASSERT_EQ(header.status(), QDataStream::Ok);
    cachefiles::write(kFile, encode(drawnFrom(), name, filled(Qt::green, 240, 150)));
    QImage fromFile;
    oneStart([&] { fromFile = frameOfANewBackdrop(); });
    EXPECT_EQ(fromFile, filled(Qt::green, 240, 150).convertToFormat(QImage::Format_RGB32));

    // One larger than the cache reads back is painted in place, as at any
    // other time, and nothing is kept for it.
    cachefiles::remove(kFile);
    const QSize large(1100, 1000);
    QImage largeAtStart;
    oneStart([&] { largeAtStart = frameOfANewBackdrop(large); });
    EXPECT_EQ(largeAtStart, frameOfANewBackdrop(large));
    EXPECT_TRUE(fileBytes().empty());
    design::Environment::setSceneActiveForTesting(std::nullopt);
}

}  // namespace
}  // namespace qv::startup::keptbackdrop
