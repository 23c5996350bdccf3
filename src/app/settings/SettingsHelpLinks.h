#pragma once
// The closing sections of the settings page: the server's bug page, the
// intro again, the web app and the product's website.

#include <QString>
#include <QUrl>

class QWidget;

namespace qv::app {
struct PageContext;
}

namespace qv::app::pages {

// Where the server lives: the address in force (the stored one, else the
// build's), else the product's own server.
QUrl settingsServerBase();
// The base with one more path component ("https://h/base" + "bug" gives
// "https://h/base/bug").
QUrl withPathComponent(const QUrl& base, const QString& component);

inline constexpr const char* kDefaultServerAddress = "https://app.quorvel.com";

// The closing row's two destinations. The web app is the member's own
// server, and the row names it, so that the product's public site beside it
// is not read as where the account lives.
struct WebAppLinks {
    QUrl webApp;           // the server's base address
    QString place;         // that address as the row shows it: host, port, path
    QUrl productSite;      // the product's public site, as the sign-in page links it
    QString productLabel;  // its host; empty when the build names no site
};
WebAppLinks webAppLinks();

QWidget* makeReportBugRow(QWidget* parent);
QWidget* makeReplayIntroRow(PageContext& context, QWidget* parent);
QWidget* makeWebAppRow(QWidget* parent);

}  // namespace qv::app::pages
