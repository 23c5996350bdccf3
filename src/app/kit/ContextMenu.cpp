#include "app/kit/ContextMenu.h"

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"

namespace qv::design {

namespace {
constexpr int kRadius = 8;
constexpr int kItemRadius = 5;
constexpr int kContextMenuPadding = 5;

QString rgba(const QColor& colour) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}
}  // namespace

ContextMenu::ContextMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("qv.contextMenu"));
    // Rounded corners need the window behind them see-through.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    restyle();
}

QAction* ContextMenu::addEntry(const QString& text, const QString& symbol, std::function<void()> run) {
    QAction* action = addAction(text);
    action->setProperty("qv.symbol", symbol);
    if (!symbol.isEmpty()) action->setIcon(Icons::icon(symbol, QColor(titleInk())));
    connect(action, &QAction::triggered, this, [run = std::move(run)] {
        if (run) run();
    });
    return action;
}

QStringList ContextMenu::entryTexts() const {
    QStringList texts;
    for (const QAction* action : actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

void ContextMenu::showEvent(QShowEvent* event) {
    restyle();
    QMenu::showEvent(event);
}

void ContextMenu::restyle() {
    setFont(themedFont(FontDesign::Default, type::kBody, QFont::Normal));
    for (QAction* action : actions()) {
        const QString symbol = action->property("qv.symbol").toString();
        if (!symbol.isEmpty()) action->setIcon(Icons::icon(symbol, QColor(titleInk())));
    }
    setStyleSheet(QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: %3px; padding: %4px; }"
                                 "QMenu::item { color: %5; padding: 5px 14px 5px 8px; border-radius: %6px; }"
                                 "QMenu::item:selected { background: %7; color: %8; }"
                                 "QMenu::item:disabled { color: %9; }"
                                 "QMenu::icon { padding-left: 6px; }"
                                 "QMenu::separator { height: 1px; background: %2; margin: 4px 6px; }")
                      .arg(rgba(QColor(cardFill())), rgba(QColor(hairline())))
                      .arg(kRadius)
                      .arg(kContextMenuPadding)
                      .arg(rgba(QColor(titleInk())))
                      .arg(kItemRadius)
                      .arg(rgba(QColor(accent())), rgba(QColor(onAccentInk())), rgba(QColor(mutedInk()))));
}

}  // namespace qv::design
