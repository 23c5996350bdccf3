#include "app/shell/SearchHits.h"

#include <algorithm>

#include "app/model/ReadableText.h"
#include "app/page/SearchText.h"
#include "app/shell/RemoteSearchHits.h"
#include "app/shell/TopBarLogic.h"
#include "core/model/Account.h"

namespace qv::app::shell {

namespace {}  // namespace

std::optional<Dest> featurePage(const SearchFeature& feature) {
    if (!feature.page) return std::nullopt;
    return destFromId(QString::fromStdString(*feature.page));
}

bool matchesQuery(const QString& query, const QString& text) {
    if (query.isEmpty()) return true;
    return containsAllWords(foldForSearch(text), searchWords(query));
}

TitleMatch titleMatch(const QString& query, const QString& title) {
    const QStringList words = searchWords(query);
    if (words.isEmpty()) return TitleMatch::elsewhere;
    const QString folded = foldForSearch(title);
    if (searchWords(folded) == words) return TitleMatch::exact;
    return containsAllWords(folded, words) ? TitleMatch::allWords : TitleMatch::elsewhere;
}

void rankByTitle(std::vector<Hit>& hits, const QString& query) {
    if (searchWords(query).isEmpty()) return;
    std::stable_sort(hits.begin(), hits.end(), [&query](const Hit& left, const Hit& right) {
        return int(titleMatch(query, left.title)) < int(titleMatch(query, right.title));
    });
}

std::vector<Hit> pageHits(const QString& query) {
    std::vector<Hit> hits;
    for (const Dest page : kAllDests) {
        if (!matchesQuery(query, destTitle(page))) continue;
        hits.push_back({QStringLiteral("page.") + destId(page), destTitle(page), QStringLiteral("page"),
                        destSymbol(page), hit::OpenPage{page}});
    }
    rankByTitle(hits, query);
    return hits;
}

std::vector<Hit> featureHits(const SearchState& state, bool isAdmin) {
    const auto& catalog = state.catalog ? *state.catalog : searchCatalog();
    std::vector<Hit> hits;
    for (const SearchFeature& feature : matchSearchFeatures(catalog, state.query, isAdmin)) {
        const QString id = QString::fromStdString(feature.id);
        if (const auto page = featurePage(feature)) {
            hits.push_back({QStringLiteral("feature.") + id, QString::fromStdString(feature.title), destTitle(*page),
                            destSymbol(*page), hit::OpenPage{*page}});
        } else if (const auto anchor = featureSettingsAnchor(feature)) {
            hits.push_back({QStringLiteral("setting.") + id, QString::fromStdString(feature.title),
                            QStringLiteral("Settings"), QStringLiteral("gearshape"),
                            hit::OpenSetting{feature, *anchor}});
        }
    }
    rankByTitle(hits, state.query);
    return hits;
}

std::vector<Hit> carHits(const AppModel& model, const QString& query) {
    std::vector<Hit> hits;
    const std::vector<Vehicle> cars = model.vehicles();
    if (cars.size() < 2 || query.isEmpty()) return hits;
    const std::optional<Vehicle> selected = model.selectedCar();
    for (const Vehicle& car : cars) {
        const QString name = QString::fromStdString(carDisplayName(car));
        if (!matchesQuery(query, name) && !matchesQuery(query, QString::fromStdString(car.vin))) continue;
        QString subtitle;
        if (selected && selected->vin == car.vin)
            subtitle = QStringLiteral("current car");
        else
            subtitle = car.state ? QString::fromStdString(readableText(*car.state)) : QStringLiteral("car");
        hits.push_back({QStringLiteral("car.") + QString::fromStdString(car.vin), name, subtitle,
                        QStringLiteral("car.fill"), hit::ChooseCar{car}});
    }
    return hits;
}

bool canSendCommands(const AppModel& model) {
    if (model.isDemo()) return false;
    const auto& summary = model.summary();
    if (!summary || !summary->tesla || summary->tesla->connected != true) return false;
    if (const auto car = model.selectedCar(); car && car->can_control == false && !model.isAdmin()) return false;
    const auto& scopes = summary->tesla->scopes;
    if (!scopes || scopes->empty()) return true;
    return std::any_of(scopes->begin(), scopes->end(),
                       [](const std::string& scope) { return scope.ends_with("_cmds"); });
}

std::vector<Hit> commandHits(const AppModel& model, const SearchState& state) {
    std::vector<Hit> hits;
    if (state.query.isEmpty() || !canSendCommands(model)) return hits;
    const auto& summary = model.summary();
    const std::vector<std::string>* scopes = nullptr;
    if (summary && summary->tesla && summary->tesla->scopes && !summary->tesla->scopes->empty())
        scopes = &*summary->tesla->scopes;
    for (const CommandSpec& command : state.commands) {
        if (scopes && command.scope && std::find(scopes->begin(), scopes->end(), *command.scope) == scopes->end())
            continue;
        const QString title = QString::fromStdString(command.label.value_or(command.name));
        if (!matchesQuery(state.query, title) && !matchesQuery(state.query, QString::fromStdString(command.name)) &&
            !matchesQuery(state.query, QString::fromStdString(command.group.value_or(""))))
            continue;
        const QString subtitle =
            command.group ? QString::fromStdString(*command.group).toLower() : QStringLiteral("command");
        hits.push_back({QStringLiteral("cmd.") + QString::fromStdString(command.name), title, subtitle,
                        QStringLiteral("paperplane.fill"), hit::ChooseCommand{command}});
        if (hits.size() == kMaxCommandHits) break;
    }
    return hits;
}

std::vector<HitGroup> hitGroups(const AppModel& model, const SearchState& state) {
    std::vector<HitGroup> groups;
    auto add = [&groups](const char* title, std::vector<Hit> hits) {
        if (!hits.empty()) groups.push_back({QString::fromUtf8(title), std::move(hits)});
    };
    add(kPagesGroup, pageHits(state.query));
    add(kFeaturesGroup, featureHits(state, model.isAdmin()));
    add(kCarsGroup, carHits(model, state.query));
    add(kCommandsGroup, commandHits(model, state));
    for (HitGroup& group : remoteGroups(model, state.remote)) groups.push_back(std::move(group));
    return groups;
}

std::optional<PaletteNote> remoteNote(const SearchState& state) {
    if (state.remotePending) return PaletteNote{PaletteNote::Kind::searching, QString::fromUtf8(kSearchingText), {}};
    if (!state.remoteFailure) return std::nullopt;
    return PaletteNote{
        PaletteNote::Kind::failure,
        QString::fromUtf8(kSearchFailedText) + QLatin1Char(' ') + QString::fromStdString(state.remoteFailure->sentence),
        QString::fromStdString(state.remoteFailure->detail)};
}

std::vector<Hit> flatHits(const std::vector<HitGroup>& groups) {
    std::vector<Hit> hits;
    for (const HitGroup& group : groups) hits.insert(hits.end(), group.hits.begin(), group.hits.end());
    return hits;
}

std::optional<int> indexOfHit(const std::vector<Hit>& hits, const QString& id) {
    for (std::size_t i = 0; i < hits.size(); ++i)
        if (hits[i].id == id) return int(i);
    return std::nullopt;
}

}  // namespace qv::app::shell
