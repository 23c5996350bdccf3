#include "app/shared/CopyRow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"

namespace qv::app {
namespace {

constexpr int kCopiedMs = 1600;

}  // namespace

CopyRow::CopyRow(const QString& label, const QString& value, QWidget* parent) : QWidget(parent), value_(value) {
    setObjectName(QStringLiteral("qv.copyRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kTight);
    if (!label.isEmpty())
        column->addWidget(design::plainTextLabel(
            label, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this));
    auto* line = new QHBoxLayout;
    line->setSpacing(design::spacing::kSmall);
    valueLabel_ = new QLabel(this);
    valueLabel_->setTextFormat(Qt::PlainText);
    valueLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    valueLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    valueLabel_->setObjectName(QStringLiteral("qv.copyRow.value"));
    design::restyleOnAppearanceChange(valueLabel_, [label = valueLabel_] {
        label->setFont(design::themedFont(design::FontDesign::Monospaced, design::type::kCaption, QFont::Normal));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, design::titleInk());
        label->setPalette(palette);
    });
    line->addWidget(valueLabel_, 1);
    button_ = new design::GhostButton(QStringLiteral("Copy"), QStringLiteral("doc.on.doc"), std::nullopt, this);
    button_->setObjectName(QStringLiteral("qv.copyRow.copy"));
    connect(button_, &QAbstractButton::clicked, this, &CopyRow::copy);
    line->addWidget(button_);
    column->addLayout(line);
    showValue();
}

void CopyRow::setValue(const QString& value) {
    value_ = value;
    showValue();
}

void CopyRow::copy() {
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(value_);
    copied_ = true;
    button_->setText(QStringLiteral("Copied"));
    button_->setSystemImage(QStringLiteral("checkmark"));
    button_->setTintSource([] { return design::paletteGreen(); });
    // Each press has its own wait; the first to end clears the mark.
    QTimer::singleShot(kCopiedMs, this, [this] {
        copied_ = false;
        button_->setText(QStringLiteral("Copy"));
        button_->setSystemImage(QStringLiteral("doc.on.doc"));
        button_->setTintSource({});
    });
}

void CopyRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showValue();
}

void CopyRow::showValue() {
    const int width = std::max(40, valueLabel_->width());
    valueLabel_->setText(valueLabel_->fontMetrics().elidedText(value_, Qt::ElideMiddle, width));
    valueLabel_->setToolTip(value_);
}

}  // namespace qv::app
