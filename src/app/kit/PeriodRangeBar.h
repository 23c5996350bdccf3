#pragma once
// The bar that chooses a period preset: the five presets and "Custom".

#include "app/kit/Segmented.h"

namespace qv::design {

class RangeBar : public Segment {
    Q_OBJECT
public:
    explicit RangeBar(const QString& preset = QStringLiteral("1d"), QWidget* parent = nullptr);
    void setPreset(const QString& preset) { setSelection(preset); }
    QString preset() const { return selection().toString(); }
    // Index of the segment shown as chosen, -1 for none.
    int selectedSegment() const;

signals:
    void presetWritten(const QString& preset);
};

}  // namespace qv::design
