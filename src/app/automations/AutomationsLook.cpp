#include "app/automations/AutomationsLook.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/design/CardStyle.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/kit/SheetLayer.h"
#include "app/kit/TextWell.h"

namespace qv::app::pages {
namespace {

constexpr qreal kPillHeight = 27;
constexpr qreal kPillPaddingX = 10;
constexpr qreal kPillSize = design::type::kCallout;
constexpr int kPanelPadding = 16;
constexpr int kFieldHeight = 34;
constexpr int kFieldWidth = 220;

QFont pillFont() { return design::themedFont(design::FontDesign::Default, kPillSize, QFont::Medium); }

}  // namespace

design::StyledLabel* autoLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent);
}

PillButton::PillButton(const QString& title, std::function<design::Color()> color, QWidget* parent)
    : QAbstractButton(parent), color_(std::move(color)) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize PillButton::sizeHint() const {
    const QFontMetricsF metrics(pillFont());
    return {int(std::ceil(metrics.horizontalAdvance(text()) + 2 * kPillPaddingX)), int(kPillHeight)};
}

void PillButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? design::pressedFill().resolved() : design::wellFill().resolved());
    const qreal radius = design::smallButtonRadius(design::currentAppearance());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    painter.setFont(pillFont());
    painter.setPen(color_().resolved());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

SheetPanel::SheetPanel(const QString& title, const QString& confirmTitle, QSize minimum, QWidget* parent)
    : QWidget(parent), title_(title), minimum_(minimum) {
    // Only the width is held: in a low window the sheet keeps within it and
    // the form scrolls.
    setMinimumWidth(minimum.width());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kPanelPadding, 0, 0);
    outer->setSpacing(design::spacing::kSmall);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kPanelPadding, 0, kPanelPadding, 0);
    auto* heading = autoLabel(
        title, design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, this);
    heading->setObjectName(QStringLiteral("qv.automations.sheetTitle"));
    header->addWidget(heading, 1);
    cancel_ = new design::QVBtn(
        QStringLiteral("Cancel"), design::QVBtnKind::plain, [this] { emit cancelRequested(); }, this);
    cancel_->setSmall(true);
    header->addWidget(cancel_);
    if (!confirmTitle.isEmpty()) {
        confirm_ = new design::QVBtn(
            confirmTitle, design::QVBtnKind::primary, [this] { emit confirmRequested(); }, this);
        confirm_->setSmall(true);
        header->addWidget(confirm_);
    }
    outer->addLayout(header);

    auto* content = new QWidget;
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(kPanelPadding, design::spacing::kSmall, kPanelPadding, kPanelPadding);
    body_->setSpacing(design::spacing::kMedium);
    body_->addStretch(1);
    outer->addWidget(new design::QuietScrollArea(content, this), 1);
}

QVBoxLayout* SheetPanel::addSection(const QString& title, const QString& footer) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kTight * 2);
    if (!title.isEmpty()) column->addWidget(new design::SectionLabel(title, holder));
    auto* card = new design::Card(true);  // made apart, so that it keeps its padding
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(design::spacing::kCompact);
    column->addWidget(card);
    auto* footnote = autoLabel(
        footer, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, holder);
    footnote->setWordWrap(true);
    footnote->setVisible(!footer.isEmpty());
    column->addWidget(footnote);
    footers_.push_back(footnote);
    body_->insertWidget(body_->count() - 1, holder);  // before the closing stretch
    return rows;
}

design::StyledLabel* SheetPanel::sectionFooter(int index) const {
    return index >= 0 && index < int(footers_.size()) ? footers_[std::size_t(index)] : nullptr;
}

// As tall as the form wants, at least the minimum; the sheet's layer cuts it
// to the window.
QSize SheetPanel::sizeHint() const {
    const auto* outer = static_cast<const QVBoxLayout*>(layout());
    const QMargins margins = outer->contentsMargins();
    const int header = outer->itemAt(0)->sizeHint().height();
    const int form = body_->parentWidget()->sizeHint().height();
    const int wanted = margins.top() + header + outer->spacing() + form + margins.bottom();
    return {minimum_.width(), std::max(minimum_.height(), wanted)};
}

design::SheetLayer* SheetPanel::present(QWidget* over) {
    layer_ = new design::SheetLayer(over, this);
    connect(layer_, &design::SheetLayer::dismissRequested, this, &SheetPanel::cancelRequested);
    layer_->present();
    return layer_;
}

void SheetPanel::closeSheet() {
    if (layer_) layer_->close();
}

void SheetPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(design::pageSurface().resolved());
    const qreal radius = design::CardStyle::radius(design::currentAppearance());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

QWidget* formRow(const QString& label, QWidget* control, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(design::spacing::kSmall);
    if (!label.isEmpty())
        line->addWidget(autoLabel(
            label, design::type::kBody, QFont::Normal, [] { return design::titleInk(); }, row));
    line->addStretch(1);
    line->addWidget(control);
    return row;
}

Stepper::Stepper(double minimum, double maximum, double step, std::function<QString(double)> describe, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), step_(step), describe_(std::move(describe)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(design::spacing::kSmall);
    label_ = autoLabel(
        {}, design::type::kBody, QFont::Normal, [] { return design::titleInk(); }, this);
    line->addWidget(label_, 1);
    down_ = new design::QVBtn(
        QStringLiteral("\u2212"), design::QVBtnKind::plain, [this] { setValue(value_ - step_); }, this);
    up_ = new design::QVBtn(
        QStringLiteral("+"), design::QVBtnKind::plain, [this] { setValue(value_ + step_); }, this);
    down_->setSmall(true);
    up_->setSmall(true);
    down_->setAccessibleName(QStringLiteral("Less"));
    up_->setAccessibleName(QStringLiteral("More"));
    line->addWidget(down_);
    line->addWidget(up_);
    sync();
}

void Stepper::setValue(double value) {
    const double bounded = std::clamp(value, minimum_, maximum_);
    if (bounded == value_) {
        sync();
        return;
    }
    value_ = bounded;
    sync();
    emit valueChanged(value_);
}

QString Stepper::text() const { return label_->sourceText(); }

void Stepper::sync() {
    label_->setSourceText(describe_(value_));
    down_->setActionEnabled(value_ > minimum_);
    up_->setActionEnabled(value_ < maximum_);
}

design::PopUpButton* valuePicker(const std::vector<std::pair<QString, QVariant>>& items, const QVariant& chosen,
                                 std::function<void(const QVariant&)> changed, QWidget* parent) {
    auto* picker = new design::PopUpButton(parent);
    std::vector<design::PopUpItem> rows;
    for (const auto& [title, value] : items) rows.push_back({title, value, false});
    picker->setItems(std::move(rows));
    picker->setCurrentIndex(picker->findData(chosen));
    QObject::connect(picker, &design::PopUpButton::activated, picker,
                     [picker, changed = std::move(changed)](int index) { changed(picker->itemData(index)); });
    return picker;
}

QLineEdit* formLineEdit(const QString& placeholder, QWidget** well, QWidget* parent) {
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(placeholder);
    edit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    auto* holder = new design::TextWell(edit, nullptr, kFieldHeight, parent);
    holder->setMinimumWidth(kFieldWidth);
    if (well) *well = holder;
    return edit;
}

void clearLayout(QBoxLayout* layout) {
    while (auto* item = layout->takeAt(0)) {
        if (auto* widget = item->widget()) widget->deleteLater();
        delete item;
    }
}

}  // namespace qv::app::pages
