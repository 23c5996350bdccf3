#include "app/automations/EditorRows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/automations/AutomationsLook.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "core/fields/FieldUnits.h"
#include "core/text/LocaleNumbers.h"

namespace qv::app::pages {

std::vector<std::pair<QString, QVariant>> operatorItems() {
    std::vector<std::pair<QString, QVariant>> items;
    for (const auto& entry : kOpWords)
        items.push_back({QString::fromLatin1(entry.words.data(), int(entry.words.size())),
                         QString::fromLatin1(entry.op.data(), int(entry.op.size()))});
    return items;
}

NumberStyle memberNumberStyle() { return {localeDecimalSeparator()}; }

QWidget* valueRow(const QString& field, EditText& value, const std::optional<ServerSettings>& settings,
                  std::function<std::string()> problem, std::function<void()> edited, QWidget* parent) {
    QWidget* well = nullptr;
    auto* edit = design::formTextField(QStringLiteral("value"), &well, parent);
    edit->setObjectName(QStringLiteral("qv.automations.value"));
    edit->setText(QString::fromStdString(value.text));
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kTight);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    column->addLayout(line);
    auto* note = design::fieldNote(row);
    note->setObjectName(QStringLiteral("qv.automations.valueNote"));
    column->addWidget(note);
    design::setFieldNote(note, problem());
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&value, note, problem, edited](const QString& text) {
        value.text = text.toStdString();
        design::setFieldNote(note, problem());
        edited();
    });
    line->addWidget(well, 1);
    const auto unit = fields::serverValueToUserUnits(field.toStdString(), settings, 0).unit;
    if (!unit.empty())
        line->addWidget(autoLabel(
            QString::fromStdString(unit), design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); },
            row));
    return row;
}

}  // namespace qv::app::pages
