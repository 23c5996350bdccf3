#pragma once
// Text styles of the chrome: the resolved style (font, letter spacing, case),
// the chrome text style, the brand-name style, and a label that keeps its
// style and colour in step with the appearance.

#include <QHash>
#include <QLabel>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"

class QTextLayout;

namespace qv::design {

// A font with its letter spacing (in points) and whether the text is shown
// upper-cased.
struct TextStyle {
    QFont font;
    qreal letterSpacing = 0;
    bool upperCase = false;

    QFont spacedFont() const;  // the font with the letter spacing applied
    QString apply(const QString& text) const;
    qreal advance(const QString& text) const;  // the text's width as shown in this style
};

// The chrome text style: `size`, `weight` and `tracking` everywhere but
// "art"; in "art" `artSize` (or `size`), `artWeight`, a letter spacing of
// `em` × size, condensed (or monospaced with `mono`), upper case.
struct ChromeText {
    qreal size = 13;
    QFont::Weight weight = QFont::Normal;
    QFont::Weight artWeight = QFont::Normal;
    qreal tracking = 0;
    qreal em = 0;
    bool mono = false;
    std::optional<qreal> artSize = std::nullopt;

    TextStyle resolve(Appearance appearance) const;
    TextStyle resolve() const { return resolve(currentAppearance()); }
};

// The product name beside the brand mark.
TextStyle brandNameStyle(Appearance appearance);

// A tooltip that shows `text` exactly as it is: Qt reads any tooltip that
// looks like markup as markup, so a text from outside is escaped and
// wrapped. Kept on one line.
QString plainToolTip(const QString& text);

// Lays `layout` out in lines of `width` (at least 1), one under the other
// from its top, and returns their height: what measures a wrapped text is
// then what paints it.
qreal layOutLines(QTextLayout& layout, qreal width);

// A plain-text label drawn in a style and a colour that are resolved again
// whenever the appearance or the scheme changes.
class StyledLabel : public QLabel {
    Q_OBJECT
public:
    using StyleSource = std::function<TextStyle()>;
    using ColorSource = std::function<Color()>;

    StyledLabel(const QString& text, StyleSource style, ColorSource color, QWidget* parent = nullptr);

    void setSourceText(const QString& text);
    QString sourceText() const { return source_; }
    void setStyleSource(StyleSource style);
    void setColorSource(ColorSource color);
    void restyle();

    int heightForWidth(int width) const override;

private:
    // What a wrapped label's height at a width depends on. QLabel shapes
    // the whole text again for every width a layout asks about; the answers
    // are kept while none of this changes.
    struct Wrapping {
        QString text;
        QFont font;
        bool wordWrap = false;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        QMargins contents;
        int frameWidth = 0;
        int dpi = 0;  // of the screen the label is on
        bool operator==(const Wrapping&) const = default;
    };
    Wrapping wrapping() const;

    QString source_;
    StyleSource style_;
    ColorSource color_;
    mutable Wrapping measuredFor_;
    mutable QHash<int, int> heights_;
};

// A label of outside text in `face` at `size` and `weight`, in `ink`: always
// plain text, so a name never reads as markup, and in the window's text role
// even inside a button (whose own text role the ink does not set).
StyledLabel* plainTextLabel(const QString& text, qreal size, QFont::Weight weight, StyledLabel::ColorSource ink,
                            QWidget* parent = nullptr, FontDesign face = FontDesign::Default);

// A section heading: upper case, semibold 10.5, muted ink; monospaced and
// wider spaced in "art".
class SectionLabel : public StyledLabel {
    Q_OBJECT
public:
    explicit SectionLabel(const QString& title, QWidget* parent = nullptr);
    static TextStyle style(Appearance appearance);
};

// The product name in the brand-name style.
class BrandName : public StyledLabel {
    Q_OBJECT
public:
    explicit BrandName(const QString& name, QWidget* parent = nullptr);
};

// The brand mark, drawn on a 24-unit grid scaled to the widget's width, in
// the ink colour it is given (the title ink by default).
class LogoMark : public QWidget {
    Q_OBJECT
public:
    explicit LogoMark(QWidget* parent = nullptr);
    void setInk(std::function<Color()> ink);
    QSize sizeHint() const override { return {24, 24}; }

    static void paint(QPainter& painter, const QRectF& rect, const QColor& ink);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<Color()> ink_;
};

// Calls `update` on the widget whenever the appearance or the scheme changes.
void repaintOnAppearanceChange(QWidget* widget);

// Runs `apply` now and again whenever the appearance or the scheme changes,
// for as long as `widget` lives: the one place a widget's font, palette or
// size that depends on the appearance is set, so none keeps the old one.
void restyleOnAppearanceChange(QWidget* widget, std::function<void()> apply);

// Plain text that never pushes its neighbours or the window wider: wrapped at
// words (or inside a word longer than the line) on at most a few lines, the
// last one cut with "…". Style and ink follow the appearance at paint time.
//
// `text` as it fits on `maxLines` lines of `width` in `font`: unchanged when
// it fits, else cut inside the last line and ended with "…".
struct CutText {
    QString text;
    bool cut = false;
};
CutText cutToLines(const QString& text, const QFont& font, qreal width, int maxLines);

// The lines `text` takes at `width` in `font` when wrapped as above.
int wrappedLineCount(const QString& text, const QFont& font, qreal width);

class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    ElidedLabel(const QString& text, StyledLabel::StyleSource style, StyledLabel::ColorSource ink, int maxLines = 1,
                QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // What shows at the current width ("…" at its end when cut).
    QString shownText() const;
    bool isCut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextStyle style() const;

    QString text_;
    StyledLabel::StyleSource style_;
    StyledLabel::ColorSource ink_;
    int maxLines_;
};

}  // namespace qv::design
