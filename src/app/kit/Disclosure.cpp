#include "app/kit/Disclosure.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/kit/KitButtons.h"

namespace qv::design {

QWidget* disclosure(const QString& title, QWidget* body, const QString& objectName, QWidget* parent) {
    auto* group = new QWidget(parent);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new GhostButton(title, QStringLiteral("chevron.right"), std::nullopt, group);
    header->setObjectName(objectName);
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

QWidget* spreadRow(QWidget* left, QWidget* right, int spacing) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    line->addWidget(left);
    line->addStretch(1);
    if (right) line->addWidget(right);
    return row;
}

}  // namespace qv::design
