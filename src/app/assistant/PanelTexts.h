#pragma once
// The panel's words, worked out from the analyst's state: what the
// conversation is about, the field's placeholder, the greeting and whether
// the draft may be sent.

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace qv::app::pages::assistant {

// "Dashboard" for a known page id; "this page" for an unknown or missing one.
QString pageLabel(const std::optional<std::string>& view,
                  const std::function<std::optional<QString>(const QString&)>& pageTitle);
// The alert's name while the chat is about one, else the page label.
QString contextLine(const std::optional<QString>& alertName, const QString& pageLabel);
QString fieldPlaceholder(bool aboutAlert, const QString& pageLabel);

struct Greeting {
    QString text;
    bool ready = false;  // drawn in the reply ink once the starters arrived
};
Greeting greeting(bool aboutAlert, bool startersLoaded, const std::optional<std::string>& startersGreeting);
QString defaultGreeting();

// Nothing runs and the draft holds more than white space.
bool canSend(bool busy, const std::string& draft);

}  // namespace qv::app::pages::assistant
