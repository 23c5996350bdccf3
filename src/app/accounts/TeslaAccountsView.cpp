#include "app/accounts/TeslaAccountsView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/accounts/AccountsLook.h"
#include "app/accounts/TeslaAccountEditor.h"
#include "app/accounts/WebSignIn.h"
#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Disclosure.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "app/kit/Segmented.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/TeslaAccountsServer.h"
#include "app/shared/CarRemovalResultSheet.h"
#include "app/shared/CopyRow.h"

namespace qv::app::pages {

using accounts::fromStd;

namespace {

constexpr int kCardSpacing = 12;
constexpr int kPageSpacing = 14;
constexpr int kHeaderSpacing = 10;
constexpr int kDomainLeastWidth = 160;

design::Card* accountsCard(QVBoxLayout*& column, const QString& objectName) {
    auto* card = new design::Card(true);
    card->setObjectName(objectName);
    column = new QVBoxLayout(card);
    column->setSpacing(kCardSpacing);
    return card;
}

QString failureText(std::exception_ptr error) { return fromStd(errorDescription(error, "Please try again.")); }

}  // namespace

TeslaAccountsView::TeslaAccountsView(AppModel& model, std::optional<std::int64_t> ownerId, QWidget* parent)
    : QWidget(parent), model_(model), ownerId_(ownerId) {
    setObjectName(QStringLiteral("qv.accounts"));
    content_ = new QWidget;
    auto* column = design::pageColumn(content_);
    column->setSpacing(kPageSpacing);
    problemLine_ = accounts::text(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::paletteRed(); }, content_);
    problemLine_->setObjectName(QStringLiteral("qv.accounts.loadProblem"));
    problemLine_->hide();
    column->addWidget(problemLine_);
    connectSlot_ = new QVBoxLayout;
    partnerSlot_ = new QVBoxLayout;
    column->addLayout(connectSlot_);
    column->addLayout(partnerSlot_);
    column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new design::QuietScrollArea(content_, this));
    // The administrator's parts follow the car list's word on who is one;
    // any other change of the car list leaves the cards (and what is typed) alone.
    connect(&model_, &AppModel::summaryChanged, this, [this] {
        const auto user = model_.user() ? model_.user()->id : std::nullopt;
        if (model_.isAdmin() != shownAdmin_ || user != shownUser_) rebuild();
    });
    rebuild();
}

void TeslaAccountsView::setOwner(std::optional<std::int64_t> ownerId) {
    if (ownerId == ownerId_) return;
    ownerId_ = ownerId;
    rebuild();
    load();
}

void TeslaAccountsView::load(std::function<void()> done) {
    // `done` waits for the run to settle: a Refresh that restarts this load
    // ends it as surely as its answer does.
    loader_.start([] { return tesla::fetchAccounts(); }, [this](TeslaAccountsFull data) { present(std::move(data)); },
                  [this](std::exception_ptr error) { loadFailed(fromStd(describeFailure(error))); }, std::move(done));
}

void TeslaAccountsView::present(TeslaAccountsFull data) {
    data_ = std::move(data);
    loadProblem_.clear();
    const std::string before = partner_.redirectMode;
    takeLoadedPartner(partner_, *data_);
    // The control follows the load; its change handler sees the echo and sends nothing.
    redirectModeChangeSends(partner_, before, partner_.redirectMode);
    if (browserSignIn_ && !awaitsBrowserSignIn(*data_, *browserSignIn_)) browserSignIn_.reset();
    rebuild();
    emit loaded();
}

QString TeslaAccountsView::browserSignInNote() const {
    if (!browserSignIn_) return {};
    return QStringLiteral(
        "Your sign-in goes on in the browser, and its account waits for it here. Once Tesla has approved access "
        "there, refresh this page to see your cars.");
}

void TeslaAccountsView::loadFailed(const QString& reason) {
    // What was shown stays, with a line that says it may be old.
    loadProblem_ = QStringLiteral("Couldn't load the Tesla accounts: ") + reason;
    rebuild();
    emit loaded();
}

std::vector<TeslaAccountFull> TeslaAccountsView::shownAccounts() const {
    return visibleAccounts(data_, ownerId_, model_.isAdmin());
}

