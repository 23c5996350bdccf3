#pragma once
// The palette's result list: group titles and rows, painted in one widget
// that sits inside the palette's scroll area.
//
//   JUMP TO                                  group title, 14 above, 6 below
//   ╭──────────────────────────────────╮     rounded fill on the selected row,
//   │ ▣  Charges                  page │     6 in from the list's edges
//   ╰──────────────────────────────────╯
//    14 │18│11│ title  … ≥8 …  subtitle│14

#include <QWidget>
#include <vector>

#include "app/shell/SearchHits.h"

namespace qv::app::shell {

class PaletteList : public QWidget {
    Q_OBJECT
public:
    explicit PaletteList(QWidget* parent = nullptr);

    // The groups to show; `emptyText` stands alone when there are none.
    void setContent(std::vector<HitGroup> groups, const QString& emptyText);
    // Index into the rows of all groups; -1 marks none.
    void setSelection(int index);
    int selection() const { return selection_; }
    int rowCount() const { return int(rows_.size()); }
    const QString& emptyText() const { return emptyText_; }

    // A row's rectangle in the list (its full width); empty when out of range.
    QRect rowRect(int index) const;
    // The row under a point, or -1.
    int rowAt(const QPoint& point) const;

    QSize sizeHint() const override;

signals:
    void rowClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Line {
        int y = 0;
        int height = 0;
        int group = -1;  // a group title line
        int row = -1;    // a row line: index into rows_
    };
    void relayout();
    int groupLineHeight() const;
    int rowLineHeight() const;

    std::vector<HitGroup> groups_;
    std::vector<const Hit*> rows_;
    std::vector<Line> lines_;
    QString emptyText_;
    int selection_ = 0;
    int pressedRow_ = -1;
    int contentHeight_ = 0;
};

}  // namespace qv::app::shell
