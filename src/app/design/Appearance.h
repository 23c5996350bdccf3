#pragma once
// The member's appearance as the design system sees it, and the light or dark
// scheme that the window is drawn in.
//
//   appearance   scheme of the window
//   "light"      light
//   "art"        light (a fixed paper palette)
//   "dark"       dark
//   "space"      dark  (a fixed blue palette)
//   "auto"       the desktop's own (SystemPrefs::darkScheme)

#include <QObject>
#include <QString>
#include <atomic>
#include <optional>
#include <string_view>

namespace qv::design {

enum class Appearance { Auto, Light, Dark, Art, Space };
inline constexpr Appearance kAllAppearances[] = {Appearance::Auto, Appearance::Light, Appearance::Dark, Appearance::Art,
                                                 Appearance::Space};
enum class Scheme { Light, Dark };

// Unknown texts read as the default, "space", as the stored preference does.
Appearance parseAppearance(std::string_view text);
std::string_view appearanceName(Appearance appearance);

// The observable appearance preference: reads the stored value once and
// keeps it, so that the colour and font functions cost no file access on
// each redraw. Set the appearance through `set` so that views hear of it.
class AppearancePreference : public QObject {
    Q_OBJECT
public:
    static AppearancePreference& instance();

    Appearance value() const { return value_.load(std::memory_order_relaxed); }
    QString text() const;

    // Stores the text (qv::appearance::setValue) and notifies; an unknown
    // text is stored as given and reads as "space".
    void set(std::string_view text);
    // Reads the stored value again (another process may have changed it).
    void reload();

signals:
    void changed();

private:
    AppearancePreference();
    void apply(Appearance next);
    std::atomic<Appearance> value_;
};

// The appearance in force right now.
Appearance currentAppearance();

// The scheme the window is drawn in for an appearance.
Scheme schemeFor(Appearance appearance);
Scheme currentScheme();

// Draws everything below in a fixed appearance and scheme until destroyed
// (the gallery's pictures, tests). Not for use while the app runs.
class ScopedAppearance {
public:
    explicit ScopedAppearance(Appearance appearance, std::optional<Scheme> autoScheme = std::nullopt);
    ~ScopedAppearance();
    ScopedAppearance(const ScopedAppearance&) = delete;
    ScopedAppearance& operator=(const ScopedAppearance&) = delete;

private:
    std::optional<Appearance> previousAppearance_;
    std::optional<Scheme> previousScheme_;
};

}  // namespace qv::design
