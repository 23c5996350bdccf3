#include "app/settings/OwnPasswordSheet.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "app/design/TextStyles.h"
#include "app/kit/FormPalette.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "app/settings/PasswordRule.h"

namespace qv::app::pages {

namespace {

constexpr QSize kPasswordSheetSize{380, 290};  // room for a reason under each field

QLineEdit* maskedField(const QString& placeholder, QVBoxLayout* rows) {
    QWidget* well = nullptr;
    auto* field = design::formTextField(placeholder, &well);
    field->setEchoMode(QLineEdit::Password);
    field->setAccessibleName(placeholder);
    rows->addWidget(well);
    return field;
}

// The reason under a field, gone as the member types in it again.
design::StyledLabel* fieldNoteUnder(QLineEdit* field, QVBoxLayout* rows) {
    auto* note = design::fieldNote();
    note->setObjectName(QStringLiteral("qv.fieldNote"));
    rows->addWidget(note);
    QObject::connect(field, &QLineEdit::textEdited, note, [note] { design::setFieldNote(note, {}); });
    return note;
}

}  // namespace

QString OwnPasswordSheet::titleFor(std::optional<bool> hasPassword) {
    return hasPassword == false ? QStringLiteral("Set a password") : QStringLiteral("Change your password");
}

OwnPasswordSheet::OwnPasswordSheet(std::optional<bool> hasPassword, std::function<void(const QString&)> send,
                                   QWidget* parent)
    : Sheet(titleFor(hasPassword), QStringLiteral("Change"), kPasswordSheetSize, parent), send_(std::move(send)) {
    setObjectName(QStringLiteral("qv.settings.ownPassword"));
    design::followKitFormPalette(this);
    auto* rows =
        addSection({}, QStringLiteral("Typed twice so a typo can't lock you out. You'll get a confirmation email."));
    password_ = maskedField(QStringLiteral("New password (8+ characters)"), rows);
    passwordNote_ = fieldNoteUnder(password_, rows);
    repeat_ = maskedField(QStringLiteral("Repeat password"), rows);
    repeatNote_ = fieldNoteUnder(repeat_, rows);
    connect(repeat_, &QLineEdit::returnPressed, this, &OwnPasswordSheet::change);
    connect(this, &Sheet::confirmRequested, this, &OwnPasswordSheet::change);
    // "Cancel", Escape or a click beside: the typed passwords go with the sheet.
    connect(cancelButton(), &QAbstractButton::clicked, this, &OwnPasswordSheet::emptyFields);
}

void OwnPasswordSheet::change() {
    const QString password = password_->text();
    const QString repeated = repeat_->text();
    // A refusal keeps the sheet and what was typed, with the reason under
    // the field it is about.
    if (const auto problem = passwordProblem(password, repeated)) {
        const bool tooShort = passwordProblem(password, password).has_value();
        design::setFieldNote(tooShort ? passwordNote_ : repeatNote_, problem->toStdString());
        design::setFieldNote(tooShort ? repeatNote_ : passwordNote_, {});
        (tooShort ? password_ : repeat_)->setFocus();
        return;
    }
    emptyFields();
    closeSheet();
    if (send_) send_(password);
}

void OwnPasswordSheet::emptyFields() {
    password_->clear();
    repeat_->clear();
}

}  // namespace qv::app::pages
