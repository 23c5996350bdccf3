#pragma once
// The drives page's small pieces: a plain-text label in a type role and
// colour role, and a borderless accent text button ("Pick drives", "Show all").

#include <QAbstractButton>
#include <functional>

#include "app/design/Colors.h"
#include "app/design/TextStyles.h"

namespace qv::app::pages {

design::StyledLabel* drivesLabel(const QString& text, qreal size, QFont::Weight weight,
                                 std::function<design::Color()> color, QWidget* parent = nullptr);

class DrivesLink : public QAbstractButton {
    Q_OBJECT
public:
    DrivesLink(const QString& text, std::function<void()> action, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont face() const;
};

// "Replay this drive": a symbol and a semibold label in an accent capsule,
// as tall as the map links beside it.
class ReplayLink : public QAbstractButton {
    Q_OBJECT
public:
    ReplayLink(const QString& text, std::function<void()> action, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont face() const;
};

}  // namespace qv::app::pages
