#include "app/shared/AdminPageFrame.h"

#include <QVBoxLayout>
#include <utility>

#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/model/AppModel.h"
#include "app/model/WriteOutcome.h"
#include "app/page/PageContext.h"

namespace qv::app {
namespace {

constexpr int kAdminPageSpacing = 8;

}  // namespace

AdminPageFrame::AdminPageFrame(PageContext& context, const QString& objectName, const AdminPageName& name,
                               QWidget* parent)
    : Page(parent), context_(context), model_(context.model) {
    setObjectName(objectName);
    heading_ = new design::PageIntro(QString::fromUtf8(name.title), {},
                                     design::Icons::icon(QString::fromUtf8(name.symbol), design::pureBlack()), this);
    heading_->setObjectName(QStringLiteral("qv.page.title"));
    content_ = new QWidget;
    auto* column = design::pageColumn(content_);
    column->setSpacing(kAdminPageSpacing);
    errorLine_ = design::plainTextLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::paletteRed(); }, content_);
    errorLine_->setWordWrap(true);
    errorLine_->setObjectName(QStringLiteral("qv.ops.errorLine"));
    errorLine_->hide();
    column->addWidget(errorLine_);
    cards_ = new QVBoxLayout;
    cards_->setSpacing(kAdminPageSpacing);
    column->addLayout(cards_);
    column->addStretch(1);
    slot_ = new design::PageStateSlot(new design::QuietScrollArea(content_), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Above the state slot: the title stays while the page loads, fails or
    // says it is for administrators only.
    auto* head = new QVBoxLayout;
    head->setContentsMargins(design::spacing::kPageMargin, 0, design::spacing::kPageMargin, 0);
    head->addWidget(heading_);
    layout->addLayout(head);
    layout->addWidget(slot_, 1);
    slot_->showLoading();
    // A member who becomes an administrator (the car list said so late) gets the page.
    connect(&model_, &AppModel::summaryChanged, this, [this] {
        if (adminsOnly_ && model_.isAdmin()) load();
    });
}

QString AdminPageFrame::errorLine() const { return errorLine_->isHidden() ? QString() : errorLine_->sourceText(); }

bool AdminPageFrame::mayLoad(const std::function<void()>& done) {
    adminsOnly_ = !model_.isAdmin();
    if (!adminsOnly_) return true;
    slot_->showEmpty(QStringLiteral("Admins only"),
                     QStringLiteral("Only an administrator of this server can see this page."));
    if (done) done();
    return false;
}

void AdminPageFrame::showLoadFailure(const QString& lineText, const QString& failedTitle, const QString& reason,
                                     bool hasData, bool retry) {
    if (!hasData) {
        design::PageStateSlot::SettlingRetry again;
        if (retry) again = [this](std::function<void()> settled) { load(std::move(settled)); };
        slot_->showFailure(failedTitle, reason, std::move(again));
        return;
    }
    errorLine_->setSourceText(lineText);
    errorLine_->show();
}

void AdminPageFrame::loadWhenServerAnswers() {
    if (std::exchange(loadAwaitsAnswer_, true)) return;
    rereadWhenServerAnswers(model_, this, [this] {
        loadAwaitsAnswer_ = false;
        load();
    });
}

void AdminPageFrame::clearLoadFailure() {
    errorLine_->hide();
    slot_->showContent();
}

}  // namespace qv::app
