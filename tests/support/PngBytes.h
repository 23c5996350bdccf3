#pragma once
// A picture as the server or a tile source would send it: PNG bytes.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace qv::test {

inline QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace qv::test
