#pragma once
// The main window's navigation state: the page shown, the "more" page chosen
// last, the sub-pages pushed over each page and whether the search palette is
// open; the channel through which links and the palette hand requests to
// pages (a search text, a car command to prepare, a settings section to
// scroll to); and the doors that pages open through their context. Main
// thread only. Writing a value equal to the current one changes nothing and
// signals nothing.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <map>
#include <vector>

#include "app/page/PageDoors.h"
#include "app/page/PageRequests.h"
#include "app/shell/Dest.h"

namespace qv::app {
class PageRegistry;
class SettingsSections;
}  // namespace qv::app

namespace qv::app::shell {

class Router : public QObject, public PageDoors {
    Q_OBJECT
public:
    // `pages`: whose entries say which requests each page takes and which
    // sub-pages there are; `sections`: where each settings anchor leads. The
    // application's own lists unless a test brings its own.
    explicit Router(QObject* parent = nullptr);
    Router(const PageRegistry& pages, QObject* parent = nullptr);
    Router(const PageRegistry& pages, const SettingsSections& sections, QObject* parent = nullptr);

    // The router of views that were given none: one shared instance whose
    // changes the window never sees.
    static Router& fallback();

    Dest dest() const { return dest_; }
    MoreDest moreDest() const { return moreDest_; }
    bool showSearch() const { return showSearch_; }
    PageRequests& requests() { return requests_; }
    const PageRequests& requests() const { return requests_; }

    // Shows a page; a "more" page is also remembered as the last of its group.
    void go(Dest dest);
    // Hands the page its request (it gets it now, or when it is made), then
    // shows it, itself: sub-pages pushed over it go. A request the page does
    // not take is dropped; the page is shown all the same.
    void go(Dest dest, const PageRequest& request);
    // The router's own deep links ("go", "search", "field"); true when the
    // URL was one of them and was acted on. The scheme is not looked at;
    // hosts compare with case, so the URL comes as text (QUrl lower-cases).
    bool handleURL(const QString& url);

    // A new session starts on the dashboard: no page pushed, no palette, the
    // "more" group back at its first page.
    void startOver();

    // The standard sidebar binds its selection here directly: `moreDest` stays.
    void setDest(Dest dest);
    void setShowSearch(bool show);

    // The sub-pages pushed over a page, bottom first; the last one shows.
    const std::vector<QString>& pushed(Dest dest) const;
    // Whether the page shown has a sub-page over it, and taking its top one
    // off (the window's Back); refused when there is none.
    bool canGoBack() const { return !pushed(dest_).empty(); }
    DoorResult goBack();

    // PageDoors. A full-window page opens through `fullWindowRequested`.
    DoorResult open(const QString& pageId, const std::optional<PageRequest>& request) override;
    DoorResult openSettings(const QString& anchor) override;
    DoorResult push(const QString& overPageId, const QString& subPageId) override;
    DoorResult back(const QString& subPageId) override;

signals:
    void destChanged();
    void moreDestChanged();
    void showSearchChanged();
    void pushedChanged(qv::app::shell::Dest dest);
    void fullWindowRequested(const QString& pageId);

private:
    void showItself(Dest dest);

    const PageRegistry& pages_;
    const SettingsSections& sections_;
    Dest dest_ = Dest::dashboard;
    MoreDest moreDest_ = MoreDest::settings;
    bool showSearch_ = false;
    PageRequests requests_;
    std::map<Dest, std::vector<QString>> pushed_;
};

// A URL's path as the platform splits it: "/" first when the path starts with
// one, then each non-empty segment, percent-decoded ("quorvel://car/VIN" gives
// ["/", "VIN"]).
QStringList urlPathComponents(const QUrl& url);

// The host exactly as written ("quorvel://Go/x" gives "Go"), percent-decoded;
// empty when the URL has none.
QString urlHostAsWritten(const QString& url);

}  // namespace qv::app::shell
