#include "app/shared/ShareSheet.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

#include "app/design/CardStyle.h"
#include "app/design/ClearLayout.h"
#include "app/design/Environment.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Badges.h"
#include "app/kit/FormParts.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/services/ShareSheetModel.h"
#include "app/shared/ShareLinkButtons.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app {
namespace {

namespace type = design::type;

QString qs(const std::string& value) { return QString::fromStdString(value); }

design::StyledLabel* line(const QString& value, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                          bool wrap = false) {
    auto* made = design::plainTextLabel(value, size, weight, std::move(ink));
    made->setWordWrap(wrap);
    return made;
}

design::Color greyInk() { return design::idleGrey(); }

// The status note floats over the lists at the foot of the sheet, so that it
// shows wherever the lists are scrolled: the reverse of the sheet's colours,
// white on red for a failure. It takes no clicks.
//
//   │ … lists …                             │
//   │   ╭─────────────────────────────╮     │
//   │   │ ✓ Shared with jo@example.com │     │  plate: kNotePadding inside
//   │   ╰─────────────────────────────╯     │
//   │ ← kNoteSide →            kNoteBottom ↓ │
constexpr int kNoteSide = 18;
constexpr int kNoteBottom = 20;
constexpr QMargins kNotePadding(15, 11, 15, 11);
// Between the control in use and the note's top edge.
constexpr int kNoteClearance = 8;

class NotePlate : public QWidget {
public:
    NotePlate(std::function<bool()> isError, QWidget* parent) : QWidget(parent), isError_(std::move(isError)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isError_() ? design::paletteRed().resolved() : design::titleInk().resolved());
        const qreal radius = design::CardStyle::innerRadius(design::currentAppearance());
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    std::function<bool()> isError_;
};

// Rows are built afresh on every change: each is shown at once, so that the
// list keeps its height meanwhile and the form its scroll position.
void addShown(QVBoxLayout* rows, QWidget* row) {
    rows->addWidget(row);
    row->show();
}

// The whole section (title, card, footer) whose card holds `rows`.
QWidget* sectionOf(QVBoxLayout* rows) { return rows->parentWidget()->parentWidget(); }

QWidget* stacked(QWidget* top, QWidget* bottom, int spacing) {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(top);
    column->addWidget(bottom);
    return block;
}

// A link's address and facts: one tap anywhere on them copies the link. The
// copy runs after the click, on `owner`, so that nothing it sets off reaches
// this row inside its own event.
class TapToCopy : public QWidget {
public:
    TapToCopy(QWidget* content, QObject* owner, std::function<void()> tapped)
        : owner_(owner), tapped_(std::move(tapped)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(content);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Copy link"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            QMetaObject::invokeMethod(owner_, tapped_, Qt::QueuedConnection);
        QWidget::mouseReleaseEvent(event);
    }

private:
    QObject* owner_;
    std::function<void()> tapped_;
};

}  // namespace

