#pragma once
// "Analyze" beside an alert: the assistant's mark and the word on an accent
// tinted capsule. The alerts and the diagnosis pages place it; its action
// starts the assistant on that alert.

#include <QAbstractButton>
#include <functional>

namespace qv::app {

class AIAnalyzeButton : public QAbstractButton {
    Q_OBJECT
public:
    AIAnalyzeButton(bool compact, std::function<void()> action, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool compact_;
};

}  // namespace qv::app
