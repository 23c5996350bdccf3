#pragma once
// The rounded panel the settings overview draws its category tiles and its
// search results on, and the pieces laid on it that leave the clicks to it.

#include <QPainter>
#include <QRectF>
#include <QWidget>

namespace qv::app::pages {

// Filled with the card fill under a faint border; chosen: the accent's tint
// under an accent border.
void paintSettingsPanel(QPainter& painter, const QRectF& rect, bool chosen = false);

// A label or symbol on a panel button: the button takes its clicks.
template <typename W>
W* clickThrough(W* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

}  // namespace qv::app::pages
