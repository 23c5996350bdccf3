#include "app/design/SystemPrefs.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>

#include "app/design/Appearance.h"
#include "app/design/BackgroundPool.h"
#include "app/handback/WindowThread.h"
#include "app/startup/FirstFrame.h"
#include "core/store/Preferences.h"

namespace qv::design {
namespace {
constexpr auto kPortalService = "org.freedesktop.portal.Desktop";
constexpr auto kPortalPath = "/org/freedesktop/portal/desktop";
constexpr auto kPortalSettings = "org.freedesktop.portal.Settings";
constexpr auto kAppearanceGroup = "org.freedesktop.appearance";
constexpr auto kColorSchemeKey = "color-scheme";

constexpr auto kPowerService = "net.hadess.PowerProfiles";
constexpr auto kPowerPath = "/net/hadess/PowerProfiles";
constexpr auto kPowerInterface = "net.hadess.PowerProfiles";
constexpr auto kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr auto kPowerSaver = "power-saver";

// A variant as D-Bus hands it over: a QDBusVariant, or a QDBusArgument
// holding one, possibly nested.
QVariant unwrap(QVariant value) {
    for (int depth = 0; depth < 4; ++depth) {
        if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
            value = value.value<QDBusVariant>().variant();
        } else if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
            const auto argument = value.value<QDBusArgument>();
            if (argument.currentType() != QDBusArgument::VariantType) break;
            QDBusVariant inner;
            argument >> inner;
            value = inner.variant();
        } else {
            break;
        }
    }
    return value;
}
// Runs `work` after the first frame while the program starts, else at once.
void onceStarted(const std::function<void()>& work) {
    if (startup::startingUp())
        startup::afterFirstFrame(work);
    else
        work();
}
}  // namespace

SystemPrefs& SystemPrefs::instance() {
    static auto* prefs = [] {
        auto* made = new SystemPrefs;  // lives until exit
        // Tests stay off the member's desktop buses.
        const bool underTest = qEnvironmentVariableIsSet("QUORVEL_TEST");
        if (underTest || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return made;
        // The desktop's scheme reaches the first frame only when the look
        // follows it; otherwise the bus, still connecting on a worker while
        // the window is made, is waited for after that frame.
        if (currentAppearance() == Appearance::Auto)
            made->connectToDesktop();
        else
            onceStarted([made] { made->connectToDesktop(); });
        return made;
    }();
    return *prefs;
}

SystemPrefs::SystemPrefs(QObject* parent) : QObject(parent), gentleMotion_(prefs::get(prefs::gentleMotion)) {
    followStyleHints();
}

bool SystemPrefs::darkScheme() const {
    if (darkOverride_) return *darkOverride_;
    if (portalDark_) return *portalDark_;
    return darkFromStyleHints();
}

bool SystemPrefs::reduceMotion() const { return reduceOverride_.value_or(gentleMotion_); }

bool SystemPrefs::lowPower() const { return lowPowerOverride_.value_or(powerSaver_); }

void SystemPrefs::setGentleMotion(bool on) {
    prefs::set(prefs::gentleMotion, on);
    const bool before = reduceMotion();
    gentleMotion_ = on;
    if (reduceMotion() != before) emit reduceMotionChanged(reduceMotion());
}

std::optional<bool> SystemPrefs::darkFromColorScheme(const QVariant& value) {
    const QVariant inner = unwrap(value);
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    if (!ok) return std::nullopt;
    if (scheme == 1) return true;
    if (scheme == 2) return false;
    return std::nullopt;
}

bool SystemPrefs::lowPowerFromProfile(const QString& profile) { return profile == QLatin1String(kPowerSaver); }

bool SystemPrefs::darkFromStyleHints() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#else
    return false;  // this Qt reports no scheme of the platform's
#endif
}

void SystemPrefs::followStyleHints() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, [this] {
        // The portal's answer, where there is one, stays in charge.
        if (!portalDark_ && !darkOverride_) emit darkSchemeChanged(darkScheme());
    });
#endif
}

void SystemPrefs::connectToDesktop() {
    connectToDesktop(QDBusConnection::sessionBus(), QDBusConnection(QString()));
    // No answer of the power daemon reaches the first frame, and connecting
    // to its bus holds the lock that every bus connection of the process
    // takes: the window's thread would wait on it for the session bus. After
    // the frame it connects on a worker, and is followed from here once up.
    const auto connectSystemBus = [this] {
        backgroundPool().start([self = QPointer<SystemPrefs>(this)] {
            QDBusConnection::systemBus();
            handback::onWindowThread([self] {
                if (self) self->followPowerDaemon(QDBusConnection::systemBus());
            });
        });
    };
    onceStarted(connectSystemBus);
}

