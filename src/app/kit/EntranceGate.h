#pragma once
// Decides when a page's entrance animation may run: once per key per run of
// the app, as soon as the page's data is ready, or after at most 0.9 s. The
// gate owns only the timing; the page keeps the flag and animates from it.
// QtCore only, so that it is tested without widgets.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace qv::design {

class EntranceGate : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongestWaitMs = 900;

    // `appeared` reads the page's flag, `setAppeared` writes it (without an
    // animation of the gate's own).
    EntranceGate(QString key, std::function<bool()> appeared, std::function<void(bool)> setAppeared,
                 QObject* parent = nullptr);

    // Follows the Show and Hide events of a widget (or any object that gets them).
    void watch(QObject* view);

    // The page came on screen with its data ready or not.
    void appear(bool ready);
    void setReady(bool ready);
    // The page left the screen: a pending wait ends without playing.
    void disappear();

    bool waiting() const { return timer_.isActive(); }

    // Keys whose entrance has run in this process; never cleared while the app runs.
    static bool played(const QString& key);
    static void resetPlayedForTesting();
    void setWaitForTesting(int ms) { waitMs_ = ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();
    void play();

    QString key_;
    std::function<bool()> appeared_;
    std::function<void(bool)> setAppeared_;
    bool ready_ = false;
    bool onScreen_ = false;
    int waitMs_ = kLongestWaitMs;
    QTimer timer_;
};

}  // namespace qv::design
