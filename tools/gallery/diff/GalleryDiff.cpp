// Compares two folders of gallery pictures, one line per picture that is not
// the same in both: only in one folder, another size, or the pixels that
// differ with the box around them and the largest step of one channel.
//
//   quorvel-gallery-diff BEFORE AFTER
//
// Pictures are compared decoded, so that two encodings of the same pixels
// count as the same. Exits 0 when every picture is the same, 1 otherwise.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>

namespace {

struct PixelDifference {
    int count = 0;
    QRect box;
    int largestStep = 0;
};

PixelDifference comparePixels(const QImage& before, const QImage& after) {
    PixelDifference difference;
    for (int y = 0; y < before.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < before.width(); ++x) {
            if (a[x] == b[x]) continue;
            ++difference.count;
            difference.box |= QRect(x, y, 1, 1);
            for (const int shift : {0, 8, 16, 24})
                difference.largestStep = std::max(difference.largestStep,
                                                  std::abs(int((a[x] >> shift) & 0xff) - int((b[x] >> shift) & 0xff)));
        }
    }
    return difference;
}

QString describe(const QRect& box) {
    return QStringLiteral("%1x%2 at %3,%4").arg(box.width()).arg(box.height()).arg(box.x()).arg(box.y());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // decoding needs no display
    QTextStream out(stdout);
    if (argc != 3) {
        QTextStream(stderr) << "usage: quorvel-gallery-diff BEFORE AFTER\n";
        return 2;
    }
    const QDir before(QString::fromLocal8Bit(argv[1]));
    const QDir after(QString::fromLocal8Bit(argv[2]));
    const QStringList filter{QStringLiteral("*.png")};
    QStringList names = before.entryList(filter, QDir::Files) + after.entryList(filter, QDir::Files);
    names.sort();
    names.removeDuplicates();

    int same = 0;
    int different = 0;
    for (const QString& name : names) {
        if (!before.exists(name) || !after.exists(name)) {
            out << name << ": only " << (before.exists(name) ? "before" : "after") << "\n";
            ++different;
            continue;
        }
        const QImage a = QImage(before.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(after.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        if (a.size() != b.size()) {
            out << name << ": size " << a.width() << "x" << a.height() << " -> " << b.width() << "x" << b.height()
                << "\n";
            ++different;
            continue;
        }
        const PixelDifference difference = comparePixels(a, b);
        if (difference.count == 0) {
            ++same;
            continue;
        }
        out << name << ": " << difference.count << " pixels in " << describe(difference.box) << ", step up to "
            << difference.largestStep << "\n";
        ++different;
    }
    out << same << " same, " << different << " different\n";
    return different == 0 ? 0 : 1;
}
