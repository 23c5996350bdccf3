#pragma once
// The desktop's preferences that the design system follows, each with a
// change signal:
// - dark scheme: the settings portal's "org.freedesktop.appearance"
//   "color-scheme"; where no portal answers, the platform's style hints
//   (from Qt 6.5), else light. Never the application's palette: the window
//   paints that palette from the scheme, so reading it back would keep a
//   dark window dark for good;
// - reduce motion: the application's own gentle-motion setting;
// - low power: power-profiles-daemon's active profile is "power-saver".
// Tests override each value.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>
#include <string_view>

namespace qv::design {

class SystemPrefs : public QObject {
    Q_OBJECT
public:
    // The application's one instance; it asks the desktop when first made
    // inside a GUI application.
    static SystemPrefs& instance();
    // A private instance (tests).
    explicit SystemPrefs(QObject* parent = nullptr);

    bool darkScheme() const;
    bool reduceMotion() const;
    bool lowPower() const;

    // The member's gentle-motion choice, stored in the application's suite.
    void setGentleMotion(bool on);

    // Asks the portal and the power daemon (once; later answers arrive as
    // signals). Without a session or system bus nothing is asked. The
    // desktop's own: the power daemon is reached after the first frame.
    void connectToDesktop();
    void connectToDesktop(const QDBusConnection& session, const QDBusConnection& system);

    // The portal's "color-scheme" value: 1 dark, 2 light, 0 (no preference)
    // or anything unreadable gives no answer. Unwraps nested variants, as the
    // portal's older Read method returns the value inside a second variant.
    static std::optional<bool> darkFromColorScheme(const QVariant& value);
    static bool lowPowerFromProfile(const QString& profile);
    // The fallback where no portal answers: the platform's colour scheme
    // where Qt reports one, else light.
    static bool darkFromStyleHints();

    void setDarkSchemeForTesting(std::optional<bool> dark);
    void setReduceMotionForTesting(std::optional<bool> reduce);
    void setLowPowerForTesting(std::optional<bool> low);
    std::optional<bool> darkSchemeOverride() const { return darkOverride_; }

signals:
    void darkSchemeChanged(bool dark);
    void reduceMotionChanged(bool reduce);
    void lowPowerChanged(bool low);

private slots:
    void portalSettingChanged(const QDBusMessage& message);
    void powerPropertiesChanged(const QDBusMessage& message);

private:
    void followStyleHints();
    void askPortal(const char* method);
    void followPowerDaemon(const QDBusConnection& system);
    void askPowerDaemon();
    void setPortalDark(std::optional<bool> dark);
    void setProfile(const QString& profile);

    bool connected_ = false;
    QDBusConnection session_{QString()};
    QDBusConnection system_{QString()};
    std::optional<bool> portalDark_;  // absent: no portal answer, use the style hints
    bool powerSaver_ = false;
    bool gentleMotion_ = false;
    std::optional<bool> darkOverride_;
    std::optional<bool> reduceOverride_;
    std::optional<bool> lowPowerOverride_;
};

}  // namespace qv::design
