#pragma once
// The sample alert under the alerts page's map: a warning symbol, the title
// and its detail, each on one line (shrinking to 80 % before being cut), on
// the panel's surface.

#include <QWidget>

namespace qv::app::pages {

class IntroAlertRow : public QWidget {
    Q_OBJECT
public:
    explicit IntroAlertRow(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::app::pages