ShareSheet::ShareSheet(AppModel& model, const std::string& vin, QWidget* parent)
    : design::Sheet(QStringLiteral("Share this car"), QStringLiteral("Done"), QSize(kMinWidth, kMinHeight), parent),
      sharing_(new ShareSheetModel(model, vin, this)) {
    setObjectName(QStringLiteral("qv.shareSheet"));
    setMinimumHeight(kMinHeight);
    cancelButton()->hide();
    connect(this, &Sheet::confirmRequested, this, &Sheet::closeSheet);

    accounts_ = addSection(QStringLiteral("Accounts"),
                           QStringLiteral("Accounts sign in as themselves; links need no account at all."));
    auto* form = addSection(QStringLiteral("Add an account"));
    changeSections_.push_back(sectionOf(form));
    QWidget* well = nullptr;
    email_ = design::formTextField(QStringLiteral("account email"), &well);
    email_->setObjectName(QStringLiteral("qv.shareSheet.email"));
    form->addWidget(well);
    level_ = design::valuePicker(
        {{QStringLiteral("View"), QStringLiteral("view")}, {QStringLiteral("Control"), QStringLiteral("control")}},
        QStringLiteral("view"), [this](const QVariant& value) { levelChoice_ = value.toString().toStdString(); });
    form->addWidget(design::formRow(QStringLiteral("Access"), level_));
    shareButton_ = new design::QVBtn(QStringLiteral("Share with this account"), design::QVBtnKind::plain, [this] {
        inUse_ = shareButton_;
        sharing_->shareWithAccount(email_->text().toStdString(), levelChoice_);
    });
    shareButton_->setObjectName(QStringLiteral("qv.shareSheet.share"));
    form->addWidget(shareButton_, 0, Qt::AlignLeft);
    connect(email_, &QLineEdit::textChanged, this, [this] { syncButtons(); });
    connect(sharing_, &ShareSheetModel::shared, email_, &QLineEdit::clear);

    links_ = addSection(QStringLiteral("Links"));
    auto* create = addSection(
        QStringLiteral("Create a link"),
        QStringLiteral("A view link opens a read-only page \u2014 no account, no commands. A control link lets "
                       "whoever holds it drive the buttons, so treat it like a key. Claimable means opening it while "
                       "signed in attaches this car to that account permanently. New view links are copied to the "
                       "clipboard; a control link only when you copy it."));
    linkDays_ = design::valuePicker(
        {{QStringLiteral("7 days"), 7}, {QStringLiteral("30 days"), 30}, {QStringLiteral("No expiry"), 0}}, 7,
        [this](const QVariant& days) { daysChoice_ = days.toLongLong(); });
    create->addWidget(design::formRow(QStringLiteral("Expires"), linkDays_));
    linkLevel_ = design::valuePicker(
        {{QStringLiteral("View only"), QStringLiteral("view")},
         {QStringLiteral("Can send commands"), QStringLiteral("control")}},
        QStringLiteral("view"), [this](const QVariant& value) { linkLevelChoice_ = value.toString().toStdString(); });
    create->addWidget(design::formRow(QStringLiteral("Access"), linkLevel_));
    claimable_ = new design::QuorvelToggle(QStringLiteral("Claimable"));
    create->addWidget(claimable_);
    createButton_ = new design::QVBtn(QStringLiteral("Create link"), design::QVBtnKind::plain, [this] {
        inUse_ = createButton_;
        sharing_->createLink(daysChoice_, linkLevelChoice_, claimable_->isChecked());
    });
    createButton_->setObjectName(QStringLiteral("qv.shareSheet.create"));
    create->addWidget(createButton_, 0, Qt::AlignLeft);
    changeSections_.push_back(sectionOf(create));

    note_ = new NotePlate([this] { return sharing_->noteIsError(); }, this);
    auto* noteLine = new QHBoxLayout(note_);
    noteLine->setContentsMargins(kNotePadding);
    noteText_ = line(
        {}, type::kFootnote, QFont::Medium,
        [this] { return sharing_->noteIsError() ? design::Color(design::pureWhite()) : design::inverseInk(); }, true);
    noteText_->setObjectName(QStringLiteral("qv.shareSheet.note"));
    noteText_->setAttribute(Qt::WA_TransparentForMouseEvents);
    noteLine->addWidget(noteText_);
    note_->hide();

    // The note's face, and so the room kept for it, differs between appearances.
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { placeNote(); });
    if (auto* area = findChild<QScrollArea*>(); area && area->widget()) area->widget()->installEventFilter(this);
    connect(sharing_, &ShareSheetModel::changed, this, [this] { show(); });
    connect(sharing_, &ShareSheetModel::noteChanged, this, [this] { showNote(); });
    show();
}

ShareSheet* ShareSheet::open(QWidget* over, AppModel& model, const std::string& vin) {
    auto* sheet = new ShareSheet(model, vin);
    sheet->present(over);
    sheet->sharing().load();
    return sheet;
}

