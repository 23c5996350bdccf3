#pragma once
// The car picker of the car pages' toolbars. It gives way to the window's
// chrome: while the chrome shows the cars itself (the top bar's car chips),
// the picker is hidden and adds nothing. Otherwise it is an empty item: no
// window of this application shows pages without the chrome's cars.

#include <QWidget>

namespace qv::app {
class AppModel;
}

namespace qv::app::shell {

class CarPicker : public QWidget {
    Q_OBJECT
public:
    explicit CarPicker(qv::app::AppModel& model, QWidget* parent = nullptr);

    // Whether the picker takes a place in the toolbar where it stands now.
    bool offersItem() const;

    QSize sizeHint() const override { return {0, 0}; }

protected:
    bool event(QEvent* event) override;

private:
    void follow();

    qv::app::AppModel& model_;
};

}  // namespace qv::app::shell
