#pragma once
// The sheet that chooses the charted fields: every field of the car whose
// latest value is a number or a switch, a check mark on the chosen ones. A
// click adds or removes a field at once; at twelve, further fields wait.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/kit/Sheet.h"

class QVBoxLayout;

namespace qv::app::pages {

struct PickerRow {
    std::string field;
    QString label;
    bool chosen = false;
};

class GraphFieldPicker : public design::SheetSurface {
    Q_OBJECT
public:
    explicit GraphFieldPicker(std::function<void(const std::string&)> toggle, QWidget* parent = nullptr);
    void setRows(const std::vector<PickerRow>& rows);
    const std::vector<PickerRow>& rows() const { return rows_; }
    // Clicks the row of a field, as the member would.
    void click(const std::string& field);
    QSize sizeHint() const override;

signals:
    void doneRequested();

private:
    std::function<void(const std::string&)> toggle_;
    std::vector<PickerRow> rows_;
    QVBoxLayout* list_ = nullptr;
};

}  // namespace qv::app::pages
