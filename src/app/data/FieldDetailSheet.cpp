#include "app/data/FieldDetailSheet.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/charts/ChartView.h"
#include "app/charts/FieldSeries.h"
#include "app/charts/NumberingChart.h"
#include "app/data/DataSheetTexts.h"
#include "app/design/CardStyle.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/TypeRoles.h"
#include "app/handback/WindowThread.h"
#include "app/kit/CardTitle.h"
#include "app/kit/FailureNote.h"
#include "app/kit/PushButton.h"
#include "app/kit/Segmented.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/services/FieldDataService.h"
#include "app/services/GraphPreferences.h"
#include "app/services/Units.h"
#include "core/fields/ChartPoints.h"
#include "core/fields/FieldUnits.h"
#include "core/fields/GraphSeries.h"
#include "core/fields/RawJson.h"
#include "core/model/Account.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr QSize kMinimumSize{460, 480};
constexpr int kFieldDetailSheetPadding = 16;
constexpr int kSpacing = 14;
constexpr int kChartHeight = 230;
constexpr int kFieldDetailSheetEmptyPadding = 30;
constexpr int kRawLines = 6;
constexpr double kBandOpacity = 0.1;

}  // namespace

FieldDetailSheet::FieldDetailSheet(AppModel& model, FieldDetailInput input, QWidget* parent)
    : DataSheetFrame(input.title, kMinimumSize, parent), model_(model), input_(std::move(input)), loader_(this) {
    setObjectName(QStringLiteral("qv.data.detail"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kFieldDetailSheetPadding, kFieldDetailSheetPadding, kFieldDetailSheetPadding,
                               kFieldDetailSheetPadding);
    column->setSpacing(kSpacing);

    periods_ = new design::Segment(
        {{24.0, QStringLiteral("24 h")}, {168.0, QStringLiteral("Week")}, {720.0, QStringLiteral("Month")}}, true,
        body);
    periods_->setSelection(24.0);
    connect(periods_, &design::Segment::selectionWritten, this,
            [this](const QVariant& value) { setHours(value.toDouble()); });
    column->addWidget(periods_);

    if (input_.about && !input_.about->empty()) {
        auto* about = dataLabel(
            QString::fromStdString(*input_.about), design::type::kCaption, QFont::Normal,
            [] { return design::idleGrey(); }, body);
        about->setWordWrap(true);
        column->addWidget(about);
    }

    if (input_.entry) {
        auto* card = new design::Card(true, body);
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(0, 0, 0, 0);
        cardColumn->setSpacing(6);
        cardColumn->addWidget(new design::QVCardTitle(QStringLiteral("Current reading"), std::nullopt, card));
        auto raw = QString::fromUtf8(kRawReadingPrefix) +
                   QString::fromStdString(fields::prettyJsonText(input_.entry->v, true));
        const auto lines = raw.split(QLatin1Char('\n'));
        if (lines.size() > kRawLines)
            raw = lines.mid(0, kRawLines).join(QLatin1Char('\n')) + QStringLiteral("\n\u2026");
        auto* rawText = dataLabel(
            raw, design::type::kCallout, QFont::Normal, [] { return design::subtitleInk(); }, card,
            design::FontDesign::Monospaced);
        rawText->setObjectName(QStringLiteral("qv.data.detail.raw"));
        rawText->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cardColumn->addWidget(rawText);
        if (const auto when = input_.entry->ts ? readingTimeText(*input_.entry->ts) : std::nullopt) {
            auto* time = dataLabel(
                QString::fromStdString(*when), design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); },
                card);
            time->setObjectName(QStringLiteral("qv.data.detail.time"));
            cardColumn->addWidget(time);
        }
        column->addWidget(card);
    }

    chart_ = new design::charts::ChartView(body);
    chart_->setFixedHeight(kChartHeight);
    column->addWidget(chart_);

    stats_ = new QWidget(body);
    auto* statsRow = new QHBoxLayout(stats_);
    statsRow->setContentsMargins(0, 0, 0, 0);
    const char* statNames[] = {"min", "avg", "max"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) statsRow->addStretch(1);
        auto* stat = new QVBoxLayout;
        stat->setSpacing(1);
        statValues_[std::size_t(i)] = dataLabel(
            QString(), design::type::kHeadline, QFont::Bold, [] { return design::titleInk(); }, stats_);
        stat->addWidget(statValues_[std::size_t(i)]);
        stat->addWidget(dataLabel(
            QString::fromLatin1(statNames[i]), design::type::kCompactNote, QFont::Normal,
            [] { return design::idleGrey(); }, stats_));
        statsRow->addLayout(stat);
    }
    column->addWidget(stats_);

    // The padding lives in a box around the text: a label's own margins did not reach the layout.
    empty_ = new QWidget(body);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, kFieldDetailSheetEmptyPadding, 0, kFieldDetailSheetEmptyPadding);
    auto* emptyText = dataLabel(
        QStringLiteral("No numeric history for this field."), design::type::kFootnote, QFont::Normal,
        [] { return design::idleGrey(); }, empty_);
    emptyText->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(emptyText);
    column->addWidget(empty_);
    failure_ = new design::FailureNote(QString(), {}, true, body);
    failure_->setObjectName(QStringLiteral("qv.data.detail.failure"));
    failure_->hide();
    column->addWidget(failure_);

    const auto* value = input_.entry && input_.entry->v ? &*input_.entry->v : nullptr;
    if (value && (value->asNumber() || value->asBool())) {
        graphButton_ = new design::QVBtn(
            QStringLiteral("Graph this field"), design::QVBtnKind::plain, [this] { graphThisField(); }, body);
        graphButton_->setObjectName(QStringLiteral("qv.data.detail.graph"));
        graphButton_->setLeadingSymbol(QStringLiteral("chart.xyaxis.line"));
        graphButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);  // the sheet's whole width
        column->addWidget(graphButton_);
    }
    column->addStretch(1);
    content()->addWidget(new design::QuietScrollArea(body, this), 1);
    render();
    load();
}

