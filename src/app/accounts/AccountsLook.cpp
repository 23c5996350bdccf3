#include "app/accounts/AccountsLook.h"

#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/model/WriteOutcome.h"

namespace qv::app::pages::accounts {

design::StyledLabel* text(const QString& text, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                          QWidget* parent) {
    auto* label = design::plainTextLabel(text, size, weight, std::move(ink), parent);
    label->setWordWrap(true);
    return label;
}

design::StyledLabel* fieldLabel(const QString& label, QWidget* parent) {
    return new design::SectionLabel(label, parent);
}

namespace {

void showAlert(QWidget* over, const QString& title, const QString& problem, std::function<void()> closed) {
    auto* alert = design::AlertSheet::open(
        over, {title, problem, {}, {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
        QStringLiteral("qv.accounts.problem"));
    if (closed) QObject::connect(alert, &design::AlertSheet::finished, alert, [closed] { closed(); });
}

}  // namespace

void showChangeFailed(QWidget* over, const QString& problem, std::function<void()> closed) {
    showAlert(over, QStringLiteral("Tesla account change failed"),
              problem.isEmpty() ? QStringLiteral("Please try again.") : problem, std::move(closed));
}

void showChangeFailed(QWidget* over, std::exception_ptr error, std::function<void()> closed) {
    if (outcomeUnknown(error)) return showAlert(over, QString::fromUtf8(kOutcomeUnknownText), {}, std::move(closed));
    showChangeFailed(over, fromStd(errorDescription(error, "Please try again.")), std::move(closed));
}

}  // namespace qv::app::pages::accounts
