#include "app/page/Page.h"

namespace qv::app {

void Page::accept(const PageRequest&) {}

QString Page::seededText(const QString& current, const PageRequest& request) {
    if (request.kind != PageRequestKind::query || request.text.isEmpty()) return current;
    return request.text;
}

}  // namespace qv::app