void ShareSheet::show() {
    // A member who may not change the car's sharing sees it as it is, told
    // why before it tries: no forms, nothing to stop, delete or hand out.
    const auto reason = sharing_->readOnlyReason();
    readOnly_ = reason.has_value();
    setNotice(reason ? qs(*reason) : QString());
    for (auto* section : changeSections_) section->setVisible(!readOnly_);
    showAccounts();
    showLinks();
    showNote();
    syncButtons();
}

void ShareSheet::syncButtons() {
    const bool free = sharing_->mayAct();
    shareButton_->setActionEnabled(free && !trimmedAddress(email_->text().toStdString()).empty());
    shareButton_->setBusy(!free);
    createButton_->setActionEnabled(free);
}

void ShareSheet::showAccounts() {
    design::clearLayout(accounts_);
    const auto& info = sharing_->info();
    if (!info || !info->access || info->access->empty()) {
        const QString text = !info ? (sharing_->loadFailed() ? QStringLiteral("Couldn\u2019t load sharing.")
                                                             : QStringLiteral("Loading\u2026"))
                                   : QStringLiteral("Not shared with any account yet.");
        addShown(accounts_, line(text, type::kFootnote, QFont::Normal, greyInk, true));
        if (!info && sharing_->loadFailed()) {
            auto* retry =
                new design::QVBtn(QStringLiteral("Retry"), design::QVBtnKind::plain, [this] { sharing_->load(); });
            retry->setSmall(true);
            accounts_->addWidget(retry, 0, Qt::AlignLeft);
        }
        return;
    }
    for (std::size_t i = 0; i < info->access->size(); ++i) {
        const auto& entry = (*info->access)[i];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("qv.shareSheet.account"));
        auto* rowLine = new QHBoxLayout(row);
        rowLine->setContentsMargins(0, 0, 0, 0);
        auto* name =
            line(qs(shareDisplayName(entry)), type::kFootnote, QFont::Medium, [] { return design::titleInk(); });
        auto* what =
            line(entry.level == "control" ? QStringLiteral("Can view and control") : QStringLiteral("Can view"),
                 type::kBadge + 1, QFont::Normal, greyInk);
        rowLine->addWidget(stacked(name, what, 1), 1);
        if (!readOnly_) {
            auto* stop = new design::GhostButton({}, QStringLiteral("xmark.circle.fill"), std::nullopt);
            stop->setToolTip(QStringLiteral("Stop sharing with ") +
                             (entry.email ? qs(*entry.email) : QStringLiteral("this account")));
            stop->setEnabled(sharing_->mayAct());
            const int index = static_cast<int>(i);
            connect(stop, &QAbstractButton::clicked, this, [this, index] { askStopSharing(index); });
            rowLine->addWidget(stop);
        }
        row->setAccessibleName(name->sourceText() + QStringLiteral(" \u00b7 ") + what->sourceText());
        addShown(accounts_, row);
    }
}

