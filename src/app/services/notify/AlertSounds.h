#pragma once
// The application's own alert sounds: one per kind of alert in three volumes,
// which sound an alert plays under the member's sound mode, and the player.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/SoundBackend.h"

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

// Plays one sound at a time: a new one cuts the one still playing. The sound
// module opens with the first sound played.
class SoundPlayer {
public:
    using OpenBackend = std::function<SoundBackend*(QString* why)>;
    explicit SoundPlayer(OpenBackend open = soundBackend);
    ~SoundPlayer();
    // False when the resource is missing or nothing can play it (the caller
    // then asks the desktop).
    bool play(const QString& resource);
    // One sound of the gallery; a volume the player does not know plays "normal".
    bool preview(const std::string& name, const std::string& volume);
    bool playing() const { return effect_ != nullptr; }
    // Why the last sound could not play, in words a member can read; empty
    // when it played or there was nothing to tell (no audio output is none).
    const QString& problem() const { return problem_; }

private:
    OpenBackend open_;
    QString problem_;
    std::unique_ptr<SoundStream> effect_;
};

}  // namespace qv::app::notify
