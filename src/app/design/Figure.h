#pragma once
// Large figures of the detail pages: a number with a smaller grey unit
// (QVFigure), and figures side by side with captions (QVFigureStrip).

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/design/Colors.h"

namespace qv::design {

class QVFigure : public QWidget {
    Q_OBJECT
public:
    using Tint = std::function<Color()>;
    // The value is shown as is; the unit follows after one space.
    QVFigure(const QString& value, std::optional<QString> unit, qreal size, Tint tint = {}, QWidget* parent = nullptr);

    void setValue(const QString& value, std::optional<QString> unit);
    QString value() const { return value_; }
    std::optional<QString> unit() const { return unit_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The unit's point size for a figure of this size: half, at least 12.
    static qreal unitSize(qreal size);
    // The letter spacing of both runs.
    static qreal letterSpacing(Appearance appearance, qreal size);
    // How much the figure shrinks to fit a width (1 when it fits, at least 0.6).
    static qreal fitScale(qreal naturalWidth, qreal width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Runs;
    Runs runs(qreal scale) const;
    void refreshAccessibleName();

    QString value_;
    std::optional<QString> unit_;
    qreal size_;
    Tint tint_;
};

class QVFigureStrip : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString label;  // the caption under the figure; unique within the strip
        QString value;  // a formatted reading with its unit, "12.3 kWh"
    };
    QVFigureStrip(const std::vector<Item>& items, qreal size, QWidget* parent = nullptr);
};

}  // namespace qv::design
