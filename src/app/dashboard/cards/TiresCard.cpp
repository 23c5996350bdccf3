#include "app/dashboard/cards/TiresCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/dashboard/cards/DashCardHub.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Tones.h"

namespace qv::app::pages {

namespace {

using design::FontDesign;
using design::QVTone;

constexpr qreal kBodyWidth = 62;
constexpr qreal kBodyHeight = 128;
constexpr qreal kBodyRadius = 22;
constexpr qreal kTyreWidth = 13;
constexpr qreal kTyreHeight = 30;
constexpr qreal kTyreRadius = 4;
constexpr qreal kTyreInset = 20;  // from the body's ends to the tyres
constexpr qreal kTyreOverhang = 7;
constexpr qreal kTextGap = 12;
constexpr qreal kTextWidth = 96;
constexpr qreal kPlanPadY = 6;
constexpr int kWarningGap = 6;

QVTone toneOf(TyreTone tone) {
    switch (tone) {
        case TyreTone::Good:
            return QVTone::Good;
        case TyreTone::Warn:
            return QVTone::Warning;
        case TyreTone::Crit:
            return QVTone::Critical;
        case TyreTone::None:
            break;
    }
    return QVTone::Neutral;
}

struct PlanContext {
    QPainter& painter;
    QRectF body;
    const TyreCardContent& content;
};

QRectF tyreRect(const QRectF& body, std::size_t corner) {
    const bool front = corner < 2;
    const bool left = corner % 2 == 0;
    const qreal x = left ? body.left() - kTyreOverhang : body.right() + kTyreOverhang - kTyreWidth;
    const qreal y = front ? body.top() + kTyreInset : body.bottom() - kTyreInset - kTyreHeight;
    return {x, y, kTyreWidth, kTyreHeight};
}

void paintTyres(PlanContext& c) {
    c.painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < c.content.tyres.size(); ++i) {
        const TyreTone tone = c.content.tyres[i].tone;
        c.painter.setBrush(QColor(tone == TyreTone::None ? design::trackFill() : design::toneColor(toneOf(tone))));
        c.painter.drawRoundedRect(tyreRect(c.body, i), kTyreRadius, kTyreRadius);
    }
}

void paintBody(PlanContext& c) {
    c.painter.setPen(QPen(QColor(design::hairline()), 1));
    c.painter.setBrush(QColor(design::wellFill()));
    c.painter.drawRoundedRect(c.body, kBodyRadius, kBodyRadius);
    // The windscreen, so the front reads at a glance.
    const QRectF glass(c.body.left() + 10, c.body.top() + 26, c.body.width() - 20, 16);
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(QColor(design::trackFill()));
    c.painter.drawRoundedRect(glass, 5, 5);
}

void paintReadings(PlanContext& c) {
    const QFont figure = design::themedFont(FontDesign::Default, design::type::kRowTitle, QFont::DemiBold);
    const QFont verdict = design::themedFont(FontDesign::Default, design::type::kCaption, QFont::Medium);
    const QString unit = QString::fromStdString(c.content.unit);
    for (std::size_t i = 0; i < c.content.tyres.size(); ++i) {
        const TyreReading& tyre = c.content.tyres[i];
        const QRectF wheel = tyreRect(c.body, i);
        const bool left = i % 2 == 0;
        const QRectF box = left ? QRectF(wheel.left() - kTextGap - kTextWidth, wheel.top() - 4, kTextWidth, 40)
                                : QRectF(wheel.right() + kTextGap, wheel.top() - 4, kTextWidth, 40);
        const Qt::Alignment side = left ? Qt::AlignRight : Qt::AlignLeft;
        c.painter.setFont(figure);
        c.painter.setPen(QColor(tyre.pressure ? design::titleInk() : design::mutedInk()));
        const QString pressure = QString::fromStdString(c.content.pressureTexts[i]);
        c.painter.drawText(box, side | Qt::AlignTop, tyre.pressure ? pressure + QLatin1Char(' ') + unit : pressure);
        const QString label = QString::fromStdString(tyreToneLabel(tyre.tone));
        if (label.isEmpty()) continue;
        c.painter.setFont(verdict);
        c.painter.setPen(QColor(design::toneTextColor(toneOf(tyre.tone))));
        c.painter.drawText(box, side | Qt::AlignBottom, label);
    }
}

}  // namespace

TyrePlan::TyrePlan(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
}

QSize TyrePlan::sizeHint() const {
    return {int(kBodyWidth + 2 * (kTyreOverhang + kTextGap + kTextWidth)), int(kBodyHeight + 2 * kPlanPadY)};
}

QSize TyrePlan::minimumSizeHint() const { return sizeHint(); }

void TyrePlan::setTyres(const TyreCardContent& content) {
    content_ = content;
    setAccessibleName(QStringLiteral("Tyre pressures"));
    update();
}

void TyrePlan::paintEvent(QPaintEvent*) {
    if (!content_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(width() / 2.0 - kBodyWidth / 2, kPlanPadY, kBodyWidth, kBodyHeight);
    PlanContext context{painter, body, *content_};
    paintTyres(context);
    paintBody(context);
    paintReadings(context);
}

TiresCard::TiresCard(DashCardHub& hub, QWidget* parent) : DashCard(hub, "tires", parent) {
    column()->addWidget(new design::QVCardTitle(QStringLiteral("Tire pressure"), std::nullopt, this));
    plan_ = new TyrePlan(this);
    column()->addWidget(plan_);
    caption_ = cardText(
        {}, design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, this);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setWordWrap(true);
    column()->addWidget(caption_);
    warning_ = new QWidget(this);
    auto* warning = new QHBoxLayout(warning_);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->setSpacing(kWarningGap);
    auto* mark = new QLabel(warning_);
    const int side = int(design::Icons::sideForFontSize(design::type::kCaption));
    mark->setPixmap(
        design::Icons::pixmap(QStringLiteral("exclamationmark.triangle.fill"), side, QColor(design::paletteRed())));
    warningText_ = cardText(
        {}, design::type::kCaption, QFont::DemiBold, [] { return design::paletteRed(); }, warning_);
    warning->addStretch(1);
    warning->addWidget(mark);
    warning->addWidget(warningText_);
    warning->addStretch(1);
    column()->addWidget(warning_);
    follow();
    refresh();
}

QString TiresCard::captionText() const { return caption_->sourceText(); }

QString TiresCard::warningText() const { return warning_->isHidden() ? QString() : warningText_->sourceText(); }

void TiresCard::refresh() {
    const auto content = tiresCard(hub_.latest(), hub_.units());
    plan_->setVisible(content.has_value());
    caption_->setVisible(content.has_value());
    warning_->setVisible(content && content->lowWarning);
    if (!content) return;
    plan_->setTyres(*content);
    caption_->setSourceText(QString::fromStdString(content->caption));
    if (content->lowWarning) warningText_->setSourceText(QString::fromStdString(*content->lowWarning));
}

}  // namespace qv::app::pages
