#pragma once
// The stages of a run, one row each: the marker on a connector line, the
// title and, while active or failed, the caption. The active marker breathes
// while the run moves (an ambient hold) and a row that turns done grows its
// check in; a caption comes in from the top and its digits count to a new
// number. Without live motion the markers rest and captions simply change.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "app/design/Environment.h"
#include "app/services/transfer/TransferStagePlan.h"
#include "app/transfer/TransferMotion.h"

namespace qv::app::pages::transfer {

using qv::app::transfer::TransferStage;

enum class StageState { done, active, waiting, failed };

class TransferStageList : public QWidget {
    Q_OBJECT
public:
    explicit TransferStageList(QWidget* parent = nullptr);
    ~TransferStageList() override;
    void show(const std::vector<TransferStage>& stages, int current, bool failed);
    static StageState stateOf(int index, int current, bool failed);

    int rowCount() const { return int(stages_.size()); }
    StageState rowState(int index) const { return stateOf(index, current_, failed_); }
    // The active marker as drawn now.
    motion::MarkerFrame activeMarker() const;
    bool pulsing() const { return pulse_.running(); }
    bool moving() const { return frames_.isActive(); }
    // The caption as drawn now (counting towards its number), and whether it is entering or counting.
    QString shownCaption() const;
    bool captionEntering() const { return captionClock_.isValid(); }
    bool captionCounting() const { return countClock_.isValid(); }
    design::AmbientHold& ambient() { return pulse_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        qreal top;
        qreal height;
        QString caption;  // empty: none shown
    };
    std::vector<Row> layoutRows(qreal width) const;
    void follow();
    void step();
    QRectF markerRect(int index) const;
    // The row whose caption shows (-1: none) and that caption.
    int captionRow() const;
    QString captionText() const;

    std::vector<TransferStage> stages_;
    int current_ = 0;
    bool failed_ = false;
    // The rows that turned done last, growing their check in.
    int grownFrom_ = 0;
    QElapsedTimer pulseClock_;
    QElapsedTimer growClock_;
    QElapsedTimer captionClock_;
    QElapsedTimer countClock_;
    long long countFrom_ = 0;
    long long countTo_ = 0;
    design::MotionGate gate_;
    design::AmbientHold pulse_;
    QTimer frames_;
};

}  // namespace qv::app::pages::transfer
