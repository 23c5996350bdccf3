#pragma once
// The application's own alert sounds: one per kind of alert in three volumes,
// which sound an alert plays under the member's sound mode, and the player.

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSoundEffect;

namespace qv::app::notify {

struct SoundEntry {
    const char* name;   // in the resource file names
    const char* label;  // shown to the member
};
struct SoundGroup {
    const char* title;
    std::vector<SoundEntry> sounds;
};

const std::vector<SoundGroup>& soundGallery();
inline constexpr const char* kVolumes[] = {"soft", "normal", "loud"};

// "soft" and "loud" as they are; any other volume is "normal".
std::string soundVolume(const std::string& volume);
// ":/sounds/quorvel-<name>-<volume>.wav", the volume as `soundVolume` reads it.
QString soundResource(const std::string& name, const std::string& volume);

std::string soundForAlert(const std::optional<std::string>& rule, const std::optional<std::string>& severity);

// What a notification sounds like.
struct SoundChoice {
    enum class Kind { none, own, desktop } kind = Kind::none;
    QString resource;  // Kind::own: ":/sounds/quorvel-<name>-<volume>.wav"
};
// `mode`: "quorvel", "chime", "system" or "none"; `volume`: "soft", "normal", "loud".
SoundChoice notificationSound(const std::optional<std::string>& rule, const std::optional<std::string>& severity,
                              const std::string& mode, const std::string& volume);

// The desktop's own sound for a message, for "system" and a missing file.
inline constexpr const char* kDesktopSound = "message-new-instant";

// Plays one sound at a time: a new one cuts the one still playing.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    // False when the resource is missing (the caller then asks the desktop).
    bool play(const QString& resource);
    // One sound of the gallery; a volume the player does not know plays "normal".
    bool preview(const std::string& name, const std::string& volume);
    bool playing() const { return effect_ != nullptr; }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace qv::app::notify
