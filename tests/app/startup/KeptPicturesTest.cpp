// The pictures of the first frame kept for the next start: a start draws
// what the last one kept, keeps a new list only when it drew afresh, and
// never takes pictures from another program file or from a damaged list.

#include <gtest/gtest.h>

#include "app/design/Icons.h"
#include "app/kit/Gauges.h"
#include "app/startup/KeptPictures.h"
#include "app/support/ShowFirstFrame.h"
#include "core/store/CacheFiles.h"
#include "support/TestHome.h"

namespace qv::startup::keptpictures {
namespace {

constexpr std::string_view kProgram = "kept-pictures-test";
const std::string kFile = "pictures.kept." + std::string(kProgram);

QImage filled(const QColor& color, int side = 16) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

std::string fileBytes() { return cachefiles::read(kFile).value_or(std::string()); }

void writeFile(const std::string& bytes) { cachefiles::write(kFile, bytes); }

// One start: what `draw` draws before the window's first frame, then that frame.
void oneStart(const std::function<void()>& draw) {
    keepForNextStart(kProgram);
    draw();
    ASSERT_TRUE(qv::test::showFirstFrame());
}

TEST(KeptPictures, TheListReadsBackAndRefusesWhatIsNotItsOwn) {
    const QString fingerprint = QStringLiteral("123:4.5:6:7");
    QImage retina = filled(QColor(10, 20, 30, 128), 32);
    retina.setDevicePixelRatio(2);
    const std::vector<Picture> pictures = {{"a", filled(Qt::red)}, {"b", retina}};
    const std::string bytes = encode(fingerprint, pictures);

    const auto read = decode(bytes, fingerprint);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ((*read)[i].key, pictures[i].key);
        EXPECT_EQ((*read)[i].image, pictures[i].image);
        EXPECT_EQ((*read)[i].image.devicePixelRatio(), pictures[i].image.devicePixelRatio());
    }

    std::string wrongMagic = bytes;
    wrongMagic[0] = char(wrongMagic[0] ^ 0x01);
    const struct {
        const char* what;
        std::string bytes;
        QString fingerprint;
    } refused[] = {
        {"another program file", bytes, QStringLiteral("123:4.5:6:8")},
        {"no program file", bytes, QString()},
        {"cut short", bytes.substr(0, bytes.size() - 10), fingerprint},
        {"a byte too many", bytes + 'x', fingerprint},
        {"not this list", wrongMagic, fingerprint},
        {"a picture too large", encode(fingerprint, {{"c", filled(Qt::blue, 1025)}}), fingerprint},
        {"empty", std::string(), fingerprint},
    };
    for (const auto& one : refused) EXPECT_FALSE(decode(one.bytes, one.fingerprint)) << one.what;
}

TEST(KeptPictures, AStartDrawsWhatTheLastKeptAndKeepsANewListOnlyWhenItDrewAfresh) {
    qv::test::TestHome home;
    const QString symbol = QStringLiteral("bolt.fill");
    const QColor ink(200, 40, 40);
    QImage drawn;

    // The first start renders the icon and keeps it.
    oneStart([&] { drawn = design::Icons::image(symbol, 16, ink); });
    const auto kept = decode(fileBytes(), programFingerprint());
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 1u);
    EXPECT_EQ(kept->front().image, drawn);

    // The next start takes the picture from the list (here changed, to tell
    // it from a rendered one), and leaves the list as it was.
    const QString key = kept->front().key;
    writeFile(encode(programFingerprint(), {{key, filled(Qt::green)}}));
    const std::string before = fileBytes();
    QImage second;
    oneStart([&] { second = design::Icons::image(symbol, 16, ink); });
    EXPECT_EQ(second, filled(Qt::green));
    EXPECT_EQ(fileBytes(), before);

    // A list of another program file is not taken: the icon is rendered, and
    // this program's list replaces it.
    writeFile(encode(QStringLiteral("another build"), {{key, filled(Qt::green)}}));
    QImage third;
    oneStart([&] { third = design::Icons::image(symbol, 16, ink); });
    EXPECT_EQ(third, drawn);
    EXPECT_TRUE(decode(fileBytes(), programFingerprint()));

    // Once the start is over, nothing comes from the list.
    writeFile(encode(programFingerprint(), {{key, filled(Qt::green)}}));
    EXPECT_EQ(design::Icons::image(symbol, 16, ink), drawn);
}

// A picture larger than a list may hold is drawn every time; the list keeps
// the others, and the next start takes them.
TEST(KeptPictures, APictureTooLargeToKeepLeavesTheOthersKept) {
    qv::test::TestHome home;
    int largeDrawn = 0;
    const auto large = [&] {
        ++largeDrawn;
        return filled(Qt::blue, 1100);
    };
    oneStart([&] {
        picture(QStringLiteral("large"), large);
        picture(QStringLiteral("small"), [] { return filled(Qt::red); });
    });
    QImage small;
    oneStart([&] {
        picture(QStringLiteral("large"), large);
        small = picture(QStringLiteral("small"), [] { return filled(Qt::green); });
    });
    EXPECT_EQ(small, filled(Qt::red)) << "the small one came from the list";
    EXPECT_EQ(largeDrawn, 2);
}

// The battery ring's still is drawn from a kept track and a kept bolt: both
// stay in the list a start keeps even when the still itself came from it, so
// that the start after a change of reading (a car that charges meanwhile)
// draws only the reading, and shows what a ring drawn afresh shows.
TEST(KeptPictures, ARingWhoseReadingChangedDrawsOnlyTheReadingOverWhatWasKept) {
    qv::test::TestHome home;
    const auto ringAt = [](double percent) {
        auto ring = std::make_unique<design::QVBatteryRing>(120);
        ring->setValue(percent);
        ring->setCharging(true);
        return ring;
    };
    const auto keys = [] {
        QStringList names;
        if (const auto kept = decode(fileBytes(), programFingerprint()))
            for (const auto& one : *kept) names << one.key;
        return names;
    };
    oneStart([&] { ringAt(50)->grab(); });
    // The same reading, and something else drawn afresh: the still comes
    // from the list, and the list is kept again.
    oneStart([&] {
        ringAt(50)->grab();
        picture(QStringLiteral("afresh"), [] { return filled(Qt::red); });
    });
    const QStringList kept = keys();
    EXPECT_TRUE(kept.filter(QStringLiteral("battery-ring-track:")).size() == 1) << kept.join(' ').toStdString();
    EXPECT_TRUE(kept.filter(QStringLiteral("qv.icon|bolt.fill|")).size() == 1) << kept.join(' ').toStdString();

    QImage changed;
    oneStart([&] { changed = ringAt(61)->grab().toImage(); });
    EXPECT_EQ(changed, ringAt(61)->grab().toImage()) << "the same as a ring drawn after the start";
}

}  // namespace
}  // namespace qv::startup::keptpictures
