#pragma once
// The argument sheet: one input per visible argument of a command, filled
// from the car's live values, "Send" blocked while a number input holds no
// finite number. It hands its values on and never talks to the server.

#include <QWidget>
#include <functional>
#include <map>

#include "app/controls/ArgumentForm.h"
#include "app/kit/Sheet.h"

class QLineEdit;

namespace qv::design {
class StyledLabel;
class QVBtn;
}  // namespace qv::design

namespace qv::app::pages {

class ArgumentSheet : public design::SheetSurface {
    Q_OBJECT
public:
    ArgumentSheet(CommandSpec spec, ArgumentValues start, bool fahrenheit, QWidget* parent = nullptr);

    const CommandSpec& spec() const { return spec_; }
    const ArgumentValues& values() const { return values_; }
    bool sendEnabled() const;
    // Sets an input as the member would (tests and the gallery).
    void setText(const std::string& name, const QString& text);
    void setFlag(const std::string& name, bool on);
    QLineEdit* lineEdit(const std::string& name) const;
    void pressSend();

signals:
    void sendRequested(const qv::app::pages::ArgumentValues& values);
    void cancelled();

private:
    void refreshChecks();

    CommandSpec spec_;
    ArgumentValues values_;
    bool fahrenheit_;
    std::vector<ArgumentField> fields_;
    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, design::StyledLabel*> hints_;
    design::QVBtn* send_ = nullptr;
};

// The sheet for `spec` over `host`, which owns it; `send` hears the values
// of its "Send" once the sheet is closing. Cancel and a dismissal close it.
ArgumentSheet* presentArgumentSheet(QWidget* host, const CommandSpec& spec, ArgumentValues start, bool fahrenheit,
                                    std::function<void(const ArgumentValues&)> send);

}  // namespace qv::app::pages
