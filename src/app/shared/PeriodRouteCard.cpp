#include "app/shared/PeriodRouteCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/DetailPage.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/PushButton.h"
#include "app/kit/Sheet.h"
#include "app/mapview/HistoryCanvasRules.h"
#include "app/mapview/HistoryMapCanvas.h"
#include "app/shared/DriveChoicesList.h"

namespace qv::app {

namespace {
constexpr int kPeriodRouteCardSpacing = 12;
constexpr int kMapHeight = 330;
constexpr int kPeriodRouteCardEmptyHeight = 150;
constexpr QSize kSheetMinimum{300, 420};
constexpr QSize kSheetSize{760, 620};
constexpr int kChoiceWidth = 360;
constexpr int kFrameMs = 16;

design::StyledLabel* wrappedLabel(const QString& text, qreal size, QFont::Weight weight,
                                  std::function<design::Color()> color, QWidget* parent) {
    auto* label = design::plainTextLabel(text, size, weight, std::move(color), parent);
    label->setWordWrap(true);
    return label;
}

// A sheet's plain panel: the page surface with a title row and "Done".
class SheetPanel : public design::SheetSurface {
public:
    SheetPanel(const QString& title, QSize size, std::function<void()> done) : size_(size) {
        setMinimumSize(kSheetMinimum);
        resize(size);
        column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(kPeriodRouteCardSpacing);
        auto* header = new QHBoxLayout;
        header->addWidget(wrappedLabel(
                              title, design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, this),
                          1);
        auto* button = new design::QVBtn(QStringLiteral("Done"), design::QVBtnKind::primary, std::move(done), this);
        button->setSmall(true);
        header->addWidget(button);
        column->addLayout(header);
    }
    QVBoxLayout* column;
    // The sheet asks for its full size (the window may give less), not the
    // little its map needs.
    QSize sizeHint() const override { return size_; }
    bool hasHeightForWidth() const override { return false; }

private:
    QSize size_;
};

}  // namespace

PeriodRouteCard::PeriodRouteCard(PeriodRoutes::FetchPage fetch, QWidget* parent)
    : design::Card(true, parent), routes_(std::move(fetch)) {
    setObjectName(QStringLiteral("qv.periodRoutes"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kPeriodRouteCardSpacing);

    auto* header = new QHBoxLayout;
    header->addWidget(wrappedLabel(
                          QStringLiteral("Routes in this period"), design::type::kTitle, QFont::DemiBold,
                          [] { return design::titleInk(); }, this),
                      1);
    expand_ = new design::QVBtn(
        QStringLiteral("Expand"), design::QVBtnKind::plain, [this] { expand(); }, this);
    expand_->setSmall(true);
    expand_->setAccessibleName(QStringLiteral("Expand routes map"));
    expand_->setObjectName(QStringLiteral("period-expand"));
    header->addWidget(expand_);
    column->addLayout(header);
    column->addWidget(wrappedLabel(
        QStringLiteral("Click a route to see where it went, then step through the drives one by one."),
        design::type::kBody, QFont::Normal, [] { return design::subtitleInk(); }, this));

    auto* colorRow = new QHBoxLayout;
    colorRow->setSpacing(6);
    auto* colorBy = wrappedLabel(
        QStringLiteral("Color by"), design::type::kBody, QFont::Normal, [] { return design::idleGrey(); }, this);
    colorBy->setWordWrap(false);
    colorRow->addWidget(colorBy);
    metricMenu_ = new design::PopUpButton(this);
    metricMenu_->setObjectName(QStringLiteral("period-metric"));
    metricMenu_->setAccessibleName(QStringLiteral("Color routes by"));
    connect(metricMenu_, &design::PopUpButton::activated, this,
            [this](int index) { setMetric(geo::kAllRouteMetrics[std::size_t(std::clamp(index, 0, 5))]); });
    colorRow->addWidget(metricMenu_);
    colorRow->addStretch(1);
    column->addLayout(colorRow);

    canvas_ = new design::HistoryMapCanvas(this);
    canvas_->setFixedHeight(kMapHeight);
    connect(canvas_, &design::HistoryMapCanvas::choicesRequested, this,
            [this](const std::vector<Drive>& drives) { showChoices(drives, canvas_); });
    connect(canvas_, &design::HistoryMapCanvas::detailsRequested, this, &PeriodRouteCard::detailsRequested);
    column->addWidget(canvas_);

    empty_ = new QWidget(this);
    empty_->setMinimumHeight(kPeriodRouteCardEmptyHeight);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->addStretch(1);
    emptyTitle_ = wrappedLabel(
        {}, design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, empty_);
    emptyTitle_->setAlignment(Qt::AlignCenter);
    emptyTitle_->setObjectName(QStringLiteral("period-empty-title"));
    emptyText_ = wrappedLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, empty_);
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyTitle_);
    emptyColumn->addWidget(emptyText_);
    emptyColumn->addStretch(1);
    column->addWidget(empty_);

