#include "app/admin/OperationsLook.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/KitButtons.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/shared/UsageTable.h"

namespace qv::app::pages::ops {
namespace {

constexpr int kCardSpacing = 10;
constexpr int kPageSpacing = 8;
constexpr int kFooterInset = 4;

}  // namespace

design::StyledLabel* label(const QString& text, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                           QWidget* parent) {
    auto* made = design::plainTextLabel(text, size, weight, std::move(ink), parent);
    made->setWordWrap(true);
    return made;
}

design::StyledLabel* caption(const QString& text, design::StyledLabel::ColorSource ink, QWidget* parent) {
    return label(text, design::type::kCaption, QFont::Normal, std::move(ink), parent);
}

design::Card* card(const QString& title, std::optional<QString> note, QVBoxLayout*& column) {
    auto* made = new design::Card(true);
    column = new QVBoxLayout(made);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCardSpacing);
    if (!title.isEmpty()) column->addWidget(new design::QVCardTitle(title, std::move(note), made));
    made->setAccessibleName(title);
    return made;
}

design::StyledLabel* footer(const QString& text) {
    auto* made = caption(text, [] { return design::idleGrey(); });
    made->setContentsMargins(kFooterInset, 0, kFooterInset, kFooterInset);
    return made;
}

QWidget* spreadRow(QWidget* left, QWidget* right) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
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

design::Color noteInk(bool bad) { return bad ? design::paletteRed() : design::idleGrey(); }

QWidget* disclosure(const QString& title, QWidget* body) { return app::usage::disclosure(title, body); }

OperationsPage::OperationsPage(PageContext& context, const QString& objectName, QWidget* parent)
    : Page(parent), model_(context.model) {
    setObjectName(objectName);
    content_ = new QWidget;
    auto* column = design::pageColumn(content_);
    column->setSpacing(kPageSpacing);
    errorLine_ = caption(
        {}, [] { return design::paletteRed(); }, content_);
    errorLine_->setObjectName(QStringLiteral("qv.ops.errorLine"));
    errorLine_->hide();
    column->addWidget(errorLine_);
    cards_ = new QVBoxLayout;
    cards_->setSpacing(kPageSpacing);
    column->addLayout(cards_);
    column->addStretch(1);
    slot_ = new design::PageStateSlot(new design::QuietScrollArea(content_), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slot_);
    slot_->showLoading();
    // A member who becomes an administrator (the car list said so late) gets the page.
    connect(&model_, &AppModel::summaryChanged, this, [this] {
        if (adminsOnly_ && model_.isAdmin()) load();
    });
}

QString OperationsPage::errorLine() const { return errorLine_->isHidden() ? QString() : errorLine_->sourceText(); }

bool OperationsPage::mayLoad(const std::function<void()>& done) {
    adminsOnly_ = !model_.isAdmin();
    if (!adminsOnly_) return true;
    slot_->showEmpty(QStringLiteral("Admins only"),
                     QStringLiteral("Only an administrator of this server can see this page."));
    if (done) done();
    return false;
}

void OperationsPage::showLoadFailure(const QString& lineText, const QString& failedTitle, const QString& reason,
                                     bool hasData, std::function<void()> retry) {
    if (!hasData) {
        slot_->showFailure(failedTitle, reason, std::move(retry));
        return;
    }
    errorLine_->setSourceText(lineText);
    errorLine_->show();
}

void OperationsPage::clearLoadFailure() {
    errorLine_->hide();
    slot_->showContent();
}

}  // namespace qv::app::pages::ops
