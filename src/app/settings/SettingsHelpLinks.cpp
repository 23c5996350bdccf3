#include "app/settings/SettingsHelpLinks.h"

#include <QHBoxLayout>

#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/page/PageContext.h"
#include "core/BuildConfig.h"
#include "core/store/Store.h"

namespace qv::app::pages {

namespace {

QWidget* helpRow(std::initializer_list<design::QVBtn*> buttons, QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (design::QVBtn* button : buttons) {
        button->setParent(row);
        button->setSmall(true);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

}  // namespace

QUrl settingsServerBase() {
    if (const auto server = Store::server()) {
        const QUrl url(QString::fromStdString(server->text()));
        if (url.isValid()) return url;
    }
    return QUrl(QString::fromLatin1(kDefaultServerAddress));
}

QUrl withPathComponent(const QUrl& base, const QString& component) {
    QUrl url = base;
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    url.setPath(path + component);
    return url;
}

QWidget* makeReportBugRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    return helpRow(
        {new design::QVBtn(QStringLiteral("Report a bug"), design::QVBtnKind::plain,
                           [] { design::openLink(withPathComponent(settingsServerBase(), QStringLiteral("bug"))); })},
        row);
}

QWidget* makeReplayIntroRow(PageContext& context, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* replay = new design::QVBtn(QStringLiteral("Replay intro"), design::QVBtnKind::plain, [&context] {
        if (context.replayIntro) context.replayIntro();
    });
    replay->setObjectName(QStringLiteral("qv.settings.replayIntro"));
    return helpRow({replay}, row);
}

WebAppLinks webAppLinks() {
    WebAppLinks links;
    links.webApp = settingsServerBase();
    links.place = links.webApp.toDisplayString(QUrl::RemoveScheme | QUrl::RemoveUserInfo | QUrl::RemoveQuery |
                                               QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    if (links.place.startsWith(QLatin1String("//"))) links.place.remove(0, 2);
    const QUrl site(QString::fromUtf8(build::websiteURL));
    if (site.isValid() && !site.host().isEmpty()) {
        links.productSite = site;
        links.productLabel = site.host();
    }
    return links;
}

// [Open the web app] 127.0.0.1:8080 ·························· quorvel.app
QWidget* makeWebAppRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    const WebAppLinks links = webAppLinks();
    auto* open = new design::QVBtn(QStringLiteral("Open the web app"), design::QVBtnKind::plain,
                                   [] { design::openLink(webAppLinks().webApp); });
    helpRow({open}, row);
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    auto* place = design::plainTextLabel(
        links.place, design::type::kFootnote, QFont::Normal, [] { return design::subtitleInk(); }, row);
    place->setObjectName(QStringLiteral("qv.settings.webAppPlace"));
    layout->insertWidget(1, place);
    if (!links.productLabel.isEmpty()) {
        auto* site = new design::QVBtn(
            links.productLabel, design::QVBtnKind::ghost, [url = links.productSite] { design::openLink(url); }, row);
        site->setObjectName(QStringLiteral("qv.settings.productSite"));
        site->setSmall(true);
        layout->addWidget(site);
    }
    return row;
}

}  // namespace qv::app::pages
