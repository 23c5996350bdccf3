#pragma once
// The realtime control of both faces: the button that starts or stops a
// temporary realtime session, then the countdown of a running session or
// the week's quota. A failure opens the "Realtime" alert.

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/driving/RealtimeTexts.h"

class QLabel;

namespace qv::design {
class AlertSheet;
}

namespace qv::app {
class RealtimeSession;
}

namespace qv::app::pages {

class RealtimeButtonView : public QAbstractButton {
    Q_OBJECT
public:
    explicit RealtimeButtonView(QWidget* parent = nullptr);
    void setButton(const RealtimeButton& button);
    const RealtimeButton& button() const { return button_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RealtimeButton button_;
};

class RealtimeRow : public QWidget {
    Q_OBJECT
public:
    RealtimeRow(RealtimeSession& session, QWidget* parent = nullptr);
    RealtimeButtonView* button() const { return button_; }
    QString sideText() const;
    design::AlertSheet* alert() const;

private:
    void follow();

    RealtimeSession& session_;
    RealtimeButtonView* button_;
    QLabel* side_;
    QTimer tick_;
    QPointer<design::AlertSheet> alert_;
};

}  // namespace qv::app::pages
