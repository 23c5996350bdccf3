#include "app/shell/PageChromeFoot.h"

#include <QEvent>
#include <QVariant>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/SpaceBackdrop.h"

namespace qv::app::shell {

namespace {
constexpr const char* kPageTitle = "qvPageTitle";
constexpr int kFootGap = 14;
}  // namespace

void setPageTitle(QWidget* page, const QString& title) {
    if (page) page->setProperty(kPageTitle, title);
}

QString pageTitle(const QWidget* widget) {
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        const QVariant value = at->property(kPageTitle);
        if (value.isValid()) return value.toString();
    }
    return {};
}

int pageFootMargin(int barInset) { return barInset > 0 ? barInset + kFootGap : 0; }

PageFoot* PageFoot::apply(QWidget* page, QWidget* scrollContent, QMargins base) {
    return new PageFoot(page, scrollContent, base);
}

PageFoot::PageFoot(QWidget* page, QWidget* scrollContent, QMargins base)
    : QObject(page), page_(page), scrollContent_(scrollContent), base_(base) {
    page->installEventFilter(this);
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this, &PageFoot::update);
    // An inset set on any ancestor may reach this page.
    connect(&design::Environment::instance(), &design::Environment::barInsetsChanged, this, &PageFoot::update);
    update();
}

bool PageFoot::showsBackdrop() const { return backdrop_ != nullptr; }

bool PageFoot::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && (event->type() == QEvent::Resize || event->type() == QEvent::ParentChange)) {
        if (event->type() == QEvent::ParentChange) {
            update();
        } else if (backdrop_) {
            backdrop_->setGeometry(page_->rect());
        }
    }
    return QObject::eventFilter(watched, event);
}

void PageFoot::update() {
    if (!page_) return;
    if (scrollContent_) {
        QMargins margins = base_;
        margins.setBottom(base_.bottom() + pageFootMargin(design::bottomBarInset(page_)));
        scrollContent_->setContentsMargins(margins);
    }
    const bool space = design::currentAppearance() == design::Appearance::Space;
    if (space && !backdrop_) {
        backdrop_ = new design::QVSpaceUniverse(page_);
        backdrop_->setGeometry(page_->rect());
        backdrop_->lower();
        backdrop_->show();
    } else if (!space && backdrop_) {
        backdrop_->hide();
        backdrop_->deleteLater();
        backdrop_ = nullptr;
    }
}

}  // namespace qv::app::shell
