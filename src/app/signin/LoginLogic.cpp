#include "app/signin/LoginLogic.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <iterator>

#include "core/url/ServerAddress.h"

namespace qv::app::pages {

QString modeTitle(Mode mode) {
    return mode == Mode::Login ? QStringLiteral("Sign in") : QStringLiteral("Create account");
}

QString fieldCaseName(Field field) {
    switch (field) {
        case Field::Name:
            return QStringLiteral("name");
        case Field::Email:
            return QStringLiteral("email");
        case Field::Password:
            return QStringLiteral("password");
        case Field::Password2:
            return QStringLiteral("password2");
        case Field::Server:
            return QStringLiteral("server");
    }
    return {};
}

bool canSubmit(const FormInput& input) { return !missingField(input); }

std::optional<Field> missingField(const FormInput& input) {
    if (input.email.isEmpty()) return Field::Email;
    if (input.password.isEmpty()) return Field::Password;
    if (input.mode == Mode::Signup && input.password2.isEmpty()) return Field::Password2;
    return std::nullopt;
}

bool passwordsDiffer(const FormInput& input) { return input.mode == Mode::Signup && input.password != input.password2; }

int perceivedLength(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

bool passwordLongEnough(const QString& password) { return perceivedLength(password) > 7; }

std::string messageForError(std::string_view description) {
    struct Row {
        std::string_view needle;
        const char* text;
    };
    static constexpr Row rows[] = {
        {"weak_password", "Password needs at least 8 characters."},
        {"bad_email", "That doesn't look like an email address."},
        {"exists", "That email already has an account — sign in instead."},
        {"signups_disabled", "Account creation is currently unavailable."},
        {"too_many", "Too many attempts — wait a few minutes."},
        {"401", "That email or password didn't work."},
        {"Signed out", "That email or password didn't work."},
    };
    for (const auto& row : rows)
        if (description.find(row.needle) != std::string_view::npos) return row.text;
    return std::string(description);
}

bool looksLikeEmail(const QString& email) { return email.contains(QLatin1Char('@')); }

std::string nextAppearance(std::string_view current) {
    static constexpr std::string_view cycle[] = {"auto", "space", "art", "light", "dark"};
    constexpr std::size_t count = std::size(cycle);
    for (std::size_t i = 0; i < count; ++i)
        if (cycle[i] == current) return std::string(cycle[(i + 1) % count]);
    return "space";
}

ServerChoice chooseServer(const std::optional<std::string>& given, const QString& typed) {
    if (given) return {given, {}};
    auto read = ServerAddress::read(typed.toStdString());
    if (!read.address) return {std::nullopt, QString::fromStdString(read.error)};
    return {read.address->text(), {}};
}

PageSpacing pageSpacing(bool wide, bool compact) {
    PageSpacing spacing{wide ? 30 : 18, wide ? 40 : 22, wide ? 30 : 12, 24, 22, 20, 14, 12};
    if (!compact) return spacing;
    spacing.column = wide ? 16 : 12;
    spacing.top = 12;
    spacing.bottom = 12;
    spacing.card = 18;
    spacing.cardRows = 14;
    spacing.fields = 10;
    spacing.demo = 8;
    return spacing;
}

int columnTop(bool wide, int room, int restingHeight) { return wide ? std::max(0, (room - restingHeight) / 2) : 0; }

}  // namespace qv::app::pages
