#pragma once
// The charging card: the state, or while charging the supply → flow → pack
// tiles; the AC current control when the car takes commands; detail rows.

#include "app/dashboard/cards/ChargingCardModel.h"
#include "app/dashboard/cards/DashCard.h"

namespace qv::design {
class ChargeCurrentControl;
class Stat;
class ValueFlash;
}  // namespace qv::design

namespace qv::app::pages {

// One tile of the charging strip: a flashing figure over its caption.
class ChargingTileView : public QWidget {
    Q_OBJECT
public:
    explicit ChargingTileView(QWidget* parent = nullptr);
    void setTile(const ChargingTile& tile);
    QString valueText() const;
    // The value rolls to a new text while motion is allowed.
    bool valueRolling() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    design::ValueFlash* value_;
    design::StyledLabel* caption_;
};

// The current control in its outlined frame; the outline turns accent while
// a change waits to be sent.
class AmpsFrame : public QWidget {
    Q_OBJECT
public:
    explicit AmpsFrame(QWidget* parent = nullptr);
    design::ChargeCurrentControl* control() const { return control_; }
    void setArmed(bool armed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    design::ChargeCurrentControl* control_;
    bool armed_ = false;
};

class ChargingCard : public DashCard {
    Q_OBJECT
public:
    ChargingCard(DashCardHub& hub, QWidget* parent = nullptr);
    void refresh() override;
    std::vector<QString> tileValues() const;
    bool showsStrip() const;
    AmpsFrame* ampsFrame() const { return amps_; }
    RowsView* rows() const { return rows_; }

private:
    design::Stat* status_;
    QWidget* strip_;
    std::vector<ChargingTileView*> tiles_;
    AmpsFrame* amps_;
    RowsView* rows_;
};

}  // namespace qv::app::pages
