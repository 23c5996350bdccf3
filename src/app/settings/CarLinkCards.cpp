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

QWidget* makeTeslaAccountsRow(settings::SettingsCardContext& context, QWidget* parent) {
    auto* row = new SettingsLinkRow(QStringLiteral("Tesla accounts"),
                                    QStringLiteral("Connect your Tesla login and manage its cars"),
                                    QStringLiteral("car.2.fill"), parent);
    row->setObjectName(QStringLiteral("qv.settings.teslaAccounts"));
    PageContext* page = &context.page;
    settings::SettingsSaver* saver = &context.saver;
    QObject::connect(row, &QAbstractButton::clicked, row, [page, saver] {
        const auto opened = page->openPage(QString::fromLatin1(pageid::teslaAccounts));
        if (!opened) saver->toast(opened.error, true);
    });
    return row;
}

}  // namespace qv::app::pages
