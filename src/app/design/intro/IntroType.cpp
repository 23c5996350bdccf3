#include "app/design/intro/IntroType.h"

#include "app/design/intro/IntroColors.h"

namespace qv::design::intro {

namespace {
TextStyle introThemed(qreal size, QFont::Weight weight, FontDesign face = FontDesign::Default) {
    return TextStyle{themedFont(face, size, weight)};
}
}  // namespace

TextStyle style(Text role) {
    const Appearance appearance = currentAppearance();
    switch (role) {
        case Text::wordmark: {
            const bool art = appearance == Appearance::Art;
            TextStyle s = introThemed(14, QFont::DemiBold, art ? FontDesign::Monospaced : FontDesign::Default);
            s.letterSpacing = art ? 1.2 : 0;
            s.upperCase = art;
            return s;
        }
        case Text::skip:
            return introThemed(13, QFont::Medium);
        case Text::button:
            return introThemed(15, QFont::DemiBold);
        case Text::eyebrow: {
            TextStyle s = introThemed(10, QFont::DemiBold);
            s.letterSpacing = 2;
            return s;
        }
        case Text::title: {
            TextStyle s{displayFont(34, QFont::DemiBold)};
            s.letterSpacing = titleTracking(appearance);
            return s;
        }
        case Text::body:
            return introThemed(15, QFont::Normal);
        case Text::pageTitle:
            return TextStyle{displayFont(30, QFont::DemiBold)};
        case Text::subtitle:
            return introThemed(14, QFont::Normal);
        case Text::cardTitle:
            return introThemed(17, QFont::DemiBold);
        case Text::cardText:
            return introThemed(13, QFont::Normal);
        case Text::footnote:
            return introThemed(11.5, QFont::Normal);
        case Text::pill:
            return introThemed(14, QFont::DemiBold);
        case Text::rowTitle:
            return introThemed(15, QFont::DemiBold);
        case Text::planLine:
            return introThemed(12.5, QFont::Normal);
        case Text::autoNote:
            return introThemed(11, QFont::Normal);
        case Text::chip:
            return introThemed(11.5, QFont::Medium);
        case Text::alertTitle:
            return introThemed(12.5, QFont::DemiBold);
        case Text::alertDetail:
            return introThemed(11, QFont::Normal);
        case Text::previewParked:
            return TextStyle{systemFont(8, QFont::Medium, FontDesign::Monospaced)};
        case Text::previewStatus:
            return TextStyle{systemFont(9, QFont::Medium)};
        case Text::previewDetail:
            return TextStyle{systemFont(10, QFont::Normal)};
    }
    return introThemed(13, QFont::Normal);
}

QFont previewNameFont(const QString& themeId) {
    if (themeId == QLatin1String("art"))
        return systemFont(22, QFont::Black, FontDesign::Default, FontWidth::Compressed);
    if (themeId == QLatin1String("space")) return brandFont(false, 19, QFont::DemiBold);
    return systemFont(18, QFont::DemiBold);
}

}  // namespace qv::design::intro
