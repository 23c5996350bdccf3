#include "app/alerts/RulesPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/alerts/AlertsLook.h"
#include "app/alerts/EventTexts.h"
#include "app/alerts/NotifySettings.h"
#include "app/alerts/RuleRows.h"
#include "app/alerts/RuleSaveBatcher.h"
#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/handback/WindowThread.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Badges.h"
#include "app/kit/PushButton.h"
#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/Notice.h"
#include "app/model/WriteOutcome.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequest.h"
#include "app/page/SettingsSections.h"
#include "app/services/AlertsService.h"
#include "app/services/Units.h"
#include "app/services/notify/AlertPoster.h"
#include "app/services/notify/Notifier.h"
#include "app/services/notify/PushSide.h"
#include "core/model/Account.h"

namespace qv::app::pages {
namespace {

constexpr int kStackSpacing = 12;
constexpr double kToastSeconds = 2;
constexpr double kErrorToastSeconds = 6;
constexpr int kInitialRuleWaitMs = 350;  // before the scroll to the rule a link named

design::StyledLabel* caption(const QString& text, QWidget* parent) {
    auto* label = alertLabel(
        text, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, parent);
    label->setWordWrap(true);
    return label;
}

// A card of the form: its header (a title and an optional note), then rows.
QVBoxLayout* formCard(const QString& title, const QString& note, QVBoxLayout* into, QWidget** card = nullptr) {
    // Made without a parent: the column's layout takes it (a card made inside
    // its parent loses its padding to the parent's polish).
    auto* frame = new design::Card(true);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);  // the card pads its content
    column->setSpacing(design::spacing::kCompact);
    if (!title.isEmpty()) {
        auto* header = new QHBoxLayout;
        header->addWidget(new design::SectionLabel(title, frame));
        if (!note.isEmpty()) header->addWidget(caption(note, frame));
        header->addStretch(1);
        column->addLayout(header);
    }
    into->addWidget(frame);
    if (card) *card = frame;
    return column;
}

std::string errorText(std::exception_ptr error) { return errorDescription(error, "Something went wrong."); }

// Hidden until a write's answer never came.
design::StyledLabel* writeNote(const QString& name, QWidget* parent) {
    auto* note = caption({}, parent);
    note->setObjectName(name);
    note->hide();
    return note;
}

QString shownText(const design::StyledLabel* note) { return note->isHidden() ? QString() : note->sourceText(); }

}  // namespace

