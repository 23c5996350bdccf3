#pragma once
// The live driving strip above the hero while the car drives: the pulsing
// live dot, the speed, the readout ladder, the destination pill, the power
// bars and this drive's statistics, on a dark panel that flashes red on each
// brake press. A click opens the Drives page.

#include <QElapsedTimer>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "app/dashboard/DriveStripModel.h"

class QAbstractButton;
class QGridLayout;
class QLabel;

namespace qv::design {
class BrakeFlashLayer;
class DriveBars;
class PulseRing;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

// The readouts beside the speed: the widest candidate of the ladder that fits.
class StripLadder : public QWidget {
    Q_OBJECT
public:
    explicit StripLadder(QWidget* parent = nullptr);
    void setReadouts(const StripReadouts& readouts, UnitChoice units);
    // The candidate shown at the current width (0 … 7).
    int candidate() const { return candidate_; }
    // The ideal width of candidate k.
    int idealWidth(int k) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose();
    int paintCandidate(QPainter* painter, int k, qreal right) const;

    StripReadouts readouts_;
    UnitChoice units_;
    int candidate_ = 0;
};

class DriveStripView : public QWidget {
    Q_OBJECT
public:
    explicit DriveStripView(AppModel& model, QWidget* parent = nullptr);
    // Whether the strip shows itself live: a green pulsing dot, a counting time.
    bool showsLive() const { return live_; }
    void refresh();
    QString speedText() const;
    QString destinationText() const;
    QStringList cellTexts() const;
    bool wide() const { return wide_; }
    StripLadder* ladder() const { return ladder_; }

    QAbstractButton* fullScreenButton() const { return fullScreen_; }

signals:
    void clicked();
    void fullScreenRequested();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Its figure and caption, and what the caption's word stands for.
    void showCell(std::size_t index);
    void arrangeStats();

    AppModel& model_;
    bool wide_ = false;
    QAbstractButton* fullScreen_ = nullptr;
    QWidget* dot_;
    design::PulseRing* pulse_;
    bool live_ = true;                   // the server answers: the dot pulses green, the drive's time counts
    std::optional<double> shownReadAt_;  // the reading shown last
    design::StyledLabel* speed_;
    design::StyledLabel* unit_;
    StripLadder* ladder_;
    QWidget* pill_;
    design::StyledLabel* destName_;
    design::StyledLabel* destLine_;
    design::StyledLabel* arrival_;
    design::StyledLabel* arrivalCharge_;
    design::DriveBars* bars_;
    QWidget* stats_;
    QGridLayout* statsGrid_;
    QGridLayout* lower_;
    design::BrakeFlashLayer* flash_;
    std::vector<DriveStatCell> cells_;
    // The stat grid as last built: a reading that keeps it only changes texts.
    struct StatsArrangement {
        std::size_t cells = 0;
        int columns = 0;
        int barsWidth = 0;
        bool wide = false;
        bool operator==(const StatsArrangement&) const = default;
    };
    std::optional<StatsArrangement> arranged_;
    std::vector<std::pair<design::StyledLabel*, design::StyledLabel*>> cellLabels_;  // value, caption
};

// The "Last drive" card's content: the car's state and why the readings are old.
class LastDriveView : public QWidget {
    Q_OBJECT
public:
    explicit LastDriveView(QWidget* parent = nullptr);
    // The record as of `nowMs`; its age counts on from there until the next.
    void setDriving(const DrivingInfo* driving, double nowMs);
    QString noticeText() const;

private:
    void showNotice(double nowMs);

    design::StyledLabel* state_;
    design::StyledLabel* notice_;
    std::optional<DrivingInfo> driving_;
    double toldAtMs_ = 0;
    QElapsedTimer sinceTold_;
};

}  // namespace qv::app::pages
