#pragma once
// The page title and the page foot that every page of the detail area takes.
//
// - Page title: the page's title, kept on the page widget for the window to
//   read; it changes nothing in the page's own drawing.
// - Page foot: a bottom margin for the page's scroll content that keeps it
//   clear of a bottom bar (none while there is no bar), and the animated
//   space backdrop behind the page in the "space" appearance.

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/design/SpaceBackdrop.h"

namespace qv::app::shell {

void setPageTitle(QWidget* page, const QString& title);
// The title set on the widget or its nearest ancestor; empty when none.
QString pageTitle(const QWidget* widget);

// The bottom margin for a bottom bar of `barInset` points: the inset plus 14
// while there is a bar, otherwise none at all.
int pageFootMargin(int barInset);

// Attached to a page (it is the page's child): follows the page's size, the
// appearance and the bottom bar inset read from the page.
class PageFoot : public QObject {
    Q_OBJECT
public:
    // `scrollContent` (optional) gets `base` plus the foot margin as its
    // contents margins, now and whenever the inset changes.
    static PageFoot* apply(QWidget* page, QWidget* scrollContent = nullptr, QMargins base = {});

    // The backdrop is present (in "space") or absent.
    bool showsBackdrop() const;
    design::QVSpaceUniverse* backdrop() const { return backdrop_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PageFoot(QWidget* page, QWidget* scrollContent, QMargins base);
    void update();

    QPointer<QWidget> page_;
    QPointer<QWidget> scrollContent_;
    QMargins base_;
    QPointer<design::QVSpaceUniverse> backdrop_;
};

}  // namespace qv::app::shell
