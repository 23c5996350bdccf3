#pragma once
// How a settings card is made: every card gets the page's surroundings, what
// the page loaded and the one way to save, and fills its own controls.

#include <QString>
#include <functional>

class QWidget;

namespace qv::app {
struct PageContext;
}

namespace qv::app::pages::settings {

class SettingsState;
class SettingsSaver;

struct SettingsCardContext {
    PageContext& page;  // doors, model, commands
    SettingsState& state;
    SettingsSaver& saver;
};

// The content of one section, below its heading and above its footer; made
// once per page.
using SettingsCardMaker = std::function<QWidget*(SettingsCardContext& context, QWidget* parent)>;

// The card of a section, by the section's anchor ("driving" for the layout
// editor's row); null while the section has no card.
SettingsCardMaker settingsCardMaker(const QString& anchor);

}  // namespace qv::app::pages::settings
