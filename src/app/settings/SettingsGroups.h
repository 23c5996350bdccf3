#pragma once
// The settings page's sections in their fixed order: the group each belongs
// to, its heading, note and footer, and which of them show for the chosen
// category, while the member searches, and for whom. The page builds one
// frame per section from this table and shows or hides it by these rules.

#include <QString>
#include <vector>

namespace qv::app::pages {

// The eight groups, in page order.
enum class SettingsGroup { overview, account, notifications, display, cars, connections, admin, closing };

enum class SettingsHeading {
    none,    // no heading
    label,   // a title
    header,  // a title with a note in a capsule beside it
    own,     // a title of the section's own (no note, no footer of the frame's)
};

struct SettingsSectionFrame {
    // The section's anchor, or for the one section without ("webapp") the
    // key it is known by.
    const char* key;
    bool anchored;  // the key is a scroll target
    SettingsGroup group;
    SettingsHeading heading;
    const char* title;
    const char* note;     // beside a header's title; empty: none
    const char* footer;   // under the card; empty: none
    bool administration;  // a placeholder until the administration cards arrive
};

// All 27, in page order.
const std::vector<SettingsSectionFrame>& settingsSectionFrames();
// The frame of a key; null: none.
const SettingsSectionFrame* findSettingsSectionFrame(const QString& key);

// The People section's title, with the number of accounts listed.
QString peopleTitle(std::size_t count);

// The Display section's footer: demo units stay on this device.
QString displayFooter(bool isDemo);
inline constexpr const char* kAdministrationPlaceholder = "Arrives with the administration update.";

// What decides which sections show.
struct SettingsView {
    QString category = QStringLiteral("all");
    QString query;  // as typed in the search field
    bool isAdmin = false;
    bool isLinkMember = false;    // came in through a share link (role "link")
    bool anyKeyUnpaired = false;  // a car reports its virtual key as not paired
    bool usageLoaded = false;     // the administrator's usage report is there
};

// The section that shows an anchor: a block's own section for an anchor
// inside one (the push devices in delivery, the desktop widgets in the
// links and shortcuts), else the anchor itself.
QString settingsAnchorSection(const QString& anchor);

// The query, trimmed, is not empty.
bool isSettingsSearch(const QString& query);
bool settingsGroupShown(SettingsGroup group, const SettingsView& view);
bool settingsSectionShown(const SettingsSectionFrame& frame, const SettingsView& view);

}  // namespace qv::app::pages
