#include "app/drives/DrivesListCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/drives/DriveRow.h"
#include "app/drives/DrivesLook.h"
#include "app/drives/DrivesPickBar.h"
#include "app/drives/DrivesStatus.h"
#include "app/kit/PushButton.h"

namespace qv::app::pages {
namespace {
constexpr int kListStatusPadding = 12;
}  // namespace

DrivesListCard::DrivesListCard(Actions actions, QWidget* parent) : design::Card(true, parent) {
    auto* listCard = this;
    auto* list = new QVBoxLayout(listCard);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->setContentsMargins(0, 0, 0, 6);
    count_ = drivesLabel(
        QStringLiteral("Drives"), design::type::kBody, QFont::DemiBold, [] { return design::titleInk(); }, listCard);
    count_->setObjectName(QStringLiteral("qv.drives.count"));
    header->addWidget(count_);
    header->addStretch(1);
    pickSwitch_ = new DrivesLink(QStringLiteral("Pick drives"), std::move(actions.togglePickMode), listCard);
    pickSwitch_->setObjectName(QStringLiteral("drives-select"));
    header->addWidget(pickSwitch_);
    list->addLayout(header);

    // The bar's links run while the page shows them: the page owns the bar.
    pickBar_ = new DrivesPickBar({std::move(actions.pickAll), std::move(actions.pickNone), std::move(actions.merge)},
                                 listCard);
    list->addWidget(pickBar_);

    spinner_ = drivesLabel(
        QStringLiteral("Loading drives\u2026"), design::type::kFootnote, QFont::Normal,
        [] { return design::idleGrey(); }, listCard);
    spinner_->setContentsMargins(0, kListStatusPadding, 0, kListStatusPadding);
    list->addWidget(spinner_);
    status_ = drivesLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, listCard);
    status_->setObjectName(QStringLiteral("qv.drives.status"));
    status_->setWordWrap(true);
    status_->setContentsMargins(0, kListStatusPadding, 0, kListStatusPadding);
    list->addWidget(status_);
    auto* statusButtons = new QHBoxLayout;
    retry_ = new design::QVBtn(QStringLiteral("Retry"), design::QVBtnKind::plain, std::move(actions.retry), listCard);
    emptyButton_ = new design::QVBtn(
        {}, design::QVBtnKind::plain,
        [this, offer = std::move(actions.offer)] {
            if (!emptyOffer_.isEmpty()) offer(emptyOffer_);
        },
        listCard);
    statusButtons->addWidget(retry_);
    statusButtons->addWidget(emptyButton_);
    statusButtons->addStretch(1);
    list->addLayout(statusButtons);

    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    list->addLayout(rows_);
    showMore_ = new DrivesLink({}, std::move(actions.showMore), listCard);
    showMore_->setObjectName(QStringLiteral("qv.drives.showMore"));
    list->addWidget(showMore_, 0, Qt::AlignHCenter);
}

void DrivesListCard::setHeader(const QString& count, bool anyShown, bool selecting) {
    count_->setSourceText(count);
    pickSwitch_->setVisible(anyShown);
    pickSwitch_->setText(selecting ? QStringLiteral("Done") : QStringLiteral("Pick drives"));
    pickSwitch_->updateGeometry();
}

void DrivesListCard::setStatus(bool waiting, const DrivesStatus& status) {
    spinner_->setVisible(waiting);
    status_->setSourceText(status.text);
    status_->setVisible(!status.text.isEmpty());
    retry_->setVisible(status.retry);
    emptyOffer_ = status.offerPreset;
    emptyButton_->setVisible(!status.offerButton.isEmpty());
    if (!status.offerButton.isEmpty()) static_cast<design::QVBtn*>(emptyButton_)->setText(status.offerButton);
}

void DrivesListCard::setHidden(int hidden, int step) {
    showMore_->setVisible(hidden > 0);
    showMore_->setText(hidden > 0 ? QStringLiteral("Show %1 more").arg(std::min(hidden, step)) : QString());
    showMore_->updateGeometry();
}

std::vector<DriveRow*> DrivesListCard::rows() const {
    std::vector<DriveRow*> out;
    for (int i = 0; i < rows_->count(); ++i)
        if (auto* row = qobject_cast<DriveRow*>(rows_->itemAt(i)->widget())) out.push_back(row);
    return out;
}

void DrivesListCard::clearRows() {
    while (auto* item = rows_->takeAt(0)) {
        // A row may be the one whose click asked for this rebuild: it goes
        // once its click has been handled.
        if (QWidget* row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
}

void DrivesListCard::addRow(DriveRow* row) { rows_->addWidget(row); }

QString DrivesListCard::statusText() const { return status_->isHidden() ? QString() : status_->sourceText(); }
QString DrivesListCard::countText() const { return count_->sourceText(); }
QString DrivesListCard::showMoreText() const { return showMore_->isHidden() ? QString() : showMore_->text(); }
bool DrivesListCard::spinnerShown() const { return !spinner_->isHidden(); }

}  // namespace qv::app::pages
