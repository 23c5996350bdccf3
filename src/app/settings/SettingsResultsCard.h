#pragma once
// The settings search's results: one row per hit, in the search's order,
// each naming where the hit lives; or one line saying nothing matched.
//
//   ╭──────────────────────────────────────╮
//   │ [sym]  Title                       › │   at least 52 high, 12 padding
//   │        place                         │
//   │      ─────────────────────────────── │   divider inset 46
//   │ [sym]  Title                       › │
//   ╰──────────────────────────────────────╯   radius 18

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/settings/SettingsSearch.h"

class QVBoxLayout;

namespace qv::app::pages {

class SettingsResultsCard : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const SearchFeature& hit)>;
    SettingsResultsCard(const PageRegistry* pages, Open open, QWidget* parent = nullptr);

    void show(const std::vector<SearchFeature>& hits, const QString& query);
    // The hit rows, in order (tests, keyboard).
    std::vector<QAbstractButton*> rows() const;
    QString emptyText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PageRegistry* pages_;
    Open open_;
    QVBoxLayout* column_;
    QString emptyText_;
};

}  // namespace qv::app::pages
