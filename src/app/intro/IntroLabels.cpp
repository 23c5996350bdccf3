#include "app/intro/IntroLabels.h"

#include "app/design/TextStyles.h"

namespace qv::app::pages {

design::StyledLabel* introLabel(const QString& text, design::intro::Text role, design::Color (*ink)(), QWidget* parent,
                                bool centred) {
    auto* label = new design::StyledLabel(
        text, [role] { return design::intro::style(role); }, [ink] { return ink(); }, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace qv::app::pages
