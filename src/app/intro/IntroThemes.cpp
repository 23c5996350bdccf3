#include "app/intro/IntroThemes.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroType.h"
#include "app/intro/IntroAutoRow.h"
#include "app/intro/IntroThemePreview.h"
#include "app/model/AppModel.h"

namespace qv::app::pages {

namespace {
constexpr int kThemesSpacing = 20;
constexpr int kThemesPadY = 24;
constexpr int kHeaderGap = 8;
constexpr int kGridGap = 12;

using design::intro::Text;

design::StyledLabel* centred(const QString& text, Text role, design::Color (*ink)(), QWidget* parent) {
    auto* label = new design::StyledLabel(
        text, [role] { return design::intro::style(role); }, [ink] { return ink(); }, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}
}  // namespace

IntroThemes::IntroThemes(AppModel& model, const QString& title, QWidget* parent)
    : IntroColumnPage(kThemesSpacing, kThemesPadY, parent), model_(model) {
    setObjectName(QStringLiteral("intro-page-1"));
    auto* header = new QVBoxLayout;
    header->setSpacing(kHeaderGap);
    header->addWidget(centred(title, Text::pageTitle, &design::intro::ink, columnWidget()));
    header->addWidget(centred(QStringLiteral("Choose your look. Change it anytime in Settings."), Text::subtitle,
                              &design::intro::muted, columnWidget()));
    column()->addLayout(header);

    auto* grid = new QGridLayout;
    grid->setSpacing(kGridGap);
    const auto& choices = design::intro::themeChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto* preview = new IntroThemePreview(choices[i], columnWidget());
        const std::string id = choices[i].id.toStdString();
        connect(preview, &QAbstractButton::clicked, this, [this, id] { model_.applyAppearance(id); });
        grid->addWidget(preview, int(i / 2), int(i % 2));
        previews_[i] = preview;
    }
    column()->addLayout(grid);

    auto_ = new IntroAutoRow(columnWidget());
    connect(auto_, &QAbstractButton::clicked, this, [this] { model_.applyAppearance("auto"); });
    column()->addWidget(auto_);

    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { followAppearance(); });
    followAppearance();
}

// The two rows of cards share what the page is short of, each scene down to
// its least.
void IntroThemes::yieldRoom(int excess) {
    const qreal rows = qreal(previews_.size() / 2);
    for (auto* preview : previews_) preview->setSceneHeight(IntroThemePreview::kSceneHeight - excess / rows);
}

void IntroThemes::followAppearance() {
    const QString current = design::AppearancePreference::instance().text();
    for (auto* preview : previews_) preview->setSelected(preview->choice().id == current);
    auto_->setSelected(current == QLatin1String("auto"));
}

}  // namespace qv::app::pages
