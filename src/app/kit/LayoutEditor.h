#pragma once
// The layout editor sheet: one row per item with its handle, its switch and
// up and down buttons, "Reset" and "Done". A row is also moved by dragging
// it (by its handle or title). "Done" runs the owner's save; while it runs
// the button is busy; a failed save keeps the sheet open with the member's
// changes and says why. The editor does not know where layouts are stored.

#include <QWidget>
#include <functional>
#include <optional>

#include "app/kit/LayoutEditorModel.h"
#include "app/kit/Sheet.h"

class QVBoxLayout;

namespace qv::design {

class QVBtn;

// How the editor saves. A sheet saves on "Done"; a page that is the editor
// itself writes every change at once, names its list, calls "Reset" by what
// it restores and keeps it off while the layout is the defaults.
struct LayoutEditorOptions {
    bool savesEachChange = false;
    QString listHeading;  // above the rows; none when empty
    QString resetTitle = QStringLiteral("Reset");
    // Written at each change yet shown in a sheet: the button (Return) that
    // asks for the sheet to close (`closeRequested`); none when empty.
    QString closeTitle;
};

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
                 QWidget* parent = nullptr, LayoutEditorOptions options = {});

    const LayoutEditorModel& model() const { return model_; }
    LayoutEditorModel& model() { return model_; }
    bool saving() const { return saving_; }
    QString saveError() const { return saveError_; }
    void reset();
    void runSave();
    QVBtn* resetButton() const { return reset_; }
    // The rows are built again from the model (after a change from outside).
    void rebuildRows();
    QSize sizeHint() const override { return {460, 560}; }

signals:
    void saved();
    void closeRequested();

private:
    class EditorRow;

    void saveEnded(const std::string& error);
    void followDrag(EditorRow* row, QPoint global);
    void dropDrag();
    void rebuildRowsLater();
    // After the member changed the layout: the rows again, and at once the
    // save when every change is written.
    void changed();

    LayoutEditorOptions options_;
    LayoutEditorModel model_;
    Save save_;
    bool saving_ = false;
    QString saveError_;
    QVBoxLayout* rows_;
    QVBtn* reset_;
    QVBtn* done_ = nullptr;
    class StyledLabel* error_;
    std::optional<std::size_t> dragFrom_;  // the held row's place before the drag
    std::size_t dragAt_ = 0;               // where it would land now
};

}  // namespace qv::design
