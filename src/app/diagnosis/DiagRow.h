#pragma once
// One row of a Diagnosis card: its label, value, note and verdict. A new
// reading sets new texts on the row it has; the note and the verdict are
// made or removed only when they come or go.

#include <QWidget>

#include "app/diagnosis/DiagnosisRowSpec.h"

class QHBoxLayout;
class QVBoxLayout;

namespace qv::design {
class QVBadge;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class DiagRow : public QWidget {
    Q_OBJECT
public:
    DiagRow(const DiagRowSpec& spec, bool first, QWidget* parent = nullptr);
    void setSpec(const DiagRowSpec& spec);
    const DiagRowSpec& spec() const { return spec_; }
    // The first row of a list draws no hairline above it.
    void setFirst(bool first);

    // The verdict may go under the value, so the row never asks for more
    // than the label's least width and the wider of the two.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setNote(const std::optional<std::string>& note);
    void setVerdict(const std::optional<Verdict>& verdict);
    void placeBadge();
    void centreOnBadge(bool beside);
    void fitNote();

    DiagRowSpec spec_;
    bool first_;
    bool badgeInline_ = true;
    QHBoxLayout* row_;
    QVBoxLayout* values_;
    design::StyledLabel* label_;
    design::StyledLabel* value_;
    design::StyledLabel* note_ = nullptr;
    design::QVBadge* badge_ = nullptr;
};

}  // namespace qv::app::pages
