#pragma once
// The kit's small buttons: the capsule that opens a layout editor and the
// quiet secondary button with an optional symbol.

#include <QAbstractButton>
#include <functional>
#include <optional>

#include "app/design/Colors.h"

namespace qv::design {

// A capsule with a slider symbol; its clickable area is at least 44 pt high.
class EditButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit EditButton(const QString& title, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// No border; a well fill shows at once while the pointer is over it.
class GhostButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit GhostButton(const QString& title, const QString& systemImage = {},
                         std::optional<design::Color> tint = std::nullopt, QWidget* parent = nullptr);
    // A tint asked for at each paint, so that it follows the appearance
    // (a colour given once keeps the appearance it was made in).
    void setTintSource(std::function<design::Color()> tint);
    // Another symbol in place (a disclosure's chevron turning down).
    void setSystemImage(const QString& systemImage);
    const QString& systemImage() const { return systemImage_; }
    // The colour its label is drawn in now.
    QColor shownTint() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool isHovering() const { return hovering_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QString systemImage_;
    std::optional<design::Color> tint_;
    std::function<design::Color()> tintSource_;
    bool hovering_ = false;
};

// The border of framed kit pieces: a fixed blue wash in "space", else themed.
design::Color kitBorder();
// Radius of the regular controls (buttons, text wells, pop-up menus): 9 in
// "space", 7 in "art", 11 otherwise.
qreal controlRadius(design::Appearance appearance);
// Radius of the small framed buttons: 6 in "space", 4 in "art", 7 otherwise.
qreal smallButtonRadius(design::Appearance appearance);

}  // namespace qv::design
