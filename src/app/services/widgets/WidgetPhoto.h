#pragma once
// The car's picture on a widget: the largest picture the car-picture loader
// (or the alert service) already keeps in the cache folder, of any age,
// trimmed as the loader trims it and remembered in the loader's memory, so
// that later reloads decode nothing. Never downloads by itself.

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "app/services/CarImage.h"

namespace qv::app::widgets {

// The sizes of the cached pictures "car-<VIN>-<size>.png", largest first: a
// size is the whole decimal number between the car's prefix and ".png".
std::vector<int> cachedCarImageSizes(const std::string& vin);
// The first of those sizes whose picture reads; none when no picture of the
// car reads, the folder cannot be listed or the VIN cannot name a car.
// Worker threads.
std::optional<CarShot> largestCachedCarImage(const std::string& vin);

// The picture a timeline shows: the loader's 640 picture (fresh from the
// cache, else asked of the server), else the largest cached one. Worker
// threads.
inline constexpr int kWidgetPhotoSize = 640;
QImage timelineCarPhoto(const std::string& vin);
// The quick entry's: the largest cached picture only.
QImage cachedCarPhoto(const std::string& vin);

}  // namespace qv::app::widgets