void FieldDetailSheet::setHours(double hours) {
    if (hours == hours_) return;
    hours_ = hours;
    periods_->setSelection(hours);
    load();
}

void FieldDetailSheet::load() {
    const auto car = model_.selectedCar();
    if (!car) return;
    const std::string vin = car->vin;
    const std::string field = input_.field;
    const double hours = hours_;
    const double nowMs = double(QDateTime::currentMSecsSinceEpoch());
    QPointer<FieldDetailSheet> self(this);
    loader_.start(
        [vin, field, hours, nowMs, self] {
            return FieldDataService::loadDetailHistory(vin, field, hours, nowMs, [self](const HistoryResponse& answer) {
                handback::onWindowThread([self, answer] {
                    if (self) self->showHistory(answer.points.value_or(std::vector<HistoryPoint>{}));
                });
            });
        },
        [this](const CachedLoad& outcome) {
            if (outcome.error)
                showFailure(QStringLiteral("Couldn\u2019t load the history"), outcome.error, [this] { load(); });
            else
                failure_->hide();
        },
        [this](std::exception_ptr error) {
            showFailure(QStringLiteral("Couldn\u2019t load the history"), error, [this] { load(); });
        });
}

void FieldDetailSheet::showFailure(const QString& title, std::exception_ptr error, std::function<void()> retry) {
    failure_->setTitle(title);
    failure_->setReason(QString::fromStdString(errorDescription(error, "")));
    failure_->setRetry(std::move(retry));
    failure_->show();
}

void FieldDetailSheet::showHistory(const std::vector<HistoryPoint>& points) {
    points_ = points;
    render();
}

void FieldDetailSheet::render() {
    const auto settings = accountSettings(model_);
    const auto unit = fields::serverValueToUserUnits(input_.field, settings, 0).unit;
    const auto stats = fields::historyStats(points_);
    const std::optional<double> values[] = {stats.min, stats.avg, stats.max};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& value = values[i];
        statValues_[i]->setSourceText(QString::fromStdString(
            value ? sheetFigureText(fields::serverValueToUserUnits(input_.field, settings, *value).value, std::nullopt,
                                    unit)
                  : std::string(kMissing)));
    }
    const bool hasPoints = !points_.empty();
    chart_->setVisible(hasPoints);
    stats_->setVisible(hasPoints);
    empty_->setVisible(!hasPoints);

    design::charts::ChartSpec spec;
    design::charts::ChartSeries series;
    series.name = QString::fromStdString(input_.field);
    series.data =
        design::charts::seriesFromChartPoints(fields::chartPointsInUserUnits(input_.field, points_, settings));
    series.style.color = design::accent();
    series.style.bandFill = design::accent(kBandOpacity);
    spec.series.push_back(std::move(series));
    spec.timeAxis.shown = true;
    spec.valueAxis.shown = true;
    spec.scrub.format = [unit](double value) { return QString::fromStdString(sheetFigureText(value, 1, unit)); };
    if (fields::isNumberingField(input_.field)) design::charts::showAsNumbers(spec);
    chart_->setSpec(std::move(spec));
}

QString FieldDetailSheet::statText(int index) const { return statValues_.at(std::size_t(index))->sourceText(); }

bool FieldDetailSheet::graphButtonShown() const { return graphButton_ != nullptr; }

QString FieldDetailSheet::graphButtonText() const { return graphButton_ ? graphButton_->text() : QString(); }
QString FieldDetailSheet::graphButtonSymbol() const { return graphButton_ ? graphButton_->leadingSymbol() : QString(); }

void FieldDetailSheet::graphThisField() {
    if (const auto written = GraphPreferences::addField(input_.field); !written) {
        failure_->setTitle(QStringLiteral("Couldn\u2019t add the field to Graphs"));
        failure_->setReason(QString::fromStdString(written.reason()));
        failure_->setRetry([this] { graphThisField(); });
        failure_->show();
        return;
    }
    failure_->hide();
    graphed_ = true;
    if (graphButton_) {
        graphButton_->setText(QStringLiteral("Added to Graphs"));
        graphButton_->setLeadingSymbol(QStringLiteral("checkmark"));
    }
}

QString FieldDetailSheet::failureText() const {
    return failure_->isHidden() ? QString() : failure_->title() + QStringLiteral(": ") + failure_->reason();
}

bool FieldDetailSheet::emptyShown() const { return !empty_->isHidden(); }

}  // namespace qv::app::pages
