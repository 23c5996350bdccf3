#pragma once
// Rows of a card, a hairline above all but the first. A row is made when its
// label first appears and removed when it goes; new values of the same rows
// are set on the rows shown.

#include <QWidget>
#include <vector>

#include "app/diagnosis/DiagnosisRowSpec.h"

class QVBoxLayout;

namespace qv::app::pages {

class DiagRow;

class DiagRowList : public QWidget {
    Q_OBJECT
public:
    explicit DiagRowList(QWidget* parent = nullptr);
    void setRows(const DiagRows& rows);
    const DiagRows& rows() const { return rows_; }

private:
    QVBoxLayout* column_;
    DiagRows rows_;
    std::vector<DiagRow*> shown_;  // in the order of `rows_`
};

}  // namespace qv::app::pages
