#include "app/intro/IntroColumnPage.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace qv::app::pages {

IntroColumnPage::IntroColumnPage(int spacing, int padY, QWidget* parent) : IntroPiece(parent), padY_(padY) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    outer->addWidget(scroll_);

    content_ = new QWidget;
    auto* centre = new QVBoxLayout(content_);
    centre->setContentsMargins(0, padY, 0, padY);
    centre->addStretch(1);
    column_ = new QWidget(content_);
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setContentsMargins(0, 0, 0, 0);
    columnLayout_->setSpacing(spacing);
    centre->addWidget(column_, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    scroll_->setWidget(content_);
}

void IntroColumnPage::setMetrics(const IntroMetrics& metrics) {
    IntroPiece::setMetrics(metrics);
    column_->setFixedWidth(int(metrics.column));
    content_->setMinimumHeight(int(metrics.page.height()));
}

}  // namespace qv::app::pages
