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
#include "app/kit/PushButton.h"
#include "app/model/ErrorText.h"
#include "app/services/SettingsServer.h"

namespace qv::app::pages {
namespace {

using usage::UsageAccount;
using usage::UsageFact;

QString words(const std::string& text) { return QString::fromStdString(text); }

QWidget* factCell(const UsageFact& fact) {
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("qv.usage.fact"));
    cell->setProperty("title", words(fact.title));
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(4);
    column->addWidget(
        ops::label(words(fact.value), design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }));
    column->addWidget(ops::caption(words(fact.title), [] { return design::idleGrey(); }));
    return cell;
}

QWidget* factGrid(const std::vector<UsageFact>& facts) {
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (std::size_t i = 0; i < facts.size(); ++i) layout->addWidget(factCell(facts[i]), int(i / 2), int(i % 2));
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

design::StyledLabel* grey(const std::string& text) {
    return ops::caption(words(text), [] { return design::idleGrey(); });
}

QWidget* accountRow(const UsageAccount& account) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("qv.usage.account"));
    row->setProperty("name", words(account.name));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    column->addWidget(
        ops::label(words(account.name), design::type::kBody, QFont::DemiBold, [] { return design::titleInk(); }));
    column->addWidget(grey(account.detail));
    auto* facts = new QHBoxLayout;
    facts->setSpacing(12);
    for (const auto& fact : usage::accountFacts(account)) facts->addWidget(factCell(fact), 1, Qt::AlignTop);
    column->addLayout(facts);
    if (const auto share = usage::shareText(account)) {
        auto* line = grey(*share);
        line->setObjectName(QStringLiteral("qv.usage.share"));
        column->addWidget(line);
    }
    return row;
}

QWidget* accountList(const std::vector<UsageAccount>& accounts) {
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    for (const auto& account : accounts) column->addWidget(accountRow(account));
    return list;
}

}  // namespace

UsagePage::UsagePage(PageContext& context, QWidget* parent)
    : AdminPageFrame(context, QStringLiteral("qv.page.usage"), parent) {}

void UsagePage::load(std::function<void()> done) {
    if (!mayLoad(done)) return;
    if (loading_) {
        if (done) done();
        return;
    }
    loading_ = true;
    if (refresh_) refresh_->setBusy(true);
    loader_.start([] { return settingsserver::fetchUsage(); },
                  [this, done](ApiUsage report) {
                      loading_ = false;
                      present(std::move(report));
                      if (done) done();
                  },
                  [this, done](std::exception_ptr error) {
                      loading_ = false;
                      loadFailed(words(describeFailure(error)));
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
                    usage_.has_value(), [this] { load(); });
    if (refresh_) refresh_->setBusy(false);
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
        const auto ai = usage::AIUsageRows::of(*report.ai);
        column->addWidget(factGrid(ai.facts));
        column->addWidget(grey(ai.tokens));
        column->addWidget(
            design::disclosure(usage::kAIPerUserLabel, accountList(ai.accounts), QStringLiteral("qv.ops.disclosure")));
        column->addWidget(grey(ai.note));
        column->addWidget(grey(usage::kAIFooter));
    } else {
        column->addWidget(grey(usage::kAIUnavailable));
    }

    refresh_ = new design::QVBtn(QStringLiteral("Refresh usage"), design::QVBtnKind::plain, [this] { load(); });
    refresh_->setSmall(true);
    refresh_->setObjectName(QStringLiteral("qv.usage.refresh"));
    cards()->addWidget(refresh_, 0, Qt::AlignLeft);
}

}  // namespace qv::app::pages