void SystemPrefs::connectToDesktop(const QDBusConnection& session, const QDBusConnection& system) {
    if (connected_) return;
    connected_ = true;
    session_ = session;
    if (session_.isConnected()) {
        // The scheme is asked at once, for the first frame; the changes are
        // followed from that frame on (subscribing waits for a bus round trip).
        askPortal("ReadOne");
        const auto follow = [self = QPointer<SystemPrefs>(this)] {
            if (self)
                self->session_.connect(kPortalService, kPortalPath, kPortalSettings, "SettingChanged", self.data(),
                                       SLOT(portalSettingChanged(QDBusMessage)));
        };
        onceStarted(follow);
    }
    followPowerDaemon(system);
}

void SystemPrefs::followPowerDaemon(const QDBusConnection& system) {
    if (system_.isConnected() || !system.isConnected()) return;
    system_ = system;
    system_.connect(kPowerService, kPowerPath, kPropertiesInterface, "PropertiesChanged", this,
                    SLOT(powerPropertiesChanged(QDBusMessage)));
    askPowerDaemon();
}

void SystemPrefs::askPortal(const char* method) {
    auto call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings, method);
    call << QString(kAppearanceGroup) << QString(kColorSchemeKey);
    auto* watcher = new QDBusPendingCallWatcher(session_.asyncCall(call), this);
    const bool first = qstrcmp(method, "ReadOne") == 0;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, first] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            setPortalDark(darkFromColorScheme(reply.arguments().constFirst()));
        } else if (first && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
            askPortal("Read");  // portals before version 2 only have Read
        }
    });
}

void SystemPrefs::askPowerDaemon() {
    auto call = QDBusMessage::createMethodCall(kPowerService, kPowerPath, kPropertiesInterface, "Get");
    call << QString(kPowerInterface) << QString("ActiveProfile");
    auto* watcher = new QDBusPendingCallWatcher(system_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            setProfile(unwrap(reply.arguments().constFirst()).toString());
        }
    });
}

void SystemPrefs::portalSettingChanged(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    if (arguments.size() < 3) return;
    if (arguments[0].toString() != QLatin1String(kAppearanceGroup) ||
        arguments[1].toString() != QLatin1String(kColorSchemeKey)) {
        return;
    }
    setPortalDark(darkFromColorScheme(arguments[2]));
}

void SystemPrefs::powerPropertiesChanged(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    if (arguments.size() < 2 || arguments[0].toString() != QLatin1String(kPowerInterface)) return;
    QVariantMap changed;
    const QVariant properties = arguments[1];
    if (properties.metaType() == QMetaType::fromType<QDBusArgument>()) {
        properties.value<QDBusArgument>() >> changed;
    } else {
        changed = properties.toMap();
    }
    const auto profile = changed.find(QStringLiteral("ActiveProfile"));
    if (profile != changed.end()) setProfile(unwrap(*profile).toString());
}

void SystemPrefs::setPortalDark(std::optional<bool> dark) {
    const bool before = darkScheme();
    portalDark_ = dark;
    if (darkScheme() != before) emit darkSchemeChanged(darkScheme());
}

void SystemPrefs::setProfile(const QString& profile) {
    const bool before = lowPower();
    powerSaver_ = lowPowerFromProfile(profile);
    if (lowPower() != before) emit lowPowerChanged(lowPower());
}

void SystemPrefs::setDarkSchemeForTesting(std::optional<bool> dark) {
    const bool before = darkScheme();
    darkOverride_ = dark;
    if (darkScheme() != before) emit darkSchemeChanged(darkScheme());
}

void SystemPrefs::setReduceMotionForTesting(std::optional<bool> reduce) {
    const bool before = reduceMotion();
    reduceOverride_ = reduce;
    if (reduceMotion() != before) emit reduceMotionChanged(reduceMotion());
}

void SystemPrefs::setLowPowerForTesting(std::optional<bool> low) {
    const bool before = lowPower();
    lowPowerOverride_ = low;
    if (lowPower() != before) emit lowPowerChanged(lowPower());
}

}  // namespace qv::design
