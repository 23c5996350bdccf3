#pragma once
// The theme page: four previews in two columns and the Auto row. A click
// applies the look at once through the model, which stores it and saves it
// to the account; the page shows whatever appearance is in force.

#include <array>

#include "app/intro/IntroColumnPage.h"

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class IntroAutoRow;
class IntroThemePreview;

class IntroThemes : public IntroColumnPage {
    Q_OBJECT
public:
    IntroThemes(AppModel& model, const QString& title, QWidget* parent = nullptr);

    IntroThemePreview* preview(int index) const { return previews_[std::size_t(index)]; }
    IntroAutoRow* autoRow() const { return auto_; }

protected:
    void yieldRoom(int excess) override;

private:
    void followAppearance();

    AppModel& model_;
    std::array<IntroThemePreview*, 4> previews_{};
    IntroAutoRow* auto_;
};

}  // namespace qv::app::pages
