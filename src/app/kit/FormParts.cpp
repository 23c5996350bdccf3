#include "app/kit/FormParts.h"

#include <QHBoxLayout>
#include <algorithm>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/kit/TextWell.h"

namespace qv::design {

namespace {
constexpr int kFormFieldHeight = 34;
constexpr int kFormFieldWidth = 220;
}  // namespace

QWidget* formRow(const QString& label, QWidget* control, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing::kSmall);
    if (!label.isEmpty()) {
        auto* text = plainTextLabel(
            label, type::kBody, QFont::Normal, [] { return titleInk(); }, row);
        text->setProperty(kFormRowLabelProperty, true);
        line->addWidget(text);
    }
    line->addStretch(1);
    line->addWidget(control);
    return row;
}

QString shownRowLabel(const QWidget* widget) {
    if (const auto* label = qobject_cast<const StyledLabel*>(widget))
        return label->property(kFormRowLabelProperty).toBool() ? label->sourceText() : QString();
    if (const auto* toggle = qobject_cast<const QuorvelToggle*>(widget))
        return toggle->showsLabel() ? toggle->text() : QString();
    if (const auto* button = qobject_cast<const QVBtn*>(widget))
        return button->showsTitle() ? button->text() : QString();
    if (qobject_cast<const PopUpButton*>(widget)) return {};
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return {};
}

Stepper::Stepper(double minimum, double maximum, double step, std::function<QString(double)> describe, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), step_(step), describe_(std::move(describe)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing::kSmall);
    label_ = plainTextLabel(
        {}, type::kBody, QFont::Normal, [] { return titleInk(); }, this);
    line->addWidget(label_, 1);
    down_ = new QVBtn(
        QStringLiteral("\u2212"), QVBtnKind::plain, [this] { setValue(value_ - step_); }, this);
    up_ = new QVBtn(
        QStringLiteral("+"), QVBtnKind::plain, [this] { setValue(value_ + step_); }, this);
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

PopUpButton* valuePicker(const std::vector<std::pair<QString, QVariant>>& items, const QVariant& chosen,
                         std::function<void(const QVariant&)> changed, QWidget* parent) {
    auto* picker = new PopUpButton(parent);
    std::vector<PopUpItem> rows;
    for (const auto& [title, value] : items) rows.push_back({title, value, false});
    picker->setItems(std::move(rows));
    picker->setCurrentIndex(picker->findData(chosen));
    QObject::connect(picker, &PopUpButton::activated, picker,
                     [picker, changed = std::move(changed)](int index) { changed(picker->itemData(index)); });
    return picker;
}

QLineEdit* formTextField(const QString& placeholder, QWidget** well, QWidget* parent) {
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(placeholder);
    edit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    auto* holder = new TextWell(edit, nullptr, kFormFieldHeight, parent);
    holder->setMinimumWidth(kFormFieldWidth);
    if (well) *well = holder;
    return edit;
}

StyledLabel* fieldNote(QWidget* parent) {
    auto* note = plainTextLabel(
        {}, type::kCaption, QFont::Normal, [] { return badInk(); }, parent);
    note->setWordWrap(true);
    note->hide();
    return note;
}

void setFieldNote(StyledLabel* note, const std::string& text) {
    note->setSourceText(QString::fromStdString(text));
    note->setVisible(!text.empty());
}

}  // namespace qv::design
