#include "app/dashboard/cards/DashCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/charts/ChartView.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/design/Appearance.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/SetShown.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Badges.h"
#include "app/kit/StatRows.h"
#include "app/model/AppModel.h"
#include "app/page/RebuildWhenShown.h"

namespace qv::app::pages {

namespace {

using design::FontDesign;
namespace charts = design::charts;

constexpr qreal kTrendLineWidth = 1.75;

constexpr qreal kPlaceholderTracking = 0.4;
constexpr int kBadgeGap = 6;

void clear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

}  // namespace

DashCard::DashCard(DashCardHub& hub, const char* id, QWidget* parent) : CardFrame(parent), hub_(hub) {
    setObjectName(QString::fromUtf8(id));
}

void DashCard::follow() {
    refreshes_ = RebuildWhenShown::refreshing(this, [this] { refresh(); });
    AppModel& model = hub_.model();
    for (auto signal : {&AppModel::latestChanged, &AppModel::batteryChanged, &AppModel::summaryChanged,
                        &AppModel::selectedCarChanged})
        connect(&model, signal, this, &DashCard::requestRefresh);
    connect(&hub_, &DashCardHub::sideChanged, this, &DashCard::requestRefresh);
    connect(&hub_, &DashCardHub::controlsChanged, this, &DashCard::requestRefresh);
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            &DashCard::requestRefresh);
}

void DashCard::requestRefresh() {
    if (refreshes_)
        refreshes_->request();
    else
        refresh();
}

RowsView::RowsView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
}

void RowsView::setRows(const std::vector<CardRow>& rows) {
    if (built_ && rows == rows_) return;
    // The same rows with new readings keep their widgets: only the values change.
    const bool sameRows = built_ && rows.size() == rows_.size() &&
                          std::equal(rows.begin(), rows.end(), rows_.begin(), [](const CardRow& a, const CardRow& b) {
                              return a.label == b.label && a.help == b.help;
                          });
    if (sameRows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == rows_[i]) continue;
            auto* view = qobject_cast<design::KVRow*>(layout()->itemAt(int(i))->widget());
            if (!view) continue;
            std::optional<QString> note;
            if (rows[i].note) note = QString::fromStdString(*rows[i].note);
            view->setValue(QString::fromStdString(rows[i].value), note);
        }
        rows_ = rows;
        return;
    }
    built_ = true;
    rows_ = rows;
    clear(layout());
    for (const CardRow& row : rows) {
        std::optional<QString> note;
        if (row.note) note = QString::fromStdString(*row.note);
        auto* view =
            new design::KVRow(QString::fromStdString(row.label), QString::fromStdString(row.value), note, false, this);
        view->setObjectName(QString::fromStdString(row.label));
        if (row.help) view->setToolTip(design::plainToolTip(QString::fromStdString(*row.help)));
        layout()->addWidget(view);
    }
    design::setShown(this, !rows.empty());
}

StatsView::StatsView(Qt::Orientation orientation, int spacing, QWidget* parent) : QWidget(parent) {
    box_ = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                         : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(spacing);
}

void StatsView::setStats(const std::vector<CardStat>& stats) {
    if (built_ && stats == stats_) return;
    // The same stats with new readings keep their widgets: only the figures change.
    const bool sameStats =
        built_ && stats.size() == stats_.size() &&
        std::equal(stats.begin(), stats.end(), stats_.begin(),
                   [](const CardStat& a, const CardStat& b) { return a.label == b.label && a.small == b.small; });
    if (sameStats) {
        for (std::size_t i = 0; i < stats.size(); ++i) {
            if (stats[i] == stats_[i]) continue;
            if (auto* view = qobject_cast<design::Stat*>(box_->itemAt(int(i))->widget()))
                view->setValue(QString::fromStdString(stats[i].value));
        }
        stats_ = stats;
        return;
    }
    built_ = true;
    stats_ = stats;
    clear(box_);
    const bool row = box_->direction() == QBoxLayout::LeftToRight;
    for (const CardStat& stat : stats)
        box_->addWidget(
            new design::Stat(QString::fromStdString(stat.value), QString::fromStdString(stat.label), stat.small, this),
            0, row ? Qt::AlignBottom : Qt::AlignLeft);
    box_->addStretch(1);
    design::setShown(this, !stats.empty());
}

BadgesView::BadgesView(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kBadgeGap);
}

void BadgesView::setBadges(const std::vector<CardBadge>& badges) {
    if (built_ && badges == badges_) return;
    built_ = true;
    badges_ = badges;
    clear(layout());
    for (const CardBadge& badge : badges)
        layout()->addWidget(new design::QVBadge(QString::fromStdString(badge.text), badge.tone, false, this));
    static_cast<QHBoxLayout*>(layout())->addStretch(1);
    design::setShown(this, !badges.empty());
}

SparkStrip::SparkStrip(std::function<QString(double)> format, QWidget* parent)
    : QWidget(parent), format_(std::move(format)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    chart_ = new charts::ChartView(this);
    chart_->setFixedHeight(kHeight);
    placeholder_ = cardText(
        QStringLiteral("no trend yet"), design::type::kSectionLabel, QFont::Normal, [] { return design::mutedInk(); },
        this);
    placeholder_->setAlignment(Qt::AlignCenter);
    placeholder_->setMinimumHeight(kHeight);
    static_cast<design::StyledLabel*>(placeholder_)->setStyleSource([] {
        return design::TextStyle{design::themedFont(FontDesign::Default, design::type::kSectionLabel, QFont::Normal),
                                 kPlaceholderTracking, false};
    });
    stack->addWidget(chart_);
    stack->addWidget(placeholder_);
    setAccessibleName(QString());
    setPoints(std::nullopt);
}

bool SparkStrip::showsTrend() const { return !chart_->isHidden(); }

void SparkStrip::setPoints(const std::optional<std::vector<SparkPoint>>& points) {
    if (built_ && points == points_) return;
    built_ = true;
    points_ = points;
    design::setShown(chart_, points.has_value());
    design::setShown(placeholder_, !points.has_value());
    if (!points) return;
    charts::ChartSpec spec;
    charts::SeriesStyle style;
    style.color = design::accent();
    style.lineWidth = kTrendLineWidth;
    style.areaFill = design::accentTile();
    style.smooth = true;
    spec.series.push_back({QStringLiteral("trend"), charts::seriesFromSparkPoints(*points), style});
    spec.yScale = charts::YScale::Padded;
    spec.scrub.format = format_;
    spec.scrub.linked = false;
    chart_->setSpec(std::move(spec));
}

design::StyledLabel* cardText(const QString& text, qreal size, QFont::Weight weight,
                              std::function<design::Color()> color, QWidget* parent) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent);
}

}  // namespace qv::app::pages
