#pragma once
// Around a page pushed over another: a back link naming what lies beneath
// ("‹ Settings"), above the page itself. The link stays in place while the
// page scrolls, so the way back is always in sight.
//
//   │ 14 ‹ Settings                                   │   6 above, none below
//   │ the pushed page, filling the rest              │

#include <QWidget>
#include <functional>

namespace qv::design {
class TextLink;
}

namespace qv::app::shell {

class SubPageFrame : public QWidget {
    Q_OBJECT
public:
    // Takes `page` in; `back` runs on a click of the link.
    SubPageFrame(const QString& beneathTitle, QWidget* page, std::function<void()> back, QWidget* parent = nullptr);

    QWidget* page() const { return page_; }
    design::TextLink* backLink() const { return back_; }

private:
    QWidget* page_;
    design::TextLink* back_;
};

// What the back link says: "‹ " and the title of what lies beneath, or
// "‹ Back" when that has none.
QString backLinkText(const QString& beneathTitle);

}  // namespace qv::app::shell
