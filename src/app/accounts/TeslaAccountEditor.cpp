#include "app/accounts/TeslaAccountEditor.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "app/accounts/AccountsLook.h"
#include "app/accounts/TeslaAccountEditorRules.h"
#include "app/design/CardStyle.h"
#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Badges.h"
#include "app/kit/Disclosure.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/FormParts.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/TeslaAccountsServer.h"
#include "app/shared/CarRemovalButton.h"

namespace qv::app::pages {

using accounts::fromStd;

namespace {

constexpr int kRegionWidth = 160;

// A field of the form: its label above its control.
QWidget* labelled(const QString& label, QWidget* control, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kTight);
    column->addWidget(accounts::fieldLabel(label, box));
    column->addWidget(control);
    return box;
}

}  // namespace

TeslaAccountEditor::TeslaAccountEditor(AppModel& model, TeslaAccountFull account, Actions actions, QWidget* parent)
    : QWidget(parent), model_(model), account_(std::move(account)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("qv.accounts.editor"));
    region_ = fromStd(filledRegion(account_));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* card = new design::Card(false, this);
    frame->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(design::spacing::kCompact);
    column->addWidget(makeHeader());

    if (showsSignIn(account_)) {
        if (showsCredentialsForm(account_))
            column->addWidget(design::disclosure(QStringLiteral("Advanced connection settings"), makeCredentialsForm(),
                                                 QStringLiteral("qv.accounts.fold"), card));
        const auto look = signInLook(account_);
        auto* signIn = new design::QVBtn(
            fromStd(look.title), look.primary ? design::QVBtnKind::primary : design::QVBtnKind::plain,
            [this] {
                if (actions_.onConnect) actions_.onConnect();
            },
            card);
        signIn->setObjectName(QStringLiteral("qv.accounts.signIn"));
        signIn->setSmall(true);
        signIn->setActionEnabled(look.enabled);
        column->addWidget(signIn, 0, Qt::AlignLeft);
    }

    column->addWidget(accounts::text(
        fromStd(carsCountText(account_)), design::type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); },
        card));
    if (account_.cars) {
        for (const auto& car : *account_.cars) {
            auto* row = new QWidget(card);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto* names = new QVBoxLayout;
            names->setSpacing(1);
            names->addWidget(accounts::text(
                fromStd(carTitle(car)), design::type::kFootnote, QFont::Normal, [] { return design::titleInk(); },
                row));
            names->addWidget(design::plainTextLabel(
                fromStd(car.vin), design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, row,
                design::FontDesign::Monospaced));
            line->addLayout(names, 1);
            line->addWidget(
                new CarRemovalButton(model_, fromStd(car.vin), fromStd(carTitle(car)), actions_.onChange, row));
            column->addWidget(row);
        }
    }
    if (const auto link = revocationLink(account_)) {
        auto* revoke = new design::GhostButton(QStringLiteral("Revoke access at Tesla"),
                                               QStringLiteral("arrow.up.right.square"), std::nullopt, card);
        revoke->setObjectName(QStringLiteral("qv.accounts.revoke"));
        revoke->setTintSource([] { return design::accent(); });
        const QUrl address(fromStd(*link));
        connect(revoke, &QAbstractButton::clicked, revoke, [address] { design::openLink(address); });
        column->addWidget(revoke, 0, Qt::AlignLeft);
    }
    column->addWidget(accounts::text(
        QStringLiteral("The Tesla account owner must sign in to finish revocation. "
                       "Reconnect with Tesla to add removed cars again."),
        design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, card));
}

QWidget* TeslaAccountEditor::makeHeader() {
    auto* header = new QWidget;
    auto* flow = new design::FlowLayout(header, {design::spacing::kCompact, design::spacing::kSnug});
    flow->addWidget(accounts::text(
        fromStd(accountTitle(account_)), design::type::kRowTitle, QFont::DemiBold, [] { return design::titleInk(); },
        header));
    if (const auto owner = accountOwnerLine(account_))
        flow->addWidget(accounts::text(
            fromStd(*owner), design::type::kFootnote, QFont::Normal, [] { return design::subtitleInk(); }, header));
    const bool connected = account_.connected.value_or(false);
    flow->addWidget(new design::QVBadge(connected ? QStringLiteral("connected") : QStringLiteral("not connected"),
                                        connected ? design::QVTone::Good : design::QVTone::Neutral, true, header));
    if (const auto calls = accountCallsLine(account_))
        flow->addWidget(accounts::text(
            fromStd(*calls), design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, header));
    auto* remove = new design::GhostButton(QStringLiteral("Disconnect & remove\u2026"), {}, std::nullopt, header);
    remove->setObjectName(QStringLiteral("qv.accounts.disconnect"));
    remove->setTintSource([] { return design::badInk(); });
    // An account without an id has nothing to remove: "/accounts/0" names none.
    remove->setEnabled(account_.account_id.has_value());
    connect(remove, &QAbstractButton::clicked, this, [this] {
        if (actions_.onRemove) actions_.onRemove();
    });
    flow->addWidget(remove);
    return header;
}

