#include "app/settings/SettingsSearch.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/page/SearchText.h"

namespace qv::app::pages {

namespace {

// A page of the window's sidebar, as the search may name one.
const PageEntry* hitWindowPage(const SearchFeature& hit, const PageRegistry* pages) {
    if (!hit.page || !pages) return nullptr;
    const PageEntry* entry = pages->find(QString::fromStdString(*hit.page));
    return entry && entry->section != PageSection::none ? entry : nullptr;
}

// Any page the window can open, its sidebar's or one pushed over the
// settings (the administration pages, watch pairing).
const PageEntry* hitOpenablePage(const SearchFeature& hit, const PageRegistry* pages) {
    if (!hit.page || !pages) return nullptr;
    return pages->find(QString::fromStdString(*hit.page));
}

bool hitNativeIsOneOf(const std::string& native, std::initializer_list<const char*> anchors) {
    return std::any_of(anchors.begin(), anchors.end(), [&](const char* anchor) { return native == anchor; });
}

}  // namespace

std::vector<SearchFeature> orderSettingsHits(std::vector<SearchFeature> hits, const QString& query) {
    const QStringList words = query.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    std::stable_partition(hits.begin(), hits.end(), [&](const SearchFeature& hit) {
        const QString title = QString::fromStdString(hit.title).toLower();
        return std::all_of(words.begin(), words.end(), [&](const QString& word) { return title.contains(word); });
    });
    return hits;
}

std::vector<SearchFeature> settingsSearchHits(const std::vector<SearchFeature>& catalog, const QString& query,
                                              bool isAdmin) {
    return orderSettingsHits(matchSearchFeatures(catalog, query, isAdmin), query);
}

std::vector<SearchFeature> settingsRowHits(const std::vector<SettingsRowLabel>& rows, const QString& query,
                                           const std::vector<SearchFeature>& found) {
    std::vector<SearchFeature> hits;
    const QStringList words = searchWords(query);
    if (words.isEmpty()) return hits;
    const auto named = [&](const std::vector<SearchFeature>& among, const QString& title) {
        const QString folded = foldForSearch(title);
        return std::any_of(among.begin(), among.end(), [&](const SearchFeature& hit) {
            return foldForSearch(QString::fromStdString(hit.title)) == folded;
        });
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SettingsRowLabel& row = rows[i];
        if (row.text.trimmed().isEmpty() || !containsAllWords(foldForSearch(row.text), words)) continue;
        if (named(found, row.text) || named(hits, row.text)) continue;
        SearchFeature hit;
        hit.id = "row-" + row.section + "-" + std::to_string(i);
        hit.title = row.text.trimmed().toStdString();
        hit.native = row.section;
        hit.platforms = {std::string(kSearchPlatform)};
        hits.push_back(std::move(hit));
    }
    return hits;
}

SearchHitPlace searchHitPlace(const SearchFeature& hit, const PageRegistry* pages) {
    if (const PageEntry* page = hitWindowPage(hit, pages)) return {page->title, page->symbol};
    const SearchHitPlace administration{QStringLiteral("Administration"), QStringLiteral("gearshape.2.fill")};
    if (!hit.native) return administration;
    const std::string& native = *hit.native;
    if (hitNativeIsOneOf(native,
                         {anchor::rules, anchor::liveActivities, anchor::delivery, anchor::pushDevices, anchor::sound}))
        return {QStringLiteral("Notifications"), QStringLiteral("bell.badge.fill")};
    if (hitNativeIsOneOf(native, {anchor::display, "appicon"}))
        return {QStringLiteral("Appearance"), QStringLiteral("paintpalette.fill")};
    if (hitNativeIsOneOf(native,
                         {anchor::driving, anchor::antiMold, anchor::rates, anchor::virtualKey, anchor::vehicles}))
        return {QStringLiteral("Cars & driving"), QStringLiteral("car.fill")};
    if (hitNativeIsOneOf(native, {anchor::account, anchor::tesla, anchor::watch, anchor::transfer, anchor::siri,
                                  anchor::desktopWidgets}))
        return {QStringLiteral("Account"), QStringLiteral("person.crop.circle.fill")};
    // The web app's row is found by its label and has no anchor of its own.
    if (hitNativeIsOneOf(native, {anchor::reportBug, anchor::intro, "webapp"}))
        return {QStringLiteral("Help"), QStringLiteral("questionmark.circle.fill")};
    return administration;
}

SearchHitTarget searchHitTarget(const SearchFeature& hit, const PageRegistry* pages) {
    if (const PageEntry* page = hitOpenablePage(hit, pages)) return {SearchHitTarget::Kind::page, page->id};
    if (const auto anchor = featureSettingsAnchor(hit)) return {SearchHitTarget::Kind::anchor, *anchor};
    return {};
}

QString noSettingMatchesText(const QString& query) {
    return QStringLiteral("No setting matches \u201c") + query.trimmed() + QStringLiteral("\u201d.");
}

}  // namespace qv::app::pages
