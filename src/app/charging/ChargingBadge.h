#pragma once
// The "Charging" capsule of a session still running: the power colour of the
// charge curve behind ink that reads on it, so a running session looks live.
//
//   ╭──────────╮  capsule, 9 pt × 4 pt padding
//   │ Charging │
//   ╰──────────╯

#include <QWidget>

namespace qv::app::pages {

class ChargingBadge : public QWidget {
    Q_OBJECT
public:
    explicit ChargingBadge(QWidget* parent = nullptr);
    QString text() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::app::pages
