#include "app/settings/OwnPasswordSheet.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "app/kit/FormPalette.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "app/settings/PasswordRule.h"

namespace qv::app::pages {

namespace {

constexpr QSize kPasswordSheetSize{380, 240};

QLineEdit* maskedField(const QString& placeholder, QVBoxLayout* rows) {
    QWidget* well = nullptr;
    auto* field = design::formTextField(placeholder, &well);
    field->setEchoMode(QLineEdit::Password);
    field->setAccessibleName(placeholder);
    rows->addWidget(well);
    return field;
}

}  // namespace

QString OwnPasswordSheet::titleFor(std::optional<bool> hasPassword) {
    return hasPassword == false ? QStringLiteral("Set a password") : QStringLiteral("Change your password");
}

OwnPasswordSheet::OwnPasswordSheet(std::optional<bool> hasPassword, std::function<void(const QString&)> send,
                                   std::function<void(const QString&)> refused, QWidget* parent)
    : Sheet(titleFor(hasPassword), QStringLiteral("Change"), kPasswordSheetSize, parent),
      send_(std::move(send)),
      refused_(std::move(refused)) {
    setObjectName(QStringLiteral("qv.settings.ownPassword"));
    design::followKitFormPalette(this);
    auto* rows =
        addSection({}, QStringLiteral("Typed twice so a typo can't lock you out. You'll get a confirmation email."));
    password_ = maskedField(QStringLiteral("New password (8+ characters)"), rows);
    repeat_ = maskedField(QStringLiteral("Repeat password"), rows);
    connect(repeat_, &QLineEdit::returnPressed, this, &OwnPasswordSheet::change);
    connect(this, &Sheet::confirmRequested, this, &OwnPasswordSheet::change);
    // "Cancel", Escape or a click beside: the typed passwords go with the sheet.
    connect(cancelButton(), &QAbstractButton::clicked, this, &OwnPasswordSheet::emptyFields);
}

void OwnPasswordSheet::change() {
    const QString password = password_->text();
    const QString repeated = repeat_->text();
    emptyFields();
    closeSheet();
    if (const auto problem = passwordProblem(password, repeated)) {
        if (refused_) refused_(*problem);
        return;
    }
    if (send_) send_(password);
}

void OwnPasswordSheet::emptyFields() {
    password_->clear();
    repeat_->clear();
}

}  // namespace qv::app::pages
