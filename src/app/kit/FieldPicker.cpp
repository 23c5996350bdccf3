#include "app/kit/FieldPicker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/FormPalette.h"
#include "core/text/Format.h"

namespace qv::design {

namespace {
constexpr int kSpacing = design::spacing::kSmall;
}  // namespace

FieldPicker::FieldPicker(const QString& title, std::vector<FieldGroup> groups, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    // Plain text in the title ink, so that it reads on every page background.
    auto* label = new design::StyledLabel(
        title,
        [] {
            return design::TextStyle{
                design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::Normal)};
        },
        [] { return design::titleInk(); });
    menu_ = new QComboBox;
    menu_->setAccessibleName(title);
    label->setBuddy(menu_);
    row->addWidget(label);
    row->addWidget(menu_, 1);
    followKitFormPalette(this);  // the label and the menu stay legible in every appearance

    auto* model = qobject_cast<QStandardItemModel*>(menu_->model());
    for (const auto& group : groups) {
        // A section heading: shown, never chosen.
        auto* heading = new QStandardItem(QString::fromStdString(group.name));
        heading->setFlags(Qt::NoItemFlags);
        QFont bold = menu_->font();
        bold.setBold(true);
        heading->setFont(bold);
        model->appendRow(heading);
        for (const auto& key : group.fields) {
            auto* entry = new QStandardItem(QString::fromStdString(splitCamelCase(key)));
            entry->setData(QString::fromStdString(key), Qt::UserRole);
            model->appendRow(entry);
        }
    }
    menu_->setCurrentIndex(-1);
    connect(menu_, &QComboBox::activated, this, [this](int index) {
        QString key = menu_->itemData(index, Qt::UserRole).toString();
        if (key.isEmpty()) return;
        selection_ = key;
        emit selectionChanged(key);
    });
}

void FieldPicker::setSelection(const QString& key) {
    selection_ = key;
    int index = key.isEmpty() ? -1 : menu_->findData(key, Qt::UserRole);
    menu_->setCurrentIndex(index);
}

}  // namespace qv::design
