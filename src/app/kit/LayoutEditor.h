#pragma once
// The layout editor sheet: one row per item with its switch and up and down
// buttons, "Reset" and "Done". "Done" runs the owner's save; while it runs
// the button is busy; a failed save keeps the sheet open with the member's
// changes and says why. The editor does not know where layouts are stored.

#include <QWidget>
#include <functional>

#include "app/kit/LayoutEditorModel.h"
#include "app/kit/Sheet.h"

class QVBoxLayout;

namespace qv::design {

class QVBtn;

class LayoutEditor : public SheetSurface {
    Q_OBJECT
public:
    // `save` gets the order and the hidden set and calls `done` on the main
    // thread with an error text (empty: saved). `done` may be called after
    // the editor is gone (its sheet closed while the save ran): it then does
    // nothing.
    using Save = std::function<void(std::vector<std::string> order, std::set<std::string> hidden,
                                    std::function<void(std::string error)> done)>;

    LayoutEditor(const QString& title, const QString& subtitle, LayoutEditorModel model, Save save,
                 QWidget* parent = nullptr);

    const LayoutEditorModel& model() const { return model_; }
    LayoutEditorModel& model() { return model_; }
    bool saving() const { return saving_; }
    QString saveError() const { return saveError_; }
    void reset();
    void runSave();
    // The rows are built again from the model (after a change from outside).
    void rebuildRows();
    QSize sizeHint() const override { return {460, 560}; }

signals:
    void saved();

private:
    void saveEnded(const std::string& error);

    LayoutEditorModel model_;
    Save save_;
    bool saving_ = false;
    QString saveError_;
    QVBoxLayout* rows_;
    QVBtn* done_;
    class StyledLabel* error_;
};

}  // namespace qv::design
