#include "app/access/AccessPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/access/AccessTexts.h"
#include "app/design/CardStyle.h"
#include "app/design/ClearLayout.h"
#include "app/design/Icons.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Badges.h"
#include "app/kit/ContextMenu.h"
#include "app/kit/Disclosure.h"
#include "app/kit/KitButtons.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/page/PageContext.h"
#include "app/services/AccessServer.h"
#include "app/services/ShareSheetModel.h"
#include "app/shared/ShareLinkButtons.h"
#include "app/shared/ShareSheet.h"
#include "core/text/DateText.h"

namespace qv::app::pages {
namespace {

namespace type = design::type;
constexpr const char* kChangeFailed = "Couldn\u2019t change access";
QString sharingText(const std::string& value) { return QString::fromStdString(value); }

// "until Jan 12", or "Expired Dec 21" once it has passed: the day and the
// month, in the member's locale and zone.
QString linkExpiry(const std::optional<double>& expiresAt, bool expired) {
    if (!expiresAt) return QStringLiteral("no expiry");
    return (expired ? QStringLiteral("Expired ") : QStringLiteral("until ")) +
           QString::fromStdString(formatMonthDay(expiresAt));
}

// `tryAgain`: an empty message asks the member to try again; not after a
// change the server may still make.
void failureAlert(QWidget* over, const QString& title, const QString& message, bool tryAgain = true) {
    design::AlertSheet::open(over,
                             {title,
                              message.isEmpty() && tryAgain ? QStringLiteral("Please try again.") : message,
                              {},
                              {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
                             QStringLiteral("qv.access.failure"));
}

}  // namespace

AccessPage::AccessPage(PageContext& context, QWidget* parent)
    : AdminPageFrame(context, QStringLiteral("qv.page.access"), kName, parent) {
    cars_ = new QVBoxLayout;
    cars_->setSpacing(8);
    cards()->addLayout(cars_);
    stateSlot()->showLoading();
}

void AccessPage::load(std::function<void()> done) {
    if (!mayLoad(done)) return;
    // `done` waits for the run to settle, so a load that replaces this one
    // (a change's reload, the share sheet closing) still ends the Refresh.
    loader_.start([] { return accessserver::fetchAccess(); },
                  [this](AccessResponse answer) {
                      reloadAfterChange_ = false;
                      present(std::move(answer));
                  },
                  [this](std::exception_ptr error) {
                      // Never an empty page: the failure, and a way to try again.
                      if (isNoAnswer(error)) loadWhenServerAnswers();
                      data_.reset();
                      show();
                      const QString reason =
                          reloadAfterChange_
                              ? QStringLiteral("Your change went through, but the page couldn\u2019t be read again: ") +
                                    sharingText(errorDescription(error, "no answer."))
                              : sharingText(errorDescription(error, "The server did not answer."));
                      reloadAfterChange_ = false;
                      stateSlot()->showFailure(QStringLiteral("Couldn\u2019t load sharing"), reason,
                                               [this](std::function<void()> settled) { load(std::move(settled)); });
                  },
                  std::move(done));
}

void AccessPage::present(std::optional<AccessResponse> data) {
    data_ = std::move(data);
    show();
    if (data_) stateSlot()->showContent();
}

void AccessPage::mutate(std::function<void()> work, std::string doneText) {
    // No busy state: each change ends in its own reload or its own alert. In
    // the model's group, a change runs to its end when the page goes; where
    // the member is no longer on the page, its outcome is a notice.
    QPointer<AccessPage> self(this);
    AppModel* model = &model_;
    const auto away = [self] { return !self || !self->isVisible(); };
    model_.actions().start(
        std::move(work),
        [self, model, away, doneText] {
            if (away()) model->postNotice({Notice::Kind::info, doneText});
            if (!self) return;
            self->reloadAfterChange_ = true;
            self->load();
        },
        [self, model, away](std::exception_ptr error) {
            const WriteOutcome outcome = WriteOutcome::of(error, "Please try again.");
            // The server may still make the change: the list tells, once it
            // answers.
            if (outcome.unknown() && self) self->loadWhenServerAnswers();
            if (away()) {
                model->postNotice({outcome.unknown() ? Notice::Kind::info : Notice::Kind::failure,
                                   outcome.title(kChangeFailed), outcome.reason()});
                return;
            }
            failureAlert(self, QString::fromStdString(outcome.title(kChangeFailed)),
                         outcome.reason().empty() ? QString() : sharingText(outcome.reason()), !outcome.unknown());
        });
}

void AccessPage::grant(const std::string& vin, std::int64_t userId, const std::string& level) {
    mutate([vin, userId, level] { accessserver::grantAccess(vin, userId, level); }, "Access given.");
}

void AccessPage::askRevoke(const std::string& vin, const AccessGrant& grant) {
    auto* alert = design::AlertSheet::open(this,
                                           {sharingText(access::stopSharingTitle(grant)),
                                            QStringLiteral("They lose access to this car straight away."),
                                            {},
                                            {{QStringLiteral("Stop sharing"), design::AlertButton::Role::destructive},
                                             {QStringLiteral("Cancel"), design::AlertButton::Role::cancel}}},
                                           QStringLiteral("qv.access.confirm"));
    connect(alert, &design::AlertSheet::chosen, this, [this, vin, id = grant.user_id](int index) {
        if (index == 0) mutate([vin, id] { accessserver::revokeAccess(vin, id); }, "Sharing stopped.");
    });
}

void AccessPage::askDeleteLink(const std::string& token) {
    auto* alert = design::AlertSheet::open(this,
                                           {QStringLiteral("Delete this share link?"),
                                            QStringLiteral("Anyone holding the link loses access straight away."),
                                            {},
                                            {{QStringLiteral("Delete link"), design::AlertButton::Role::destructive},
                                             {QStringLiteral("Cancel"), design::AlertButton::Role::cancel}}},
                                           QStringLiteral("qv.access.confirm"));
    connect(alert, &design::AlertSheet::chosen, this, [this, token](int index) {
        if (index == 0) mutate([token] { accessserver::deleteShareLink(token); }, "Share link deleted.");
    });
}

void AccessPage::openShareSheet(const std::string& vin) {
    auto* sheet = ShareSheet::open(this, model_, vin);
    // Every visit to the sheet ends with the page read again.
    connect(sheet, &QObject::destroyed, this, [this] { load(); });
}

QStringList AccessPage::carHeadings() const {
    QStringList headings;
    for (auto* label : findChildren<design::SectionLabel*>(QStringLiteral("qv.access.car")))
        headings << label->accessibleName();
    return headings;
}

void AccessPage::show() {
    design::clearLayout(cars_);
    if (!data_ || !data_->vehicles) return;
    for (const auto& car : *data_->vehicles) cars_->addWidget(carSection(car));
}

QWidget* AccessPage::carSection(const AccessVehicle& car) {
    auto* section = new QWidget;
    auto* lines = new QVBoxLayout(section);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    auto* heading = new design::SectionLabel(sharingText(access::carHeading(car)));
    heading->setObjectName(QStringLiteral("qv.access.car"));
    heading->setAccessibleName(sharingText(access::carHeading(car)));
    lines->addWidget(heading);
    QVBoxLayout* inside = nullptr;
    lines->addWidget(access::card(inside));
    const std::string vin = car.vin;

    for (const auto& grant : car.access.value_or(std::vector<AccessGrant>{})) {
        auto* email = access::text(sharingText(grant.email.value_or("?")), type::kFootnote, QFont::Normal,
                                   [] { return design::titleInk(); });
        auto* level = new design::QVBadge(sharingText(grant.level.value_or("view")), design::QVTone::Neutral);
        auto* stop = new design::GhostButton({}, QStringLiteral("xmark.circle"), design::paletteRed());
        stop->setToolTip(QStringLiteral("Stop sharing"));
        connect(stop, &QAbstractButton::clicked, this, [this, vin, grant] { askRevoke(vin, grant); });
        auto* row = design::spreadRow(email, stop);
        static_cast<QHBoxLayout*>(row->layout())->insertWidget(1, level);
        row->setObjectName(QStringLiteral("qv.access.grant"));
        inside->addWidget(row);
    }

    const auto offered = access::membersOffered(data_->users.value_or(std::vector<AdminUser>{}), car);
    if (!offered.empty()) {
        auto* menuButton = new design::GhostButton(QStringLiteral("Share with\u2026"),
                                                   QStringLiteral("person.badge.plus"), std::nullopt);
        menuButton->setObjectName(QStringLiteral("qv.access.shareWith"));
        connect(menuButton, &QAbstractButton::clicked, this, [this, menuButton, vin, offered] {
            auto* menu = new design::ContextMenu(menuButton);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            for (const auto& member : offered)
                for (const char* level : {"view", "control"})
                    menu->addEntry(sharingText(access::offerTitle(member, level)), {},
                                   [this, vin, id = member.id, level] { grant(vin, id, level); });
            menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
        });
        inside->addWidget(menuButton, 0, Qt::AlignLeft);
    }

    for (const auto& link : car.shares.value_or(std::vector<ShareLinkInfo>{})) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("qv.access.link"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(
            new design::SymbolView(QStringLiteral("link"), type::kCaption, [] { return QColor(design::accent()); }));
        auto* words = new QWidget;
        auto* wordLines = new QVBoxLayout(words);
        wordLines->setContentsMargins(0, 0, 0, 0);
        wordLines->setSpacing(2);
        wordLines->addWidget(access::text(QStringLiteral("Share link"), type::kFootnote, QFont::Normal,
                                          [] { return design::titleInk(); }));
        // A passed link opens nothing: it is listed to be deleted, never to be handed out.
        const bool expired =
            ShareSheetModel::linkExpired(link.expires_at, static_cast<double>(QDateTime::currentMSecsSinceEpoch()));
        auto* expiry = access::text(linkExpiry(link.expires_at, expired), type::kBadge + 1, QFont::Normal,
                                    [expired] { return expired ? design::paletteRed() : design::idleGrey(); });
        expiry->setObjectName(QStringLiteral("qv.access.linkExpiry"));
        wordLines->addWidget(expiry);
        line->addWidget(words);
        line->addStretch(1);
        const bool control = link.level == "control";
        line->addWidget(new design::QVBadge(control ? QStringLiteral("Can send commands") : QStringLiteral("View only"),
                                            control ? design::QVTone::Warning : design::QVTone::Neutral));
        if (access::claimableShown(link.claimable))
            line->addWidget(new design::QVBadge(QStringLiteral("Claimable"), design::QVTone::Serious));
        if (!expired) line->addWidget(new ShareLinkButtons(link.token));
        auto* remove = new design::GhostButton({}, QStringLiteral("trash"), design::paletteRed());
        remove->setToolTip(QStringLiteral("Delete link"));
        connect(remove, &QAbstractButton::clicked, this, [this, token = link.token] { askDeleteLink(token); });
        line->addWidget(remove);
        inside->addWidget(row);
    }

    auto* share = new design::GhostButton(QStringLiteral("Share this car\u2026"), QStringLiteral("square.and.arrow.up"),
                                          std::nullopt);
    share->setObjectName(QStringLiteral("qv.access.shareCar"));
    connect(share, &QAbstractButton::clicked, this, [this, vin] { openShareSheet(vin); });
    inside->addWidget(share, 0, Qt::AlignLeft);
    return section;
}

}  // namespace qv::app::pages
