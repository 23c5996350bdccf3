#pragma once
// Tells a page the width one of its widgets was given, without changing the
// widget: the page supplies the held value and a setter (its "binding").

#include <QObject>
#include <functional>

class QWidget;

namespace qv::design {

class WidthReporter : public QObject {
    Q_OBJECT
public:
    WidthReporter(QWidget* watched, std::function<double()> held, std::function<void(double)> set);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report(double width);

    std::function<double()> held_;
    std::function<void(double)> set_;
};

}  // namespace qv::design
