#pragma once
// A context menu in the design's look: a rounded card in the card fill with
// a hairline border, entries in the body type with their symbols, the
// hovered entry on the accent. Made from the tokens each time it opens, so
// it follows the appearance.
//
//   ╭────────────────────────╮
//   │ ◎ Show trip            │
//   │ ✎ Rename…              │  ◀ hovered: accent fill, on-accent ink
//   │ ⑂ Split into 3 drives  │
//   ╰────────────────────────╯

#include <QMenu>
#include <functional>

namespace qv::design {

class ContextMenu : public QMenu {
    Q_OBJECT
public:
    explicit ContextMenu(QWidget* parent = nullptr);

    // An entry with a symbol name ("map", "pencil"; none when empty).
    QAction* addEntry(const QString& text, const QString& symbol, std::function<void()> run);
    // The entries' texts in order, for tests.
    QStringList entryTexts() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void restyle();
};

}  // namespace qv::design
