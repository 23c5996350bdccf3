#pragma once
// Loading placeholders: grey bars standing in for lines of text, a card of
// them, and a pulse that makes a placeholder breathe while the app is
// active and motion is allowed.

#include <QObject>
#include <QWidget>
#include <optional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace qv::design {

class SkeletonBar : public QWidget {
    Q_OBJECT
public:
    // Without a width the bar is as wide as its place; with one, at most that wide.
    explicit SkeletonBar(std::optional<int> width, int height, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<int> width_;
};

class SkeletonCard;

// Breathes between full and half opacity (1.7 s a cycle) while active and
// the placeholder is on screen (a hidden one costs no frames); labels the
// placeholder "Loading" for accessibility.
class SkeletonPulse : public QObject {
    Q_OBJECT
public:
    explicit SkeletonPulse(QWidget* placeholder);
    static bool active(bool reduceMotion, bool applicationActive, bool shown) {
        return !reduceMotion && applicationActive && shown;
    }
    bool dim() const { return dim_; }
    bool running() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget* placeholder_;
    QGraphicsOpacityEffect* effect_;
    QPropertyAnimation* animation_;
    bool dim_ = false;
};

class SkeletonCard : public QWidget {
    Q_OBJECT
public:
    explicit SkeletonCard(int rows, QWidget* parent = nullptr);
};

}  // namespace qv::design