void ShareSheet::showLinks() {
    design::clearLayout(links_);
    const auto& info = sharing_->info();
    if (!info) return;
    if (!info->shares || info->shares->empty()) {
        addShown(links_, line(QStringLiteral("No links yet."), type::kFootnote, QFont::Normal, greyInk));
        return;
    }
    for (std::size_t i = 0; i < info->shares->size(); ++i) {
        const auto& link = (*info->shares)[i];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("qv.shareSheet.link"));
        auto* rowLine = new QHBoxLayout(row);
        rowLine->setContentsMargins(0, 0, 0, 0);
        rowLine->setSpacing(8);
        const auto address = ShareSheetModel::linkAddress(link.token);
        auto* where = new design::ElidedLabel(
            qs(address.value_or("/s/" + link.token)),
            [] {
                return design::TextStyle{
                    design::themedFont(design::FontDesign::Monospaced, type::kCaption, QFont::Normal)};
            },
            [] { return design::titleInk(); });
        auto* facts = new QWidget;
        auto* factLine = new QHBoxLayout(facts);
        factLine->setContentsMargins(0, 0, 0, 0);
        factLine->setSpacing(5);
        const bool control = link.level == "control";
        // The link form's own words for what the link allows.
        factLine->addWidget(
            new design::QVBadge(control ? QStringLiteral("Can send commands") : QStringLiteral("View only"),
                                control ? design::QVTone::Warning : design::QVTone::Neutral));
        if (link.claimable && *link.claimable != 0)
            factLine->addWidget(new design::QVBadge(QStringLiteral("Claimable"), design::QVTone::Info));
        // A passed link opens nothing: it is listed to be deleted, never to be copied or handed out.
        const bool expired =
            ShareSheetModel::linkExpired(link.expires_at, static_cast<double>(QDateTime::currentMSecsSinceEpoch()));
        const QString expiry = link.expires_at ? (expired ? QStringLiteral("Expired ") : QStringLiteral("until ")) +
                                                     qs(formatDateTime(link.expires_at))
                                               : QStringLiteral("no expiry");
        auto* expiryLine = line(expiry, type::kBadge + 1, QFont::Normal,
                                expired ? design::StyledLabel::ColorSource([] { return design::paletteRed(); })
                                        : design::StyledLabel::ColorSource(greyInk));
        expiryLine->setObjectName(QStringLiteral("qv.shareSheet.linkExpiry"));
        factLine->addWidget(expiryLine);
        factLine->addStretch(1);
        if (expired || readOnly_) {
            rowLine->addWidget(stacked(where, facts, 5), 1);
        } else {
            const std::string token = link.token;
            const QPointer<QWidget> used(row);
            auto* summary = new TapToCopy(stacked(where, facts, 5), this, [this, token, used] {
                inUse_ = used;
                sharing_->copyLink(token);
            });
            summary->setObjectName(QStringLiteral("qv.shareSheet.linkSummary"));
            rowLine->addWidget(summary, 1);
            auto* buttons = new ShareLinkButtons(link.token);
            connect(buttons, &ShareLinkButtons::copied, this, [this, used] {
                inUse_ = used;
                sharing_->showNote("Link copied", false);
            });
            rowLine->addWidget(buttons);
        }
        if (!readOnly_) {
            auto* remove = new design::GhostButton({}, QStringLiteral("xmark"), design::paletteRed());
            remove->setToolTip(QStringLiteral("Delete link"));
            remove->setEnabled(sharing_->mayAct());
            const int index = static_cast<int>(i);
            connect(remove, &QAbstractButton::clicked, this, [this, index] { askDeleteLink(index); });
            rowLine->addWidget(remove);
        }
        row->setAccessibleName(where->text() + QStringLiteral(" \u00b7 ") + expiry);
        addShown(links_, row);
    }
}

void ShareSheet::showNote() {
    const auto& note = sharing_->note();
    if (note)
        noteText_->setSourceText((sharing_->noteIsError() ? QStringLiteral("\u26a0 ") : QStringLiteral("\u2713 ")) +
                                 qs(*note));
    noteText_->restyle();
    note_->setVisible(note.has_value());
    placeNote();
}

void ShareSheet::placeNote() {
    const int width = std::max(0, this->width() - 2 * kNoteSide);
    // A note of one line at least, shown or not: the form always ends with
    // room for it, so that its last rows never hide under a note that comes.
    const int oneLine = kNotePadding.top() + noteText_->fontMetrics().height() + kNotePadding.bottom();
    const int height = note_->isHidden() ? oneLine : std::max(oneLine, note_->layout()->totalHeightForWidth(width));
    const QRect place(kNoteSide, this->height() - kNoteBottom - height, width, height);
    design::setFloatingControl(this, place);
    if (note_->isHidden()) return;
    note_->setGeometry(place);
    note_->raise();
    note_->update();
    keepInUseClearOfNote();
}

