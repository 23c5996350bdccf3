#pragma once
// What the accounts pages' pieces share: labels of outside text, the
// upper-case field label and the alert of a failed change.

#include <QFont>
#include <QString>
#include <exception>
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
// The shared alert of the accounts pages' failures.
void showChangeFailed(QWidget* over, const QString& problem, std::function<void()> closed = {});
// The same for a change that failed with `error`; one whose outcome is not
// known yet says so instead.
void showChangeFailed(QWidget* over, std::exception_ptr error, std::function<void()> closed = {});

}  // namespace qv::app::pages::accounts
