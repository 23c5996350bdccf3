#pragma once
// The pixels of pictures a start keeps in the cache's files for the next
// (KeptPictures, KeptBackdrop), and images that show a file's own bytes.

#include <QImage>
#include <cstddef>
#include <memory>
#include <string_view>

#include "app/startup/KeptBytes.h"

namespace qv::startup::keptimages {

// What holds a file's bytes in place while an image shows them.
using Holder = std::shared_ptr<const void>;

// A picture's rows begin on this boundary in a file, as an image's would.
inline constexpr std::size_t kPixelsAlign = 16;
std::size_t padded(std::size_t size);

// Pads `out` to the boundary, then writes the image's rows, four bytes a
// pixel and nothing between rows.
void writePixels(keptbytes::Writer& out, const QImage& image);

// An image that shows `pixels` themselves (rows of `width` × 4 bytes) and
// only reads them (a change is made to a copy), held by `holder` as long as
// it lives; null when it cannot be made.
QImage heldImage(std::string_view pixels, int width, int height, QImage::Format format, double ratio, Holder holder);

}  // namespace qv::startup::keptimages
