#pragma once
// A category tile of the settings overview: the category's symbol with a
// check (chosen) or a chevron, its title and its subtitle, on a rounded tile
// tinted while chosen.
//
//   ╭────────────────────────╮
//   │ [sym]              ✓/› │   14 padding, at least 100 high
//   │ Title                  │
//   │ subtitle               │
//   ╰────────────────────────╯   radius 18; accent border while chosen

#include <QAbstractButton>

#include "app/settings/SettingsCategories.h"

namespace qv::design {
class SymbolView;
}

namespace qv::app::pages {

class SettingsCategoryTile : public QAbstractButton {
    Q_OBJECT
public:
    SettingsCategoryTile(const SettingsCategory& category, QWidget* parent = nullptr);

    QString categoryId() const { return QString::fromLatin1(id_); }
    void setChosen(bool chosen);
    bool chosen() const { return chosen_; }

    static constexpr int kMinimumWidth = 180;
    static constexpr int kGap = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const char* id_;
    bool chosen_ = false;
    design::SymbolView* mark_;
};

}  // namespace qv::app::pages
