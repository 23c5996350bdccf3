#pragma once
// The window's one sheet: a panel over the dimmed window (a SheetLayer) with
// its title, "Cancel" and the confirmation button beside it, an optional
// notice under them and a scrolling column of form sections below.
//
//   ╭──────────────────────────────────────────╮
//   │ Title                   [Cancel] [Save]  │  16 around, headline
//   │ Notice, wrapping                         │  footnote, only when said
//   │ SECTION                                  │
//   │ ┌──────────────────────────────────────┐ │
//   │ │ rows                                 │ │  scrolls
//   │ └──────────────────────────────────────┘ │
//   │ footer                                   │
//   ╰──────────────────────────────────────────╯
//
// "Cancel", Escape and a click beside the panel all cancel: while work holds
// the sheet nothing happens, with edits the member is asked "Discard
// changes?" first, else the sheet closes.
//
// A sheet whose body is its own (a drive's figures, a chooser) derives from
// `SheetSurface`, the panel's fill and corners, and is presented with
// `presentSheet`.

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/kit/SheetLayer.h"

class QVBoxLayout;

namespace qv::design {

class QVBtn;
class StyledLabel;

// The panel of every sheet: the page's surface with a card's corners.
class SheetSurface : public QWidget {
    Q_OBJECT
public:
    explicit SheetSurface(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows `panel` in a sheet over `over`'s window; Escape and a click beside
// it close the sheet, as does `done` when the panel sends it.
template <class Panel, class Signal>
SheetLayer* presentSheet(QWidget* over, Panel* panel, Signal done);
SheetLayer* presentSheet(QWidget* over, QWidget* panel);

class Sheet : public SheetSurface {
    Q_OBJECT
public:
    // An empty `confirmTitle` shows no confirmation button. Only the width of
    // `minimum` is held: in a low window the sheet keeps within it and the
    // form scrolls.
    Sheet(const QString& title, const QString& confirmTitle, QSize minimum, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }
    QVBtn* confirmButton() const { return confirm_; }
    QVBtn* cancelButton() const { return cancel_; }
    QString title() const { return title_; }
    // A card of rows under an upper-case title, with an optional footer.
    QVBoxLayout* addSection(const QString& title, const QString& footer = {});
    StyledLabel* sectionFooter(int index) const;
    // The line under the title that says why the confirmation does nothing
    // yet ("To save, give it a name and add an action."); empty hides it.
    void setNotice(const QString& text);
    QString notice() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // What a cancel weighs: `edited` says there are changes to lose (the
    // member is asked first), `busy` that work on its way holds the sheet
    // (its answer closes it or says why not). Either may be empty.
    void setCancelGuard(std::function<bool()> edited, std::function<bool()> busy = {});
    // "Cancel", Escape or a click beside the panel.
    void cancel();

    // Shows the sheet over `over`'s window.
    SheetLayer* present(QWidget* over);
    // Closes the sheet at once (saved, or nothing to lose).
    void closeSheet();

signals:
    void confirmRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString title_;
    QSize minimum_;
    QVBoxLayout* body_;
    QVBtn* cancel_;
    QVBtn* confirm_ = nullptr;
    StyledLabel* notice_;
    std::vector<StyledLabel*> footers_;
    QPointer<SheetLayer> layer_;
    std::function<bool()> edited_;
    std::function<bool()> busy_;
};

template <class Panel, class Signal>
SheetLayer* presentSheet(QWidget* over, Panel* panel, Signal done) {
    auto* layer = presentSheet(over, panel);
    QObject::connect(panel, done, layer, &SheetLayer::close);
    return layer;
}

}  // namespace qv::design