    caption_ = wrappedLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::subtitleInk(); }, this);
    caption_->setObjectName(QStringLiteral("period-caption"));
    column->addWidget(caption_);
    errorRow_ = new QWidget(this);
    auto* errorLayout = new QHBoxLayout(errorRow_);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorText_ = wrappedLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::warningInk(); }, errorRow_);
    errorText_->setObjectName(QStringLiteral("period-error"));
    errorLayout->addWidget(errorText_, 1);
    auto* retry = new design::QVBtn(
        QStringLiteral("Retry"), design::QVBtnKind::plain, [this] { routes_.retry(); }, errorRow_);
    retry->setSmall(true);
    retry->setObjectName(QStringLiteral("period-retry"));
    errorLayout->addWidget(retry);
    column->addWidget(errorRow_);

    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kFrameMs);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
    connect(&routes_, &PeriodRoutes::changed, this, [this] { refreshSoon(); });
    setUnits({});
    refresh();
}

void PeriodRouteCard::refreshSoon() {
    if (!refreshTimer_.isActive()) refreshTimer_.start();
}

std::vector<design::SharedHistoryRoute> PeriodRouteCard::visible() const {
    std::vector<std::int64_t> ids;
    for (const auto& drive : drives_) ids.push_back(drive.id);
    return visibleRoutes(routes_.routes(), ids);
}

void PeriodRouteCard::setDrives(std::vector<Drive> drives, bool noneSelected) {
    drives_ = std::move(drives);
    noneSelected_ = noneSelected;
    refreshSoon();
}

void PeriodRouteCard::setPeriod(const std::string& vin, double fromMs, double toMs, const std::string& rangeKey) {
    PeriodRoutesQuery query{vin, fromMs, toMs, rangeKey, metric_};
    if (period_ && period_->rangeKey == rangeKey && period_->metric == metric_) return;
    period_ = query;
    reload();
}

void PeriodRouteCard::setMetric(geo::RouteMetric metric) {
    if (metric == metric_) return;
    metric_ = metric;
    if (period_) {
        period_->metric = metric;
        reload();
    }
    refreshSoon();
}

void PeriodRouteCard::reload() {
    if (!period_ || period_->vin.empty()) return;  // no car: nothing is asked
    routes_.load(*period_);
}

void PeriodRouteCard::setUnits(const fields::UnitPreferences& units) {
    if (units == units_ && metricMenu_->count() > 0) return;  // the page passes them on every rebuild
    units_ = units;
    std::vector<design::PopUpItem> items;
    for (auto metric : geo::kAllRouteMetrics)
        items.push_back({QString::fromStdString(geo::metricTitle(metric, units.distance == "km")), {}});
    metricMenu_->setItems(std::move(items));
    refreshSoon();
}

void PeriodRouteCard::setPackKwh(std::optional<double> measured, std::optional<double> original) {
    if (measured == measuredKwh_ && original == originalKwh_) return;
    measuredKwh_ = measured;
    originalKwh_ = original;
    refreshSoon();
}

bool PeriodRouteCard::expandEnabled() const { return expand_->isEnabled(); }
QString PeriodRouteCard::footerText() const {
    return errorRow_->isHidden() ? caption_->sourceText() : errorText_->sourceText();
}
QString PeriodRouteCard::emptyTitle() const { return empty_->isHidden() ? QString() : emptyTitle_->sourceText(); }

