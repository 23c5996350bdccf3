#pragma once
// The full-window driving display, shown over the whole window while a car
// drives. Tall windows (and square ones) get the portrait face: status
// header, realtime row, the big speed, the power bars, the reading tiles,
// the pedal row and the live map below; wide ones get the cluster gauge
// beside a column of the top bar, the realtime row and the reading panel.
// A red veil flashes over everything on each brake press.
//
// While it is open the view tells the model (so the car is probed every
// second), keeps the display awake and plays the drive sound when the member
// switched it on. It closes itself when the car stops driving; every way out
// (the close button, Escape, the car parking, the window closing, signing
// out) gives back the display hold and ends the realtime session.

#include <QPixmap>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/model/HudLayout.h"
#include "app/page/Page.h"
#include "app/page/PageContext.h"

class QBoxLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;

namespace qv::design {
class BrakeFlashLayer;
class DriveBars;
class LiveDriveMap;
class PulseRing;
class SheetLayer;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class DrivingProbe;
class PageRegistry;
class KeepAwake;
class RealtimeSession;
}  // namespace qv::app

namespace qv::app::sound {
class DriveSound;
}  // namespace qv::app::sound

namespace qv::app::pages {

class ClusterGauge;
class ClusterPanel;
class DestinationLine;
class HudIconChip;
class PedalRowView;
class ReadingGrid;
class RealtimeRow;

class DrivingView : public Page {
    Q_OBJECT
public:
    DrivingView(PageContext& context, QWidget* parent = nullptr);
    // Tests and the gallery hand in their own sound, display hold and session.
    DrivingView(AppModel& model, std::unique_ptr<sound::DriveSound> sound, std::unique_ptr<KeepAwake> keepAwake,
                RealtimeSession& realtime, QWidget* parent = nullptr);
    ~DrivingView() override;

    bool landscape() const { return landscape_; }
    const HudLayout& layout() const { return layout_; }
    bool closed() const { return closed_; }
    sound::DriveSound& sound() const { return *sound_; }
    KeepAwake& keepAwake() const { return *keepAwake_; }

    // Pieces, for tests and pictures.
    ReadingGrid* grid() const { return grid_; }
    ClusterGauge* gauge() const { return gauge_; }
    ClusterPanel* panel() const { return panel_; }
    PedalRowView* pedals() const { return pedals_; }
    DestinationLine* destination() const { return destination_; }
    design::LiveDriveMap* map() const { return map_; }
    design::BrakeFlashLayer* veil() const { return veil_; }
    RealtimeRow* realtimeRow() const;
    QString speedText() const;
    QString statusWord() const;
    int mapHeight() const;
    HudIconChip* soundButton() const;
    design::SheetLayer* editor() const;

    void openEditor();
    void toggleSound();
    // Closes the view: everything it holds is given back, then `closeRequested`.
    void closeView();

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Face;
    QWidget* buildPortrait();
    QWidget* buildLandscape();
    void buildChips(QWidget* parent, QBoxLayout* row, std::vector<HudIconChip*>& chips);
    void appear();
    void disappear();
    void refresh();
    // A live dot whose pulse ring new readings renew.
    QWidget* liveDot(QWidget* parent);
    void followScene();
    void followDriving();
    void updateSound();
    void followSoundSwitch();
    void chooseFace();

    AppModel& model_;
    std::unique_ptr<sound::DriveSound> sound_;
    std::unique_ptr<KeepAwake> keepAwake_;
    RealtimeSession& realtime_;
    std::unique_ptr<DrivingProbe> probe_;
    HudLayout layout_;
    bool appeared_ = false;
    bool closed_ = false;
    bool landscape_ = false;
    std::optional<bool> drivingFlag_;
    std::array<double, 3> soundInputs_{};

    QStackedLayout* faces_ = nullptr;
    QWidget* portrait_ = nullptr;
    QWidget* wide_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* gear_ = nullptr;
    DestinationLine* destination_ = nullptr;
    QLabel* speed_ = nullptr;
    QLabel* speedUnit_ = nullptr;
    design::DriveBars* bars_ = nullptr;
    ReadingGrid* grid_ = nullptr;
    PedalRowView* pedals_ = nullptr;
    design::LiveDriveMap* map_ = nullptr;
    ClusterGauge* gauge_ = nullptr;
    std::vector<design::PulseRing*> liveRings_;  // around the live dots of both faces
    ClusterPanel* panel_ = nullptr;
    QLabel* status_ = nullptr;
    RealtimeRow* portraitRealtime_ = nullptr;
    RealtimeRow* wideRealtime_ = nullptr;
    std::vector<HudIconChip*> chips_;  // edit, sound, close of each face
    design::BrakeFlashLayer* veil_ = nullptr;
    QPointer<design::SheetLayer> editor_;
    QPixmap sky_;  // the space backdrop at the view's size
};

void registerDrivingView(PageRegistry& registry);

}  // namespace qv::app::pages
