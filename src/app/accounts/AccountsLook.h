#pragma once
// What the accounts pages' pieces share: labels of outside text, the
// upper-case field label, a folding group ("▸ title") and a line of widgets.

#include <QFont>
#include <QString>
#include <functional>
#include <string>

#include "app/design/TextStyles.h"

class QWidget;

namespace qv::app::pages::accounts {

inline QString fromStd(const std::string& text) { return QString::fromStdString(text); }

design::StyledLabel* text(const QString& text, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                          QWidget* parent = nullptr);
// A small upper-case label above a field.
design::StyledLabel* fieldLabel(const QString& text, QWidget* parent = nullptr);
// A group folded away until its title is pressed; `body` is hidden at first.
QWidget* foldingGroup(const QString& title, QWidget* body, QWidget* parent = nullptr);
// The shared alert of the accounts pages' failures.
void showChangeFailed(QWidget* over, const QString& problem, std::function<void()> closed = {});

}  // namespace qv::app::pages::accounts