void PeriodRouteCard::refresh() {
    refreshTimer_.stop();
    std::vector<std::int64_t> ids;
    ids.reserve(drives_.size());
    for (const auto& drive : drives_) ids.push_back(drive.id);
    // The routes go to the maps only when they or the listed drives changed:
    // the routes of years are many.
    const bool routesMoved = !drawn_ || drawn_->first != routes_.revision() || drawn_->second != ids;
    std::vector<design::SharedHistoryRoute> shown;
    std::vector<design::SharedRouteRuns> shownRuns;
    if (routesMoved) {
        const auto indices = visibleRouteIndices(routes_.routes(), ids);
        shown.reserve(indices.size());
        for (std::size_t i : indices) {
            shown.push_back(routes_.routes()[i]);
            if (i < routes_.runs().size()) shownRuns.push_back(routes_.runs()[i]);
        }
        shownRuns.resize(shown.size());
        shownCount_ = shown.size();
        drawn_.emplace(routes_.revision(), std::move(ids));
    }
    // Until another metric's routes are in, the maps keep the colours they have.
    const geo::RouteMetric drawnMetric =
        !routes_.runs().empty() && routes_.runs().front() ? routes_.runs().front()->metric : metric_;
    for (auto* canvas : {sheetCanvas_.data(), canvas_}) {
        if (!canvas) continue;
        canvas->setUnits(units_);
        canvas->setPackKwh(measuredKwh_, originalKwh_);
        canvas->setMetric(drawnMetric);
        if (routesMoved)
            canvas->setPeriod(drives_, shown, shownRuns);
        else
            canvas->setDrives(drives_);
    }
    metricMenu_->setCurrentIndex(int(metric_));
    metricMenu_->setAccessibleDescription(QString::fromStdString(geo::metricTitle(metric_, units_.distance == "km")));
    expand_->setEnabled(shownCount_ > 0);
    canvas_->setVisible(shownCount_ > 0);
    empty_->setVisible(shownCount_ == 0);
    if (routes_.loading()) {
        emptyTitle_->setSourceText(QStringLiteral("Loading routes\u2026"));
        emptyText_->setSourceText({});
    } else if (noneSelected_) {
        emptyTitle_->setSourceText(QStringLiteral("No drives selected"));
        emptyText_->setSourceText(QStringLiteral("Tick drives in the list above to see their routes here."));
    } else {
        emptyTitle_->setSourceText(QStringLiteral("No recorded routes"));
        emptyText_->setSourceText(QStringLiteral(
            "Choose another period or clear your search. Drives without GPS history still appear in the list."));
    }
    const bool failed = routes_.error().has_value();
    errorRow_->setVisible(failed);
    caption_->setVisible(!failed);
    if (failed) errorText_->setSourceText(*routes_.error());
    caption_->setSourceText(
        routes_.loading()
            ? QStringLiteral("Loading more routes\u2026")
            : QStringLiteral("%1 of %2 drives have recorded routes").arg(shownCount_).arg(drives_.size()));
}

void PeriodRouteCard::expand() {
    if (refreshTimer_.isActive()) refresh();
    if (shownCount_ == 0) return;
    SheetPanel* panel = nullptr;
    design::SheetLayer* layer = nullptr;
    panel = new SheetPanel(QStringLiteral("Routes in this period"), kSheetSize, [] {});
    auto* canvas = new design::HistoryMapCanvas(panel);
    panel->column->addWidget(canvas, 1);
    sheetCanvas_ = canvas;
    connect(canvas, &design::HistoryMapCanvas::choicesRequested, this,
            [this, canvas](const std::vector<Drive>& drives) { showChoices(drives, canvas); });
    connect(canvas, &design::HistoryMapCanvas::detailsRequested, this, &PeriodRouteCard::detailsRequested);
    layer = design::presentSheet(this, panel);
    // "Done" closes the sheet it sits on.
    for (auto* button : panel->findChildren<design::QVBtn*>())
        if (button->text() == QLatin1String("Done"))
            connect(button, &QAbstractButton::clicked, layer, &design::SheetLayer::close);
    drawn_.reset();  // the new map has no routes yet
    refresh();
}

void PeriodRouteCard::showChoices(const std::vector<Drive>& drives, design::HistoryMapCanvas* canvas) {
    auto* panel = new SheetPanel(QStringLiteral("Choose a drive"), QSize(kChoiceWidth, 420), [] {});
    auto* layer = design::presentSheet(this, panel);
    for (auto* button : panel->findChildren<design::QVBtn*>())
        if (button->text() == QLatin1String("Done"))
            connect(button, &QAbstractButton::clicked, layer, &design::SheetLayer::close);
    QPointer<design::HistoryMapCanvas> target(canvas);
    // The focus moves before the sheet closes, so the camera starts on its way.
    auto* list = new DriveChoicesList(drives, units_, [target, layer](std::int64_t id) {
        if (target) target->focusDrive(id);
        layer->close();
    });
    panel->column->addWidget(new design::QuietScrollArea(list, panel), 1);
}

}  // namespace qv::app
