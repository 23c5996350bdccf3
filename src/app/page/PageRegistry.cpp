#include "app/page/PageRegistry.h"

#include <QtGlobal>

namespace qv::app {

bool PageRegistry::add(PageEntry entry) {
    if (entry.id.isEmpty() || find(entry.id)) {
        qWarning("page registered twice or without an id: %s", qPrintable(entry.id));
        return false;
    }
    entries_.push_back(std::move(entry));
    return true;
}

const PageEntry* PageRegistry::find(const QString& id) const {
    for (const PageEntry& entry : entries_)
        if (entry.id == id) return &entry;
    return nullptr;
}

bool PageRegistry::accepts(const QString& id, PageRequestKind kind) const {
    const PageEntry* entry = find(id);
    return entry && entry->accepts.count(kind);
}

QString sectionTitle(PageSection section) {
    switch (section) {
        case PageSection::history:
            return QStringLiteral("History");
        case PageSection::watch:
            return QStringLiteral("Watch");
        default:
            return {};
    }
}

}  // namespace qv::app
