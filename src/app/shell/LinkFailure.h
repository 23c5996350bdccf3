#pragma once
// What the window says when the desktop opened no program for a link (no
// browser installed or configured): the sentence, and where the address went.

#include <QUrl>

#include "app/model/Notice.h"

namespace qv::app::shell {

inline Notice linkFailureNotice(const QUrl& url) {
    const bool mail = url.scheme() == QLatin1String("mailto");
    const bool folder = url.isLocalFile();
    return {
        .kind = Notice::Kind::failure,
        .text = mail     ? "No mail program opened the address."
                : folder ? "No file manager opened the folder."
                         : "No browser opened the link.",
        .detail = "It is on the clipboard to paste: " + (folder ? url.toLocalFile() : url.toString()).toStdString()};
}

}  // namespace qv::app::shell
