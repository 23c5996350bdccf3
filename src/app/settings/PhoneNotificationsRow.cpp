#include "app/settings/PhoneNotificationsRow.h"

#include <QHBoxLayout>

#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/settings/NotifyCardParts.h"
#include "app/settings/SettingsCard.h"

namespace qv::app::pages::settings {
namespace {

constexpr int kPhoneRowPadding = 5;

}  // namespace

PhoneNotificationsRow::PhoneNotificationsRow(SettingsCardContext& context, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("qv.settings.phoneNotifications"));
    setAccessibleName(QStringLiteral("Phone notifications"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, kPhoneRowPadding, 0, kPhoneRowPadding);
    auto* heading = new IconHeading(QStringLiteral("bell.badge.fill"), QStringLiteral("Phone notifications"),
                                    QStringLiteral("Driving, charging, battery and security"), this);
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(heading, 1);
    auto* chevron = new design::SymbolView(
        QStringLiteral("chevron.right"), design::type::kCaption, [] { return design::idleGrey().resolved(); }, this);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron);
    PageContext* page = &context.page;
    connect(this, &QAbstractButton::clicked, this, [page] { page->openPage(pageid::notifications); });
}

QSize PhoneNotificationsRow::sizeHint() const { return layout()->sizeHint(); }

void PhoneNotificationsRow::paintEvent(QPaintEvent*) {}

}  // namespace qv::app::pages::settings
