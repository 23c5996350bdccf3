#include "app/design/PulseSteps.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::design {
namespace {

constexpr double kVisibleRadiusStep = 1.5;  // pixels
constexpr int kOpacitySteps = 8;
// Looks kept at once: a page shows one or two rings, in one appearance.
constexpr std::size_t kKeptLooks = 8;

qreal scaleAt(const RingLook& look, double eased) { return 1 + (look.growth - 1) * eased; }

// Half the picture's side: the largest ring with its outline, and a pixel
// for the edge's antialiasing.
int halfSide(const RingLook& look) {
    const qreal reach = look.diameter / 2 * look.growth + look.lineWidth * (look.lineGrows ? look.growth : 1) / 2;
    return static_cast<int>(std::ceil(reach)) + 1;
}

QPixmap drawStep(const RingLook& look, double eased, qreal ratio) {
    const int half = halfSide(look);
    QPixmap picture(QSize(2 * half, 2 * half) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    const double opacity = look.opacity * (1 - eased);
    if (opacity <= 0) return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = look.colour;
    colour.setAlphaF(static_cast<float>(opacity));
    const qreal scale = scaleAt(look, eased);
    painter.setPen(QPen(colour, look.lineWidth * (look.lineGrows ? scale : 1)));
    painter.setBrush(Qt::NoBrush);
    const qreal radius = look.diameter / 2 * scale;
    painter.drawEllipse(QPointF(half, half), radius, radius);
    return picture;
}

struct KeptLook {
    RingLook look;
    int steps = 0;
    qreal ratio = 1;
    std::vector<QPixmap> pictures;  // null until first shown
};

const QPixmap& keptPicture(const RingLook& look, int step, int steps, qreal ratio) {
    static std::vector<KeptLook> kept;
    auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptLook& entry) {
        return entry.look == look && entry.steps == steps && entry.ratio == ratio;
    });
    if (found == kept.end()) {
        if (kept.size() == kKeptLooks) kept.erase(kept.begin());
        kept.push_back({look, steps, ratio, std::vector<QPixmap>(static_cast<std::size_t>(steps))});
        found = kept.end() - 1;
    }
    QPixmap& picture = found->pictures[static_cast<std::size_t>(std::clamp(step, 0, steps - 1))];
    if (picture.isNull()) picture = drawStep(look, double(step) / steps, ratio);
    return picture;
}

}  // namespace

double ringEased(double phase) {
    const double t = std::clamp(phase, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t);
}

PulseSteps::PulseSteps(const RingLook& look)
    : steps_(std::max(kOpacitySteps,
                      static_cast<int>(std::ceil(look.diameter / 2 * (look.growth - 1) / kVisibleRadiusStep)))) {}

int PulseSteps::stepAt(double phase) const {
    return std::clamp(static_cast<int>(std::floor(ringEased(phase) * steps_)), 0, steps_ - 1);
}

double PulseSteps::phaseOf(int step) const {
    const double eased = std::clamp(double(step) / steps_, 0.0, 1.0);
    return 1 - std::sqrt(1 - eased);
}

int PulseSteps::msToNextStep(double phase, double beatMs) const {
    const double next = phaseOf(stepAt(phase) + 1);
    // A millisecond past the start, so that the frame shows the new step.
    const int ms = static_cast<int>(std::ceil((next - std::clamp(phase, 0.0, 1.0)) * beatMs)) + 1;
    return std::max(kMinStepMs, ms);
}

QPixmap ringStepPicture(const RingLook& look, int step, int steps, qreal ratio) {
    return keptPicture(look, step, steps, ratio);
}

void paintRingStep(QPainter& painter, const RingLook& look, int step, int steps, QPointF centre) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const QPixmap& picture = keptPicture(look, step, steps, ratio);
    const int half = halfSide(look);
    const QPointF at = centre - QPointF(half, half);
    painter.drawPixmap(QPointF(std::round(at.x() * ratio) / ratio, std::round(at.y() * ratio) / ratio), picture);
}

}  // namespace qv::design
