#include "app/kit/ChargeCurrentControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/ChargeCurrentModel.h"
#include "app/kit/Chips.h"
#include "app/kit/FlowLayout.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr int kRowSpacing = design::spacing::kCompact;
constexpr int kHeaderSpacing = design::spacing::kSmall;
constexpr int kFigureMinimumWidth = 64;
constexpr qreal kStepRadius = 10;
constexpr qreal kStepSymbol = 15;
constexpr double kDisabledOpacity = 0.35;

QString html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }
}  // namespace

StepButton::StepButton(QString symbol, QWidget* parent) : QAbstractButton(parent), symbol_(std::move(symbol)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    repaintOnAppearanceChange(this);
}

void StepButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
    QRectF square = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(design::hairline()), 1));
    painter.setBrush(QColor(cardFill()));
    painter.drawRoundedRect(square, kStepRadius, kStepRadius);
    QRectF symbol(0, 0, kStepSymbol, kStepSymbol);
    symbol.moveCenter(QRectF(rect()).center());
    Icons::paint(painter, symbol, symbol_, design::titleInk());
}

ChargeCurrentControl::ChargeCurrentControl(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kRowSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(kHeaderSpacing);
    auto* caps = new StyledLabel(
        QStringLiteral("Charging current"),
        [] {
            TextStyle style{themedFont(FontDesign::Default, design::type::kEyebrow, QFont::DemiBold), 1, true};
            if (currentAppearance() == Appearance::Art) {
                style.font = themedFont(FontDesign::Monospaced, design::type::kEyebrow, QFont::DemiBold);
                style.letterSpacing = 1.2;
            }
            return style;
        },
        [] { return design::mutedInk(); });
    subtitle_ = new StyledLabel(
        {}, [] { return TextStyle{themedFont(FontDesign::Default, design::type::kFootnote, QFont::Normal)}; },
        design::idleGrey);
    header->addWidget(caps, 0, Qt::AlignBaseline);
    header->addStretch(1);
    header->addWidget(subtitle_, 0, Qt::AlignBaseline);
    column->addLayout(header);

    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(kRowSpacing);
    less_ = new StepButton(QStringLiteral("minus"));
    less_->setAccessibleName(QStringLiteral("One amp less"));
    less_->setObjectName(QStringLiteral("qv.amps.less"));
    more_ = new StepButton(QStringLiteral("plus"));
    more_->setAccessibleName(QStringLiteral("One amp more"));
    more_->setObjectName(QStringLiteral("qv.amps.more"));
    figure_ = new QLabel;
    figure_->setObjectName(QStringLiteral("qv.amps.value"));
    figure_->setTextFormat(Qt::RichText);
    figure_->setMinimumWidth(kFigureMinimumWidth);
    figure_->setAlignment(Qt::AlignCenter);
    stepper->addWidget(less_);
    stepper->addWidget(figure_);
    stepper->addWidget(more_);
    stepper->addStretch(1);
    column->addLayout(stepper);

    presets_ = new QWidget;
    presetLayout_ = new FlowLayout(presets_, {6, 6, FlowAlignment::Top});
    column->addWidget(presets_);

    connect(less_, &QAbstractButton::clicked, this, [this] { request(amps_ - 1); });
    connect(more_, &QAbstractButton::clicked, this, [this] { request(amps_ + 1); });
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, &ChargeCurrentControl::refresh);
    refresh();
}

void ChargeCurrentControl::setState(double amps, std::optional<double> car, double ceiling,
                                    std::optional<double> kwPerAmp) {
    amps_ = amps;
    car_ = car;
    ceiling_ = ceiling;
    kwPerAmp_ = kwPerAmp;
    refresh();
}

void ChargeCurrentControl::request(double requested) {
    auto accepted = acceptAmps(requested, amps_, ceiling_);
    if (!accepted) return;
    amps_ = *accepted;
    refresh();
    emit ampsChanged(amps_);
}

void ChargeCurrentControl::rebuildPresets() {
    if (presetsFor_ == ceiling_) return;
    presetsFor_ = ceiling_;
    while (auto* item = presetLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& preset : ampsPresets(ceiling_)) {
        const double value = preset.amps;
        auto* chip = new QVChip(
            QString::fromStdString(preset.label), value == amps_, std::nullopt, [this, value] { request(value); },
            presets_);
        chip->setProperty("amps", value);
        presetLayout_->addWidget(chip);
    }
}

void ChargeCurrentControl::refresh() {
    rebuildPresets();
    for (int i = 0; i < presetLayout_->count(); ++i) {
        auto* chip = qobject_cast<QVChip*>(presetLayout_->itemAt(i)->widget());
        if (chip) chip->setOn(chip->property("amps").toDouble() == amps_);
    }
    subtitle_->setSourceText(QString::fromStdString(ampsSubtitle(amps_, car_, ceiling_)));
    less_->setEnabled(canStepDown(amps_, ceiling_));
    more_->setEnabled(canStepUp(amps_, ceiling_));

    QFont number = displayFont(design::type::kFigureMedium, QFont::DemiBold);
    QFont unit = themedFont(FontDesign::Default, design::type::kInput, QFont::Medium);
    QFont estimate = themedFont(FontDesign::Default, design::type::kCallout, QFont::Normal);
    auto span = [](const QFont& font, const QColor& color, const QString& text) {
        return QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt; font-weight:%3; color:%4\">%5</span>")
            .arg(font.family())
            .arg(font.pointSizeF())
            .arg(font.weight())
            .arg(color.name(QColor::HexRgb), text);
    };
    QString text =
        span(number, design::titleInk(), html(wholeText(amps_))) + span(unit, design::titleInk(), QStringLiteral(" A"));
    std::string power = ampsPowerEstimate(amps_, kwPerAmp_);
    if (!power.empty()) text += span(estimate, design::idleGrey(), html(power));
    figure_->setText(text);
    figure_->setAccessibleName(QString::fromStdString(wholeText(amps_) + " A" + power));
}

}  // namespace qv::design
