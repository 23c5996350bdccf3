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
// How wide a cut text asks to be at most: past this it gives way anyway.
constexpr int kElidedHintWidth = 480;

QFont pillFont() { return design::themedFont(design::FontDesign::Default, kPillSize, QFont::Medium); }

}  // namespace

design::StyledLabel* autoLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent);
}

ElidingLabel::ElidingLabel(const QString& text, qreal size, QFont::Weight weight, std::function<design::Color()> color,
                           QWidget* parent)
    : design::StyledLabel(
          text,
          [size, weight] { return design::TextStyle{design::themedFont(design::FontDesign::Default, size, weight)}; },
          std::move(color), parent) {
    setForegroundRole(QPalette::WindowText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidingLabel::sizeHint() const {
    const QSize whole = QLabel::sizeHint();
    return {std::min(whole.width(), kElidedHintWidth), fontMetrics().height()};
}

QSize ElidingLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), fontMetrics().height()};
}

QString ElidingLabel::shownText() const {
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width());
}

void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

design::StyledLabel* fieldNote(QWidget* parent) {
    auto* note = autoLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::badInk(); }, parent);
    note->setWordWrap(true);
    note->hide();
    return note;
}

void setFieldNote(design::StyledLabel* note, const std::string& text) {
    note->setSourceText(QString::fromStdString(text));
    note->setVisible(!text.empty());
}

PillButton::PillButton(const QString& title, std::function<design::Color()> color, QWidget* parent)
    : QAbstractButton(parent), color_(std::move(color)) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void PillButton::setElides(bool elides) {
    elides_ = elides;
    setSizePolicy(elides ? QSizePolicy::Preferred : QSizePolicy::Minimum, QSizePolicy::Fixed);
    updateGeometry();
}

QSize PillButton::sizeHint() const {
    const QFontMetricsF metrics(pillFont());
    const int whole = int(std::ceil(metrics.horizontalAdvance(text()) + 2 * kPillPaddingX));
    return {elides_ ? std::min(whole, kElidedHintWidth) : whole, int(kPillHeight)};
}

QSize PillButton::minimumSizeHint() const {
    if (!elides_) return sizeHint();
    const QFontMetricsF metrics(pillFont());
    return {int(std::ceil(metrics.horizontalAdvance(QStringLiteral("\u2026")) + 2 * kPillPaddingX)), int(kPillHeight)};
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
    const QRectF room = QRectF(rect()).adjusted(kPillPaddingX, 0, -kPillPaddingX, 0);
    const QString shown = elides_ ? QFontMetricsF(pillFont()).elidedText(text(), Qt::ElideRight, room.width()) : text();
    painter.drawText(elides_ ? room : QRectF(rect()), elides_ ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter,
                     shown);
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
    auto* heading = new ElidingLabel(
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
    notice_ = autoLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::subtitleInk(); }, this);
    notice_->setObjectName(QStringLiteral("qv.automations.sheetNotice"));
    notice_->setWordWrap(true);
    notice_->setContentsMargins(kPanelPadding, 0, kPanelPadding, 0);
    notice_->hide();
    outer->addWidget(notice_);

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

void SheetPanel::setNotice(const QString& text) {
    notice_->setSourceText(text);
    notice_->setVisible(!text.isEmpty());
}

QString SheetPanel::notice() const { return notice_->isHidden() ? QString() : notice_->sourceText(); }

// As tall as the form wants, at least the minimum; the sheet's layer cuts it
// to the window.
QSize SheetPanel::sizeHint() const {
    const auto* outer = static_cast<const QVBoxLayout*>(layout());
    const QMargins margins = outer->contentsMargins();
    int header = outer->itemAt(0)->sizeHint().height();
    if (!notice_->isHidden()) header += outer->spacing() + notice_->heightForWidth(minimum_.width());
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
