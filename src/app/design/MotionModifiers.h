#pragma once
// Motion the pages apply to their content: a number text whose digits roll
// to a new value, a value that eases to its new target, and the brief dip in
// opacity when the page or the selected car changes. Each stands still under
// reduce motion.

#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>

#include "app/design/Colors.h"
#include "app/design/Motion.h"
#include "app/design/WornEffect.h"

class QPainter;

namespace qv::design {

// A one-line number text. A new text with a new key rolls in from below (or
// from above when the number went down) and pushes the old one out, easing
// out over the duration; under reduce motion it simply replaces it.
class QVLiveNumber : public QWidget {
    Q_OBJECT
public:
    explicit QVLiveNumber(QWidget* parent = nullptr);
    void setFont(const QFont& font);
    void setColor(Color color);
    void setDuration(double seconds) { duration_ = seconds; }
    // Shows the text; animates when the key differs from the last one.
    void setValue(const QString& text, const QString& key, std::optional<double> toward);
    QString text() const { return text_; }
    bool rolling() const { return animation_.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font_;
    Color color_;
    double duration_ = 0.35;
    QString text_;
    QString previousText_;
    QString key_;
    std::optional<double> number_;
    motion::RollDirection direction_ = motion::RollDirection::Up;
    double progress_ = 1;
    QVariantAnimation animation_;
};

// One frame of a text rolling to a new one within `box` (clipped to it): the
// old text leaves upwards (downwards when the number went down) while the new
// one comes in, each fading; `progress` runs 0 … 1, eased by the caller.
// Drawn in the painter's font and pen, on one line, with digits of one width.
void paintRollingText(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& from, const QString& to,
                      double progress, motion::RollDirection direction);

// A value that eases out to each new target over the duration when the key
// changes; under reduce motion (or with `animate` false) it jumps.
class QVLiveMotion : public QObject {
    Q_OBJECT
public:
    explicit QVLiveMotion(double duration, QObject* parent = nullptr);
    void setTarget(double value, bool animate = true);
    void setDuration(double seconds) { duration_ = seconds; }
    double value() const { return value_; }
    double target() const { return target_; }

signals:
    void valueChanged(double value);

private:
    double duration_;
    double value_ = 0;
    double target_ = 0;
    bool started_ = false;
    QVariantAnimation animation_;
};

// Dims the content to 86 % for a moment whenever the page or the car
// changes, while motion is allowed, the window is active and transparency
// is not reduced.
class QVSwitchEffect : public QObject {
    Q_OBJECT
public:
    explicit QVSwitchEffect(QWidget* content);
    void setPage(const QString& page, const std::optional<QString>& car);
    // The desktop offers no reduce-transparency setting; pages may pass one.
    void setReduceTransparency(bool reduce) { reduceTransparency_ = reduce; }
    double opacity() const;
    // How many times the page or the car changed since the first page.
    int switches() const { return switches_; }

private:
    void tick();

    QPointer<QWidget> content_;
    WornEffect<QGraphicsOpacityEffect> effect_;
    std::optional<motion::SwitchKey> key_;
    QElapsedTimer clock_;
    QTimer frames_;
    bool reduceTransparency_ = false;
    int switches_ = 0;
};

}  // namespace qv::design
