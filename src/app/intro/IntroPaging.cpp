#include "app/intro/IntroPaging.h"

#include <algorithm>
#include <cmath>

namespace qv::app::pages {

namespace {
constexpr double kColumnMax = 480;
constexpr double kColumnMin = 150;
constexpr double kColumnGutter = 44;
constexpr double kSceneShare = 0.46;
constexpr double kPagingSceneAspect = 0.54;
constexpr double kSceneLow = 88;
constexpr double kSceneHigh = 226;
constexpr double kEndResistance = 0.28;
constexpr double kThresholdShare = 0.22;
constexpr double kThresholdMost = 84;

bool same(double a, double b) { return !std::isnan(a) && !std::isnan(b) && a == b; }
}  // namespace

bool IntroMetrics::operator==(const IntroMetrics& other) const {
    return same(page.width(), other.page.width()) && same(page.height(), other.page.height()) &&
           same(column, other.column) && same(hero, other.hero) && same(bigDial, other.bigDial) &&
           same(cardDial, other.cardDial) && same(map, other.map) && theme == other.theme;
}

IntroMetrics introMetrics(double width, double height, const QString& theme) {
    IntroMetrics m;
    const double w = std::max(width, 1.0);
    const double h = std::max(height, 1.0);
    m.page = QSizeF(w, h);
    m.column = std::max(std::min(w - kColumnGutter, kColumnMax), kColumnMin);
    const double k = kSceneShare * h;
    const double heroBase = std::clamp(k, kSceneLow, kSceneHigh) / kPagingSceneAspect;
    m.hero = std::min(heroBase, m.column);
    m.bigDial = std::min(190.0, std::max(96.0, std::min(0.42 * h, 0.55 * m.column)));
    m.cardDial = std::min(132.0, std::max(78.0, std::min(0.26 * h, 0.36 * m.column)));
    m.map = std::min(160.0, std::max(84.0, 0.28 * h));
    m.theme = theme;
    return m;
}

int clampIntroPage(int page) { return std::clamp(page, 0, kIntroLastPage); }

double pagingThreshold(double pageWidth) { return std::min(kThresholdShare * pageWidth, kThresholdMost); }

std::optional<double> dragOffset(int index, double tx, double ty, double pageWidth) {
    if (pageWidth <= 1) return std::nullopt;
    if (std::abs(tx) <= std::abs(ty)) return std::nullopt;
    const bool pastEnd = (index == 0 && tx > 0) || (index == kIntroLastPage && tx < 0);
    return pastEnd ? kEndResistance * tx : tx;
}

int dragEndPage(int index, double tx, double ty, double pageWidth) {
    if (pageWidth <= 1 || std::abs(tx) <= std::abs(ty)) return index;
    const double threshold = pagingThreshold(pageWidth);
    if (tx < -threshold) return std::min(index + 1, kIntroLastPage);
    if (tx > threshold) return std::max(index - 1, 0);
    return index;
}

}  // namespace qv::app::pages
