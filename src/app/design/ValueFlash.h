#pragma once
// A value text that flashes briefly when it changes: in the accent colour
// and slightly enlarged about its anchor, or, on an accent surface, with a
// white glow. Only a real update flashes (see motion::FlashGate); the scope
// is the page's flash scope (Environment). Without a resting colour the text
// is the title ink, or on an accent surface the ink that reads on the accent.

#include <QElapsedTimer>
#include <QPointF>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "app/design/Colors.h"
#include "app/design/Motion.h"
#include "app/design/TextStyles.h"

namespace qv::design {

class ValueFlash : public QWidget {
    Q_OBJECT
public:
    static constexpr double kGrowth = 0.04;
    static constexpr double kAccentGrowth = 0.06;
    static constexpr double kGlowOpacity = 0.85;
    static constexpr double kGlowRadius = 7;

    ValueFlash(std::function<TextStyle()> style, std::function<Color()> resting, QPointF anchor = {0, 0.5},
               bool onAccent = false, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const { return value_; }
    // A new text also rolls in from below over `seconds`, pushing the old one
    // out (0: it replaces it); under reduce motion it always replaces it.
    void setRollSeconds(double seconds) { rollSeconds_ = seconds; }
    bool rolling() const { return roll_.state() == QAbstractAnimation::Running; }
    // The flash strength now (0 at rest).
    double progress() const;
    int flashes() const { return gate_.stamp(); }

    // The text colour and scale for a flash strength t.
    struct Look {
        QColor text;
        QColor glow;  // transparent when there is none
        double glowRadius;
        double scale;
    };
    static Look look(double t, const QColor& resting, const QColor& accent, bool onAccent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void take();

    std::function<TextStyle()> style_;
    std::function<Color()> resting_;
    QPointF anchor_;
    bool onAccent_;
    QString value_;
    motion::FlashGate gate_;
    QTimer timer_;
    QElapsedTimer clock_;
    double rollSeconds_ = 0;
    QString previous_;
    double rolled_ = 1;  // 0 the old text in place … 1 the new one
    QVariantAnimation roll_;
};

}  // namespace qv::design
