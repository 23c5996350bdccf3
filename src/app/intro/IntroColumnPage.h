#pragma once
// The frame of the intro's own pages (themes, comfort, permissions): a
// vertical scroll without indicators around one centred column of the
// column width, padded above and below, in the middle of the page when it
// is shorter than the pager. In a pager too low for it the gaps close to
// half, so that the page fits where it can rather than run past the edge
// with nothing to say that it scrolls.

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
    QVBoxLayout* column() const { return columnLayout_; }

private:
    QScrollArea* scroll_;
    QWidget* content_;
    QWidget* column_;
    QVBoxLayout* columnLayout_;
    void fit();

    int spacing_;
    int padY_;
    bool compact_ = false;
};

}  // namespace qv::app::pages
