#include "app/assistant/PanelTexts.h"

namespace qv::app::pages::assistant {

QString pageLabel(const std::optional<std::string>& view,
                  const std::function<std::optional<QString>(const QString&)>& pageTitle) {
    if (view && pageTitle)
        if (auto title = pageTitle(QString::fromStdString(*view))) return *title;
    return QStringLiteral("this page");
}

QString contextLine(const std::optional<QString>& alertName, const QString& pageLabel) {
    return alertName ? *alertName : pageLabel;
}

QString fieldPlaceholder(bool aboutAlert, const QString& pageLabel) {
    if (aboutAlert) return QStringLiteral("Ask about this alert\u2026");
    return QStringLiteral("Ask about ") + pageLabel + QStringLiteral("\u2026");
}

QString defaultGreeting() {
    return QStringLiteral(
        "Hi, I\u2019m Ohmie. Ask me anything about your car \u2014 or tell me what to do: lock up, warm the cabin, "
        "change a setting, build an automation. Anything that touches the car waits for your tap.");
}

Greeting greeting(bool aboutAlert, bool startersLoaded, const std::optional<std::string>& startersGreeting) {
    if (aboutAlert) return {QStringLiteral("Analyzing\u2026"), false};
    if (!startersLoaded) return {defaultGreeting(), false};
    if (startersGreeting) return {QString::fromStdString(*startersGreeting), true};
    return {defaultGreeting(), true};
}

bool canSend(bool busy, const std::string& draft) {
    return !busy && !QString::fromStdString(draft).trimmed().isEmpty();
}

}  // namespace qv::app::pages::assistant