RulesPage::RulesPage(PageContext& context, QWidget* parent) : Page(parent), model_(context.model), context_(context) {
    setObjectName(QStringLiteral("qv.page.notifications"));
    units_ = currentUnits();
    saver_ =
        new RuleSaveBatcher({[](const RuleValues& values) { AlertsService::saveRules(values); },
                             [this](const RuleValues& saved, bool newest) {
                                 model_.account().takeInRules(saved);
                                 AlertsService::storeRules(RulesResponse{defs_, saved, plans_, std::nullopt});
                                 if (newest) toast(savedText(), false);
                             },
                             [this](std::exception_ptr error) { showWriteFailure(rulesNote(editedGroup_), error); }},
                            this);

    auto* content = new QWidget;
    auto* column = design::pageColumn(content);
    column->setSpacing(kStackSpacing);
    column->addWidget(new design::PageIntro(
        QStringLiteral("Desktop notifications"), QStringLiteral("Choose which alerts reach you, and for which cars."),
        design::Icons::icon(QStringLiteral("bell.badge"), design::pureBlack()), content));

    // Notifications on this device.
    auto* device = formCard(QStringLiteral("Desktop notifications"), QStringLiteral("what reaches you"), column);
    auto* status = new QHBoxLayout;
    status->addWidget(alertLabel(
        QStringLiteral("Notifications on this device"), design::type::kFootnote, QFont::Normal,
        [] { return design::titleInk(); }, content));
    status->addStretch(1);
    badge_ = new design::QVBadge(QStringLiteral("not enabled"), design::QVTone::Neutral, true, content);
    status->addWidget(badge_);
    device->addLayout(status);
    device->addWidget(caption(QStringLiteral("Choose notifications for this computer. Enabled switches are independent "
                                             "of the severity level in Alerts, even when automatic alert delivery "
                                             "is off."),
                              content));
    auto* howText = caption(QStringLiteral("Notifications run on the server and can arrive with the app closed. "
                                           "Select Push or Both under Delivery and allow notifications on this "
                                           "device. Every event also appears in Alerts. Thresholds notify once when "
                                           "crossed and re-arm when the condition clears."),
                            content);
    auto* how = alertDisclosure(QStringLiteral("How it works"), design::type::kFootnote, howText, content);
    device->addWidget(how, 0, Qt::AlignLeft);
    device->addWidget(howText);
    auto* enable = new design::QVBtn(
        QStringLiteral("Enable notifications"), design::QVBtnKind::plain, [this] { requestPermission(); }, content);
    enable->setSmall(true);
    enableButton_ = enable;
    device->addWidget(enable, 0, Qt::AlignLeft);
    blockedNote_ = alertLabel(
        QStringLiteral("The system is blocking notifications for Quorvel \u2014 turn them back on in Settings \u203a "
                       "Notifications."),
        design::type::kCaption, QFont::Normal, [] { return design::warningInk(); }, content);
    blockedNote_->setWordWrap(true);
    device->addWidget(blockedNote_);
    permissionNote_ = alertLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::warningInk(); }, content);
    permissionNote_->setObjectName(QStringLiteral("qv.rules.permissionNote"));
    permissionNote_->setWordWrap(true);
    permissionNote_->hide();
    device->addWidget(permissionNote_);

    // Plans.
    planRows_ = formCard(QStringLiteral("Plan"), {}, column, &planCard_);
    planFooter_ = caption({}, planCard_);
    planNote_ = writeNote(QStringLiteral("qv.rules.planNote"), planCard_);

    // Cars.
    auto* cars = formCard(QStringLiteral("Cars"), {}, column);
    carRows_ = new QVBoxLayout;
    carRows_->setSpacing(design::spacing::kSmall);
    cars->addLayout(carRows_);
    carsNote_ = writeNote(QStringLiteral("qv.rules.carsNote"), content);
    cars->addWidget(carsNote_);
    cars->addWidget(new design::TextLink(
                        QStringLiteral("Delivery channel and devices \u203a"), design::type::kFootnote,
                        [this] { context_.openSettings(anchor::delivery); }, content),
                    0, Qt::AlignLeft);
    cars->addWidget(caption(QStringLiteral("A car switched off here sends no notifications; a snoozed one is quiet "
                                           "until the time shown, except for critical alerts. Live Activities have "
                                           "their own car selection in Settings."),
                            content));

    groups_ = new QVBoxLayout;
    groups_->setSpacing(kStackSpacing);
    column->addLayout(groups_);

    auto* test = formCard({}, {}, column);
    auto* send = new design::QVBtn(
        QStringLiteral("Send a test"), design::QVBtnKind::plain, [this] { sendTest(); }, content);
    send->setSmall(true);
    test->addWidget(send, 0, Qt::AlignLeft);
    test->addWidget(caption(
        QStringLiteral("Shows what an alert looks like on this device. Every change here saves as you make it."),
        content));
    column->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    scroll_ = new design::QuietScrollArea(content, this);
    page->addWidget(scroll_);

    connect(&model_, &AppModel::summaryChanged, this, [this] {
        const auto units = currentUnits();
        if (units.distance != units_.distance || units.pressure != units_.pressure) {
            units_ = units;
            rebuild();
        }
        rebuildCars();
    });
    rebuild();
    rebuildCars();
    syncPermission();
}

MemberUnits RulesPage::currentUnits() const {
    const Units units(model_);
    return {units.distanceUnit(), units.pressureUnit()};
}

void RulesPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    load(false);
}

