#include "app/intro/IntroColumnPage.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/intro/IntroScroll.h"

namespace qv::app::pages {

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
        columnLayout_->invalidate();
        return column_->hasHeightForWidth() ? column_->heightForWidth(width) : column_->sizeHint().height();
    };
    const int room = int(metrics().page.height());
    const bool compact = height(spacing_) + 2 * padY_ > room;
    compact_ = compact;
    const int pad = compact ? padY_ / 2 : padY_;
    columnLayout_->setSpacing(compact ? spacing_ / 2 : spacing_);
    content_->layout()->setContentsMargins(0, pad, 0, pad);
}

}  // namespace qv::app::pages
