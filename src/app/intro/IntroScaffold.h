#pragma once
// The layout of the illustrated pages (0, 2, 3, 4 and 7): the illustration
// and the caption block side by side from 776 points, else stacked in the
// column; the whole page scrolls when taller than the pager, with no
// scroll indicator, and sits in its middle when shorter. In a pager too low
// for it the gaps and the padding close to half, and lower still the gaps
// inside the captions and the picker too.
//
//   wide:   22 │ illustration 400 │ 32 │ captions 300 │ 22
//   narrow:      illustration / 28 / captions / 28 / extra   (column wide)

#include "app/intro/IntroPiece.h"

class QGridLayout;
class QScrollArea;

namespace qv::app::pages {

class IntroCaption;

class IntroScaffold : public IntroPiece {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 776;

    // `illustration` and `extra` (the plan picker, or none) are taken over.
    IntroScaffold(int page, IntroPiece* illustration, QWidget* extra, bool authed, QWidget* parent = nullptr);

    void setMetrics(const IntroMetrics& metrics) override;
    void setActive(bool active) override;
    void setAuthed(bool authed);

    bool wide() const { return wide_; }
    // Whether the gaps are closed to fit a low pager.
    bool compact() const { return compact_; }
    // Whether the gaps inside the captions and the picker closed too.
    bool tight() const { return tight_; }
    IntroPiece* illustration() const { return illustration_; }
    IntroCaption* caption() const { return caption_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void fitGaps();

    int page_;
    IntroPiece* illustration_;
    QWidget* extra_;
    IntroCaption* caption_;
    QScrollArea* scroll_;
    QWidget* content_;
    QWidget* illustrationFrame_;
    QWidget* textColumn_;
    QGridLayout* grid_;
    bool wide_ = false;
    bool arranged_ = false;
    bool compact_ = false;
    bool tight_ = false;
};

}  // namespace qv::app::pages
