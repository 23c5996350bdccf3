#include "app/diagnosis/DiagRowList.h"

#include <QVBoxLayout>
#include <algorithm>

#include "app/diagnosis/DiagRow.h"

namespace qv::app::pages {

DiagRowList::DiagRowList(QWidget* parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void DiagRowList::setRows(const DiagRows& rows) {
    if (rows == rows_ && shown_.size() == rows.size()) return;
    // Rows are known by their label: a row whose label stays takes the new values.
    std::vector<DiagRow*> old = shown_;
    std::vector<DiagRow*> next(rows.size(), nullptr);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto kept = std::find_if(old.begin(), old.end(),
                                       [&](const DiagRow* row) { return row && row->spec().label == rows[i].label; });
        if (kept == old.end()) continue;
        next[i] = *kept;
        *kept = nullptr;
    }
    for (auto* gone : old) {
        if (!gone) continue;
        column_->removeWidget(gone);
        delete gone;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (next[i]) {
            next[i]->setSpec(rows[i]);
            next[i]->setFirst(i == 0);
        } else {
            next[i] = new DiagRow(rows[i], i == 0, this);
        }
        // Only a row that came, or one whose place changed, moves in the layout.
        if (const auto* item = column_->itemAt(int(i)); !item || item->widget() != next[i]) {
            column_->removeWidget(next[i]);
            column_->insertWidget(int(i), next[i]);
        }
    }
    rows_ = rows;
    shown_ = std::move(next);
}

}  // namespace qv::app::pages
