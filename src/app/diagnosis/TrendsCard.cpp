#include "app/diagnosis/TrendsCard.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "app/charts/Sparkline.h"
#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/DiagText.h"
#include "app/diagnosis/DiagnosisReadings.h"
#include "app/kit/CardTitle.h"
#include "core/fields/ReadingText.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kTrendsSpacing = 12;
constexpr int kSparkHeight = 34;
constexpr int kCornerColumnGap = 12;
constexpr int kCornerRowGap = 4;
const QString kTrendsTitle = QStringLiteral("30-day trends");

std::vector<design::charts::SparkSample> trendSamples(const DiagnosisHistory& history, const std::string& name) {
    std::vector<design::charts::SparkSample> list;
    if (const auto found = history.series.find(name); found != history.series.end())
        for (const auto& point : found->second) list.push_back({point.t, point.v});
    return list;
}

}  // namespace

TrendsCard::TrendsCard(QWidget* parent) : design::Card(true, parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kTrendsSpacing);
    column_->addWidget(new design::QVCardTitle(kTrendsTitle, QStringLiteral("shaded = normal"), this));
    setAccessibleName(kTrendsTitle);
}

void TrendsCard::setContent(const TrendCard& trends, const DiagnosisHistory& history, int generation,
                            const std::optional<ServerSettings>& settings) {
    if (trends_ == trends && generation_ == generation && settings_ == settings) return;
    trends_ = trends;
    generation_ = generation;
    settings_ = settings;
    build(trends, history, settings);
}

void TrendsCard::build(const TrendCard& trends, const DiagnosisHistory& history,
                       const std::optional<ServerSettings>& settings) {
    delete charts_;
    charts_ = new QWidget(this);
    auto* column = new QVBoxLayout(charts_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kTrendsSpacing);
    const auto tone = design::accent();
    for (const auto& chart : trends.charts) {
        column->addWidget(
            new design::QVCardTitle(QString::fromStdString(chart.title), QString::fromStdString(chart.note), charts_));
        auto* line = new design::charts::Sparkline(
            trendSamples(history, chart.series), std::pair(chart.bandLow, chart.bandHigh), tone, kSparkHeight, charts_);
        const std::string suffix = chart.suffix;
        DiagnosisInputs units;  // only the member's units: the inputs' pointers do not outlive this call
        units.settings = settings;
        line->setFormat([units, suffix](double value) {
            return QString::fromStdString(suffix.empty() ? temperatureText(units, value)
                                                         : formatNumber(value) + suffix);
        });
        column->addWidget(line);
    }
    if (!trends.corners.empty()) {
        column->addWidget(new design::QVCardTitle(
            QStringLiteral("Tyre pressures"), QStringLiteral("band = cold reference \u22120.2/+0.35 bar"), charts_));
        auto* grid = new QWidget(charts_);
        auto* gridLayout = new QGridLayout(grid);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridLayout->setHorizontalSpacing(kCornerColumnGap);
        gridLayout->setVerticalSpacing(kCornerRowGap);
        for (std::size_t i = 0; i < trends.corners.size(); ++i) {
            const auto& corner = trends.corners[i];
            auto* cell = new QWidget(grid);
            auto* cellColumn = new QVBoxLayout(cell);
            cellColumn->setContentsMargins(0, 0, 0, 0);
            cellColumn->setSpacing(1);
            cellColumn->addWidget(diagCapsLabel(
                QString::fromStdString(corner.label), design::type::kCallout, QFont::Normal,
                [] { return design::idleGrey(); }, cell));
            auto* line =
                new design::charts::Sparkline(trendSamples(history, "TpmsPressure" + corner.suffix),
                                              std::pair(corner.bandLow, corner.bandHigh), tone, kSparkHeight, cell);
            line->setFormat([settings](double bar) {
                return QString::fromStdString(fields::formatFieldValue("TpmsPressureFl", settings, bar));
            });
            cellColumn->addWidget(line);
            gridLayout->addWidget(cell, int(i / 2), int(i % 2));
        }
        column->addWidget(grid);
    }
    column_->addWidget(charts_);
}

}  // namespace qv::app::pages
