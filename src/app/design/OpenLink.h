#pragma once
// Opening an outside address (a web page, a map, the car maker's pairing
// link) in the desktop's own program. On a desktop without a browser Qt opens
// nothing and says nothing, so a failure copies the address to the clipboard
// and tells the window through the failure handler, which says what happened.

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <functional>

namespace qv::design {

namespace openlink {
inline std::function<void(const QUrl&)>& failureHandler() {
    static std::function<void(const QUrl&)> handler;
    return handler;
}
inline std::function<bool(const QUrl&)>& testOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}
}  // namespace openlink

// True when the desktop took the address.
inline bool openLink(const QUrl& url) {
    const bool opened = openlink::testOpener() ? openlink::testOpener()(url) : QDesktopServices::openUrl(url);
    if (opened) return true;
    // The member can still paste it where it opens.
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(url.toString());
    if (openlink::failureHandler()) openlink::failureHandler()(url);
    return false;
}

// Who hears of an address nothing opened (the shell shows a toast); none: nobody.
inline void setLinkFailureHandler(std::function<void(const QUrl&)> handler) {
    openlink::failureHandler() = std::move(handler);
}

// Stands in for the desktop: answers whether the address was opened.
inline void setLinkOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    openlink::testOpener() = std::move(opener);
}

}  // namespace qv::design