QWidget* TeslaAccountEditor::makeCredentialsForm() {
    auto* form = new QWidget;
    auto* flow =
        new design::FlowLayout(form, {design::spacing::kSmall, design::spacing::kSmall, design::FlowAlignment::Bottom});
    QWidget* well = nullptr;
    clientId_ = design::formTextField(QStringLiteral("Client ID"), &well, form);
    clientId_->setObjectName(QStringLiteral("qv.accounts.clientId"));
    clientId_->setText(fromStd(filledClientId(account_)));
    // An ID longer than its field shows from its start, not cut to a tail that reads like another value.
    clientId_->setCursorPosition(0);
    flow->addWidget(labelled(QStringLiteral("Client ID"), well, form));
    clientSecret_ = design::formTextField(fromStd(secretPlaceholder(account_)), &well, form);
    clientSecret_->setObjectName(QStringLiteral("qv.accounts.clientSecret"));
    clientSecret_->setEchoMode(QLineEdit::Password);
    flow->addWidget(labelled(QStringLiteral("Client secret"), well, form));

    std::vector<std::pair<QString, QVariant>> regions;
    for (const auto& [shown, value] : teslaRegions()) regions.emplace_back(fromStd(shown), fromStd(value));
    auto* picker = design::valuePicker(
        regions, region_, [this](const QVariant& value) { region_ = value.toString(); }, form);
    picker->setObjectName(QStringLiteral("qv.accounts.region"));
    picker->setMinimumWidth(kRegionWidth);
    auto* regionRow = new QWidget(form);
    auto* line = new QHBoxLayout(regionRow);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(design::spacing::kSmall);
    line->addWidget(picker);
    saveButton_ = new design::QVBtn(
        QStringLiteral("Save"), design::QVBtnKind::primary, [this] { save(); }, regionRow);
    saveButton_->setObjectName(QStringLiteral("qv.accounts.save"));
    saveButton_->setSmall(true);
    saveButton_->setActionEnabled(account_.account_id.has_value());
    line->addWidget(saveButton_);
    flow->addWidget(labelled(QStringLiteral("Region"), regionRow, form));
    return form;
}

QString TeslaAccountEditor::clientId() const { return clientId_ ? clientId_->text() : QString(); }
QString TeslaAccountEditor::clientSecret() const { return clientSecret_ ? clientSecret_->text() : QString(); }

void TeslaAccountEditor::setRegion(const QString& region) { region_ = region; }

void TeslaAccountEditor::save() {
    if (saving_) return;
    const auto patch =
        accountPatch(account_, clientId().toStdString(), clientSecret().toStdString(), region_.toStdString());
    if (!patch) return;
    setSaving(true);
    QPointer<TeslaAccountEditor> self(this);
    AppModel* model = &model_;
    auto onChange = actions_.onChange;
    model_.actions().start(
        [patch = *patch] {
            tesla::saveAccount(patch.id, patch.clientId, patch.clientSecret, patch.region, patch.label);
        },
        [self, onChange] {
            if (self && self->clientSecret_) self->clientSecret_->clear();
            if (onChange) onChange();
        },
        [self, model, onChange](std::exception_ptr error) {
            const WriteOutcome outcome = WriteOutcome::of(error, "Please try again.");
            // The server may still make the change: the accounts tell, once it
            // answers.
            if (outcome.unknown() && onChange) rereadWhenServerAnswers(*model, model, onChange);
            if (!self) {  // gone with its view: a notice where the member is
                model->postNotice({outcome.unknown() ? Notice::Kind::info : Notice::Kind::failure,
                                   outcome.title("Tesla account change failed"), outcome.reason()});
                return;
            }
            accounts::showChangeFailed(self, error);
        },
        [self] {
            // However it ended: an answer a session change dropped frees "Save" too.
            if (self) self->setSaving(false);
        });
}

void TeslaAccountEditor::setSaving(bool saving) {
    saving_ = saving;
    if (saveButton_) saveButton_->setBusy(saving);
}

}  // namespace qv::app::pages
