#include "app/page/SearchCatalog.h"

#include <QFile>
#include <algorithm>

#include "app/page/SearchText.h"
#include "core/model/OnDemandReader.h"

namespace qv::app {

std::vector<SearchFeature> parseSearchCatalog(std::string_view json) {
    try {
        return decode<std::vector<SearchFeature>>(json);
    } catch (const std::exception&) {
        // One bad entry spoils the file: a half catalogue would hide
        // settings without anyone noticing.
        return {};
    }
}

const std::vector<SearchFeature>& searchCatalog() {
    static const std::vector<SearchFeature> catalog = [] {
        QFile file(QString::fromLatin1(kSearchCatalogResource));
        if (!file.open(QIODevice::ReadOnly)) return std::vector<SearchFeature>{};
        const QByteArray bytes = file.readAll();
        return parseSearchCatalog(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    }();
    return catalog;
}

std::vector<SearchFeature> matchSearchFeatures(const std::vector<SearchFeature>& catalog, const QString& query,
                                               bool isAdmin) {
    const QStringList words = searchWords(query);
    std::vector<SearchFeature> found;
    if (words.isEmpty()) return found;
    for (const SearchFeature& feature : catalog) {
        if (std::find(feature.platforms.begin(), feature.platforms.end(), kSearchPlatform) == feature.platforms.end())
            continue;
        if (feature.admin.value_or(false) && !isAdmin) continue;
        if (!feature.native && !feature.page) continue;
        const QString text =
            QString::fromStdString(feature.title) + QLatin1Char(' ') + QString::fromStdString(feature.keywords);
        if (containsAllWords(foldForSearch(text), words)) found.push_back(feature);
    }
    return found;
}

std::vector<SearchFeature> searchFeatures(const QString& query, bool isAdmin) {
    return matchSearchFeatures(searchCatalog(), query, isAdmin);
}

std::optional<QString> featureSettingsAnchor(const SearchFeature& feature) {
    if (!feature.native) return std::nullopt;
    if (feature.rule) return QStringLiteral("rule:") + QString::fromStdString(*feature.rule);
    return QString::fromStdString(*feature.native);
}

}  // namespace qv::app
