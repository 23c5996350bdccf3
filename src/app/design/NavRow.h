#pragma once
// A page row of the sidebar: symbol, title, and a count badge at the end.
//
//   ┌──────────────────────────────────┐
//  ▌│ [sym] 11 Title          ( 12 )   │   padding 10 × 9; radius 9 space,
//   └──────────────────────────────────┘   7 art, 11 others; ▌ = the space
//                                          marker of the selected row
// The row is as tall with a badge as without, so a badge that comes or goes
// moves nothing; the symbol is drawn at the full size of its point size.

#include <QAbstractButton>
#include <QFont>
#include <QIcon>
#include <optional>

#include "app/design/TextStyles.h"

namespace qv::design {

class NavRow : public QAbstractButton {
    Q_OBJECT
public:
    NavRow(const QString& title, const QIcon& symbol, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool selected() const { return selected_; }
    void setBadge(int badge);
    int badge() const { return badge_; }
    // The least height of the row; its content may ask for more.
    void setMinimumRowHeight(int height);
    // Less room above and below the title, for a list that must fit a short window.
    void setCompact(bool compact);
    QString title() const { return text(); }

    // The title's style for the row's state.
    static ChromeText titleStyle(bool selected, Appearance appearance);
    static qreal radius(Appearance appearance);
    // Width of the badge capsule for a count (0: no badge).
    static qreal badgeWidth(int badge, Appearance appearance);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // What the size is made of, measured once for what the row shows: the
    // layouts ask for the size many times over.
    struct Measured {
        QFont font;
        QString text;
        bool selected;
        int badge;
        Appearance appearance;
        qreal lineHeight;
        qreal titleWidth;
        qreal badgeWidth;
    };
    const Measured& measured() const;

    QIcon symbol_;
    mutable std::optional<Measured> measured_;
    bool selected_ = false;
    int badge_ = 0;
    int minimumRowHeight_ = 0;
    bool compact_ = false;
};

}  // namespace qv::design
