#pragma once
// The frame of the intro's own pages (themes, comfort, permissions): a
// vertical scroll without indicators around one centred column of the
// column width, padded above and below, in the middle of the page when it
// is shorter than the pager. In a pager too low for it the gaps close to
// half, then the page's picture gives up room (`yieldRoom`), so that the
// choices fit where they can; what still runs past the edge is marked by
// the scroll cue.

#include "app/intro/IntroPiece.h"

class QScrollArea;
class QVBoxLayout;

namespace qv::app::pages {

class IntroColumnPage : public IntroPiece {
    Q_OBJECT
public:
    IntroColumnPage(int spacing, int padY, QWidget* parent = nullptr);

    void setMetrics(const IntroMetrics& metrics) override;
    // Whether the gaps are closed to fit a low pager.
    bool compact() const { return compact_; }

protected:
    QWidget* columnWidget() const { return column_; }
    // The column is `excess` points taller than the pager with its gaps
    // closed: a page may make its picture smaller or hide it. 0: all room
    // is there, the picture takes its full size.
    virtual void yieldRoom(int excess) { (void)excess; }
    // Lays the column out again for the pager's room.
    void fit();
    QVBoxLayout* column() const { return columnLayout_; }

private:
    QScrollArea* scroll_;
    QWidget* content_;
    QWidget* column_;
    QVBoxLayout* columnLayout_;

    int spacing_;
    int padY_;
    bool compact_ = false;
};

}  // namespace qv::app::pages
