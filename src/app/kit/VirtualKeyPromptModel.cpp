#include "app/kit/VirtualKeyPromptModel.h"

#include <QStringList>

namespace qv::design {

namespace {
constexpr qsizetype kMaxHost = 253;
constexpr qsizetype kMaxLabel = 63;

bool isLabelChar(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
}
}  // namespace

bool isHostName(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxHost) return false;
    for (const QString& label : text.split(QLatin1Char('.'))) {
        if (label.isEmpty() || label.size() > kMaxLabel) return false;
        if (label.front() == u'-' || label.back() == u'-') return false;
        for (QChar c : label)
            if (!isLabelChar(c)) return false;
    }
    return true;
}

std::optional<QUrl> pairingLink(const QString& domain) {
    if (!isHostName(domain)) return std::nullopt;
    const QUrl url(kPairingSite + QStringLiteral("/_ak/") + domain, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}

}  // namespace qv::design
