#include "app/kit/FieldPicker.h"

#include <QHBoxLayout>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PopUpMenu.h"
#include "core/text/Format.h"

namespace qv::design {

namespace {
constexpr int kSpacing = design::spacing::kSmall;
}  // namespace

FieldPicker::FieldPicker(const QString& title, std::vector<FieldGroup> groups, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    auto* label = new design::StyledLabel(
        title,
        [] {
            return design::TextStyle{
                design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::Normal)};
        },
        [] { return design::titleInk(); });
    menu_ = new PopUpButton;
    menu_->setAccessibleName(title);
    label->setBuddy(menu_);
    row->addWidget(label);
    row->addWidget(menu_, 1);

    std::vector<PopUpItem> items;
    for (const auto& group : groups) {
        // A section heading: shown, never chosen.
        items.push_back({QString::fromStdString(group.name), {}, true});
        for (const auto& key : group.fields)
            items.push_back({QString::fromStdString(splitCamelCase(key)), QString::fromStdString(key), false});
    }
    menu_->setItems(std::move(items));
    connect(menu_, &PopUpButton::activated, this, [this](int index) {
        const QString key = menu_->itemData(index).toString();
        if (key.isEmpty()) return;
        selection_ = key;
        emit selectionChanged(key);
    });
}

void FieldPicker::setSelection(const QString& key) {
    selection_ = key;
    menu_->setCurrentIndex(key.isEmpty() ? -1 : menu_->findData(key));
}

}  // namespace qv::design
