#include "app/kit/BaselineSheet.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/FormPalette.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "core/text/LocaleNumbers.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr QSize kLeastSize{400, 260};

QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<int>(value.size())); }

}  // namespace

BaselineSheet::BaselineSheet(Inputs inputs, Save save, QWidget* parent)
    : Sheet(text(kBaselineTitle), QStringLiteral("Save"), kLeastSize, parent),
      inputs_(std::move(inputs)),
      save_(std::move(save)) {
    followKitFormPalette(this);  // the boxes in the kit's colours, not the stock light ones
    std::optional<std::string_view> name;
    std::optional<std::string_view> vin;
    if (inputs_.car) {
        if (inputs_.car->name) name = *inputs_.car->name;
        vin = inputs_.car->vin;
    }
    auto* rows = addSection(text(kBaselineSection), QString::fromStdString(baselineFooter(name, vin)));
    QWidget* well = nullptr;
    capacity_ = formTextField(QString::fromStdString(capacityPlaceholder(inputs_.originalKwh)), &well);
    rows->addWidget(well);
    capacityMessage_ = fieldNote();
    rows->addWidget(capacityMessage_);
    range_ = formTextField(QString::fromStdString(rangePlaceholder(inputs_.distanceUnit)), &well);
    rows->addWidget(well);
    rangeMessage_ = fieldNote();
    rows->addWidget(rangeMessage_);
    for (QLineEdit* box : {capacity_, range_}) {
        box->setAccessibleName(box->placeholderText());
        // Return saves, as the sheet's default button would.
        connect(box, &QLineEdit::returnPressed, this, &BaselineSheet::save);
        // What Save refused in this box, right under it until the box changes.
        connect(box, &QLineEdit::textEdited, box == capacity_ ? capacityMessage_ : rangeMessage_, &QWidget::hide);
    }
    connect(this, &Sheet::confirmRequested, this, &BaselineSheet::save);
    // Typed figures are asked about before they are dropped; a save on its
    // way does not hold the sheet.
    setCancelGuard([this] { return !saved_ && (!capacity_->text().isEmpty() || !range_->text().isEmpty()); });
}

std::optional<QString> BaselineSheet::alertMessage() const {
    if (!alert_ || !alert_->isOpen()) return std::nullopt;
    return alert_->message();
}

QAbstractButton* BaselineSheet::saveButton() const { return confirmButton(); }

QString BaselineSheet::capacityMessage() const {
    return capacityMessage_->isHidden() ? QString() : capacityMessage_->sourceText();
}
QString BaselineSheet::rangeMessage() const {
    return rangeMessage_->isHidden() ? QString() : rangeMessage_->sourceText();
}

void BaselineSheet::setSaving(bool saving) {
    saving_ = saving;
    confirmButton()->setBusy(saving);
}

void BaselineSheet::save() {
    if (saving_ || !inputs_.car) return;
    // A box that holds no number, or a figure no car has, is refused with a
    // message under it, never sent (nor sent as 0).
    auto input = readBaselineInput(capacity_->text().toStdString(), range_->text().toStdString(), inputs_.distanceUnit,
                                   localeDecimalSeparator());
    setFieldNote(capacityMessage_, input.capacityError);
    setFieldNote(rangeMessage_, input.rangeError);
    if (!input.values) {
        (input.capacityError.empty() ? range_ : capacity_)->setFocus(Qt::OtherFocusReason);
        return;
    }
    setSaving(true);
    QPointer<BaselineSheet> self(this);
    save_(inputs_.car->vin, *input.values, [self](std::optional<std::string> error) {
        if (!self) return;
        self->setSaving(false);
        if (error) {
            self->showError(QString::fromStdString(*error));
            return;
        }
        self->saved_ = true;
        self->closeSheet();
    });
}

void BaselineSheet::showError(const QString& message) {
    const QString shown = message.isEmpty() ? text(kBaselineErrorFallback) : message;
    if (alert_ && alert_->isOpen()) {
        alert_->setTexts(text(kBaselineErrorTitle), shown, {});
        return;
    }
    alert_ = AlertSheet::open(
        this, {text(kBaselineErrorTitle), shown, {}, {{QStringLiteral("OK"), AlertButton::Role::confirm}}});
}

}  // namespace qv::design
