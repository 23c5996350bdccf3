#include "app/accounts/AccountsLook.h"

#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/KitButtons.h"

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

QWidget* foldingGroup(const QString& title, QWidget* body, QWidget* parent) {
    auto* group = new QWidget(parent);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new design::GhostButton(title, QStringLiteral("chevron.right"), std::nullopt, group);
    header->setObjectName(QStringLiteral("qv.accounts.fold"));
    header->setCheckable(true);
    body->setParent(group);
    body->setVisible(false);
    QObject::connect(header, &QAbstractButton::toggled, body, [header, body](bool open) {
        header->setSystemImage(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
        body->setVisible(open);
    });
    column->addWidget(header, 0, Qt::AlignLeft);
    column->addWidget(body);
    return group;
}

void showChangeFailed(QWidget* over, const QString& problem, std::function<void()> closed) {
    auto* alert = design::AlertSheet::open(over,
                                           {QStringLiteral("Tesla account change failed"),
                                            problem.isEmpty() ? QStringLiteral("Please try again.") : problem,
                                            {},
                                            {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
                                           QStringLiteral("qv.accounts.problem"));
    if (closed) QObject::connect(alert, &design::AlertSheet::finished, alert, [closed] { closed(); });
}

}  // namespace qv::app::pages::accounts
