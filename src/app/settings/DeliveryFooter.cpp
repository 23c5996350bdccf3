#include "app/settings/DeliveryFooter.h"

#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/settings/NotifyCardParts.h"

namespace qv::app::pages::settings {
namespace {

constexpr int kDeliveryFooterLineSpacing = 6;

}  // namespace

DeliveryFooter::DeliveryFooter(std::function<std::string()> address, QWidget* parent)
    : QWidget(parent), address_(std::move(address)) {
    setObjectName(QStringLiteral("qv.settings.deliveryFooter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kDeliveryFooterLineSpacing);
    const auto footerInk = [] { return design::idleGrey(); };
    route_ = cardText({}, design::type::kCaption, QFont::Normal, footerInk, this);
    warning_ = cardText(
        {}, design::type::kCaption, QFont::Normal, [] { return design::warningInk(); }, this);
    check_ = cardText({}, design::type::kCaption, QFont::Normal, footerInk, this);
    share_ = cardText({}, design::type::kCaption, QFont::Normal, footerInk, this);
    for (auto* line : {route_, warning_, check_, share_}) column->addWidget(line);
    refresh();
}

void DeliveryFooter::refresh() {
    DeliveryFacts facts = recordedDeliveryFacts();
    facts.notificationsDenied = denied_;
    facts.emailAddress = address_ ? address_() : std::string();
    route_->setSourceText(QString::fromStdString(deliveryRouteLine(facts)));
    const auto warning = notificationsOffLine(facts);
    warning_->setSourceText(QString::fromStdString(warning.value_or("")));
    warning_->setVisible(warning.has_value());
    check_->setSourceText(QString::fromStdString(backgroundCheckLine(facts)));
    share_->setSourceText(QString::fromStdString(sendToCarLine(facts)));
}

void DeliveryFooter::takePermission(NotificationPermission permission) {
    // On this desktop the service either answers (granted) or it does not:
    // whatever keeps notifications from showing counts as switched off.
    denied_ = permission != NotificationPermission::granted;
    refresh();
}

QString DeliveryFooter::lineText(int index) const {
    const design::StyledLabel* lines[] = {route_, warning_, check_, share_};
    return index >= 0 && index < 4 ? lines[index]->sourceText() : QString();
}

bool DeliveryFooter::warningShown() const { return !warning_->isHidden(); }

void DeliveryFooter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    permissionTask_.start([] { return notify::Notifier::current().permission(); },
                          [this](NotificationPermission permission) { takePermission(permission); });
}

}  // namespace qv::app::pages::settings
