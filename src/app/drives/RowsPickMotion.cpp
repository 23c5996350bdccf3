#include "app/drives/RowsPickMotion.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/design/Environment.h"
#include "app/drives/DriveRow.h"

namespace qv::app::pages {

RowsPickMotion::RowsPickMotion(QWidget* page) : QObject(page), gate_(new design::MotionGate(page, this)) {
    motion_.setStartValue(0.0);
    motion_.setEndValue(1.0);
    connect(&motion_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { show(curve_.progress(value.toDouble() * curve_.seconds())); });
    connect(&motion_, &QVariantAnimation::finished, this, [this] { show(1); });
}

void RowsPickMotion::begin(std::optional<PickChange> change) {
    motion_.stop();
    moving_.clear();
    placed_.clear();
    spring_ = change ? pickSpring(*change, gate_ && gate_->live()) : std::nullopt;
}

void RowsPickMotion::place(const std::string& id, DriveRow* row) {
    placed_[id] = row->pickLook();
    if (const auto before = looks_.find(id); spring_ && before != looks_.end() && before->second != row->pickLook()) {
        moving_.push_back({row, before->second});
        row->setPickFrame(pickFrame(before->second, row->pickLook(), 0));
    }
}

void RowsPickMotion::end() {
    looks_ = std::exchange(placed_, {});
    if (moving_.empty()) return;
    curve_ = *spring_;
    motion_.setDuration(int(std::ceil(curve_.seconds() * 1000)));
    motion_.start();
}

void RowsPickMotion::show(double progress) {
    for (const MovingRow& moving : moving_)
        if (moving.row) moving.row->setPickFrame(pickFrame(moving.from, moving.row->pickLook(), progress));
    if (progress >= 1) moving_.clear();
}

void RowsPickMotion::hold(double progress) {
    motion_.stop();
    show(std::min(progress, 0.999));
}

}  // namespace qv::app::pages
