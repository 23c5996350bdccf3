#include "app/assistant/AICardView.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "app/assistant/AICardFigure.h"
#include "app/assistant/AICardMap.h"
#include "app/assistant/AssistantShapes.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/assistant/AssistantType.h"

namespace qv::app::pages::assistant {
namespace {
constexpr int kStatCount = 4;
constexpr qreal kBadgeFillOpacity = 0.13;
constexpr qreal kBadgeRadius = 5;

// The kind badge: upper-case letters on a tinted rounded box.
class CardBadge : public QWidget {
public:
    CardBadge(bool drive, QWidget* parent) : QWidget(parent), drive_(drive) {
        design::restyleOnAppearanceChange(this, [this] { updateGeometry(); });
    }
    QSize sizeHint() const override {
        const design::TextStyle style = design::assistant::cardBadge();
        const QFontMetricsF metrics(style.spacedFont());
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(style.apply(text())) + 12)),
                static_cast<int>(std::ceil(metrics.height() + 6))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = drive_ ? QColor(design::accent()) : QColor(design::paletteGreen());
        fill.setAlphaF(kBadgeFillOpacity);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kBadgeRadius, kBadgeRadius);
        painter.fillPath(path, fill);
        const design::TextStyle style = design::assistant::cardBadge();
        painter.setFont(style.spacedFont());
        painter.setPen(drive_ ? QColor(design::accent()) : QColor(design::goodInk()));
        painter.drawText(rect(), Qt::AlignCenter, style.apply(text()));
    }

private:
    QString text() const { return drive_ ? QStringLiteral("Drive") : QStringLiteral("Charge"); }
    bool drive_;
};

design::StyledLabel* line(const std::string& text, std::function<QFont()> font, std::function<design::Color()> ink,
                          QWidget* parent) {
    auto* label = new design::StyledLabel(
        QString::fromStdString(text),
        [font] {
            return design::TextStyle{font(), 0, false};
        },
        std::move(ink), parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its ink, not the card button's text colour.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

constexpr qreal kValueMinimumScale = 0.75;
constexpr qreal kLabelMinimumScale = 0.8;

QWidget* statColumn(const CardStat& stat, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(new AICardFigure(
        QString::fromStdString(stat.value),
        [] {
            return design::TextStyle{design::assistant::statValue(), 0, false};
        },
        [] { return design::titleInk(); }, kValueMinimumScale, column));
    layout->addWidget(new AICardFigure(
        QString::fromStdString(stat.label), [] { return design::assistant::statLabel(); },
        [] { return design::mutedInk(); }, kLabelMinimumScale, column));
    return column;
}
}  // namespace

AICardView::AICardView(const AssistantContext& context, const AICard& card, QWidget* parent)
    : QAbstractButton(parent), context_(context), card_(card) {
    const CardRecords records{card.drive ? &*card.drive : nullptr, card.charge ? &*card.charge : nullptr};
    const bool drive = records.drive != nullptr;
    setAccessibleDescription(drive ? QStringLiteral("Opens this drive") : QStringLiteral("Opens this charge"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (opens()) setCursor(Qt::PointingHandCursor);
    setEnabled(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    const auto segments = cardRouteSegments(card.route);
    const auto pin = segments.empty() ? cardPin(records) : std::nullopt;
    if (!segments.empty() || pin) {
        auto* map = new AICardMap(segments, pin, this);
        map->setCornerRadius(std::max<qreal>(0, assistantCornerRadius() - 1));
        column->addWidget(map);
    }

    auto* text = new QWidget(this);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* block = new QVBoxLayout(text);
    block->setContentsMargins(10, 8, 10, 9);
    block->setSpacing(5);
    auto* header = new QHBoxLayout;
    header->setSpacing(7);
    header->addWidget(new CardBadge(drive, text));
    header->addWidget(line(
        card.car.value_or(""), design::assistant::cardCar, [] { return design::titleInk(); }, text));
    header->addStretch(1);
    header->addWidget(line(
        cardStartText(records), design::assistant::cardStart, [] { return design::idleGrey(); }, text));
    block->addLayout(header);
    if (auto title = cardTitleLine(records); title && !title->empty()) {
        block->addWidget(new design::ElidedLabel(
            QString::fromStdString(*title),
            [] {
                return design::TextStyle{design::assistant::cardTitle(), 0, false};
            },
            [] { return design::titleInk(); }, 1, text));
    }
    const auto stats = cardStats(records, context.distanceUnit ? context.distanceUnit() : std::nullopt);
    if (!stats.empty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->setContentsMargins(0, 2, 0, 0);
        for (std::size_t i = 0; i < stats.size() && i < kStatCount; ++i) row->addWidget(statColumn(stats[i], text), 1);
        block->addLayout(row);
    }
    column->addWidget(text);

    connect(this, &QAbstractButton::clicked, this, [this] {
        if (opens()) context_.openCard(window(), card_);
    });
    design::repaintOnAppearanceChange(this);
}

bool AICardView::opens() const { return context_.openCard && (card_.drive || card_.charge); }

QSize AICardView::sizeHint() const { return {300, layout() ? layout()->sizeHint().height() : 80}; }

void AICardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = assistantCornerRadius();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, QColor(design::pageSurface()));
    painter.strokePath(path, QPen(QColor(design::hairline()), 1));
    if (hasFocus()) painter.strokePath(path, QPen(QColor(design::accent()), 2));
}

}  // namespace qv::app::pages::assistant