namespace {

// Deleted later: a button of the old card may be the one whose press led here.
void emptySlot(QVBoxLayout* slot) {
    while (auto* item = slot->takeAt(0)) {
        if (auto* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

}  // namespace

void TeslaAccountsView::rebuild() {
    problemLine_->setSourceText(loadProblem_);
    problemLine_->setVisible(!loadProblem_.isEmpty());
    shownAdmin_ = model_.isAdmin();
    shownUser_ = model_.user() ? model_.user()->id : std::nullopt;
    emptySlot(connectSlot_);
    connectSlot_->addWidget(makeConnectCard());
    rebuildPartner();
    content_->setEnabled(!removingBusy_);
}

void TeslaAccountsView::rebuildPartner() {
    emptySlot(partnerSlot_);
    if (data_ && data_->can_register.value_or(false)) partnerSlot_->addWidget(makePartnerCard());
}

QWidget* TeslaAccountsView::makeConnectCard() {
    QVBoxLayout* column = nullptr;
    auto* card = accountsCard(column, QStringLiteral("qv.accounts.connectCard"));
    const bool admin = model_.isAdmin();
    const auto shown = shownAccounts();

    auto* header = new QHBoxLayout;
    header->setSpacing(kHeaderSpacing);
    header->addWidget(new design::SymbolView(
        QStringLiteral("car.2.fill"), design::type::kFigure, [] { return design::accent().resolved(); }, card));
    header->addWidget(new design::QVCardTitle(QStringLiteral("Tesla accounts"),
                                              fromStd(accountsCountNote(admin, data_, shown.size())), card),
                      1);
    column->addLayout(header);
    column->addWidget(accounts::text(
        QStringLiteral("Connect securely with your Tesla login. Your cars will appear "
                       "automatically after you approve access at Tesla."),
        design::type::kBody, QFont::Normal, [] { return design::idleGrey(); }, card));

    const auto signedIn = model_.user() ? model_.user()->id : std::nullopt;
    if (showsConnectBlock(ownerId_, signedIn)) {
        auto* connectButton = new design::QVBtn(
            QStringLiteral("Connect Tesla"), design::QVBtnKind::primary, [this] { connectTesla(); }, card);
        connectButton->setObjectName(QStringLiteral("qv.accounts.connect"));
        connectButton->setBusy(connectBusy_);
        connectButton_ = connectButton;
        connectButton->setActionEnabled(data_ && data_->can_connect.value_or(false));
        column->addWidget(connectButton);
        if (browserSignIn_) {
            auto* waiting = accounts::text(
                browserSignInNote(), design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, card);
            waiting->setObjectName(QStringLiteral("qv.accounts.browserSignIn"));
            column->addWidget(waiting);
        }
        if (data_ && data_->can_connect == false)
            column->addWidget(accounts::text(
                QStringLiteral("Ask your administrator to finish Tesla sign-in setup."), design::type::kFootnote,
                QFont::Normal, [] { return design::idleGrey(); }, card));
    }
    if (admin) {
        auto* copy = new CopyRow(QStringLiteral("Redirect URI for your Tesla app"),
                                 fromStd(redirectUri(partner_.redirectMode, data_, tesla::storedServerAddress())));
        copy->setObjectName(QStringLiteral("qv.accounts.redirectUri"));
        column->addWidget(design::disclosure(QStringLiteral("Developer connection settings"), copy,
                                             QStringLiteral("qv.accounts.fold"), card));
    }
    for (const auto& account : shown) {
        TeslaAccountEditor::Actions actions;
        QPointer<TeslaAccountsView> self(this);
        actions.onChange = [self] {
            if (self) self->load();
        };
        actions.onConnect = [self, account] {
            if (self) self->startSignIn(account);
        };
        actions.onRemove = [self, account] {
            if (self) self->confirmRemoval(account);
        };
        column->addWidget(new TeslaAccountEditor(model_, account, std::move(actions), card));
    }
    if (admin) {
        auto* form = new QWidget;
        auto* line = new QHBoxLayout(form);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(design::spacing::kSmall);
        QWidget* well = nullptr;
        auto* label = design::formTextField(QStringLiteral("Label (e.g. \u201cMy Tesla\u201d)"), &well, form);
        label->setObjectName(QStringLiteral("qv.accounts.newLabel"));
        label->setText(newLabel_);
        connect(label, &QLineEdit::textEdited, this, [this](const QString& text) { newLabel_ = text; });
        line->addWidget(well, 1);
        auto* add = new design::QVBtn(
            QStringLiteral("Add a Tesla account"), design::QVBtnKind::plain, [this] { addAccount(newLabel_); }, form);
        add->setObjectName(QStringLiteral("qv.accounts.add"));
        add->setSmall(true);
        add->setBusy(addBusy_);
        addButton_ = add;
        line->addWidget(add);
        column->addWidget(design::disclosure(QStringLiteral("Use a separate Tesla developer app"), form,
                                             QStringLiteral("qv.accounts.fold"), card));
    }
    return card;
}

QWidget* TeslaAccountsView::makePartnerCard() {
    QVBoxLayout* column = nullptr;
    auto* card = accountsCard(column, QStringLiteral("qv.accounts.partnerCard"));
    column->addWidget(new design::QVCardTitle(QStringLiteral("Installation"), std::nullopt, card));
    column->addWidget(accounts::fieldLabel(QStringLiteral("Public domain"), card));

    auto* domainRow = new QHBoxLayout;
    domainRow->setSpacing(design::spacing::kSmall);
    QWidget* well = nullptr;
    auto* domain = design::formTextField(QStringLiteral("cars.example.com"), &well, card);
    domain->setObjectName(QStringLiteral("qv.accounts.domain"));
    domain->setText(fromStd(partner_.domain));
    connect(domain, &QLineEdit::textEdited, this,
            [this](const QString& text) { partner_.domain = text.toStdString(); });
    // It shares its row with the mode and Save: in a narrow window it gives way first.
    well->setMinimumWidth(kDomainLeastWidth);
    domainRow->addWidget(well, 1);
    auto* modes = new design::Segment({{QStringLiteral("localhost"), QStringLiteral("localhost")},
                                       {QStringLiteral("domain"), QStringLiteral("domain")}},
                                      false, card);
    modes->setObjectName(QStringLiteral("qv.accounts.redirectMode"));
    modes->setSelection(fromStd(partner_.redirectMode));
    connect(modes, &design::Segment::selectionWritten, this,
            [this](const QVariant& value) { chooseRedirectMode(value.toString()); });
    domainRow->addWidget(modes);
    auto* save = new design::QVBtn(
        QStringLiteral("Save"), design::QVBtnKind::plain, [this] { saveDomain(fromStd(partner_.domain)); }, card);
    save->setObjectName(QStringLiteral("qv.accounts.saveDomain"));
    save->setSmall(true);
    domainRow->addWidget(save);
    column->addLayout(domainRow);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(design::spacing::kSmall);
    auto* check = new design::QVBtn(
        QStringLiteral("Check registration"), design::QVBtnKind::ghost, [this] { checkRegistration(); }, card);
    check->setObjectName(QStringLiteral("qv.accounts.check"));
    auto* registration = new design::QVBtn(
        QStringLiteral("Register"), design::QVBtnKind::ghost, [this] { registerPartner(); }, card);
    registration->setObjectName(QStringLiteral("qv.accounts.register"));
    for (auto* button : {check, registration}) {
        button->setSmall(true);
        button->setBusy(regBusy_);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    if (partner_.regStatus) {
        const bool good = statusReportsRegistration(*partner_.regStatus);
        auto* status = accounts::text(
            fromStd(*partner_.regStatus), design::type::kBody, QFont::Normal,
            [good] { return good ? design::goodInk() : design::idleGrey(); }, card);
        status->setObjectName(QStringLiteral("qv.accounts.regStatus"));
        column->addWidget(status);
    }
    return card;
}

void TeslaAccountsView::connectTesla() {
    if (connectBusy_) return;
    setConnectBusy(true);
    QPointer<TeslaAccountsView> self(this);
    model_.actions().start([] { return tesla::connect(); },
                           [self](TeslaConnectResult result) {
                               if (self) self->openSignIn(fromStd(result.path), result.id);
                           },
                           [self](std::exception_ptr error) {
                               if (self) self->fail(error);
                           },
                           [self] {
                               if (self) self->setConnectBusy(false);
                           });
}

void TeslaAccountsView::setConnectBusy(bool busy) {
    connectBusy_ = busy;
    if (connectButton_) connectButton_->setBusy(busy);
}

void TeslaAccountsView::setAddBusy(bool busy) {
    addBusy_ = busy;
    if (addButton_) addButton_->setBusy(busy);
}

void TeslaAccountsView::setRemovingBusy(bool busy) {
    removingBusy_ = busy;
    content_->setEnabled(!busy);
}

void TeslaAccountsView::startSignIn(const TeslaAccountFull& account) {
    // Without an id the path would name account 0, which is nobody's.
    if (!account.account_id) return;
    openSignIn(fromStd(signInPath(*account.account_id)), std::nullopt, *account.account_id);
}

void TeslaAccountsView::openSignIn(const QString& path, std::optional<std::int64_t> created,
                                   std::optional<std::int64_t> account) {
    if (signInOpen_) return;
    signInOpen_ = true;
    QPointer<TeslaAccountsView> self(this);
    AppModel* model = &model_;
    openWebSignIn(this, path, [self, model, created, waitsFor = created ? created : account](SignInEnd end) {
        if (!self) return;
        self->signInOpen_ = false;
        if (end == SignInEnd::inBrowser) {
            // The member may still finish it there: the account stays, and the page says it waits.
            self->browserSignIn_ = waitsFor.value_or(0);
            self->reloadAfterSignIn();
            return;
        }
        if (!created) {
            self->reloadAfterSignIn();
            return;
        }
        // The list is reloaded after the check, whatever it found.
        const auto reload = [self] {
            if (self) self->reloadAfterSignIn();
        };
        model->actions().start([id = *created] { removeAbandonedAccount(id); }, reload,
                               [reload](std::exception_ptr) { reload(); });
    });
}

void TeslaAccountsView::reloadAfterSignIn() {
    load([model = &model_, self = QPointer<TeslaAccountsView>(this)] {
        if (self) model->reloadSummary();
    });
}

design::AlertSheet* TeslaAccountsView::confirmRemoval(const TeslaAccountFull& account) {
    using Role = design::AlertButton::Role;
    auto* alert = design::AlertSheet::open(this,
                                           {fromStd(disconnectTitle(account)),
                                            fromStd(disconnectMessage(account)),
                                            {},
                                            {{QStringLiteral("Remove account; keep history"), Role::destructive},
                                             {QStringLiteral("Remove account and delete history"), Role::destructive},
                                             {QStringLiteral("Cancel"), Role::cancel}}},
                                           QStringLiteral("qv.accounts.disconnectDialog"));
    connect(alert, &design::AlertSheet::chosen, this, [this, account](int index) {
        if (index == 0) removeAccount(account, false);
        if (index == 1) removeAccount(account, true);
    });
    return alert;
}

void TeslaAccountsView::removeAccount(const TeslaAccountFull& account, bool deleteHistory) {
    if (!account.account_id || removingBusy_) return;
    setRemovingBusy(true);
    QPointer<TeslaAccountsView> self(this);
    AppModel* model = &model_;
    // The page stays disabled through the reload that follows a removal.
    auto reloading = std::make_shared<bool>(false);
    model_.actions().start(
        [id = *account.account_id, deleteHistory] { return tesla::removeAccount(id, deleteHistory); },
        [self, model, reloading](CarRemovalResult result) {
            if (!self) {
                model->reloadSummary();
                return;
            }
            // The answer stays with the page: the window's own result sheet is for single cars.
            showCarRemovalResult(self, result, [model] { model->reloadSummary(); });
            model->reloadSummary();
            *reloading = true;
            self->load([self] {
                if (self) self->setRemovingBusy(false);
            });
        },
        [self](std::exception_ptr error) {
            if (self) self->fail(error);
        },
        [self, reloading] {
            if (self && !*reloading) self->setRemovingBusy(false);
        });
}

void TeslaAccountsView::addAccount(const QString& label) {
    if (addBusy_) return;
    setAddBusy(true);
    QPointer<TeslaAccountsView> self(this);
    model_.actions().start([label = labelToAdd(label.toStdString())] { tesla::addAccount(label); },
                           [self] {
                               if (!self) return;
                               self->newLabel_.clear();
                               self->load();
                           },
                           [self](std::exception_ptr error) {
                               if (self) self->fail(error);
                           },
                           [self] {
                               if (self) self->setAddBusy(false);
                           });
}

void TeslaAccountsView::saveDomain(const QString& domain) {
    QPointer<TeslaAccountsView> self(this);
    model_.actions().start([domain = domain.toStdString()] { tesla::setDomain(domain, std::nullopt); },
                           [self] {
                               if (!self) return;
                               self->partner_.loadedDomain = self->partner_.domain;
                               self->load();
                           },
                           [self](std::exception_ptr error) {
                               if (self) self->fail(error);
                           });
}

void TeslaAccountsView::chooseRedirectMode(const QString& mode) {
    const std::string before = partner_.redirectMode;
    partner_.redirectMode = mode.toStdString();
    if (!redirectModeChangeSends(partner_, before, partner_.redirectMode)) return;
    QPointer<TeslaAccountsView> self(this);
    model_.actions().start([mode = mode.toStdString()] { tesla::setDomain(std::nullopt, mode); },
                           [self] {
                               if (self) self->load();
                           },
                           [self](std::exception_ptr error) {
                               if (!self) return;
                               self->fail(error);
                               self->load();
                           });
}

void TeslaAccountsView::setRegBusy(bool busy, const std::optional<std::string>& status) {
    regBusy_ = busy;
    if (status) partner_.regStatus = status;
    rebuildPartner();
}

void TeslaAccountsView::checkRegistration() {
    if (regBusy_) return;
    const auto before = partner_.regStatus;
    const std::string shown = "Checking\u2026";
    setRegBusy(true, shown);
    QPointer<TeslaAccountsView> self(this);
    model_.actions().start([] { return tesla::checkRegistration(); },
                           [self](TeslaCheckResult answer) {
                               if (self) self->partner_.regStatus = checkStatusText(answer);
                           },
                           [self](std::exception_ptr error) {
                               if (self) self->partner_.regStatus = failureText(error).toStdString();
                           },
                           [self, before, shown] {
                               if (self) self->endRegBusy(before, shown);
                           });
}

void TeslaAccountsView::registerPartner() {
    if (regBusy_) return;
    const auto before = partner_.regStatus;
    const std::string shown = "Registering with Tesla\u2026";
    setRegBusy(true, shown);
    QPointer<TeslaAccountsView> self(this);
    // The buttons stay busy through the reload that follows the answer.
    auto reloading = std::make_shared<bool>(false);
    const auto finish = [self, reloading](std::string status) {
        if (!self) return;
        self->partner_.regStatus = std::move(status);
        *reloading = true;
        self->load([self] {
            if (self) self->setRegBusy(false, std::nullopt);
        });
    };
    model_.actions().start([] { return tesla::registerPartner(); },
                           [finish](TeslaRegisterResult answer) { finish(registerStatusText(answer)); },
                           [finish](std::exception_ptr error) { finish(failureText(error).toStdString()); },
                           [self, reloading, before, shown] {
                               if (self && !*reloading) self->endRegBusy(before, shown);
                           });
}

void TeslaAccountsView::endRegBusy(const std::optional<std::string>& before, const std::string& shown) {
    if (partner_.regStatus == shown) partner_.regStatus = before;
    setRegBusy(false, std::nullopt);
}

void TeslaAccountsView::fail(std::exception_ptr error) {
    // The server may still make the change: the accounts tell, once it answers.
    if (outcomeUnknown(error)) rereadWhenServerAnswers(model_, this, [this] { load(); });
    accounts::showChangeFailed(this, error);
}

}  // namespace qv::app::pages
