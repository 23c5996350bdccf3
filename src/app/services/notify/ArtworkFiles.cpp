#include "app/services/notify/ArtworkFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>
#include <atomic>
#include <system_error>

#include "app/design/SystemPrefs.h"
#include "app/services/notify/ArtworkPhoto.h"
#include "core/store/Paths.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"

namespace qv::app::notify {
namespace {

// The desktop's scheme as the main thread last heard it; workers read it.
std::atomic<bool> desktopDark{false};

std::string programName() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? std::string("quorvel") : name.toStdString();
}

}  // namespace

std::filesystem::path artworkFolder() { return Store::cacheDir() / "alert-art" / programName(); }

void sweepArtworkFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(artworkFolder(), error))
        if (entry.path().extension() == ".png") std::filesystem::remove(entry.path(), error);
}

QString writeArtwork(const QImage& image) {
    const auto folder = artworkFolder();
    if (!paths::ensurePrivateDir(folder).ok()) return {};
    const auto file = folder / (QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + ".png");
    const QString path = QString::fromStdString(file.string());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return {};
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!image.save(&out, "PNG")) {
        out.remove();
        return {};
    }
    return path;
}

std::string artworkTheme() {
    const std::string chosen = prefs::get(prefs::appearance);
    if (chosen == "auto") {
        const auto system = prefs::get(prefs::notificationSystemAppearance);
        if (system && (*system == "light" || *system == "dark")) return *system;
        return desktopDark.load() ? "dark" : "light";
    }
    if (chosen == "light" || chosen == "dark" || chosen == "art") return chosen;
    return "space";
}

void followDesktopScheme() {
    static bool following = false;
    auto& desktop = design::SystemPrefs::instance();
    desktopDark = desktop.darkScheme();
    if (following) return;
    following = true;
    QObject::connect(&desktop, &design::SystemPrefs::darkSchemeChanged, &desktop,
                     [](bool dark) { desktopDark = dark; });
}

QString artworkFileFor(const ArtworkCard& card, const std::optional<std::string>& vin) {
    if (!card.eligible) return {};
    const QImage photo = vin ? artworkPhoto(*vin) : QImage();
    const QImage image = design::renderArtwork(photo, card, artworkTheme());
    return image.isNull() ? QString() : writeArtwork(image);
}

}  // namespace qv::app::notify
