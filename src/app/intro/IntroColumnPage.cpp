#include "app/intro/IntroColumnPage.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/intro/IntroScroll.h"

namespace qv::app::pages {

namespace {
constexpr int kFitPasses = 3;
}  // namespace

IntroColumnPage::IntroColumnPage(int spacing, int padY, QWidget* parent)
    : IntroPiece(parent), spacing_(spacing), padY_(padY) {
    scroll_ = fillWithIntroScroll(this);

    content_ = new QWidget;
    auto* centre = new QVBoxLayout(content_);
    centre->setContentsMargins(0, padY, 0, padY);
    centre->addStretch(1);
    column_ = new QWidget(content_);
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setContentsMargins(0, 0, 0, 0);
    columnLayout_->setSpacing(spacing);
    // Centred by stretches, not an alignment: an aligned widget gets the
    // height of its size hint, which cuts its wrapped lines.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(column_);
    row->addStretch(1);
    centre->addLayout(row);
    centre->addStretch(1);
    scroll_->setWidget(content_);
}

void IntroColumnPage::setMetrics(const IntroMetrics& metrics) {
    IntroPiece::setMetrics(metrics);
    column_->setFixedWidth(int(metrics.column));
    content_->setMinimumHeight(int(metrics.page.height()));
    fit();
}

void IntroColumnPage::fit() {
    const int width = int(metrics().column);
    const auto height = [this, width](int spacing) {
        columnLayout_->setSpacing(spacing);
        // Each layout keeps the height it gave for a width: a picture that
        // changed its size leaves the layouts above it to measure again.
        for (QLayout* layout : column_->findChildren<QLayout*>()) layout->invalidate();
        columnLayout_->invalidate();
        return column_->hasHeightForWidth() ? column_->heightForWidth(width) : column_->sizeHint().height();
    };
    const int room = int(metrics().page.height());
    yieldRoom(0);
    const bool compact = height(spacing_) + 2 * padY_ > room;
    compact_ = compact;
    const int pad = compact ? padY_ / 2 : padY_;
    const int spacing = compact ? spacing_ / 2 : spacing_;
    // A picture that gave up less than asked (it keeps its least size, or
    // went and took its gap with it) is asked again for what is left.
    int excess = 0;
    for (int pass = 0; compact && pass < kFitPasses; ++pass) {
        const int left = height(spacing) + 2 * pad - room;
        if (left <= 0) break;
        excess += left;
        yieldRoom(excess);
    }
    columnLayout_->setSpacing(spacing);
    content_->layout()->setContentsMargins(0, pad, 0, pad);
}

}  // namespace qv::app::pages
