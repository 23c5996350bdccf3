#pragma once
// The history pages' readouts: a band of figure tiles, the two-line date
// column and one entry of a history list. Read-only; texts are plain.
//
//   ┌────────────┬────────────┬────────────┐  tiles on a hairline ground,
//   │ 412 km     │ 63.2 kWh   │ 9          │  2 pt gaps, rounded clip
//   │ DISTANCE   │ ENERGY     │ DRIVES     │
//   └────────────┴────────────┴────────────┘
// A long figure shrinks to 0.7 of its type; the band takes fewer, wider
// tiles before it would shrink further, so no figure or unit is cut.
//
//   Dec 15     ● Title of the entry                 41.2 km
//   09:41 PM     second line                         6.1 kWh

#include <QWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "app/design/Colors.h"
#include "app/kit/SummaryRowsModel.h"

namespace qv::design {

class SummaryRow : public QWidget {
    Q_OBJECT
public:
    explicit SummaryRow(std::vector<SummaryCell> cells = {}, QWidget* parent = nullptr);
    void setCells(std::vector<SummaryCell> cells);
    // Tiles that take the row, evened out when they wrap (see balancedTileColumns);
    // off: a grid of as many columns as fit, filled from the start.
    void setBalanced(bool balanced);
    // A band whose columns must not change with its texts (a locale's longer
    // money text): the tiles are at least this wide, and a figure that does
    // not fit shrinks inside its tile. Absent: as wide as the widest figure
    // needs at the smallest type it may shrink to.
    void setTileMinimum(std::optional<qreal> minimum);
    std::vector<QRectF> tileRects(qreal width) const;

    // How each tile's figure and unit are drawn at a band width: the scale
    // of the figure's type, the width it then takes and the room it has.
    struct Figure {
        qreal scale = 1;
        qreal width = 0;
        qreal room = 0;
    };
    std::vector<Figure> figures(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal tileHeight(const SummaryCell& cell, qreal width) const;
    // Wide enough for the widest figure at the smallest type it may shrink to.
    qreal tileMinimum() const;
    std::vector<SummaryCell> cells_;
    bool balanced_ = false;
    std::optional<qreal> tileMinimum_;
};

class DateCell : public QWidget {
    Q_OBJECT
public:
    explicit DateCell(std::optional<double> ms, QWidget* parent = nullptr);
    // Made once: formatting in the system zone costs more than the painting.
    const std::pair<QString, QString>& lines() const { return lines_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::pair<QString, QString> lines_;
    // Its size for the fonts it was measured with: layouts ask on every pass.
    struct Measured {
        QFont date, time;
        QSize size;
    };
    mutable std::optional<Measured> measured_;
};

class LogRow : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        std::optional<double> date;
        QString title;
        std::optional<QString> sub;
        QString big;
        std::optional<QString> small2;
        bool first = false;
        std::optional<design::Color> dot;
        // Stretches of the title in regular weight and a lighter ink (a
        // route's arrow, a distance in brackets); UTF-16 offsets into `title`.
        struct TitleTone {
            int start = 0;
            int length = 0;
            bool faint = false;  // the faint ink, else the muted one
            bool operator==(const TitleTone&) const = default;
        };
        std::vector<TitleTone> titleTones;
        // One stretch of the second line in semibold (the word that names a
        // row's kind), in its own ink or, without one, the title's; UTF-16
        // offsets into `sub`.
        struct SubEmphasis {
            int start = 0;
            int length = 0;
            std::optional<design::Color> ink;
            bool operator==(const SubEmphasis&) const = default;
        };
        std::optional<SubEmphasis> subEmphasis;
    };
    explicit LogRow(Fields fields, QWidget* parent = nullptr);
    const Fields& fields() const { return fields_; }
    // The main column's width for a row width: what is left after the date
    // column, the figures and the gaps.
    qreal mainWidth(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The heights given, per width, and the natural width, until the fonts
    // may have changed (the appearance, the font or the screen): every
    // layout pass of a list asks each row shown again, and a long list grows
    // by batches of rows, each a pass.
    static constexpr std::size_t kHeightsKept = 3;
    mutable std::array<std::pair<int, int>, kHeightsKept> heights_;  // width, height; width -1: none
    mutable std::size_t nextHeight_ = 0;
    mutable std::optional<int> naturalWidth_;
    void dropMeasures();
    // The figures' box for the fonts it was measured with: asked on every
    // layout pass, and independent of the row's width.
    struct Figures {
        QFont big, small;
        QSizeF size;
    };
    const QSizeF& figures() const;
    qreal figuresWidth() const { return figures().width(); }
    qreal figuresHeight() const { return figures().height(); }
    mutable std::optional<Figures> figures_;
    qreal mainHeight(qreal width) const;
    qreal titleHeight(qreal width) const;
    // The wrapped heights of the title and the second line, kept for the
    // last few widths and fonts: every paint and layout pass asks for them,
    // a layout asks at the natural width and at the width it gives in turn,
    // and measuring wrapped text is most of a row's cost.
    struct Wrapped {
        qreal width = -1;
        QFont title;
        QFont sub;
        QString shownTitle;  // the title as it fits its lines
        qreal titleHeight = 0;
        qreal subHeight = 0;
    };
    const Wrapped& wrappedAt(qreal width) const;
    static constexpr std::size_t kWrappedKept = 3;
    mutable std::array<Wrapped, kWrappedKept> wrapped_;
    mutable std::size_t nextWrapped_ = 0;  // the entry the next new width replaces
    Fields fields_;
    DateCell* dateCell_;
};

}  // namespace qv::design
