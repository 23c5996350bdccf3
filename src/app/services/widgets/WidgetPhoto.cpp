#include "app/services/widgets/WidgetPhoto.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "core/store/Store.h"

namespace qv::app::widgets {

namespace {
// Longer than any picture width: a longer number is no size of ours.
constexpr std::size_t kMostSizeDigits = 6;
}  // namespace

std::vector<int> cachedCarImageSizes(const std::string& vin) {
    if (!isCarImageVin(QString::fromStdString(vin))) return {};
    const std::string prefix = "car-" + vin + "-";
    const std::string suffix = ".png";
    std::vector<int> sizes;
    std::error_code error;
    std::filesystem::directory_iterator entry(Store::cacheDir(), error), end;
    for (; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.size() > kMostSizeDigits ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        sizes.push_back(std::stoi(digits));
    }
    if (error) return {};
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    // "car-V-0640.png" and "car-V-640.png" are one size: it is read once.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

std::optional<CarShot> largestCachedCarImage(const std::string& vin) {
    const QString car = QString::fromStdString(vin);
    for (const int size : cachedCarImageSizes(vin)) {
        // The loader's own memory first, then its file of that size (of any
        // age), trimmed and remembered under the same key.
        if (auto shot = carimage::cachedShot(car, size)) return shot;
    }
    return std::nullopt;
}

QImage timelineCarPhoto(const std::string& vin) {
    if (auto shot = carimage::load(QString::fromStdString(vin), kWidgetPhotoSize)) return shot->image;
    return cachedCarPhoto(vin);
}

QImage cachedCarPhoto(const std::string& vin) {
    const auto shot = largestCachedCarImage(vin);
    return shot ? shot->image : QImage();
}

}  // namespace qv::app::widgets
