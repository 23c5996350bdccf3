#pragma once
// The rule over the Diagnosis header's bottom edge: heavier, in ink, in "art".

#include <QWidget>

namespace qv::app::pages {

class HeaderRule : public QWidget {
    Q_OBJECT
public:
    explicit HeaderRule(QWidget* header);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
};

}  // namespace qv::app::pages
