#pragma once
// A group folded away until its title is pressed ("▸ title"), and a line of
// two widgets pushed to its ends: the two small arrangements the
// administration pages build their cards of.

#include <QString>

class QWidget;

namespace qv::design {

// `body` is hidden until the title is pressed; the title's chevron turns down
// while it is open. `objectName` names the title button.
QWidget* disclosure(const QString& title, QWidget* body, const QString& objectName, QWidget* parent = nullptr);

// `left`, a stretch, `right` (none when null).
QWidget* spreadRow(QWidget* left, QWidget* right, int spacing = 6);

}  // namespace qv::design
