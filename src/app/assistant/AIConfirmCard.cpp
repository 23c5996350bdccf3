#include "app/assistant/AIConfirmCard.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/assistant/AssistantChipLooks.h"
#include "app/assistant/AssistantShapes.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/assistant/AssistantType.h"
#include "app/services/assistant/AIAnalyst.h"

namespace qv::app::pages::assistant {
namespace {
constexpr int kDetailLabelWidth = 58;
constexpr qreal kBusyOpacity = 0.45;
constexpr qreal kDangerEdgeOpacity = 0.45;

design::StyledLabel* wrapped(const QString& text, std::function<QFont()> font, std::function<design::Color()> ink,
                             QWidget* parent) {
    auto* label = new design::StyledLabel(
        text,
        [font] {
            return design::TextStyle{font(), 0, false};
        },
        std::move(ink), parent);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::WindowText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The bar's own paint: the bar fill behind the two buttons.
class ConfirmBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inside the card's rounded outline.
        const qreal radius = std::max<qreal>(0, assistantCornerRadius() - 1);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(0, -radius * 2, width(), height() + radius * 2), radius, radius);
        painter.setClipPath(outline);
        painter.fillRect(rect(), QColor(design::cardFill()));
        painter.fillRect(QRectF(0, 0, width(), 1), QColor(design::divider()));
    }
};
}  // namespace

AIConfirmCard::AIConfirmCard(AIAnalyst& analyst, const AIConfirmation& action, QWidget* parent)
    : QWidget(parent), action_(action) {
    auto* column = new QVBoxLayout(this);
    // The edge stays visible around the bar.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto* text = new QWidget(this);
    auto* lines = new QVBoxLayout(text);
    lines->setContentsMargins(10, 8, 10, 10);
    lines->setSpacing(7);
    lines->addWidget(wrapped(
        QString::fromStdString(action.title), design::assistant::confirmTitle, [] { return design::titleInk(); },
        text));
    if (action.details && !action.details->empty()) {
        auto* details = new QVBoxLayout;
        details->setSpacing(5);
        for (const AIDetail& detail : *action.details) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            auto* label = new design::StyledLabel(
                QString::fromStdString(detail.label), [] { return design::assistant::statLabel(); },
                [] { return design::mutedInk(); }, text);
            label->setFixedWidth(kDetailLabelWidth);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            row->addWidget(label, 0, Qt::AlignTop);
            row->addWidget(wrapped(
                               QString::fromStdString(detail.value), design::assistant::confirmBody,
                               [] { return design::titleInk(); }, text),
                           1);
            details->addLayout(row);
        }
        lines->addLayout(details);
    } else {
        lines->addWidget(wrapped(
            QString::fromStdString(action.message), design::assistant::confirmBody,
            [] { return design::subtitleInk(); }, text));
    }
    column->addWidget(text);

    bar_ = new ConfirmBar(this);
    auto* buttons = new QHBoxLayout(bar_);
    buttons->setContentsMargins(10, 10, 10, 8);
    buttons->setSpacing(8);
    const bool danger = action.danger.value_or(false);
    const QString confirmText =
        action.confirm_label ? QString::fromStdString(*action.confirm_label) : QStringLiteral("Confirm");
    auto* confirm = new AssistantChip(confirmText, confirmLook(danger), bar_);
    auto* cancel = new AssistantChip(QStringLiteral("Cancel"), cancelLook(), bar_);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    column->addWidget(bar_);

    QPointer<AIAnalyst> target(&analyst);
    connect(confirm, &QAbstractButton::clicked, this, [target, action] {
        if (target) target->confirm(action, true);
    });
    connect(cancel, &QAbstractButton::clicked, this, [target, action] {
        if (target) target->confirm(action, false);
    });
    auto* dim = new QGraphicsOpacityEffect(bar_);
    bar_->setGraphicsEffect(dim);
    auto follow = [this, dim, target] {
        const bool busy = target && target->isBusy();
        bar_->setEnabled(!busy);
        dim->setOpacity(busy ? kBusyOpacity : 1.0);
    };
    connect(&analyst, &AIAnalyst::busyChanged, this, follow);
    follow();
    design::repaintOnAppearanceChange(this);
}

void AIConfirmCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = assistantCornerRadius();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, QColor(design::pageSurface()));
    const bool danger = action_.danger.value_or(false);
    QColor edge = danger ? QColor(design::paletteRed()) : QColor(design::hairline());
    if (danger) edge.setAlphaF(kDangerEdgeOpacity);
    painter.strokePath(path, QPen(edge, 1));
}

}  // namespace qv::app::pages::assistant
