#pragma once
// A badge telling how a car's data reaches the server, with hover help.

#include "app/kit/FeedBadgeModel.h"

#include <QWidget>

namespace qv::app::kit {

class FeedBadge : public QWidget {
    Q_OBJECT
public:
    explicit FeedBadge(const std::optional<Vehicle>& vehicle, std::optional<bool> liveOverride = std::nullopt,
                       QWidget* parent = nullptr);
    void setVehicle(const std::optional<Vehicle>& vehicle, std::optional<bool> liveOverride = std::nullopt);
    const FeedBadgeState& state() const { return state_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FeedBadgeState state_;
};

}  // namespace qv::app::kit
