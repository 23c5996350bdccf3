#pragma once
// The main window's navigation state: the page shown, the "more" page chosen
// last, whether the search palette is open, and the requests one part of the
// application hands to a page (a search text, a car command to prepare, a
// settings section to scroll to). Main thread only. Writing a value equal to
// the current one changes nothing and signals nothing.

#include "app/shell/Dest.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace qv::app::shell {

// The four page queries a search text can be handed through.
enum class RouterQuery { data, alert, charge, drive };

class Router : public QObject {
    Q_OBJECT
public:
    explicit Router(QObject* parent = nullptr);

    // The router of views that were given none: one shared instance whose
    // changes the window never sees.
    static Router& fallback();

    Dest dest() const { return dest_; }
    MoreDest moreDest() const { return moreDest_; }
    bool showSearch() const { return showSearch_; }
    const QString& query(RouterQuery which) const;
    const std::optional<QString>& pendingCommand() const { return pendingCommand_; }
    const std::optional<QString>& pendingArgument() const { return pendingArgument_; }
    const std::optional<QString>& settingsAnchor() const { return settingsAnchor_; }
    int queryStamp() const { return queryStamp_; }

    // Shows a page; a "more" page is also remembered as the last of its group.
    void go(Dest dest);
    // The router's own deep links ("go", "search", "field"); true when the
    // URL was one of them and was acted on. The scheme is not looked at;
    // hosts compare with case, so the URL comes as text (QUrl lower-cases).
    bool handleURL(const QString& url);

    // The standard sidebar binds its selection here directly: `moreDest` stays.
    void setDest(Dest dest);
    void setShowSearch(bool show);
    void setQuery(RouterQuery which, const QString& text);
    void setPendingCommand(std::optional<QString> command);
    void setPendingArgument(std::optional<QString> argument);
    void setSettingsAnchor(std::optional<QString> anchor);
    // Raise it after setting the query: pages seed as soon as it moves.
    void raiseQueryStamp();

signals:
    void destChanged();
    void moreDestChanged();
    void showSearchChanged();
    void queryChanged(qv::app::shell::RouterQuery which);
    void pendingCommandChanged();
    void pendingArgumentChanged();
    void settingsAnchorChanged();
    void queryStampChanged();

private:
    QString& queryField(RouterQuery which);

    Dest dest_ = Dest::dashboard;
    MoreDest moreDest_ = MoreDest::settings;
    bool showSearch_ = false;
    QString dataQuery_;
    QString alertQuery_;
    QString chargeQuery_;
    QString driveQuery_;
    std::optional<QString> pendingCommand_;
    std::optional<QString> pendingArgument_;
    std::optional<QString> settingsAnchor_;
    int queryStamp_ = 0;
};

// A URL's path as the platform splits it: "/" first when the path starts with
// one, then each non-empty segment, percent-decoded ("quorvel://car/VIN" gives
// ["/", "VIN"]).
QStringList urlPathComponents(const QUrl& url);

// The host exactly as written ("quorvel://Go/x" gives "Go"), percent-decoded;
// empty when the URL has none.
QString urlHostAsWritten(const QString& url);

// Lets a page's search field take the text the router hands it: seeds once
// now, and again on every raise of the query stamp. A non-empty router query
// that differs from the current text replaces it; the router keeps its query.
// The connection lives as long as `owner`.
void seedQuery(QObject* owner, Router& router, RouterQuery source, std::function<QString()> currentText,
               std::function<void(const QString&)> setText);

}  // namespace qv::app::shell
