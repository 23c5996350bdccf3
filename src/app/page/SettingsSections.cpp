#include "app/page/SettingsSections.h"

#include <QtGlobal>
#include <algorithm>

namespace qv::app {

bool SettingsSections::add(SettingsSection section) {
    if (section.anchor.isEmpty() || find(section.anchor)) {
        qWarning("settings section registered twice or without an anchor: %s", qPrintable(section.anchor));
        return false;
    }
    sections_.push_back(std::move(section));
    return true;
}

std::vector<const SettingsSection*> SettingsSections::listed(bool isAdmin) const {
    std::vector<const SettingsSection*> out;
    for (const SettingsSection& section : sections_)
        if (isAdmin || !section.adminOnly) out.push_back(&section);
    std::stable_sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
    return out;
}

const SettingsSection* SettingsSections::find(const QString& anchor) const {
    const QString name = anchorRule(anchor).isEmpty() ? anchor : QString::fromLatin1(anchor::rules);
    for (const SettingsSection& section : sections_)
        if (section.anchor == name) return &section;
    return nullptr;
}

QString anchorRule(const QString& anchor) {
    const QLatin1String prefix(anchor::rulePrefix);
    return anchor.startsWith(prefix) ? anchor.mid(prefix.size()) : QString();
}

}  // namespace qv::app
