#pragma once
// One line of a card's figure (its value or its label) in its share of the
// stats row: the font shrinks until the text fits, as far as the line's
// smallest scale; only past that is the text cut.

#include <QFont>
#include <QWidget>
#include <functional>

#include "app/design/Palette.h"
#include "app/design/TextStyles.h"

namespace qv::app::pages::assistant {

// The font `text` is drawn in within `width`: `font` itself when it fits,
// else the largest scale of it down to `minimumScale` whose measured width
// fits (a hinted face does not narrow in proportion), else the smallest.
QFont fitFigureFont(const QFont& font, const QString& text, qreal width, qreal minimumScale);

class AICardFigure : public QWidget {
    Q_OBJECT
public:
    AICardFigure(const QString& text, std::function<design::TextStyle()> style, std::function<design::Color()> ink,
                 qreal minimumScale, QWidget* parent);

    // What a paint at the present width draws, and in which font.
    QFont shownFont() const;
    QString shownText() const;
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    std::function<design::TextStyle()> style_;
    std::function<design::Color()> ink_;
    qreal minimumScale_;
};

}  // namespace qv::app::pages::assistant
