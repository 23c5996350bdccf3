#include "app/settings/SettingsHelpLinks.h"

#include <QHBoxLayout>

#include "app/design/OpenLink.h"
#include "app/kit/PushButton.h"
#include "app/page/PageContext.h"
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

QWidget* makeWebAppRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    return helpRow({new design::QVBtn(QStringLiteral("Open the web app"), design::QVBtnKind::plain,
                                      [] { design::openLink(settingsServerBase()); }),
                    new design::QVBtn(QString::fromLatin1(kProductWebsiteLabel), design::QVBtnKind::ghost,
                                      [] { design::openLink(QUrl(QString::fromLatin1(kProductWebsite))); })},
                   row);
}

}  // namespace qv::app::pages
