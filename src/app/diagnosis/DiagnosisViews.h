#pragma once
// The drawn pieces of the Diagnosis page: the row list of every text card,
// the hero with its health ring, the thermal map, the thirty-day alert strip
// and the state bar. Each shows what it is given and keeps nothing else.

#include <QWidget>
#include <functional>
#include <optional>

#include "app/diagnosis/AlertDays.h"
#include "app/diagnosis/DiagnosisRowSpec.h"
#include "app/diagnosis/HealthIndex.h"
#include "app/diagnosis/HistorySections.h"

class QVBoxLayout;

namespace qv::design {
class StyledLabel;
}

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

class HealthHero : public QWidget {
    Q_OBJECT
public:
    explicit HealthHero(QWidget* parent = nullptr);
    void setFigures(HeroFigures figures, std::function<std::string(std::optional<double>)> temperature);
    const HeroFigures& figures() const { return figures_; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HeroFigures figures_;
    std::function<std::string(std::optional<double>)> temperature_;
};

struct ThermalReading {
    std::optional<double> pack;
    std::optional<double> packMin;
    // Front, rear, rear left, rear right: stator and heat sink, °C.
    std::array<std::optional<std::pair<std::optional<double>, std::optional<double>>>, 4> motors;
};

class ThermalMapView : public QWidget {
    Q_OBJECT
public:
    explicit ThermalMapView(QWidget* parent = nullptr);
    void setReading(ThermalReading reading, std::function<std::string(double)> temperature);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ThermalReading reading_;
    std::function<std::string(double)> temperature_;
};

class AlertStrip : public QWidget {
    Q_OBJECT
public:
    AlertStrip(std::function<void()> open, QWidget* parent = nullptr);
    void setDays(std::vector<AlertDay> days);
    const std::vector<AlertDay>& days() const { return days_; }
    QSize sizeHint() const override;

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
