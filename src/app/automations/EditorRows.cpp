#include "app/automations/EditorRows.h"

#include <QHBoxLayout>
#include <QLocale>

#include "app/automations/AutomationsLook.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "core/fields/FieldUnits.h"

namespace qv::app::pages {

std::vector<std::pair<QString, QVariant>> operatorItems() {
    std::vector<std::pair<QString, QVariant>> items;
    for (const auto& entry : kOpWords)
        items.push_back({QString::fromLatin1(entry.words.data(), int(entry.words.size())),
                         QString::fromLatin1(entry.op.data(), int(entry.op.size()))});
    return items;
}

NumberStyle memberNumberStyle() {
    const QString point = QLocale().decimalPoint();
    return {point.size() == 1 && point.at(0).unicode() < 128 ? char(point.at(0).unicode()) : '.'};
}

QWidget* valueRow(const QString& field, EditText& value, const std::optional<ServerSettings>& settings,
                  std::function<void()> edited, QWidget* parent) {
    QWidget* well = nullptr;
    auto* edit = formLineEdit(QStringLiteral("value"), &well, parent);
    edit->setText(QString::fromStdString(value.text));
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&value, edited](const QString& text) {
        value.text = text.toStdString();
        edited();
    });
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(well, 1);
    const auto unit = fields::serverValueToUserUnits(field.toStdString(), settings, 0).unit;
    if (!unit.empty())
        line->addWidget(autoLabel(
            QString::fromStdString(unit), design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); },
            row));
    return row;
}

}  // namespace qv::app::pages
