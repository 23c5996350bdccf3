#include "app/charging/ChargeDetailSheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/charging/ChargeCurveView.h"
#include "app/charging/ChargeSheetTexts.h"
#include "app/charging/ChargeTexts.h"
#include "app/charging/ChargingBadge.h"
#include "app/charging/ChargingLook.h"
#include "app/design/CardStyle.h"
#include "app/design/ChargeSpan.h"
#include "app/design/DetailPage.h"
#include "app/design/Figure.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/SiteBadge.h"
#include "app/design/StatGrid.h"
#include "app/design/Temperatures.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Placeholders.h"
#include "app/kit/PushButton.h"
#include "app/mapview/MapLinkButton.h"
#include "app/mapview/RouteMaps.h"
#include "app/model/AppModel.h"
#include "app/services/Units.h"
#include "core/text/DetailFormat.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr QMargins kSheetMargins{20, 16, 20, 20};
constexpr int kSectionSpacing = 12;
constexpr qreal kBadgeSize = 44;
constexpr int kPlaceholderHeight = 150;
constexpr int kMapHeight = 190;

// The 1-point rule across the header card between the span and the times.
class HeaderRule : public QWidget {
public:
    explicit HeaderRule(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(design::divider())); }
};

design::Card* card(QWidget* parent, QVBoxLayout*& column, int spacing) {
    auto* box = new design::Card(true, parent);
    column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return box;
}

}  // namespace

ChargeDetailSheet::ChargeDetailSheet(AppModel& model, const ChargeSessionFull& session, CurveLoader loader,
                                     QWidget* parent)
    : design::SheetSurface(parent), session_(session), curveRunner_(this) {
    setObjectName(QStringLiteral("qv.charges.sheet"));
    const Units units(model);
    const auto& s = session_;
    title_ = QString::fromStdString(sheetTitle(s));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(kSheetMargins.left(), kSheetMargins.top(), kSheetMargins.right(), 0);
    bar->addWidget(chargeLabel(
        QStringLiteral("Charge"), design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, this));
    bar->addStretch(1);
    auto* done = new design::QVBtn(
        QStringLiteral("Done"), design::QVBtnKind::primary, [this] { dismiss(); }, this);
    done->setShortcut(QKeySequence(Qt::Key_Escape));
    done->setObjectName(QStringLiteral("qv.charges.sheetDone"));
    bar->addWidget(done);
    outer->addLayout(bar);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kSheetMargins);
    column->setSpacing(kSectionSpacing);

    // Header: badge, title and subtitle; energy and cost; span; times.
    QVBoxLayout* header = nullptr;
    column->addWidget(card(content, header, 16));
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(new design::QVSiteBadge(
        s.site_type ? std::optional<QString>(QString::fromStdString(*s.site_type)) : std::nullopt, kBadgeSize,
        content));
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    auto* titleLabel = chargeLabel(title_, design::type::kTitle, QFont::DemiBold, [] { return design::titleInk(); });
    titleLabel->setWordWrap(true);
    names->addWidget(titleLabel);
    std::string subtitle;
    if (const auto kind = sheetSiteKind(s)) subtitle = *kind;
    if (const auto day = formatDayHeading(s.started_at)) subtitle += (subtitle.empty() ? "" : " \u00b7 ") + *day;
    if (!subtitle.empty())
        names->addWidget(chargeLabel(QString::fromStdString(subtitle), design::type::kBody, QFont::Normal,
                                     [] { return design::idleGrey(); }));
    titleRow->addLayout(names, 1);
    if (!s.ended_at) titleRow->addWidget(new ChargingBadge(content));
    header->addLayout(titleRow);

    auto* figures = new QHBoxLayout;
    auto* energy = new QVBoxLayout;
    energy->addWidget(s.kwh ? new design::QVFigure(QString::fromStdString(formatNumber(*s.kwh, 2)),
                                                   QStringLiteral("kWh"), 40, [] { return design::titleInk(); })
                            : new design::QVFigure(QString::fromStdString(std::string(kMissing)), std::nullopt, 40,
                                                   [] { return design::idleGrey(); }));
    energy->addWidget(new design::QVCaps(QStringLiteral("Energy added"), 10));
    figures->addLayout(energy);
    figures->addStretch(1);
    if (const auto cost = sheetCostText(s)) {
        auto* costColumn = new QVBoxLayout;
        costColumn->addStretch(1);  // the row is aligned at the bottom
        costColumn->addWidget(
            new design::QVFigure(QString::fromStdString(*cost), std::nullopt, 26, [] { return design::titleInk(); }), 0,
            Qt::AlignRight);
        auto* costCaption = new design::QVCaps(QString::fromStdString(s.costSourceCaption().value_or("Cost")), 10);
        // A wrapping label asks for less than a line; the caption is short
        // and the sheet wide, so it keeps one line.
        costCaption->setWordWrap(false);
        costColumn->addWidget(costCaption, 0, Qt::AlignRight);
        figures->addLayout(costColumn);
    }
    header->addLayout(figures);
    if (s.soc_start && s.soc_end) {
        std::optional<QString> extra;
        if (s.miles_added && *s.miles_added > 0) extra = QString::fromStdString(units.formatDistance(*s.miles_added));
        header->addWidget(new design::QVSocSpan(*s.soc_start, *s.soc_end, extra, content));
    }
    header->addWidget(new HeaderRule(content));
    const std::string started = s.started_at ? formatTimeRange(*s.started_at, std::nullopt).value_or("") : "";
    const std::string ended =
        !s.ended_at ? std::string("Now") : formatTimeRange(*s.ended_at, s.started_at).value_or("");
    const std::string duration = s.started_at && s.ended_at && *s.started_at < *s.ended_at
                                     ? formatChargeDuration(*s.ended_at - *s.started_at)
                                     : std::string(kMissing);
    header->addWidget(new design::QVFigureStrip(
        {{QStringLiteral("Started"),
          started.empty() ? QString::fromStdString(std::string(kMissing)) : QString::fromStdString(started)},
         {QStringLiteral("Ended"), QString::fromStdString(ended)},
         {QStringLiteral("Duration"), QString::fromStdString(duration)}},
        17, content));

    // Stats.
    std::vector<std::optional<design::QVDetailStat>> stats;
    for (const auto& stat : sheetStats(s, [&](double miles) { return units.formatDistance(miles); })) {
        stats.push_back(design::detailStat(stat.label, stat.value, stat.note, stat.symbol, stat.muted));
        statLabels_ << QString::fromStdString(stat.label);
    }
    if (!stats.empty()) column->addWidget(new design::QVStatGrid(stats, content));

    // Temperatures.
    const auto temperature = [&](std::optional<double> c) {
        return c ? std::optional<std::string>(units.formatTemperature(*c)) : std::nullopt;
    };
    if (const auto trio =
            tempTrioReadings(temperature(s.avg_pack_temp), temperature(s.avg_outside), temperature(s.avg_inside)))
        column->addWidget(new design::QVTempTrio(*trio, content));

    // The curve.
    if (sheetHasCurve(s)) {
        column->addWidget(card(content, curveColumn_, 12));
        curveColumn_->addWidget(new design::QVCardTitle(QStringLiteral("Charge curve"), std::nullopt));
        curvePlaceholder_ = new design::SkeletonBar(std::nullopt, kPlaceholderHeight, content);
        curveColumn_->addWidget(curvePlaceholder_);
    }

    // The place.
    const std::optional<std::string> placeText = s.location ? s.location : s.address;
    const bool textDiffers = placeText && QString::fromStdString(*placeText) != title_;
    const bool mapped =
        s.lat && s.lon && std::isfinite(*s.lat) && std::isfinite(*s.lon) && !(*s.lat == 0 && *s.lon == 0);
    if (mapped || textDiffers) {
        QVBoxLayout* place = nullptr;
        column->addWidget(card(content, place, mapped ? 10 : 8));
        place->addWidget(new design::QVCardTitle(QStringLiteral("Location"), std::nullopt));
        if (textDiffers) {
            auto* text = chargeLabel(QString::fromStdString(*placeText), design::type::kBody, QFont::Normal,
                                     [] { return design::subtitleInk(); });
            text->setWordWrap(true);
            place->addWidget(text);
        }
        if (mapped) {
            const geo::Coordinate where{*s.lat, *s.lon};
            place->addWidget(new design::PlaceMap(where, title_, kMapHeight, content));
            auto* nav = new design::MapLinkButton(where, QStringLiteral("Navigate here"),
                                                  design::MapLinkButton::Kind::Nav, content);
            place->addWidget(new design::MapLinksRow({nav}, {}, content));
        }
    }
    column->addStretch(1);
    outer->addWidget(new design::QuietScrollArea(content, this), 1);
    loadCurve(model, std::move(loader));
}

