#include "app/startup/KeptImages.h"

#include <string>

namespace qv::startup::keptimages {

std::size_t padded(std::size_t size) { return (size + kPixelsAlign - 1) / kPixelsAlign * kPixelsAlign; }

void writePixels(keptbytes::Writer& out, const QImage& image) {
    out.raw(std::string(padded(out.size()) - out.size(), '\0'));
    const auto rowBytes = std::size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        out.raw(std::string_view(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes));
}

QImage heldImage(std::string_view pixels, int width, int height, QImage::Format format, double ratio, Holder holder) {
    auto* held = new Holder(std::move(holder));
    QImage image(
        reinterpret_cast<const uchar*>(pixels.data()), width, height, qsizetype(width) * 4, format,
        [](void* info) { delete static_cast<Holder*>(info); }, held);
    if (image.isNull()) {
        delete held;
        return image;
    }
    image.setDevicePixelRatio(ratio);  // before it is shared: a shared one would be copied
    return image;
}

}  // namespace qv::startup::keptimages
