#pragma once
// The automations page's report line: what the last change did ("Enabled",
// "Ran it — check Alerts for the result") or why it failed, with a tick or a
// warning mark, in green or red. It sits under the list, outside what
// scrolls, so that a report is seen wherever the member has scrolled to.

#include <QWidget>

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

class ToastRow : public QWidget {
    Q_OBJECT
public:
    explicit ToastRow(QWidget* parent = nullptr);

    void present(const QString& text, bool isError);
    void dismiss();
    QString text() const;  // empty while hidden
    bool isError() const { return isError_; }

private:
    design::StyledLabel* label_;
    bool isError_ = false;
};

}  // namespace qv::app::pages
