#include "app/kit/PeriodRangeBar.h"

#include "app/kit/PeriodRange.h"

namespace qv::design {

namespace {
std::vector<Segment::Option> rangeOptions() {
    std::vector<Segment::Option> options;
    for (const auto& preset : rangePresets()) options.push_back({preset.id, preset.title});
    options.push_back({kCustomRange, QObject::tr("Custom")});
    return options;
}
}  // namespace

RangeBar::RangeBar(const QString& preset, QWidget* parent) : Segment(rangeOptions(), false, parent) {
    setAccessibleName(tr("Range"));
    setSelection(preset);
    connect(this, &Segment::selectionWritten, this,
            [this](const QVariant& value) { emit presetWritten(value.toString()); });
}

int RangeBar::selectedSegment() const {
    for (int i = 0; i < optionCount(); ++i)
        if (isSelected(i)) return i;
    return -1;
}

}  // namespace qv::design
