#pragma once
// The intro's strip of eight pages: it lays the pages side by side, one page
// wide each, hands them their metrics and their active flag, follows a
// sideways drag (with resistance past either end) and settles on a page with
// the paging animation (a spring, or a short linear move under gentle motion).
//
//   ┌ pager ──────┐
//   │ [page i]    │[page i+1] …     strip x = drag − i × W (while settling:
//   └─────────────┘                 the animated position in pages)

#include <QElapsedTimer>
#include <QPoint>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/intro/IntroPaging.h"

namespace qv::app::pages {

class IntroPiece;

class IntroPager : public QWidget {
    Q_OBJECT
public:
    explicit IntroPager(QWidget* parent = nullptr);
    ~IntroPager() override;

    // The pages in index order; the pager owns them.
    void setPages(std::vector<IntroPiece*> pages);
    // Whether page changes take the short linear move.
    void setGentle(std::function<bool()> gentle) { gentle_ = std::move(gentle); }

    int index() const { return index_; }
    double drag() const { return drag_; }
    const IntroMetrics& metrics() const { return metrics_; }
    IntroPiece* page(int index) const;

    // Moves to the page (clamped), animated; nothing when it is the current one.
    void goTo(int target);
    // Lays the pages out again (a new size or appearance).
    void relayout();

    // The drag as the pointer would make it, for tests: a move by (tx, ty),
    // then its end.
    void dragBy(double tx, double ty);
    void endDrag(double tx, double ty);

signals:
    void indexChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void settle(int target);
    void place();
    void markActive();

    std::vector<IntroPiece*> pages_;
    std::function<bool()> gentle_;
    IntroMetrics metrics_;
    int index_ = 0;
    double drag_ = 0;
    double position_ = 0;  // in pages, while settling
    bool settling_ = false;
    QVariantAnimation motion_;

    std::optional<QPoint> pressAt_;
    bool dragging_ = false;
};

}  // namespace qv::app::pages
