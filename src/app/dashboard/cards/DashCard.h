#pragma once
// The widgets the dashboard's cards are made of: the card itself (which
// follows the model and the hub), rows, readouts, badges, the trend strip
// and small texts. Each piece rebuilds only when what it shows changed, so
// a stream of equal readings costs nothing and a drag or a hover survives.

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/dashboard/HeroViews.h"
#include "app/dashboard/cards/CardRows.h"
#include "app/dashboard/cards/SecurityCardModel.h"
#include "app/design/Colors.h"
#include "app/design/TextStyles.h"
#include "core/model/Envelope.h"

class QBoxLayout;
class QLabel;

namespace qv::design::charts {
class ChartView;
}

namespace qv::app {
class RebuildWhenShown;
}

namespace qv::app::pages {

class DashCardHub;

// A card of the dashboard: its frame, kept up to date with the selected car.
class DashCard : public CardFrame {
    Q_OBJECT
public:
    DashCard(DashCardHub& hub, const char* id, QWidget* parent);
    // Reads the model again and updates the pieces.
    virtual void refresh() = 0;

protected:
    // Refreshes on every change of the car's values, the car list, the side
    // data and the quick controls; call at the end of the constructor.
    void follow();
    // A change the card shows: refreshed now while it is seen, else once it
    // shows again (the member is on another page).
    void requestRefresh();
    DashCardHub& hub_;

private:
    RebuildWhenShown* refreshes_ = nullptr;
};

// Label/value rows under each other.
class RowsView : public QWidget {
    Q_OBJECT
public:
    explicit RowsView(QWidget* parent = nullptr);
    void setRows(const std::vector<CardRow>& rows);
    const std::vector<CardRow>& rows() const { return rows_; }

private:
    std::vector<CardRow> rows_;
    bool built_ = false;
};

// Readouts side by side (or under each other), aligned on their baselines.
class StatsView : public QWidget {
    Q_OBJECT
public:
    StatsView(Qt::Orientation orientation, int spacing, QWidget* parent = nullptr);
    void setStats(const std::vector<CardStat>& stats);

private:
    QBoxLayout* box_;
    std::vector<CardStat> stats_;
    bool built_ = false;
};

class BadgesView : public QWidget {
    Q_OBJECT
public:
    explicit BadgesView(QWidget* parent = nullptr);
    void setBadges(const std::vector<CardBadge>& badges);

private:
    std::vector<CardBadge> badges_;
    bool built_ = false;
};

// A signal's recent trend as a thin line with a soft area under it; hovering
// reads a point out. "no trend yet" until two points carry a value.
class SparkStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 34;
    SparkStrip(std::function<QString(double)> format, QWidget* parent = nullptr);
    void setPoints(const std::optional<std::vector<SparkPoint>>& points);
    bool showsTrend() const;
    design::charts::ChartView* chart() const { return chart_; }

private:
    std::function<QString(double)> format_;
    std::optional<std::vector<SparkPoint>> points_;
    bool built_ = false;
    design::charts::ChartView* chart_;
    QLabel* placeholder_;
};

// A plain-text label in the card's small type: size, weight and a colour role.
design::StyledLabel* cardText(const QString& text, qreal size, QFont::Weight weight,
                              std::function<design::Color()> color, QWidget* parent);

}  // namespace qv::app::pages
