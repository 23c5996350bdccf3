#include "app/settings/SettingsOverview.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/SearchField.h"
#include "app/settings/SettingsCategoryTile.h"
#include "app/settings/SettingsResultsCard.h"

namespace qv::app::pages {

namespace {

constexpr int kOverviewGap = 18;      // between the title block, the field and the tiles
constexpr int kOverviewTitleGap = 5;  // between the title and its line

}  // namespace

SettingsOverview::SettingsOverview(const PageRegistry* pages, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.settings.overview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kOverviewGap);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(kOverviewTitleGap);
    titles->addWidget(design::plainTextLabel(
        QStringLiteral("Make Quorvel yours"), design::type::kPageHeadline, QFont::Bold,
        [] { return design::titleInk(); }, this));
    auto* line = design::plainTextLabel(
        QStringLiteral("Search, or choose a category to find and edit your preferences."), design::type::kFootnote,
        QFont::Normal, [] { return design::subtitleInk(); }, this);
    line->setWordWrap(true);
    titles->addWidget(line);
    column->addLayout(titles);

    search_ = new design::SearchField(QStringLiteral("Search settings\u2026"), this);
    search_->setObjectName(QStringLiteral("settings-search"));
    column->addWidget(search_);
    connect(search_, &design::SearchField::textWritten, this, &SettingsOverview::queryWritten);
    connect(search_->lineEdit(), &QLineEdit::returnPressed, this, &SettingsOverview::submitted);

    tileBox_ = new QWidget(this);
    grid_ = new QGridLayout(tileBox_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(SettingsCategoryTile::kGap);
    column->addWidget(tileBox_);
    results_ = new SettingsResultsCard(
        pages, [this](const SearchFeature& hit) { emit hitOpened(hit); }, this);
    results_->hide();
    column->addWidget(results_);
}

void SettingsOverview::showCategories(bool isAdmin, const QString& chosen) {
    const auto categories = settingsCategories(isAdmin);
    if (tiles_.size() != categories.size()) {
        for (SettingsCategoryTile* tile : tiles_) delete tile;
        tiles_.clear();
        for (const SettingsCategory& category : categories) {
            auto* tile = new SettingsCategoryTile(category, tileBox_);
            connect(tile, &QAbstractButton::clicked, this,
                    [this, id = tile->categoryId()] { emit categoryChosen(id); });
            tiles_.push_back(tile);
        }
        columns_ = 0;
        placeTiles();
    }
    for (SettingsCategoryTile* tile : tiles_) tile->setChosen(tile->categoryId() == chosen);
}

void SettingsOverview::showSearch(bool searching, const std::vector<SearchFeature>& hits, const QString& query) {
    if (searching) results_->show(hits, query);
    tileBox_->setVisible(!searching);
    results_->setVisible(searching);
}

void SettingsOverview::clearQuery() { search_->setText({}); }

bool SettingsOverview::showsResults() const { return !results_->isHidden(); }

// The tiles flow into as many columns as the width holds: the least width is
// one column's, never the columns of a wider moment, or the page could never
// be narrowed again once the window had been wide.
QSize SettingsOverview::minimumSizeHint() const {
    const QSize now = QWidget::minimumSizeHint();
    int least = SettingsCategoryTile::kMinimumWidth;
    for (int i = 0; i < layout()->count(); ++i)
        if (QLayoutItem* item = layout()->itemAt(i); item->widget() != tileBox_)
            least = std::max(least, item->minimumSize().width());
    return {std::min(now.width(), least), now.height()};
}

void SettingsOverview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

void SettingsOverview::placeTiles() {
    const int step = SettingsCategoryTile::kMinimumWidth + SettingsCategoryTile::kGap;
    // No more columns than tiles: an empty column would leave a gap at the
    // row's end where the tiles could have spread.
    const int fit = std::max(1, (width() + SettingsCategoryTile::kGap) / step);
    const int columns = std::min(fit, std::max(1, int(tiles_.size())));
    if (columns == columns_) return;
    columns_ = columns;
    for (SettingsCategoryTile* tile : tiles_) grid_->removeWidget(tile);
    for (int i = 0; i < grid_->columnCount(); ++i) grid_->setColumnStretch(i, 0);
    for (std::size_t i = 0; i < tiles_.size(); ++i) grid_->addWidget(tiles_[i], int(i) / columns, int(i) % columns);
    for (int i = 0; i < columns; ++i) grid_->setColumnStretch(i, 1);
}

}  // namespace qv::app::pages
