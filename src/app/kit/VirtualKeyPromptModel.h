#pragma once
// The pairing address of the virtual-key prompt.

#include <QString>
#include <QUrl>
#include <optional>

namespace qv::design {

// The maker's site that starts the pairing; the path is "/_ak/" + domain.
inline const QString kPairingSite = QStringLiteral("https://www.tesla.com");

// A DNS host name: dot-separated labels of letters, digits and inner
// hyphens, each 1–63 long, 253 at most in all. No port, path or user part.
bool isHostName(const QString& text);

// The pairing link for the member's server domain, or none when the domain
// is not a plain host name (so nothing foreign can ride along in the path).
std::optional<QUrl> pairingLink(const QString& domain);

}  // namespace qv::design
