#pragma once
// The palette's result list: group titles and rows, painted in one widget
// that sits inside the palette's scroll area.
//
//   JUMP TO                                  group title, 14 above, 6 below
//   ╭──────────────────────────────────╮     rounded fill on the selected row,
//   │ ▣  Charges                  page │     6 in from the list's edges
//   ╰──────────────────────────────────╯
//    14 │18│11│ title  … ≥8 …  subtitle│14
//
//   ⧗  Searching…                            the note about the server's search,
//      detail                                12 under the rows (alone: centred)

#include <QWidget>
#include <optional>
#include <vector>

#include "app/shell/SearchHits.h"

namespace qv::app::shell {

class PaletteList : public QWidget {
    Q_OBJECT
public:
    explicit PaletteList(QWidget* parent = nullptr);

    // The groups to show; `emptyText` stands alone when there are none and
    // no note. The note follows the rows (or stands in for the empty text).
    void setContent(std::vector<HitGroup> groups, const QString& emptyText,
                    std::optional<PaletteNote> note = std::nullopt);
    // Index into the rows of all groups; -1 marks none.
    void setSelection(int index);
    int selection() const { return selection_; }
    int rowCount() const { return int(rows_.size()); }
    const QString& emptyText() const { return emptyText_; }
    const std::optional<PaletteNote>& note() const { return note_; }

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
    int noteHeight() const;
    void paintNote(QPainter& painter) const;

    std::vector<HitGroup> groups_;
    std::vector<const Hit*> rows_;
    std::vector<Line> lines_;
    QString emptyText_;
    std::optional<PaletteNote> note_;
    int noteY_ = 0;
    int selection_ = 0;
    int pressedRow_ = -1;
    int contentHeight_ = 0;
};

}  // namespace qv::app::shell
