#pragma once
// One desktop widget's card, drawn from a timeline entry: the battery widget
// (small and medium) or the controls widget (large). A press on an enabled
// tile hands the tile out; a press elsewhere asks for the widget's link.

#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/design/Appearance.h"
#include "app/design/WidgetSkins.h"
#include "app/services/widgets/CarEntry.h"
#include "app/services/widgets/WidgetTiles.h"

namespace qv::app {

enum class WidgetFamily { small, medium, large };

class CarWidgetView : public QWidget {
    Q_OBJECT
public:
    explicit CarWidgetView(WidgetFamily family, QWidget* parent = nullptr);

    void setEntry(widgets::CarEntry entry);
    const widgets::CarEntry& entry() const { return entry_; }
    WidgetFamily family() const { return family_; }
    // The application's quick tiles ("ts_quick"), which a row without its own buttons follows.
    void setQuickTiles(std::string quickTiles);
    const std::string& quickTiles() const { return quickTiles_; }
    // The scheme the automatic skin follows: the desktop's light or dark.
    void setSystemScheme(design::Scheme scheme);
    design::Scheme systemScheme() const { return scheme_; }
    // A fixed clock (the gallery, tests); absent: the wall clock.
    void setNow(std::optional<double> now);

    // The tiles as last drawn, with where they are.
    struct PlacedTile {
        widgets::RowTile tile;
        QRectF rect;
    };
    const std::vector<PlacedTile>& placedTiles() const { return tiles_; }

    QSize sizeHint() const override;
    static QSize designSize(WidgetFamily family);

signals:
    void tileActivated(const QString& vin, const widgets::ControlTile& tile);
    void cardActivated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double now() const;
    void paintPlate(QPainter& p, const design::WidgetSkin& skin);
    void paintSmall(QPainter& p, const QRectF& box, const design::WidgetSkin& skin);
    void paintMedium(QPainter& p, const QRectF& box, const design::WidgetSkin& skin);
    void paintLarge(QPainter& p, const QRectF& box, const design::WidgetSkin& skin);
    void paintRow(QPainter& p, const QRectF& box, const design::WidgetSkin& skin, qreal iconSize);
    // Paints again when a relative time on the card ("5m ago", "in 40m")
    // would read differently; a fixed clock never moves.
    void scheduleTick();

    WidgetFamily family_;
    widgets::CarEntry entry_;
    std::string quickTiles_;
    design::Scheme scheme_ = design::Scheme::Dark;
    std::optional<double> now_;
    std::vector<PlacedTile> tiles_;
    QTimer tick_;
};

}  // namespace qv::app
