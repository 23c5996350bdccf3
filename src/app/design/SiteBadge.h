#pragma once
// The square badge of a charging site: its kind's symbol on a tint of the
// kind's colour. Hidden from accessibility.

#include <QWidget>
#include <optional>
#include <string_view>

#include "app/design/Colors.h"

namespace qv::design {

// The colour of a site kind (exact, case-sensitive): home the accent,
// supercharger red, work green, public amber, anything else grey.
Color siteKindColor(std::optional<std::string_view> type);

class QVSiteBadge : public QWidget {
    Q_OBJECT
public:
    QVSiteBadge(std::optional<QString> type, qreal size, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Corner radius, fixed whatever the size.
    static qreal radius(Appearance appearance);
    static void paint(QPainter& painter, const QRectF& rect, const std::optional<QString>& type);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> type_;
    qreal size_;
};

}  // namespace qv::design
