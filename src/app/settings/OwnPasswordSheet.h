#pragma once
// The member's own password: "Change your password" (or "Set a password"
// when the server says the account has none), two masked fields and the
// note that the password is typed twice. Either button closes the sheet at
// once and empties both fields; "Change" first hands over the password when
// it meets the rule, else the reason it was refused. Passwords are never
// shown, kept or logged here.

#include <QString>
#include <functional>
#include <optional>

#include "app/kit/Sheet.h"

class QLineEdit;

namespace qv::app::pages {

class OwnPasswordSheet : public design::Sheet {
    Q_OBJECT
public:
    // `hasPassword`: the loaded settings' "has_password"; absent when not loaded.
    OwnPasswordSheet(std::optional<bool> hasPassword, std::function<void(const QString& password)> send,
                     std::function<void(const QString& problem)> refused, QWidget* parent = nullptr);

    static QString titleFor(std::optional<bool> hasPassword);

    QLineEdit* passwordField() const { return password_; }
    QLineEdit* repeatField() const { return repeat_; }

private:
    void change();
    void emptyFields();

    std::function<void(const QString&)> send_;
    std::function<void(const QString&)> refused_;
    QLineEdit* password_;
    QLineEdit* repeat_;
};

}  // namespace qv::app::pages