// The note stands over the foot of the form, where the control just used
// often sits (Create link in a window of 700 pixels, right after the sheet
// opened): the form scrolls that control up above the note, once when the
// note comes and again when the rows rebuilt after the change move it down.
// The form ends with room for the note, so there is always far enough to go.
void ShareSheet::keepInUseClearOfNote() {
    if (note_->isHidden() || !inUse_ || !inUse_->isVisible()) return;
    auto* area = findChild<QScrollArea*>();
    if (!area || !area->isAncestorOf(inUse_)) return;
    const QRect view(area->viewport()->mapTo(this, QPoint(0, 0)), area->viewport()->size());
    const QRect used(inUse_->mapTo(this, QPoint(0, 0)), inUse_->size());
    // Scrolled past it, the member has gone on; rows built again above it may
    // have pushed it below the view's foot, which is still where it was used.
    if (used.bottom() < view.top()) return;
    const int over = used.bottom() + kNoteClearance - note_->geometry().top() + 1;
    if (over > 0) area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + over);
}

bool ShareSheet::eventFilter(QObject* watched, QEvent* event) {
    // The rows were built again: the control in use may have moved under the note.
    auto* area = findChild<QScrollArea*>();
    if (event->type() == QEvent::Resize && inUse_ && !note_->isHidden() && area && watched == area->widget())
        QMetaObject::invokeMethod(this, &ShareSheet::keepInUseClearOfNote, Qt::QueuedConnection);
    return design::Sheet::eventFilter(watched, event);
}

void ShareSheet::resizeEvent(QResizeEvent* event) {
    design::Sheet::resizeEvent(event);
    placeNote();
}

QString ShareSheet::noteText() const { return note_->isHidden() ? QString() : noteText_->sourceText(); }

QStringList ShareSheet::accountLines() const {
    QStringList lines;
    for (auto* row : findChildren<QWidget*>(QStringLiteral("qv.shareSheet.account"))) lines << row->accessibleName();
    return lines;
}

QStringList ShareSheet::linkLines() const {
    QStringList lines;
    for (auto* row : findChildren<QWidget*>(QStringLiteral("qv.shareSheet.link"))) lines << row->accessibleName();
    return lines;
}

void ShareSheet::askStopSharing(int row) {
    const auto& info = sharing_->info();
    if (!info || !info->access || row >= static_cast<int>(info->access->size())) return;
    const ShareAccessEntry entry = (*info->access)[static_cast<std::size_t>(row)];
    auto* alert = design::AlertSheet::open(
        this,
        {QStringLiteral("Stop sharing with ") + qs(shareDisplayName(entry)) + QStringLiteral("?"),
         QStringLiteral("They lose access to this car right away."),
         {},
         {{QStringLiteral("Stop sharing"), design::AlertButton::Role::destructive},
          {QStringLiteral("Cancel"), design::AlertButton::Role::cancel}}},
        QStringLiteral("qv.shareSheet.stopAlert"));
    connect(alert, &design::AlertSheet::chosen, this, [this, entry](int index) {
        inUse_ = nullptr;  // its row goes with the change
        if (index == 0) sharing_->stopSharing(entry);
    });
}

void ShareSheet::askDeleteLink(int row) {
    const auto& info = sharing_->info();
    if (!info || !info->shares || row >= static_cast<int>(info->shares->size())) return;
    const ShareLinkEntry link = (*info->shares)[static_cast<std::size_t>(row)];
    auto* alert = design::AlertSheet::open(this,
                                           {QStringLiteral("Delete this link?"),
                                            QStringLiteral("Anyone who has it loses access right away."),
                                            {},
                                            {{QStringLiteral("Delete link"), design::AlertButton::Role::destructive},
                                             {QStringLiteral("Cancel"), design::AlertButton::Role::cancel}}},
                                           QStringLiteral("qv.shareSheet.deleteAlert"));
    connect(alert, &design::AlertSheet::chosen, this, [this, link](int index) {
        inUse_ = nullptr;  // its row goes with the change
        if (index == 0) sharing_->deleteLink(link);
    });
}

}  // namespace qv::app
