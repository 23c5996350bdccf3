#pragma once
// The standard button of the pages, sheets and chrome: plain, primary or
// ghost, regular or small, with a busy spinner.
//
//        ┌──────────────────────────┐   ┐ hit padding (minHitHeight)
//        │ ╭──────────────────────╮ │   ┘
//        │ │ pad ◌ 6 Title    pad │ │   visual height (34 / 28 small)
//        │ ╰──────────────────────╯ │
//        └──────────────────────────┘
//
// "Live" means enabled or busy: a live button has the colours of its kind; a
// button that is neither rests in a plain well with a hairline. It is
// disabled (takes no click) while not enabled or busy.

#include <QAbstractButton>
#include <QTimer>
#include <QVariantAnimation>
#include <functional>
#include <optional>

#include "app/design/Appearance.h"
#include "app/design/Colors.h"

namespace qv::design {

enum class QVBtnKind { plain, primary, ghost };

// Sizes of a button, in points.
struct QVBtnGeometry {
    qreal horizontalPadding = 0;
    qreal visualHeight = 0;
    qreal hitPadding = 0;  // above and below the visual height
    qreal radius = 0;
};
QVBtnGeometry btnGeometry(bool small, std::optional<qreal> height, std::optional<qreal> minHitHeight,
                          Appearance appearance);

// The colours of a look (live or resting) of a kind, in the current appearance.
struct QVBtnColors {
    Color foreground;
    Color fill;
    Color border;
    Color shadow;
};
QVBtnColors btnColors(QVBtnKind kind, bool live);

class QVBtn : public QAbstractButton {
    Q_OBJECT
public:
    QVBtn(const QString& title, QVBtnKind kind, std::function<void()> action = {}, QWidget* parent = nullptr);

    QVBtnKind kind() const { return kind_; }
    void setKind(QVBtnKind kind);
    bool small() const { return small_; }
    void setSmall(bool small);
    bool busy() const { return busy_; }
    void setBusy(bool busy);
    // Whether the action may run; the widget itself is enabled only while
    // this is true and the button is not busy.
    bool actionEnabled() const { return actionEnabled_; }
    void setActionEnabled(bool enabled);
    void setMinHitHeight(std::optional<qreal> height);
    void setVisualHeight(std::optional<qreal> height);
    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // Draws the named symbol in place of the title (which stays the button's
    // accessible text); the spinner takes the symbol's place while busy. For
    // a bar where a second worded button would repeat a neighbour's word.
    void setSymbolOnly(const QString& symbol);
    bool showsTitle() const { return symbol_.isEmpty(); }
    // A symbol before the title ("chart.xyaxis.line Graph this field"); the
    // spinner takes its place while busy. Empty: none.
    void setLeadingSymbol(const QString& symbol);
    QString leadingSymbol() const { return leading_; }

    bool live() const { return actionEnabled_ || busy_; }
    QVBtnGeometry metrics() const;
    // The visual rectangle inside the widget.
    QRectF visualRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void syncEnabled();
    void syncSpinner();

    QVBtnKind kind_;
    bool small_ = false;
    bool busy_ = false;
    bool actionEnabled_ = true;
    std::optional<qreal> minHitHeight_;
    std::optional<qreal> height_;
    std::function<void()> action_;
    QString symbol_;
    QString leading_;
    qreal liveness_ = 1;  // 0 resting … 1 live, eased when `enabled` changes
    QVariantAnimation liveAnimation_;
    QTimer spinTimer_;
    int spinStep_ = 0;
};

}  // namespace qv::design
