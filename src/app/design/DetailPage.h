#pragma once
// The frame and the shared pieces of the detail pages (a drive, a trip, a
// charging session, the import and export views): the kit's colours, the
// capital-letter caption, the hairline between figures, and the scrolling
// page frame.
//
//   ┌──────────────── page ─────────────────┐
//   │        6                              │  background: the still space
//   │ 16  [ section  ≤ 860 wide ]  16       │  backdrop in "space", else the
//   │        12                             │  page colour
//   │     [ section ]                       │
//   │        28                             │
//   └───────────────────────────────────────┘

#include <QWidget>

#include "app/design/Colors.h"
#include "app/design/TextStyles.h"

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace qv::design {

// The kit's colours (light / dark / art; "space" through the substitutes).
Color detailInk();       // figures, names, values
Color detailGrey();      // units, notes, muted values
Color detailFaint();     // captions, muted symbols, arrows, dotted lines
Color detailAccent();    // symbols of stats and readings
Color detailPage();      // the page outside "space"
Color detailHairline();  // dividers between figures

// Relays out and repaints the widget whenever the appearance or the scheme
// changes (fonts change size between appearances).
void relayoutOnAppearanceChange(QWidget* widget);

// A caption: upper case, semibold, faint, at most two lines; read to
// accessibility as written.
class QVCaps : public StyledLabel {
    Q_OBJECT
public:
    QVCaps(const QString& text, qreal size, QWidget* parent = nullptr);
    static TextStyle style(Appearance appearance, qreal size);

protected:
    void changeEvent(QEvent* event) override;

private:
    void limitLines();
};

// A vertical hairline, 1 point wide, as tall as its row.
class QVHairline : public QWidget {
    Q_OBJECT
public:
    explicit QVHairline(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {1, 1}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A horizontal rule across a card, 1 point high, in the faint divider tint.
class QVRule : public QWidget {
    Q_OBJECT
public:
    explicit QVRule(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class QVDetailPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 860;
    static constexpr int kSectionSpacing = 12;

    explicit QVDetailPage(QWidget* parent = nullptr);

    // Appends a section; sections stack in order, centred.
    void addSection(QWidget* section);
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* scroll_;
    QWidget* content_;
    QHBoxLayout* row_;
    QVBoxLayout* sections_;
};

}  // namespace qv::design
