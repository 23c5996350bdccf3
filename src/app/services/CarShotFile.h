#pragma once
// A car picture as it is shown, kept beside the picture it came from: the
// trimmed pixels, the trim scale and the mask its outline is drawn from.
// Reading it is a copy, where decoding and trimming the picture again kept a
// worker busy for some 15 ms at every start, beside the window being built,
// and opened every image plugin Qt has.
//
// File: <cache folder>/car-<VIN>-<size>.shot, written atomically after the
// picture was decoded. It names the picture it was made from by its length
// and SHA-256: a new picture makes it stale. A stale, broken or foreign file
// reads as none, and the picture is decoded again.

#include <QByteArray>
#include <filesystem>
#include <optional>

#include "app/services/CarImage.h"

namespace qv::app::carimage {

// The name a shot made from `picture` carries (CarShot::pictureId).
QString pictureIdOf(const QByteArray& picture);

// The shot made from `picture` (the picture file's bytes), if `file` holds it.
std::optional<CarShot> readShotFile(const std::filesystem::path& file, const QByteArray& picture);

// Keeps `shot`, made from `picture`; a failed write only costs a decode later.
void writeShotFile(const std::filesystem::path& file, const QByteArray& picture, const CarShot& shot);

}  // namespace qv::app::carimage
