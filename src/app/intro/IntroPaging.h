#pragma once
// The intro's paging rules, as plain functions: the room of a page, how far
// the strip follows a drag (with resistance past either end), and where a
// drag lands.
//
//   [page 0][page 1] … [page 7]   strip offset = drag − index × page width
//     ← drag past the threshold: next page; → : previous page

#include <QSizeF>
#include <QString>
#include <optional>

namespace qv::app::pages {

inline constexpr int kIntroPageCount = 8;
inline constexpr int kIntroLastPage = kIntroPageCount - 1;

// How much room a page has, made from the pager's size; the appearance is
// part of it, so a change of theme is a change of metrics.
struct IntroMetrics {
    QSizeF page{1, 1};
    double column = 150;
    double hero = 150;
    double bigDial = 96;
    double cardDial = 78;
    double map = 84;
    QString theme;

    bool operator==(const IntroMetrics& other) const;
};

IntroMetrics introMetrics(double width, double height, const QString& theme);

// The page a target settles on (0 … 7).
int clampIntroPage(int page);

// The travel past which a released drag changes the page.
double pagingThreshold(double pageWidth);

// The strip's offset while a drag moves by (tx, ty); absent: the drag is
// ignored (no usable width, or mostly vertical) and the offset stays.
std::optional<double> dragOffset(int index, double tx, double ty, double pageWidth);

// The page a drag that ended at (tx, ty) settles on: at most one page away.
int dragEndPage(int index, double tx, double ty, double pageWidth);

}  // namespace qv::app::pages
