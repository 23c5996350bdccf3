#pragma once
// Chooses one telemetry field from a list grouped by topic: a labelled
// pop-up menu of the design with one section per group, entries in words
// ("DC Charging Power"), each carrying its key.

#include <QWidget>

#include "app/kit/FieldPickerModel.h"

namespace qv::design {

class PopUpButton;

class FieldPicker : public QWidget {
    Q_OBJECT
public:
    FieldPicker(const QString& title, std::vector<FieldGroup> groups, QWidget* parent = nullptr);

    // A key that matches no entry shows no entry as chosen.
    void setSelection(const QString& key);
    QString selection() const { return selection_; }
    PopUpButton* menu() const { return menu_; }

signals:
    void selectionChanged(const QString& key);

private:
    PopUpButton* menu_ = nullptr;
    QString selection_;
};

}  // namespace qv::design
