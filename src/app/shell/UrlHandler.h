#pragma once
// Every URL the desktop opens in the application (a widget tap, a link from
// elsewhere, a second launch) reaches `handle`, which decides between a place
// for the destination-send panel, a link to one car, and the router's own
// deep links:
//
//   quorvel://navigate?destination=<place>       the send panel for the place
//   quorvel://car/<VIN>?page=&command=&argument= select the car; prepare the
//                                                command or open the page
//   quorvel://go/<page>, search, field/<name>    the router's links
//
// A link is outside input: it selects only a car of the account (a valid VIN
// that is in the car list) and prepares only a command that the server's
// catalogue lists. A prepared command is never sent from here: it is handed to
// the controls page as a request, and the page offers it to the member, who
// confirms it. Main thread only.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/model/Tasks.h"
#include "app/shell/Router.h"
#include "core/model/Command.h"
#include "core/store/SharedDestination.h"

namespace qv::app {
class AppModel;
}

namespace qv::app::shell {

class UrlHandler : public QObject {
    Q_OBJECT
public:
    UrlHandler(AppModel& model, Router& router, QObject* parent = nullptr);

    // Where a handed-over place goes (the root content opens its panel).
    void setOpenSendPanel(std::function<void(const SharedDestination&)> open) { openSendPanel_ = std::move(open); }
    // The server's command catalogue, fetched on the pool (tests replace it).
    using CatalogueFetch = std::function<std::vector<CommandSpec>()>;
    void setCatalogueFetch(CatalogueFetch fetch) { fetchCatalogue_ = std::move(fetch); }

    void handle(const QString& url);

    // The page a car link's "page" item names ("charging" is the dashboard).
    static std::optional<Dest> pageForQuery(const QString& value);

signals:
    // A car link's command, checked against the catalogue: prepared for the
    // controls page, or refused (not listed, the catalogue failed, or the
    // selected car changed while it loaded).
    void commandPrepared(const QString& command);
    void commandRefused(const QString& command);

private:
    bool handleCarLink(const QString& url);
    // Logs why (never the link) and says it in the window.
    void ignored(const char* why, std::string detail);
    void prepareCommand(const std::string& vin, const QString& command, std::optional<QString> argument);

    AppModel& model_;
    Router& router_;
    std::function<void(const SharedDestination&)> openSendPanel_;
    CatalogueFetch fetchCatalogue_;
    TaskRunner catalogueTask_{this};
};

}  // namespace qv::app::shell
