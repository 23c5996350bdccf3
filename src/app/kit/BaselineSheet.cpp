#include "app/kit/BaselineSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/FormPalette.h"
#include "app/kit/PushButton.h"
#include "app/kit/TextWell.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr QSize kLeastSize{400, 260};
constexpr int kMargin = 20;
constexpr int kSpacing = 10;
constexpr int kBoxHeight = 38;

QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<int>(value.size())); }

char memberDecimalSeparator() {
    QString separator = QLocale().decimalPoint();
    return separator.size() == 1 && separator.at(0).unicode() < 0x80 ? separator.at(0).toLatin1() : '.';
}
}  // namespace

BaselineSheet::BaselineSheet(Inputs inputs, Save save, QWidget* parent)
    : QDialog(parent), inputs_(std::move(inputs)), save_(std::move(save)) {
    setWindowTitle(text(kBaselineTitle));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(kLeastSize);
    setAutoFillBackground(true);
    auto paintPage = [this] {
        QPalette palette = this->palette();
        // In "space" this is the backdrop's own deep blue (a window cannot be clear).
        palette.setColor(QPalette::Window, QColor(design::pageSurface()));
        setPalette(palette);
    };
    paintPage();
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, paintPage);
    followKitFormPalette(this);  // the boxes and buttons in the kit's colours, not the stock light ones

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kSpacing);

    auto* title = new StyledLabel(
        text(kBaselineTitle),
        [] { return TextStyle{themedFont(FontDesign::Default, design::type::kHeadline, QFont::DemiBold)}; },
        [] { return design::titleInk(); });
    column->addWidget(title);
    column->addWidget(new SectionLabel(text(kBaselineSection)));

    capacity_ = new QLineEdit;
    capacity_->setPlaceholderText(QString::fromStdString(capacityPlaceholder(inputs_.originalKwh)));
    capacity_->setAccessibleName(capacity_->placeholderText());
    range_ = new QLineEdit;
    range_->setPlaceholderText(QString::fromStdString(rangePlaceholder(inputs_.distanceUnit)));
    range_->setAccessibleName(range_->placeholderText());
    for (QLineEdit* box : {capacity_, range_}) {
        box->setFont(themedFont(FontDesign::Default, design::type::kBody, QFont::Normal));
        column->addWidget(new TextWell(box, nullptr, kBoxHeight));
        // Return saves, as the sheet's default button would.
        connect(box, &QLineEdit::returnPressed, this, &BaselineSheet::save);
        // What Save refused in this box, right under it until the box changes.
        auto* message = new StyledLabel(
            {}, [] { return TextStyle{themedFont(FontDesign::Default, design::type::kFootnote, QFont::Normal)}; },
            [] { return design::badInk(); });
        message->setWordWrap(true);
        message->hide();
        column->addWidget(message);
        connect(box, &QLineEdit::textEdited, message, &QWidget::hide);
        (box == capacity_ ? capacityMessage_ : rangeMessage_) = message;
    }

    std::optional<std::string_view> name;
    std::optional<std::string_view> vin;
    if (inputs_.car) {
        if (inputs_.car->name) name = *inputs_.car->name;
        vin = inputs_.car->vin;
    }
    auto* footer = new StyledLabel(
        QString::fromStdString(baselineFooter(name, vin)),
        [] { return TextStyle{themedFont(FontDesign::Default, design::type::kFootnote, QFont::Normal)}; },
        [] { return design::idleGrey(); });
    footer->setWordWrap(true);
    column->addWidget(footer);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kSpacing);
    // Escape rejects a dialog on its own; Cancel still closes while saving.
    auto* cancel = new QVBtn(QStringLiteral("Cancel"), QVBtnKind::plain, [this] { reject(); });
    saveButton_ = new QVBtn(QStringLiteral("Save"), QVBtnKind::primary, [this] { this->save(); });
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton_);
    column->addLayout(buttons);
}

std::optional<QString> BaselineSheet::alertMessage() const {
    if (!alert_ || !alert_->isOpen()) return std::nullopt;
    return alert_->message();
}

QAbstractButton* BaselineSheet::saveButton() const { return saveButton_; }

QString BaselineSheet::capacityMessage() const {
    return capacityMessage_->isHidden() ? QString() : capacityMessage_->sourceText();
}
QString BaselineSheet::rangeMessage() const {
    return rangeMessage_->isHidden() ? QString() : rangeMessage_->sourceText();
}

void BaselineSheet::setSaving(bool saving) {
    saving_ = saving;
    saveButton_->setBusy(saving);
}

void BaselineSheet::save() {
    if (saving_ || !inputs_.car) return;
    // A box that holds no number, or a figure no car has, is refused with a
    // message under it, never sent (nor sent as 0).
    auto input = readBaselineInput(capacity_->text().toStdString(), range_->text().toStdString(), inputs_.distanceUnit,
                                   memberDecimalSeparator());
    const auto say = [](StyledLabel* label, const std::string& message) {
        label->setSourceText(QString::fromStdString(message));
        label->setVisible(!message.empty());
    };
    say(capacityMessage_, input.capacityError);
    say(rangeMessage_, input.rangeError);
    if (!input.values) {
        (input.capacityError.empty() ? range_ : capacity_)->setFocus(Qt::OtherFocusReason);
        return;
    }
    setSaving(true);
    QPointer<BaselineSheet> self(this);
    save_(inputs_.car->vin, *input.values, [self](std::optional<std::string> error) {
        if (!self) return;
        if (error) {
            self->setSaving(false);
            self->showError(QString::fromStdString(*error));
            return;
        }
        self->accept();
        self->setSaving(false);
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
