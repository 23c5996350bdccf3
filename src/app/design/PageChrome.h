#pragma once
// Page chrome: the page intro (icon tile, title, subtitle), the space
// eyebrow, the space hero chrome, and the margins that keep a page clear of
// the vertical status strip.
//
//   ┌────┐ 14 Title (25 bold)
//   │icon│    5
//   └────┘    Subtitle (14), wrapping as far as it needs
//   48 × 48, radius 15

#include <QIcon>
#include <QWidget>
#include <functional>

#include "app/design/Environment.h"
#include "app/design/TextStyles.h"

namespace qv::design {

class PageIntro : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTile = 48;
    static constexpr qreal kTileRadius = 15;
    static constexpr qreal kIconSize = 23;

    PageIntro(const QString& title, const QString& subtitle, const QIcon& icon, QWidget* parent = nullptr);

    StyledLabel* titleLabel() const { return title_; }
    StyledLabel* subtitleLabel() const { return subtitle_; }

private:
    StyledLabel* title_;
    StyledLabel* subtitle_;
};

// The icon tile of the page intro on its own.
class IconTile : public QWidget {
    Q_OBJECT
public:
    explicit IconTile(const QIcon& icon, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
};

// A small accent label with a sparkle, set above hero titles.
class SpaceEyebrow : public QWidget {
    Q_OBJECT
public:
    explicit SpaceEyebrow(const QString& title, QWidget* parent = nullptr);
    static TextStyle style(Appearance appearance);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};

// A container whose content sits on the still space backdrop, clipped to a
// rounded rectangle with a faint light border, in "space" only; in every
// other appearance it draws nothing of its own.
class SpaceHeroChrome : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 24;
    using BackdropPainter = std::function<void(QPainter&, const QRectF&)>;

    explicit SpaceHeroChrome(QWidget* parent = nullptr);

    // The still backdrop is drawn by whoever provides it (the space backdrop
    // registers itself); until then a plain deep-blue fill stands in.
    static void setBackdropPainter(BackdropPainter painter);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Keeps a page's content clear of the vertical status strip: its contents
// margins follow the strip set on it or an ancestor (setStatusStrip), now
// and whenever the strip changes.
void applyClearOfStatusStrip(QWidget* content, QMargins base = {});

// Forms keep their own margins on this platform.
inline void applyFormBarMargin(QWidget*) {}

}  // namespace qv::design
