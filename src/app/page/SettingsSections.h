#pragma once
// The sections of the settings, each registered by its area from the area's
// own folder (as pages are), and found by anchor: the palette, links and
// pages open a section through its anchor, and the settings page lists the
// sections in their order. An anchor that no area registered finds nothing.

#include <QString>
#include <functional>
#include <vector>

#include "app/page/PageIds.h"

class QWidget;

namespace qv::app {

struct PageContext;

struct SettingsSection {
    QString anchor;  // as links and the search catalogue spell it (see PageIds)
    QString title;
    bool adminOnly = false;
    int order = 0;        // the settings page lists sections by it
    QString searchWords;  // searched besides the title, never shown
    // The page that shows the section and takes its anchor: the settings page,
    // unless the section's content lives with another page for now.
    QString page = pageid::settings;
    // The section's content on the settings page; null while it is not built.
    std::function<QWidget*(PageContext& context, QWidget* parent)> make;
};

class SettingsSections {
public:
    // An anchor registered twice, or none, is a programming error: refused.
    bool add(SettingsSection section);

    // In their order; a section for administrators only when `isAdmin`.
    std::vector<const SettingsSection*> listed(bool isAdmin) const;
    // The section an anchor names ("rule:<key>" names the rules); null: none.
    const SettingsSection* find(const QString& anchor) const;

private:
    std::vector<SettingsSection> sections_;
};

// The rule a "rule:<key>" anchor names; empty for any other anchor.
QString anchorRule(const QString& anchor);

}  // namespace qv::app
