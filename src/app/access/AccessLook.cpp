#include "app/access/AccessLook.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/PageFrame.h"
#include "app/design/QuietScrollArea.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"

namespace qv::app::pages::access {

design::StyledLabel* text(const QString& value, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                          bool wrap, design::FontDesign face) {
    auto* made = design::plainTextLabel(value, size, weight, std::move(ink), nullptr, face);
    made->setWordWrap(wrap);
    return made;
}

design::Card* card(QVBoxLayout*& column) {
    auto* made = new design::Card(true);
    column = new QVBoxLayout(made);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return made;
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

void clearLayout(QLayout* layout) {
    while (auto* item = layout->takeAt(0)) {
        if (auto* widget = item->widget()) delete widget;
        if (auto* nested = item->layout()) clearLayout(nested);
        delete item;
    }
}

AccessFrame::AccessFrame(PageContext& context, const QString& objectName, QWidget* parent)
    : Page(parent), context_(context), model_(context.model) {
    setObjectName(objectName);
    auto* content = new QWidget;
    column_ = design::pageColumn(content);
    column_->setSpacing(8);
    slot_ = new design::PageStateSlot(new design::QuietScrollArea(content), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slot_);
}

bool AccessFrame::adminOrExplain() {
    if (model_.isAdmin()) return true;
    slot_->showEmpty(QStringLiteral("Admins only"),
                     QStringLiteral("Only an administrator of this server can see this page."));
    return false;
}

}  // namespace qv::app::pages::access
