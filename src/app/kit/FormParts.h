#pragma once
// The rows a sheet's form is made of: a labelled row, a stepper, a pop-up of
// values, a one-line text field in the well and the note under a field that
// says why its value is refused.
//
//   Label                                  [control]    a row
//   for 5 min                                [−] [+]    a stepper
//   ╭──────────────────────╮
//   │ placeholder          │                            a text field, 34 high
//   ╰──────────────────────╯
//   Enter a number.                                     a field note: red, caption

#include <QLineEdit>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/kit/PopUpMenu.h"

namespace qv::design {

class QVBtn;
class StyledLabel;

// A row of a form: its label on the left, the control on the right. The
// label carries `kFormRowLabelProperty`, so that a page's search finds it.
inline constexpr const char* kFormRowLabelProperty = "formRowLabel";
QWidget* formRow(const QString& label, QWidget* control, QWidget* parent = nullptr);

// The words a widget shows as a row's label, for a page's search: a form
// row's label, a switch's own label, the title of a button or a link row.
// Empty for anything else, and for a pop-up, whose text is the value chosen.
QString shownRowLabel(const QWidget* widget);

// A number between bounds, moved in steps by "−" and "+" and described by
// `describe` ("for 5 min").
class Stepper : public QWidget {
    Q_OBJECT
public:
    Stepper(double minimum, double maximum, double step, std::function<QString(double)> describe,
            QWidget* parent = nullptr);
    double value() const { return value_; }
    void setValue(double value);
    QString text() const;

signals:
    void valueChanged(double value);

private:
    void sync();
    double minimum_;
    double maximum_;
    double step_;
    double value_ = 0;
    std::function<QString(double)> describe_;
    StyledLabel* label_;
    QVBtn* down_;
    QVBtn* up_;
};

// A pop-up of titled values; `changed` runs with the chosen value.
PopUpButton* valuePicker(const std::vector<std::pair<QString, QVariant>>& items, const QVariant& chosen,
                         std::function<void(const QVariant&)> changed, QWidget* parent = nullptr);

// A one-line text field in the design's well, autocorrection off; `well`
// receives the widget to place in the form.
QLineEdit* formTextField(const QString& placeholder, QWidget** well, QWidget* parent = nullptr);

// The line under a field that says why its value is refused: red, caption
// size, hidden while there is nothing to say.
StyledLabel* fieldNote(QWidget* parent = nullptr);
void setFieldNote(StyledLabel* note, const std::string& text);

}  // namespace qv::design
