#pragma once
// The member's own password: "Change your password" (or "Set a password"
// when the server says the account has none), two masked fields and the
// note that the password is typed twice. "Change" hands over a password that
// meets the rule, then closes the sheet and empties both fields; one that
// does not keeps the sheet open with the reason under its field. "Cancel"
// empties them too. Passwords are never shown, kept or logged here.

#include <QString>
#include <functional>
#include <optional>

#include "app/kit/Sheet.h"

class QLineEdit;

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

class OwnPasswordSheet : public design::Sheet {
    Q_OBJECT
public:
    // `hasPassword`: the loaded settings' "has_password"; absent when not loaded.
    OwnPasswordSheet(std::optional<bool> hasPassword, std::function<void(const QString& password)> send,
                     QWidget* parent = nullptr);

    static QString titleFor(std::optional<bool> hasPassword);

    QLineEdit* passwordField() const { return password_; }
    QLineEdit* repeatField() const { return repeat_; }

private:
    void change();
    void emptyFields();

    std::function<void(const QString&)> send_;
    QLineEdit* password_;
    QLineEdit* repeat_;
    design::StyledLabel* passwordNote_;
    design::StyledLabel* repeatNote_;
};

}  // namespace qv::app::pages
