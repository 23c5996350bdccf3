#include "app/intro/IntroScaffold.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/intro/IntroCaption.h"
#include "app/intro/IntroScroll.h"

namespace qv::app::pages {

namespace {
constexpr int kSideGap = 22;
constexpr int kWideGap = 32;
constexpr int kNarrowGap = 28;
constexpr int kTextGap = 22;
constexpr int kIllustrationWide = 400;
constexpr int kTextWide = 300;
constexpr int kWideMetricsWidth = 440;
constexpr int kScaffoldPadY = 28;
// Where the gaps closed to half are still not enough, the lines inside the
// captions and the picker close up too, and the page keeps this padding.
constexpr int kTightPadY = 6;
}  // namespace

IntroScaffold::IntroScaffold(int page, IntroPiece* illustration, QWidget* extra, bool authed, QWidget* parent)
    : IntroPiece(parent), page_(page), illustration_(illustration), extra_(extra) {
    setObjectName(QStringLiteral("intro-page-%1").arg(page));
    scroll_ = fillWithIntroScroll(this);

    content_ = new QWidget;
    content_->setAutoFillBackground(false);
    grid_ = new QGridLayout(content_);
    grid_->setContentsMargins(kSideGap, kScaffoldPadY, kSideGap, kScaffoldPadY);

    illustrationFrame_ = new QWidget(content_);
    auto* frameLayout = new QVBoxLayout(illustrationFrame_);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(illustration_, 0, Qt::AlignCenter);

    textColumn_ = new QWidget(content_);
    auto* text = new QVBoxLayout(textColumn_);
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(kTextGap);
    caption_ = new IntroCaption(page, authed, textColumn_);
    text->addWidget(caption_, 0, Qt::AlignHCenter);
    if (extra_) {
        // Centred by stretches, not an alignment: an aligned picker takes the
        // width of its hint while its rows' wrapped lines are measured at the
        // column's.
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        // Only the picker stretches, up to its most; the rest is either side.
        row->addStretch();
        row->addWidget(extra_, 1);
        row->addStretch();
        text->addLayout(row);
    }

    scroll_->setWidget(content_);
    arrange();
}

void IntroScaffold::setAuthed(bool authed) { caption_->setAuthed(authed); }

void IntroScaffold::setMetrics(const IntroMetrics& metrics) {
    IntroPiece::setMetrics(metrics);
    arrange();
}

void IntroScaffold::setActive(bool active) {
    IntroPiece::setActive(active);
    illustration_->setActive(active);
    if (auto* piece = dynamic_cast<IntroPiece*>(extra_)) piece->setActive(active);
}

void IntroScaffold::resizeEvent(QResizeEvent* event) {
    IntroPiece::resizeEvent(event);
    arrange();
}

void IntroScaffold::arrange() {
    const bool wide = width() >= kWideFrom;
    const int column = int(metrics_.column);
    illustration_->setMetrics(wide ? introMetrics(kWideMetricsWidth, metrics_.page.height(), metrics_.theme)
                                   : metrics_);
    if (!arranged_ || wide != wide_) {
        arranged_ = true;
        wide_ = wide;
        grid_->removeWidget(illustrationFrame_);
        grid_->removeWidget(textColumn_);
        for (int i = 0; i < 4; ++i) {
            grid_->setRowStretch(i, 0);
            grid_->setColumnStretch(i, 0);
        }
        // Stretches around the block centre it both ways.
        if (wide) {
            grid_->setHorizontalSpacing(kWideGap);
            grid_->addWidget(illustrationFrame_, 1, 1, Qt::AlignCenter);
            grid_->addWidget(textColumn_, 1, 2, Qt::AlignCenter);
            grid_->setColumnStretch(0, 1);
            grid_->setColumnStretch(3, 1);
            grid_->setRowStretch(0, 1);
            grid_->setRowStretch(2, 1);
        } else {
            grid_->setVerticalSpacing(kNarrowGap);
            grid_->addWidget(illustrationFrame_, 1, 1, Qt::AlignCenter);
            grid_->addWidget(textColumn_, 2, 1, Qt::AlignHCenter | Qt::AlignTop);
            grid_->setColumnStretch(0, 1);
            grid_->setColumnStretch(2, 1);
            grid_->setRowStretch(0, 1);
            grid_->setRowStretch(3, 1);
        }
    }
    illustrationFrame_->setFixedWidth(wide ? kIllustrationWide : column);
    textColumn_->setFixedWidth(wide ? kTextWide : column);
    content_->setMinimumHeight(int(metrics_.page.height()));
    fitGaps();
}

// A pager too low for the page closes its gaps to half, then the gaps
// inside its captions and picker, so that what the page offers shows whole
// where it can.
void IntroScaffold::fitGaps() {
    auto* text = static_cast<QBoxLayout*>(textColumn_->layout());
    const int room = int(metrics_.page.height());
    // The block's height with these gaps; both columns have the fixed widths
    // given above.
    const auto blockWith = [this, text](int divisor, bool tight) {
        caption_->setTight(tight);
        if (auto* piece = dynamic_cast<IntroPiece*>(extra_)) piece->setTight(tight);
        text->setSpacing(kTextGap / divisor);
        // Each layout keeps the height it gave for a width.
        for (QLayout* layout : textColumn_->findChildren<QLayout*>()) layout->invalidate();
        text->invalidate();
        const auto heightOf = [](QWidget* widget) {
            return widget->hasHeightForWidth() ? widget->heightForWidth(widget->maximumWidth())
                                               : widget->sizeHint().height();
        };
        return wide_ ? std::max(heightOf(illustrationFrame_), heightOf(textColumn_))
                     : heightOf(illustrationFrame_) + kNarrowGap / divisor + heightOf(textColumn_);
    };
    compact_ = blockWith(1, false) + 2 * kScaffoldPadY > room;
    tight_ = compact_ && blockWith(2, false) + kScaffoldPadY > room;
    const int divisor = compact_ ? 2 : 1;
    blockWith(divisor, tight_);
    const int pad = tight_ ? kTightPadY : kScaffoldPadY / divisor;
    grid_->setVerticalSpacing(kNarrowGap / divisor);
    grid_->setContentsMargins(kSideGap, pad, kSideGap, pad);
}

}  // namespace qv::app::pages
