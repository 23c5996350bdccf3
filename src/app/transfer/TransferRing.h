#pragma once
// The ring of a run: a track, the arc of the fraction from twelve o'clock
// with a head at its end, the symbol and percentage in the middle; done shows
// a check and a burst, failed a red arc and a warning.
//
// Motion: the dashed orbit turns once per 18 s while the run moves (an
// ambient hold: it rests after a while without news); a new fraction glides
// there over 0.5 s with the percentage counting along; finishing plays the
// burst once; a new centre symbol replaces the old one. Without live motion everything shows its still frame.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "app/design/Environment.h"

namespace qv::app::pages::transfer {

class TransferRing : public QWidget {
    Q_OBJECT
public:
    explicit TransferRing(qreal size = 164, qreal line = 13, QWidget* parent = nullptr);
    ~TransferRing() override;
    void show(double progress, const QString& glyph, bool done, bool failed);

    double progress() const { return progress_; }
    // The fraction drawn at this moment (gliding towards `progress`).
    double shownProgress() const { return shown_; }
    double orbitAngle() const { return orbitAngle_; }
    bool orbitTurning() const;
    bool bursting() const { return burstClock_.isValid(); }
    // The centre symbol being replaced by a new one (live motion only).
    bool replacing() const { return swapClock_.isValid(); }
    // The centre symbol as it stands: the check, the warning or the glyph.
    QString symbol() const;
    // Ends every motion on its still frame at once (still pictures).
    void settle();
    bool moving() const { return frames_.isActive(); }
    // "Finished", "Stopped" or "42 percent".
    QString accessibleText() const;
    QSize sizeHint() const override;
    design::AmbientHold& ambient() { return ambient_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void step();
    void follow();
    void startBurst(double delay);

    qreal size_;
    qreal line_;
    double progress_ = 0;
    double shown_ = 0;
    double from_ = 0;
    QString glyph_;
    bool done_ = false;
    bool failed_ = false;
    bool seen_ = false;

    double orbitAngle_ = 0;
    double orbitBase_ = 0;
    double burstDelay_ = 0;
    QElapsedTimer orbitClock_;
    QElapsedTimer glideClock_;
    QElapsedTimer burstClock_;
    QElapsedTimer swapClock_;
    QString oldSymbol_;
    design::MotionGate gate_;
    design::AmbientHold ambient_;
    QTimer frames_;
};

}  // namespace qv::app::pages::transfer
