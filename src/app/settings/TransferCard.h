#pragma once
// The "Import & export" section: which kind of archive an import is, the
// Import and Export rows (Import is closed in the read-only demo), the past
// imports with Remove, and the note of a failed removal. A run shows in the
// transfer sheet; the section keeps the run's center for the page's life.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/kit/AlertSheet.h"
#include "app/services/transfer/TransferCenter.h"

class QVBoxLayout;

namespace qv::app {
class AppModel;
}

namespace qv::design {
class QVBtn;
class Segment;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

namespace settings {
struct SettingsCardContext;
}

class TransferCard : public QWidget {
    Q_OBJECT
public:
    TransferCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);
    // The section alone, without the page around it (pictures, tests).
    explicit TransferCard(AppModel& model, QWidget* parent = nullptr);
    ~TransferCard() override;

    qv::app::transfer::TransferCenter& center() { return center_; }
    bool importEnabled() const;
    QString importSubtitle() const;
    int importRowCount() const;
    // The removal's question, while it is open.
    design::AlertSheet* confirmation() const { return confirmation_; }

protected:
    void showEvent(QShowEvent* event) override;

    // The file dialog, opening in the given folder; tests replace it (an
    // empty path: nothing picked).
    std::function<QString(const QString& folder)> askArchive;

private:
    bool isDemo() const;
    // The name the car has in the member's list, for an import that names none.
    std::optional<std::string> listedCarName(const std::string& vin) const;
    void refill();
    void refillImports();
    // Remove's state and the removal's note, on the rows as they stand.
    void showRemoval();
    void pick();
    void present();
    void confirmRemoval();

    AppModel& model_;
    qv::app::transfer::TransferCenter center_;
    QVBoxLayout* layout_;
    QWidget* sourceBlock_;
    design::Segment* sources_;
    QWidget* importRow_;
    design::StyledLabel* importSubtitle_;
    QWidget* imports_;
    design::StyledLabel* note_;
    QPointer<design::AlertSheet> confirmation_;
    // Each listed import's Remove, by the import's id.
    std::vector<std::pair<std::int64_t, QPointer<design::QVBtn>>> removes_;
    bool shownDemo_ = false;  // the demo flag the rows were last drawn for
};

}  // namespace qv::app::pages
