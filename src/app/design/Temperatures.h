#pragma once
// The card of average temperatures: up to three readings side by side, each
// a symbol, a caption and a figure.

#include <vector>

#include "app/design/CardStyle.h"
#include "core/text/DetailFormat.h"

namespace qv::design {

class QVTempTrio : public Card {
    Q_OBJECT
public:
    explicit QVTempTrio(const std::vector<TempReading>& readings, QWidget* parent = nullptr);
};

}  // namespace qv::design
