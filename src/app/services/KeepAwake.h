#pragma once
// Keeps the display from going to sleep while the driving view is open,
// through the desktop's screen saver service (org.freedesktop.ScreenSaver
// Inhibit and UnInhibit over D-Bus). Calls never block the window: a release
// that comes before the service answered the hold gives the cookie back as
// soon as it arrives, and so does the holder going away before it arrived. Without a screen saver service nothing
// happens; the view works the same, the screen may only dim.

#include <QDBusConnection>
#include <QObject>
#include <optional>

namespace qv::app {

class KeepAwake : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kReason = "Quorvel driving view";

    explicit KeepAwake(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    // Gives a hold back on the way out, whatever closed the view.
    ~KeepAwake() override;

    void hold();
    void release();
    // A hold was asked for and not released.
    bool wanted() const { return wanted_; }
    // The service granted the hold (its cookie is held).
    bool holding() const { return cookie_.has_value(); }

signals:
    void holdingChanged();

private:
    void inhibitAnswered(std::optional<uint> cookie);
    void uninhibit(uint cookie);

    QDBusConnection bus_;
    bool wanted_ = false;
    bool asking_ = false;
    std::optional<uint> cookie_;
};

}  // namespace qv::app