void RulesPage::load(bool force, std::function<void()> done) {
    QPointer<RulesPage> self(this);
    rulesTask_.start(
        [force, self] {
            AlertsService::loadRules(force, [self](const RulesResponse& rules) {
                handback::onWindowThread([self, rules] {
                    if (self) self->applyRules(rules);
                });
            });
        },
        [] {}, {},
        // However the read ended: a Refresh also ends for a read another
        // one replaced, or one a session change dropped.
        [this, done] { checkPermission(done); });
}

void RulesPage::applyRules(const RulesResponse& rules) {
    defs_ = rules.defs.value_or(std::vector<RuleDef>{});
    values_ = rules.values.value_or(RuleValues{});
    plans_ = rules.plans.value_or(std::vector<NotifyPlan>{});
    rebuild();
    // As often as the number of rules changes: the cached rules, then the server's.
    if (defs_.size() != scrolledForDefs_) scrollToInitialRule();
}

void RulesPage::accept(const PageRequest& request) {
    if (request.kind != PageRequestKind::settingsAnchor) return;
    const QString rule = anchorRule(request.text);
    if (rule.isEmpty()) return;
    initialRule_ = rule.toStdString();
    scrollToInitialRule();
}

RuleRow* RulesPage::ruleRow(const std::string& key) const {
    for (RuleRow* row : ruleRows())
        if (row->def().key == key) return row;
    return nullptr;
}

void RulesPage::scrollToInitialRule() {
    scrolledForDefs_ = defs_.size();
    if (!initialRule_ || !ruleRow(*initialRule_)) return;
    // The rows settle first; no highlight follows the scroll.
    QTimer::singleShot(kInitialRuleWaitMs, this, [this, key = *initialRule_] {
        RuleRow* row = ruleRow(key);
        if (!row) return;
        QWidget* content = scroll_->widget();
        content->layout()->activate();
        const int top = row->mapTo(content, QPoint(0, 0)).y();
        const int middle = top - (scroll_->viewport()->height() - row->height()) / 2;
        scroll_->verticalScrollBar()->setValue(std::max(0, middle));
    });
}

void RulesPage::rebuild() {
    for (auto* layout : {planRows_, groups_}) {
        for (int i = layout->count() - 1; i >= 0; --i) {
            auto* widget = layout->itemAt(i)->widget();
            const bool header = layout == planRows_ && i == 0;  // the card's title row stays
            if (header || widget == planFooter_ || widget == planNote_) continue;
            if (auto* item = layout->takeAt(i)) {
                delete item->widget();
                delete item;
            }
        }
    }
    for (const auto& plan : plans_) {
        auto* row = new PlanRow(plan, planCard_);
        connect(row, &QAbstractButton::clicked, this, [this, plan] { choosePlan(plan); });
        planRows_->addWidget(row);
    }
    planRows_->addWidget(planFooter_);
    planRows_->addWidget(planNote_);
    planCard_->setVisible(!plans_.empty());

    for (const auto& [group, rules] : ruleGroups(defs_)) {
        auto* card = new design::Card(true);
        card->setObjectName(QStringLiteral("qv.rules.group"));
        card->setProperty("group", QString::fromStdString(group));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(0, 0, 0, 0);  // the card pads its content
        column->setSpacing(design::spacing::kSmall);
        auto* header = new QHBoxLayout;
        header->setSpacing(design::spacing::kRoomy);
        header->addWidget(new design::SectionLabel(QString::fromStdString(group), card));
        header->addStretch(1);
        const auto groupName = QString::fromStdString(group);
        auto* all = new design::TextLink(
            QStringLiteral("All"), design::type::kCallout,
            [this, rules = rules, groupName] {
                setGroupRules(rules, true, values_, units_);
                ruleEdited(groupName);
            },
            card);
        all->setAccessibleName(QStringLiteral("All %1 notifications on").arg(groupName));
        auto* none = new design::TextLink(
            QStringLiteral("None"), design::type::kCallout,
            [this, rules = rules, groupName] {
                setGroupRules(rules, false, values_, units_);
                ruleEdited(groupName);
            },
            card);
        none->setAccessibleName(QStringLiteral("All %1 notifications off").arg(groupName));
        header->addWidget(all);
        header->addWidget(none);
        column->addLayout(header);
        for (const auto& def : rules) {
            auto* row = new RuleRow(def, values_, units_, card);
            connect(row, &RuleRow::edited, this, [this, groupName] { ruleEdited(groupName); });
            connect(row, &RuleRow::refused, this, [this, row](const QString& problem) {
                toast(row->toggle()->text().toStdString() + " not saved: " + problem.toStdString(), true);
            });
            column->addWidget(row);
        }
        auto* note = writeNote(QStringLiteral("qv.rules.rulesNote"), card);
        note->setProperty("group", groupName);
        column->addWidget(note);
        groups_->addWidget(card);
    }
    syncPlans();
}

