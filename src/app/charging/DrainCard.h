#pragma once
// The stationary drain card: the ring of where the standing-still loss went,
// the headline and figures beside it, and a legend row per share.

#include <optional>

#include "app/charging/DrainFigures.h"
#include "app/design/CardStyle.h"
#include "app/design/Colors.h"

class QBoxLayout;
class QVBoxLayout;
class QGridLayout;

namespace qv::design {
class StyledLabel;
class QVCardTitle;
class SummaryRow;
}  // namespace qv::design

namespace qv::app::pages {

// The ring: its track, a segment per share, the asleep share in its centre.
class DrainRing : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 140;
    static constexpr qreal kRadius = 56;
    static constexpr qreal kStroke = 14;

    explicit DrainRing(QWidget* parent = nullptr);
    void setParts(std::vector<DrainPart> parts, double total, int asleepPct);
    QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<DrainPart> parts_;
    double total_ = 0;
    int asleepPct_ = 0;
};

// The ring's total as a large figure with its unit beside it on one baseline.
class DrainHeadline : public QWidget {
    Q_OBJECT
public:
    explicit DrainHeadline(QWidget* parent = nullptr);
    void setFigure(const QString& figure);
    QString figure() const { return figure_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString figure_;
};

// A share's colour in the legend: a small rounded square.
class DrainSwatch : public QWidget {
    Q_OBJECT
public:
    explicit DrainSwatch(design::Color colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    design::Color colour_;
};

class DrainCard : public design::Card {
    Q_OBJECT
public:
    explicit DrainCard(QWidget* parent = nullptr);
    // Hides itself when the report has no stretches.
    void setReport(const std::optional<DrainReport>& report, std::optional<double> packKwh, double windowFrom,
                   double windowTo);
    const DrainSummary& summary() const { return summary_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    DrainSummary summary_;
    design::QVCardTitle* titleWidget_;
    DrainRing* ring_;
    QBoxLayout* chart_;
    QWidget* summaryHost_;
    DrainHeadline* headline_;
    design::StyledLabel* period_;
    design::SummaryRow* figures_;
    QGridLayout* legend_;
    QWidget* legendHost_;
};

}  // namespace qv::app::pages
