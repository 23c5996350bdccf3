#pragma once
// The top of the settings page: the title block, the search field, and
// under it either the category tiles or, while a search is under way, its
// results. It only shows; the page decides what a query, a tile or a hit does.

#include <QWidget>
#include <vector>

#include "app/settings/SettingsSearch.h"

class QGridLayout;

namespace qv::design {
class SearchField;
}

namespace qv::app::pages {

class SettingsCategoryTile;
class SettingsResultsCard;

class SettingsOverview : public QWidget {
    Q_OBJECT
public:
    explicit SettingsOverview(const PageRegistry* pages, QWidget* parent = nullptr);

    // The tiles of the categories this member has, one of them chosen.
    void showCategories(bool isAdmin, const QString& chosen);
    // The results of a search, or the tiles again when `searching` is false.
    void showSearch(bool searching, const std::vector<SearchFeature>& hits, const QString& query);
    void clearQuery();

    design::SearchField* searchField() const { return search_; }
    SettingsResultsCard* results() const { return results_; }
    std::vector<SettingsCategoryTile*> tiles() const { return tiles_; }
    bool showsResults() const;
    QSize minimumSizeHint() const override;

signals:
    void queryWritten(const QString& query);
    void submitted();
    void categoryChosen(const QString& id);
    void hitOpened(const qv::app::SearchFeature& hit);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    design::SearchField* search_;
    QWidget* tileBox_;
    QGridLayout* grid_;
    SettingsResultsCard* results_;
    std::vector<SettingsCategoryTile*> tiles_;
    int columns_ = 0;
};

}  // namespace qv::app::pages
