#pragma once
// A map-sized box in a scrolling page: it shows its placeholder first and
// builds the live map only once the page has been still for a while, so
// scrolling never pays for maps. Leaving the screen brings the placeholder
// back until the page is quiet again.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QGraphicsOpacityEffect;

namespace qv::design {

class MapSlot : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstCheckMs = 500;
    static constexpr int kRecheckMs = 120;

    // `makeMap` builds the live map (once); without a placeholder the box
    // shows the map colours' plain fill.
    MapSlot(int height, double stillForSeconds, std::function<QWidget*()> makeMap, QWidget* placeholder = nullptr,
            QWidget* parent = nullptr);

    void setReady(bool ready);
    bool ready() const { return ready_; }
    bool settled() const { return settled_; }
    bool showsMap() const { return settled_ && ready_; }
    QWidget* map() const { return map_; }
    void setCornerRadius(qreal radius);

signals:
    void showsMapChanged(bool showsMap);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void settleCheck();
    void updateContent();
    void layoutChildren();

    double stillFor_;
    std::function<QWidget*()> makeMap_;
    QPointer<QWidget> placeholder_;
    QPointer<QWidget> map_;
    bool ready_ = true;
    bool settled_ = false;
    bool shown_ = false;
    qreal radius_ = 11;
    QTimer settle_;
};

}  // namespace qv::design
