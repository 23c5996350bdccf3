#include "app/shell/TeslaSetupBanner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "app/accounts/TeslaAccountsSheet.h"
#include "app/accounts/WebSignIn.h"
#include "app/design/Appearance.h"
#include "app/design/Icons.h"
#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/SetShown.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/kit/QrCodeSheet.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/services/TeslaAccountsServer.h"

namespace qv::app::shell {
namespace {

constexpr int kOuterHorizontal = 16;
constexpr int kOuterVertical = 8;
constexpr int kInner = 14;
constexpr int kIconDrop = 3;

QString bannerText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TeslaSetupBanner::TeslaSetupBanner(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("qv.teslaSetupBanner"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kOuterHorizontal + kInner, kOuterVertical + kInner, kOuterHorizontal + kInner,
                               kOuterVertical + kInner);
    column->setSpacing(design::spacing::kCompact);
    auto* top = new QHBoxLayout;
    top->setSpacing(design::spacing::kMedium);
    auto* icon = new design::SymbolView(
        QStringLiteral("bolt.car.fill"), design::type::kFigureLarge, [] { return design::accent().resolved(); }, this);
    icon->setContentsMargins(0, kIconDrop, 0, 0);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(design::spacing::kTight);
    headline_ = design::plainTextLabel(
        {}, design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, this);
    headline_->setObjectName(QStringLiteral("qv.teslaSetupBanner.headline"));
    headline_->setWordWrap(true);
    detail_ = design::plainTextLabel(
        {}, design::type::kCallout, QFont::Normal, [] { return design::subtitleInk(); }, this);
    detail_->setObjectName(QStringLiteral("qv.teslaSetupBanner.detail"));
    detail_->setWordWrap(true);
    texts->addWidget(headline_);
    texts->addWidget(detail_);
    top->addLayout(texts, 1);
    column->addLayout(top);
    actions_ = new QWidget(this);
    new design::FlowLayout(actions_, {design::spacing::kCompact, design::spacing::kCompact});
    column->addWidget(actions_);
    design::repaintOnAppearanceChange(this);
    connect(&model_, &AppModel::summaryChanged, this, [this] { follow(); });
    follow();
}

void TeslaSetupBanner::follow() {
    auto look = bannerLook(model_.summary());
    const bool same = look && look_ && look->headline == look_->headline && look->detail == look_->detail &&
                      look->actions == look_->actions && look->connectEnabled == look_->connectEnabled &&
                      look->keyLink == look_->keyLink && look->connectTitle == look_->connectTitle;
    look_ = std::move(look);
    design::setShown(this, look_.has_value());
    if (!look_ || same) return;
    headline_->setSourceText(bannerText(look_->headline));
    detail_->setSourceText(bannerText(look_->detail));
    rebuildActions();
}

void TeslaSetupBanner::rebuildActions() {
    auto* flow = actions_->layout();
    while (auto* item = flow->takeAt(0)) {
        if (auto* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (!look_) return;
    switch (look_->actions) {
        case BannerActions::key: {
            if (look_->keyLink) {
                const QUrl link(bannerText(*look_->keyLink));
                auto* add = new design::QVBtn(
                    QStringLiteral("Add virtual key"), design::QVBtnKind::primary, [link] { design::openLink(link); },
                    actions_);
                add->setObjectName(QStringLiteral("qv.teslaSetupBanner.addKey"));
                add->setSmall(true);
                flow->addWidget(add);
                auto* share = new design::GhostButton(QStringLiteral("Send to phone"),
                                                      QStringLiteral("square.and.arrow.up"), std::nullopt, actions_);
                share->setObjectName(QStringLiteral("qv.teslaSetupBanner.shareKey"));
                share->setToolTip(design::plainToolTip(QStringLiteral("Send the virtual key link to your phone")));
                connect(share, &QAbstractButton::clicked, this, [this] { shareKeyLink(); });
                flow->addWidget(share);
            } else {
                auto* note = design::plainTextLabel(
                    QStringLiteral("Ask your administrator to finish virtual key setup."), design::type::kFootnote,
                    QFont::Normal, [] { return design::idleGrey(); }, actions_);
                note->setObjectName(QStringLiteral("qv.teslaSetupBanner.keyNote"));
                flow->addWidget(note);
            }
            auto* check = new design::QVBtn(
                QStringLiteral("Check key"), design::QVBtnKind::plain, [this] { checkKey(); }, actions_);
            check->setObjectName(QStringLiteral("qv.teslaSetupBanner.checkKey"));
            check->setSmall(true);
            check->setBusy(busy_);
            flow->addWidget(check);
            break;
        }
        case BannerActions::manage: {
            auto* manage = new design::GhostButton(QStringLiteral("Manage Tesla accounts"), {}, std::nullopt, actions_);
            manage->setObjectName(QStringLiteral("qv.teslaSetupBanner.manage"));
            manage->setTintSource([] { return design::accent(); });
            connect(manage, &QAbstractButton::clicked, this, [this] { manageAccounts(); });
            flow->addWidget(manage);
            break;
        }
        case BannerActions::connect: {
            auto* connectButton = new design::QVBtn(
                bannerText(look_->connectTitle), design::QVBtnKind::primary, [this] { connectTesla(); }, actions_);
            connectButton->setObjectName(QStringLiteral("qv.teslaSetupBanner.connect"));
            connectButton->setSmall(true);
            connectButton->setBusy(busy_);
            connectButton->setActionEnabled(look_->connectEnabled);
            flow->addWidget(connectButton);
            break;
        }
    }
}

void TeslaSetupBanner::setBusy(bool busy) {
    busy_ = busy;
    for (auto* button : actions_->findChildren<design::QVBtn*>()) {
        const auto name = button->objectName();
        if (name.endsWith(QLatin1String(".checkKey")) || name.endsWith(QLatin1String(".connect")))
            button->setBusy(busy);
    }
}

void TeslaSetupBanner::showMessage(const QString& text) {
    if (alert_) alert_->dismissSilently();
    alert_ = design::AlertSheet::open(
        this, {QStringLiteral("Tesla setup"), text, {}, {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
        QStringLiteral("qv.teslaSetupBanner.alert"));
}

void TeslaSetupBanner::connectTesla() {
    if (busy_ || signInOpen_ || !model_.summary() || !model_.summary()->tesla_setup) return;
    // The state as the button showed it; a car list that changes meanwhile changes nothing here.
    const TeslaSetup setup = *model_.summary()->tesla_setup;
    QPointer<TeslaSetupBanner> self(this);
    AppModel* model = &model_;
    // `created`: the account a connect just made, removed again when the sign-in is given up.
    const auto open = [self, model](const QString& path, std::optional<std::int64_t> created = std::nullopt) {
        if (!self) return;
        self->signInOpen_ = true;
        pages::openWebSignIn(self, path, [self, model, created](pages::SignInEnd end) {
            if (self) self->signInOpen_ = false;
            if (end == pages::SignInEnd::inBrowser) {
                // The member may still finish it there: the account stays.
                if (self) self->showMessage(QString::fromUtf8(kBrowserSignIn));
                model->reloadSummary();
                return;
            }
            if (!created) {
                model->reloadSummary();
                return;
            }
            model->actions().start([id = *created] { pages::removeAbandonedAccount(id); },
                                   [model] { model->reloadSummary(); },
                                   [model](std::exception_ptr) { model->reloadSummary(); });
        });
    };
    if (const auto path = bannerSignInPath(setup)) {
        open(bannerText(*path));
        return;
    }
    setBusy(true);
    model_.actions().start([] { return tesla::connect(); },
                           [self, open](TeslaConnectResult result) {
                               if (!self) return;
                               self->setBusy(false);
                               open(bannerText(result.path), result.id);
                           },
                           [self](std::exception_ptr error) {
                               if (!self) return;
                               self->setBusy(false);
                               self->showMessage(bannerText(errorDescription(error, "Please try again.")));
                           },
                           [self] {
                               if (self) self->setBusy(false);
                           });
}

void TeslaSetupBanner::checkKey() {
    if (busy_ || !model_.summary() || !model_.summary()->tesla_setup) return;
    std::vector<std::string> vins;
    for (const auto& car : model_.summary()->tesla_setup->cars) vins.push_back(car.vin);
    setBusy(true);
    QPointer<TeslaSetupBanner> self(this);
    AppModel* model = &model_;
    // An answered check stays busy until the car list is read again.
    auto answered = std::make_shared<bool>(false);
    model_.actions().start(
        [vins] {
            // One car after another; the first failure ends the check.
            for (const auto& vin : vins) tesla::refreshKeyState(vin);
        },
        [self, model, answered] {
            *answered = true;
            model->reloadSummary([self, model] {
                if (!self) return;
                self->setBusy(false);
                if (keyStillMissing(model->summary())) self->showMessage(QString::fromUtf8(kKeyNotConfirmed));
            });
        },
        [self](std::exception_ptr error) {
            if (!self) return;
            self->setBusy(false);
            self->showMessage(bannerText(errorDescription(error, "Please try again.")));
        },
        [self, answered] {
            if (self && !*answered) self->setBusy(false);
        });
}

void TeslaSetupBanner::manageAccounts() { pages::showTeslaAccountsSheet(this, model_); }

void TeslaSetupBanner::shareKeyLink() {
    if (!look_ || !look_->keyLink) return;
    design::showQrCode(this, QStringLiteral("Add virtual key"), bannerText(*look_->keyLink),
                       QStringLiteral("Scan it with the phone that has the Tesla app."));
}

void TeslaSetupBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kOuterHorizontal + 0.5, kOuterVertical + 0.5, -kOuterHorizontal - 0.5,
                                                -kOuterVertical - 0.5);
    const qreal radius = design::controlRadius(design::currentAppearance());
    painter.setBrush(design::cardFill().resolved());
    painter.setPen(QPen(design::hairline().resolved(), 1));
    painter.drawRoundedRect(card, radius, radius);
}

}  // namespace qv::app::shell
