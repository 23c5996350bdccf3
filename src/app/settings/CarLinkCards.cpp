#include "app/settings/CarLinkCards.h"

#include "app/model/HudLayoutEditing.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsLinkRow.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"

namespace qv::app::pages {

QWidget* makeDrivingViewRow(settings::SettingsCardContext& context, QWidget* parent) {
    auto* row = new SettingsLinkRow(QString::fromUtf8(kHudEditorTitle),
                                    QStringLiteral("Choose and order what the full-screen view shows"), {}, parent);
    row->setObjectName(QStringLiteral("qv.settings.drivingView"));
    PageContext* page = &context.page;
    QObject::connect(row, &QAbstractButton::clicked, row,
                     [page] { page->pushPage(pageid::settings, pageid::drivingLayout); });
    return row;
}

QWidget* makeTeslaAccountsRow(settings::SettingsCardContext&, QWidget* parent) {
    auto* row = new SettingsLinkRow(QStringLiteral("Tesla accounts"), QString::fromUtf8(kTeslaAccountsLater),
                                    QStringLiteral("car.2.fill"), parent);
    row->setObjectName(QStringLiteral("qv.settings.teslaAccounts"));
    row->setEnabled(false);
    return row;
}

}  // namespace qv::app::pages