void RulesPage::ruleEdited(const QString& group) {
    editedGroup_ = group;
    for (auto* row : ruleRows()) row->sync();
    syncPlans();
    saver_->schedule(values_);
}

void RulesPage::syncPlans() {
    const auto matching = NotifyPlan::matchingPlanKey(values_, defs_, plans_);
    for (auto* row : planRows()) row->setSelectedPlan(row->plan().key == matching);
    planFooter_->setSourceText(QString::fromStdString(planFooter(matching)));
}

void RulesPage::choosePlan(const NotifyPlan& plan) {
    const auto matching = NotifyPlan::matchingPlanKey(values_, defs_, plans_);
    if (matching == plan.key) return;
    if (matching != "custom") {
        applyPlan(plan);
        return;
    }
    confirmation_ = design::AlertSheet::open(
        this,
        {QString::fromStdString(planConfirmTitle(plan.label)),
         QString::fromUtf8(kPlanConfirmMessage),
         QString(),
         {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
          {QString::fromStdString(planConfirmButton(plan.label, plan.key)), design::AlertButton::Role::confirm}}},
        QStringLiteral("qv.rules.confirm"));
    connect(confirmation_, &design::AlertSheet::chosen, this, [this, plan](int index) {
        if (index == 1) applyPlan(plan);
    });
}

std::string RulesPage::savedText() const {
    for (auto* row : ruleRows())
        if (!row->problem().isEmpty())
            return "Saved, except " + row->toggle()->text().toStdString() + ": " + row->problem().toStdString();
    return "Saved";
}

void RulesPage::applyPlan(const NotifyPlan& plan) {
    // One plan on its way at a time; the last one chosen meanwhile goes next.
    if (underWay_.contains("plan")) {
        waitingPlan_ = plan;
        return;
    }
    saver_->cancel();  // the plan replaces whatever was waiting to be saved
    underWay_.insert("plan");
    model_.account().switchPlan(
        plan.key, this,
        [this, plan](const PlanSwitch& result) {
            underWay_.erase("plan");
            values_ = result.rules;
            AlertsService::storeRules(RulesResponse{defs_, result.rules, plans_, result.plan});
            for (auto* row : ruleRows()) row->sync();
            syncPlans();
            toast("Notifications: " + plan.label.value_or(plan.key), false);
            applyWaitingPlan();
        },
        [this](std::exception_ptr error) {
            underWay_.erase("plan");
            showWriteFailure(planNote_, error);
            applyWaitingPlan();
        });
}

void RulesPage::applyWaitingPlan() {
    if (!waitingPlan_) return;
    const NotifyPlan plan = *waitingPlan_;
    waitingPlan_.reset();
    applyPlan(plan);
}

