#pragma once
// A selectable capsule that runs an action when clicked. The page owns the
// selected state and passes it back in; the chip only eases between looks.

#include <QAbstractButton>
#include <QString>
#include <QVariantAnimation>
#include <functional>
#include <optional>

#include "app/design/Colors.h"

namespace qv::design {

class QVChip : public QAbstractButton {
    Q_OBJECT
public:
    QVChip(const QString& text, bool on, std::optional<design::Color> tint = std::nullopt,
           std::function<void()> action = {}, QWidget* parent = nullptr);
    void setOn(bool on);
    bool on() const { return on_; }
    void setTint(std::optional<design::Color> tint);
    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // 0 off … 1 on; eases over the selection animation.
    qreal selection() const { return selection_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool on_;
    std::optional<design::Color> tint_;
    std::function<void()> action_;
    qreal selection_;
    QVariantAnimation animation_;
};

}  // namespace qv::design
