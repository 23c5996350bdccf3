#include "app/shell/UrlHandler.h"

#include <QLoggingCategory>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

#include "app/model/AppModel.h"
#include "app/page/PageIds.h"
#include "app/services/CarCommandService.h"
#include "app/services/share/SharedPlaceParsing.h"

namespace qv::app::shell {

namespace {

Q_LOGGING_CATEGORY(lcLinks, "quorvel.links")

// The value of the first query item with this name; an item without a value
// counts as absent, and so does everything of a URL that does not parse.
std::optional<QString> firstQueryValue(const QUrl& url, const QString& name) {
    if (!url.isValid() || !url.hasQuery()) return std::nullopt;
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key != name) continue;
        if (value.isEmpty()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

}  // namespace

UrlHandler::UrlHandler(AppModel& model, Router& router, QObject* parent)
    : QObject(parent), model_(model), router_(router), fetchCatalogue_(&CarCommandService::fetchCatalogue) {}

void UrlHandler::handle(const QString& url) {
    if (const auto link = SharedDestination::initFromDeepLink(url.toStdString())) {
        // The place goes to a car's navigation as one line, like a shared one.
        const auto place = SharedDestination::initFromShared({share::withoutControlCharacters(link->value)}, {});
        if (place && openSendPanel_) openSendPanel_(*place);
        if (!place) ignored("link ignored: its place is empty", "The link names no place.");
        return;
    }
    if (handleCarLink(url)) return;
    if (!router_.handleURL(url)) ignored("link ignored: nothing opens it", "It names no page of the app.");
}

// A link's text stays out of the log and off the screen: it is outside input.
void UrlHandler::ignored(const char* why, std::string detail) {
    qCInfo(lcLinks) << why;
    model_.postNotice({.kind = Notice::Kind::failure, .text = "Nothing opens that link.", .detail = std::move(detail)});
}

std::optional<Dest> UrlHandler::pageForQuery(const QString& value) {
    static const QStringList dashboard = {"now", pageid::dashboard, "home", "battery", "charging"};
    static const QStringList drives = {"activity", "drive", "driving"};
    if (dashboard.contains(value)) return Dest::dashboard;
    if (drives.contains(value)) return Dest::drives;
    return destFromId(value);
}

// True when the link was a car link (acted on or refused); false sends it on
// to the router.
bool UrlHandler::handleCarLink(const QString& text) {
    if (urlHostAsWritten(text) != QStringLiteral("car")) return false;
    const QUrl url(text);
    const QStringList parts = urlPathComponents(url);
    if (parts.size() < 2) return false;

    const std::string vin = parts[1].toStdString();
    // A link names any text it likes: only a car of this account is selected,
    // and a refused car takes nothing further with it (its page or command
    // would otherwise land on whichever car happens to be selected).
    if (!CarCommandService::isVin(vin) || !model_.hasCar(vin) || !model_.selectCar(vin)) {
        ignored("car link ignored: not a car of this account", "The car it names is not on this account.");
        return true;
    }

    const auto page = firstQueryValue(url, QStringLiteral("page"));
    const auto command = firstQueryValue(url, QStringLiteral("command"));
    const auto argument = firstQueryValue(url, QStringLiteral("argument"));
    if (command) {
        prepareCommand(vin, *command, argument);
        return true;
    }
    if (page) {
        if (const auto dest = pageForQuery(*page))
            router_.go(*dest);
        else
            ignored("car link ignored: no such page", "It names no page of the app.");
    }
    return true;
}

// The command is only prepared: the controls page shows it and sends it
// once the member confirms. It must be one the server lists.
void UrlHandler::prepareCommand(const std::string& vin, const QString& command, std::optional<QString> argument) {
    const std::string name = command.toStdString();
    if (!CarCommandService::isCommandName(name)) {
        emit commandRefused(command);
        return;
    }
    catalogueTask_.start(
        fetchCatalogue_,
        [this, vin, name, command, argument](std::vector<CommandSpec> catalogue) {
            const bool listed = std::any_of(catalogue.begin(), catalogue.end(),
                                            [&](const CommandSpec& spec) { return spec.name == name; });
            if (!listed || model_.selectedVIN() != vin) {
                qCInfo(lcLinks) << "car link command refused: not in the command list, or the car changed";
                emit commandRefused(command);
                return;
            }
            router_.go(Dest::controls, PageRequest::command(command, argument));
            emit commandPrepared(command);
        },
        [this, command](std::exception_ptr) {
            qCInfo(lcLinks) << "car link command dropped: the command list did not load";
            emit commandRefused(command);
        });
}

}  // namespace qv::app::shell