void ChargeDetailSheet::loadCurve(AppModel& model, CurveLoader loader) {
    const auto& s = session_;
    std::optional<std::string> vin = s.vin;
    if (!vin)
        if (const auto car = model.selectedCar()) vin = car->vin;
    if (!sheetHasCurve(s) || !vin) {
        showCurve(std::nullopt);
        return;
    }
    if (!loader)
        loader = [](const std::string& v, bool dc, double from, double to) {
            return ChargeCurve::load(v, dc, from, to);
        };
    const bool dc = s.site_type == "supercharger";
    curveRunner_.start(
        [loader, vin = *vin, dc, from = *s.started_at, to = *s.ended_at] { return loader(vin, dc, from, to); },
        [this](ChargeCurve curve) { showCurve(std::move(curve)); },
        [this](std::exception_ptr) { showCurve(std::nullopt); });
}

void ChargeDetailSheet::showCurve(std::optional<ChargeCurve> curve) {
    if (curveLoaded_) return;  // a sheet shows its first curve only
    curveLoaded_ = true;
    if (curveColumn_) {
        delete curvePlaceholder_;
        curvePlaceholder_ = nullptr;
        if (curve && (curve->kwPoints().size() > 1 || curve->socPoints().size() > 1)) {
            curveView_ = new ChargeCurveView(std::move(*curve));
            curveColumn_->addWidget(curveView_);
        } else {
            curveEmpty_ = chargeLabel(QStringLiteral("No curve recorded for this charge."), design::type::kFootnote,
                                      QFont::Normal, [] { return design::idleGrey(); });
            curveColumn_->addWidget(curveEmpty_);
        }
    }
    emit curveFinished();
}

QString ChargeDetailSheet::curveStatusText() const { return curveEmpty_ ? curveEmpty_->sourceText() : QString(); }

QSize ChargeDetailSheet::sizeHint() const { return kMinimumSize.expandedTo(QWidget::sizeHint()); }

ChargeDetailSheet* ChargeDetailSheet::open(QWidget* page, AppModel& model, const ChargeSessionFull& session,
                                           CurveLoader loader) {
    auto* sheet = new ChargeDetailSheet(model, session, std::move(loader));
    design::presentSheet(page, sheet, &ChargeDetailSheet::doneRequested);
    return sheet;
}

}  // namespace qv::app::pages
