// The car picture kept ready to show: what it keeps, and that only a file
// made from the very picture beside it is ever read.

#include <gtest/gtest.h>

#include <QPainter>
#include <fstream>

#include "app/services/CarShotFile.h"
#include "support/PngBytes.h"
#include "support/TestHome.h"

namespace qv::app::carimage {
namespace {

// A car-like picture: an opaque body with clear margins, half-covered edges.
QImage carPicture(QColor body = QColor(200, 30, 30)) {
    QImage image(240, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(20.5, 18.5, 200, 60), 24, 24);
    return image;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class CarShotFile : public ::testing::Test {
protected:
    qv::test::TestHome home_;
    std::filesystem::path file_ = home_.root() / "car-5YJ3E7EB2NF000001-640.shot";
    QByteArray picture_ = qv::test::pngBytes(carPicture());
    CarShot shot_ = trimCarImage(carPicture());
};

TEST_F(CarShotFile, KeepsThePixelsTheScaleAndTheOutline) {
    ASSERT_LT(shot_.trimScale, 1.0);  // the picture has margins to trim
    writeShotFile(file_, picture_, shot_);
    const auto read = readShotFile(file_, picture_);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->image, shot_.image);
    EXPECT_DOUBLE_EQ(read->trimScale, shot_.trimScale);
    EXPECT_EQ(read->hitPath, shot_.hitPath);
    EXPECT_EQ(read->image.format(), QImage::Format_ARGB32_Premultiplied);
}

// Every way a file can fail to be the shot of this picture reads as none.
TEST_F(CarShotFile, OnlyTheShotOfThisVeryPictureIsRead) {
    writeShotFile(file_, picture_, shot_);
    const std::string good = readAll(file_);
    const auto patched = [&](std::size_t at, std::string_view bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    struct Case {
        const char* why;
        std::string file;
        QByteArray picture;
    };
    const Case cases[] = {
        {"a new picture came since", good, qv::test::pngBytes(carPicture(QColor(30, 30, 200)))},
        {"the same length, other bytes", good,
         [&] {
             QByteArray other = picture_;
             other[other.size() / 2] = char(other[other.size() / 2] ^ 0x5a);
             return other;
         }()},
        {"cut short", good.substr(0, good.size() - 7), picture_},
        {"cut inside the header", good.substr(0, 20), picture_},
        {"a byte too many", good + "x", picture_},
        {"not ours", patched(0, "PNG\x89"), picture_},
        {"another version", patched(4, std::string("\x02\0\0\0", 4)), picture_},
        // A width past the decoder's limit: never allocated.
        {"a huge size claimed", patched(56, std::string("\xff\xff\0\0", 4)), picture_},
        {"empty", "", picture_},
    };
    for (const auto& c : cases) {
        writeAll(file_, c.file);
        EXPECT_FALSE(readShotFile(file_, c.picture)) << c.why;
    }
    std::filesystem::remove(file_);
    EXPECT_FALSE(readShotFile(file_, picture_)) << "missing";
}

}  // namespace
}  // namespace qv::app::carimage
