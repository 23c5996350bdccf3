#include "app/admin/UsagePage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/admin/UsageRows.h"
#include "app/design/CardStyle.h"
#include "app/design/ClearLayout.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Disclosure.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/model/ErrorText.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/services/SettingsServer.h"
#include "app/shared/UsageTable.h"

namespace qv::app::pages {
namespace {

using app::usage::accountList;
using app::usage::factGrid;

design::StyledLabel* grey(const std::string& text) { return app::usage::greyCaption(QString::fromStdString(text)); }

QString words(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

UsagePage::UsagePage(PageContext& context, QWidget* parent)
    : AdminPageFrame(context, QStringLiteral("qv.page.usage"), kName, parent) {}

void UsagePage::load(std::function<void()> done) {
    if (!mayLoad(done)) return;
    if (loading()) {
        if (done) done();
        return;
    }
    if (refresh_) refresh_->setBusy(true);
    // However the load ends (also without an answer, when the session
    // changed under it), the button comes free and `done` runs.
    loader_.start([] { return settingsserver::fetchUsage(); }, [this](ApiUsage report) { present(std::move(report)); },
                  [this](std::exception_ptr error) {
                      if (isNoAnswer(error)) loadWhenServerAnswers();
                      loadFailed(words(describeFailure(error)));
                  },
                  [this, done] {
                      if (refresh_) refresh_->setBusy(false);
                      if (done) done();
                  });
}

void UsagePage::present(ApiUsage report) {
    usage_ = std::move(report);
    clearLoadFailure();
    rebuild();
}

void UsagePage::loadFailed(const QString& reason) {
    showLoadFailure(QStringLiteral("Could not load usage: ") + reason, QStringLiteral("Couldn't load usage"), reason,
                    usage_.has_value());
}

void UsagePage::rebuild() {
    design::clearLayout(cards());
    refresh_ = nullptr;
    if (!usage_) return;
    const auto& report = *usage_;
    QVBoxLayout* column = nullptr;

    const auto tesla = usage::TeslaUsageRows::of(report);
    cards()->addWidget(ops::card(words(usage::sectionTitle("Tesla API", report)), std::nullopt, column));
    column->addWidget(factGrid(tesla.facts));
    column->addWidget(grey(tesla.summary));
    if (tesla.partial) column->addWidget(ops::caption(usage::kPartialNote, [] { return design::paletteOrange(); }));
    column->addWidget(
        design::disclosure(usage::kPerUserLabel, accountList(tesla.users), QStringLiteral("qv.ops.disclosure")));
    column->addWidget(
        design::disclosure(words(tesla.streamingLabel), accountList(tesla.cars), QStringLiteral("qv.ops.disclosure")));
    column->addWidget(grey(tesla.exclusions));
    column->addWidget(grey(usage::kEstimatesNote));

    cards()->addWidget(ops::card(words(usage::sectionTitle("AI usage", report)), std::nullopt, column));
    if (report.ai) {
        column->addWidget(app::usage::aiUsageTable(*report.ai));
    } else {
        column->addWidget(grey(usage::kAIUnavailable));
    }

    refresh_ = new design::QVBtn(QStringLiteral("Refresh usage"), design::QVBtnKind::plain, [this] { load(); });
    refresh_->setSmall(true);
    refresh_->setObjectName(QStringLiteral("qv.usage.refresh"));
    cards()->addWidget(refresh_, 0, Qt::AlignLeft);

    // Who made the calls: the requests row by row.
    auto* accessLog =
        new design::GhostButton(QStringLiteral("Access log"), QStringLiteral("chevron.right"), std::nullopt);
    accessLog->setObjectName(QStringLiteral("qv.usage.accessLog"));
    connect(accessLog, &QAbstractButton::clicked, this, [this] {
        const auto opened = context_.openPage(QString::fromLatin1(pageid::accessLog));
        if (!opened) loadFailed(opened.error);
    });
    cards()->addWidget(accessLog, 0, Qt::AlignLeft);
}

}  // namespace qv::app::pages
