#pragma once
// The car's states over the window as one bar of coloured segments, with
// its legend; "No state changes recorded in this range." until there are any.

#include <QWidget>
#include <optional>
#include <vector>

#include "core/fields/GraphSeries.h"

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

class StateTimelineBar : public QWidget {
    Q_OBJECT
public:
    explicit StateTimelineBar(QWidget* parent = nullptr);
    void setSegments(std::vector<fields::StateSegment> segments);
    const std::vector<fields::StateSegment>& segments() const { return segments_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<fields::StateSegment> segments_;
};

class StateTimelineCard : public QWidget {
    Q_OBJECT
public:
    explicit StateTimelineCard(QWidget* parent = nullptr);
    void setSegments(const std::optional<std::vector<fields::StateSegment>>& segments);
    bool barShown() const;
    StateTimelineBar* bar() const { return bar_; }

private:
    StateTimelineBar* bar_ = nullptr;
    design::StyledLabel* empty_ = nullptr;
};

}  // namespace qv::app::pages