void RulesPage::rebuildCars() {
    while (auto* item = carRows_->takeAt(0)) {
        if (auto* layout = item->layout())
            while (auto* inner = layout->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        delete item->widget();
        delete item;
    }
    const auto settings = model_.summary() ? model_.summary()->settings : std::nullopt;
    const auto cars = model_.vehicles();
    for (const auto& car : cars) {
        auto* toggle = new design::QuorvelToggle(QString::fromStdString(carDisplayName(car)), true);
        toggle->setObjectName(QStringLiteral("qv.rules.car"));
        toggle->setChecked(isCarNotified(settings, car.vin));
        connect(toggle, &QAbstractButton::clicked, this, [this, toggle, vin = car.vin](bool on) {
            toggle->setChecked(!on);  // it moves once the server has taken the change
            setCarNotified(vin, on);
        });
        carRows_->addWidget(toggle);
    }
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    for (const auto& car : cars) {
        const auto until = snoozedUntil(settings, car.vin, now);
        if (!until) continue;
        auto* row = new QHBoxLayout;
        row->setSpacing(design::spacing::kCompact);
        row->addWidget(new design::SymbolView(QStringLiteral("moon.zzz"), design::type::kBody,
                                              [] { return QColor(design::accent().resolved()); }));
        row->addWidget(alertLabel(
                           QString::fromStdString(carDisplayName(car) + " snoozed until " + snoozeEndText(*until)),
                           design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, nullptr),
                       1);
        row->addWidget(new design::TextLink(QStringLiteral("Resume"), design::type::kFootnote,
                                            [this, vin = car.vin] { resumeSnooze(vin); }));
        carRows_->addLayout(row);
    }
}

void RulesPage::setCarNotified(const std::string& vin, bool on) {
    // Its own action per car: a switch of another car never calls this one
    // off; a second click on the same car while it is on its way is the same change.
    const std::string key = "car:" + vin;
    if (!underWay_.insert(key).second) return;
    model_.account().save(
        {{"notify_cars", JSONValue::object({{vin, JSONValue::boolean(on)}})}}, this,
        [this, key] {
            underWay_.erase(key);
            toast("Saved", false);
        },
        [this, key](std::exception_ptr error) {
            underWay_.erase(key);
            showWriteFailure(carsNote_, error);
        });
}

void RulesPage::resumeSnooze(const std::string& vin) {
    const std::string key = "resume:" + vin;
    const bool started = model_.account().resumeSnooze(
        vin, this,
        [this, key] {
            underWay_.erase(key);
            toast("Notifications resumed", false);
        },
        [this, key](std::exception_ptr error) {
            underWay_.erase(key);
            toast(errorText(error), true);
        });
    if (started) underWay_.insert(key);
}

void RulesPage::checkPermission(std::function<void()> done) {
    permissionTask_.start([] { return notify::Notifier::current().permission(); },
                          [this](NotificationPermission permission) {
                              permission_ = permissionWord(permission);
                              syncPermission();
                          },
                          {}, std::move(done));
}

void RulesPage::requestPermission() {
    enableButton_->setEnabled(false);
    actions_.startOnce(
        "permission",
        [] {
            const auto permission = notify::Notifier::current().permission();
            if (permission == NotificationPermission::granted) notify::refreshPushRegistration(notify::pushTransport());
            return permission;
        },
        [this](NotificationPermission permission) { showPermission(permission); },
        [this](std::exception_ptr) { showPermission(NotificationPermission::notDetermined); });
}

// The badge and its rows say what came of the request; where nothing changes,
// the note says why.
void RulesPage::showPermission(NotificationPermission permission) {
    enableButton_->setEnabled(true);
    permission_ = permissionWord(permission);
    syncPermission();
    if (permission == NotificationPermission::notDetermined) {
        permissionNote_->setSourceText(
            QStringLiteral("No notification service answered on this desktop, so nothing can be shown yet. Start "
                           "your desktop\u2019s notification service, then choose Enable notifications again."));
        permissionNote_->show();
    }
}

QString RulesPage::permissionNote() const {
    return permissionNote_->isHidden() ? QString() : permissionNote_->sourceText();
}

void RulesPage::syncPermission() {
    if (permission_ == QLatin1String("granted")) {
        badge_->setText(QStringLiteral("enabled"));
        badge_->setTone(design::QVTone::Good);
    } else if (permission_ == QLatin1String("denied")) {
        badge_->setText(QStringLiteral("blocked"));
        badge_->setTone(design::QVTone::Critical);
    } else {
        badge_->setText(QStringLiteral("not enabled"));
        badge_->setTone(design::QVTone::Neutral);
    }
    enableButton_->setVisible(permission_ == QLatin1String("default"));
    blockedNote_->setVisible(permission_ == QLatin1String("denied"));
    if (permission_ != QLatin1String("default")) permissionNote_->hide();
}

void RulesPage::sendTest() {
    // The service's own words when it showed nothing: "Test sent" would claim otherwise.
    actions_.start([] { return notify::postTestNotification(); },
                   [this](const notify::PostResult& result) {
                       if (result.shown())
                           toast("Test sent", false);
                       else
                           toast("Couldn't show the test notification: " + result.error.toStdString(), true);
                   },
                   [this](std::exception_ptr error) { toast(errorText(error), true); });
}

void RulesPage::showWriteFailure(design::StyledLabel* note, std::exception_ptr error) {
    // The settings' own save reads them again by itself; the rules and the
    // plan come from the rules' read, which also ends the notes.
    const WriteOutcome outcome = settleWrite(model_, this, error, [this] {
        load(true, [this] {
            for (auto* shown : findChildren<design::StyledLabel*>(QStringLiteral("qv.rules.rulesNote"))) shown->hide();
            planNote_->hide();
            carsNote_->hide();
        });
    });
    if (!outcome.unknown() || !note) return toast(outcome.text.sentence, !outcome.unknown());
    note->setSourceText(QString::fromStdString(outcome.text.sentence));
    note->show();
}

void RulesPage::toast(const std::string& text, bool isError) {
    Notice notice;
    notice.kind = isError ? Notice::Kind::failure : Notice::Kind::info;
    notice.text = text;
    notice.seconds = isError ? kErrorToastSeconds : kToastSeconds;
    model_.postNotice(std::move(notice));
}

std::vector<PlanRow*> RulesPage::planRows() const {
    auto found = planCard_->findChildren<PlanRow*>();
    return {found.begin(), found.end()};
}

std::vector<RuleRow*> RulesPage::ruleRows() const {
    auto found = findChildren<RuleRow*>();
    return {found.begin(), found.end()};
}

QStringList RulesPage::groupTitles() const {
    QStringList titles;
    for (int i = 0; i < groups_->count(); ++i)
        if (auto* card = groups_->itemAt(i)->widget()) titles << card->property("group").toString();
    return titles;
}

QString RulesPage::planFooterText() const { return planFooter_->sourceText(); }
QString RulesPage::planNote() const { return shownText(planNote_); }
QString RulesPage::carsNote() const { return shownText(carsNote_); }
QString RulesPage::rulesNote() const {
    for (auto* note : findChildren<design::StyledLabel*>(QStringLiteral("qv.rules.rulesNote")))
        if (!note->isHidden()) return note->sourceText();
    return {};
}

design::StyledLabel* RulesPage::rulesNote(const QString& group) const {
    for (auto* note : findChildren<design::StyledLabel*>(QStringLiteral("qv.rules.rulesNote")))
        if (note->property("group").toString() == group) return note;
    return nullptr;
}

std::vector<design::QuorvelToggle*> RulesPage::carToggles() const {
    auto found = findChildren<design::QuorvelToggle*>(QStringLiteral("qv.rules.car"));
    return {found.begin(), found.end()};
}

void registerRulesPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::notifications;
    entry.title = QStringLiteral("Desktop notifications");
    entry.symbol = QStringLiteral("bell.badge");
    entry.section = PageSection::none;
    entry.parentPage = pageid::alerts;
    entry.accepts = {PageRequestKind::settingsAnchor};  // its section: "rules", "rule:<key>"
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new RulesPage(context, parent); };
    entry.refresh =
        refreshOf<RulesPage>([](RulesPage& page, RefreshCommand::Done done) { page.load(true, std::move(done)); });
    registry.add(std::move(entry));
}

void registerRulesSection(SettingsSections& sections) {
    SettingsSection section;
    section.anchor = anchor::rules;
    section.title = QStringLiteral("Notifications");
    section.order = 30;
    section.searchWords = QStringLiteral("alerts rules thresholds notify");
    sections.add(std::move(section));
}

}  // namespace qv::app::pages
