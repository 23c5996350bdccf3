#pragma once
// Tells when time passed that the monotonic clock did not see. Qt's timers
// run on it, and it stands still while the machine is suspended: a timer
// armed for a reading's keep-alive would fire as much later as the machine
// slept, and a live card would stay live long after its car fell silent.
// `resumed` fires when logind says the machine woke (PrepareForSleep false on
// the system bus), when the wall clock ran ahead of the monotonic one (a
// sleep logind did not announce, or a clock set forward), and when the
// window is shown again; every age-based state re-checks itself then.

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace qv::app {

class ResumeWatch : public QObject {
    Q_OBJECT
public:
    // The one watch of the process; follows the system bus once the first
    // frame is up.
    static ResumeWatch& shared();

    // Follows logind's PrepareForSleep on `system`; tests hand in their own bus.
    void followLogind(QDBusConnection system);
    // The window was shown again, or another moment after which ages are re-checked.
    void announceResume();

    // The wall clock (ms since 1970) and the monotonic one (ms) that the beat
    // compares; tests move them.
    void setClocksForTesting(std::function<double()> wallMs, std::function<double()> monotonicMs);
    // Compares the clocks now, as the beat does.
    void checkClocks();

signals:
    void resumed();

private slots:
    void prepareForSleep(bool sleeping);

private:
    ResumeWatch();
    void noteClocks();

    QTimer beat_;
    QElapsedTimer monotonic_;
    std::function<double()> wallMs_;
    std::function<double()> monotonicMs_;
    double lastWallMs_ = 0;
    double lastMonotonicMs_ = 0;
    bool following_ = false;
};

}  // namespace qv::app
