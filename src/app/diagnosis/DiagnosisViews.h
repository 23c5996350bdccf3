#pragma once
// The drawn pieces of the Diagnosis page: the row list of every text card,
// the hero with its health ring, the thermal map, the thirty-day alert strip
// and the state bar. Each shows what it is given and keeps nothing else.

#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "app/design/TextStyles.h"
#include "app/diagnosis/AlertDays.h"
#include "app/diagnosis/DiagnosisRowSpec.h"
#include "app/diagnosis/HealthIndex.h"
#include "app/diagnosis/HistorySections.h"

class QVBoxLayout;
class QVariantAnimation;

namespace qv::app::pages {

// A plain-text label in a size and weight of the page.
design::StyledLabel* diagLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent = nullptr);

// Rows of a card, a hairline above all but the first.
class DiagRowList : public QWidget {
    Q_OBJECT
public:
    explicit DiagRowList(QWidget* parent = nullptr);
    void setRows(const DiagRows& rows);
    const DiagRows& rows() const { return rows_; }

private:
    QVBoxLayout* column_;
    DiagRows rows_;
};

// A card: its title and note, rows, and an optional footnote.
QWidget* rowsCard(const QString& title, const std::optional<QString>& note, const DiagRows& rows,
                  const std::optional<std::string>& footnote = std::nullopt);

// The caption style of the page: plain in every appearance but "art",
// where captions are monospaced spaced capitals.
// `artSize`, when given, is the size in "art".
design::TextStyle diagCaps(qreal size, QFont::Weight weight, std::optional<qreal> artSize = std::nullopt);
design::StyledLabel* diagCapsLabel(const QString& text, qreal size, QFont::Weight weight,
                                   std::function<design::Color()> color, QWidget* parent = nullptr,
                                   std::optional<qreal> artSize = std::nullopt);

// The hero: the health ring, the bricks of the cells, the facts, the
// temperature strip and a chip per motor. Before it appeared the ring is
// empty and the bricks lie flat; appearing sweeps the ring and raises the
// bricks one after another, or shows them at once without motion.
class HealthHero : public QWidget {
    Q_OBJECT
public:
    explicit HealthHero(QWidget* parent = nullptr);
    ~HealthHero() override;
    // A later change moves the ring, the number, the bricks and the knob from
    // what is shown to the new figures when `animate`; without it they jump.
    void setFigures(HeroFigures figures, std::function<std::string(std::optional<double>)> temperature,
                    bool animate = false);
    const HeroFigures& figures() const { return figures_; }
    void setAppeared(bool appeared, bool animate);
    // As drawn now: the index on the ring (0 … 1), brick i's height (of the
    // full bar) and the knob's place on the strip (0 … 1).
    double shownIndex() const;
    double shownBrick(std::size_t brick) const;
    double shownKnob() const;
    // How far the entrance stands: the ring's share of the index, and brick i's share of its height.
    double ringShare() const;
    double brickShare(std::size_t brick) const;
    // Where each motor chip sits at a width (wrapping onto more lines).
    std::vector<QRectF> motorChips(int width) const;
    // Whether a motor chip's value is rolling to a new one now.
    bool motorValueRolling(const std::string& name) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal chipsTop() const;
    QString motorCaption(const HeroMotor& motor) const;

    HeroFigures figures_;
    std::function<std::string(std::optional<double>)> temperature_;
    double entranceMs_;  // time into the entrance; its end when settled
    QVariantAnimation* entrance_;
    // Where a change started from, and how far it has gone (ms).
    double fromIndex_ = 0;
    std::vector<double> fromBricks_;
    double fromKnob_ = 0;
    // Each motor chip's value text as shown when the change started, by
    // motor name: a new value rolls in over it.
    std::map<std::string, QString> fromMotorTexts_;
    double changeMs_;
    QVariantAnimation* change_;
};

// The thermal map's legend: the four tones' swatches and the limits under
// which pack and motors are fine; on two lines when one is too narrow.
class ThermalLegend : public QWidget {
    Q_OBJECT
public:
    ThermalLegend(QString limits, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal swatchesWidth() const;
    QString limits_;
};

struct ThermalReading {
    std::optional<double> pack;
    std::optional<double> packMin;
    // Front, rear, rear left, rear right: stator and heat sink, °C.
    std::array<std::optional<std::pair<std::optional<double>, std::optional<double>>>, 4> motors;
    bool operator==(const ThermalReading&) const = default;
};

// The temperatures part of the way from `from` to `to` (0 … 1); a reading
// that is missing on either side shows as `to` has it.
ThermalReading blendThermal(const ThermalReading& from, const ThermalReading& to, double progress);

class ThermalMapView : public QWidget {
    Q_OBJECT
public:
    explicit ThermalMapView(QWidget* parent = nullptr);
    // With `from`, the plates count from those figures to the new ones.
    void setReading(ThermalReading reading, std::function<std::string(double)> temperature,
                    std::optional<ThermalReading> from = std::nullopt);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ThermalReading shown() const;

    ThermalReading reading_;
    std::optional<ThermalReading> from_;
    std::function<std::string(double)> temperature_;
    double changeMs_ = 0;
    QVariantAnimation* change_;
};

class AlertStrip : public QWidget {
    Q_OBJECT
public:
    AlertStrip(std::function<void()> open, QWidget* parent = nullptr);
    void setDays(std::vector<AlertDay> days);
    const std::vector<AlertDay>& days() const { return days_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int dayAt(QPointF point) const;
    std::vector<AlertDay> days_;
    std::function<void()> open_;
};

class StateBar : public QWidget {
    Q_OBJECT
public:
    explicit StateBar(const StateShares& shares, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StateShares shares_;
};

}  // namespace qv::app::pages
