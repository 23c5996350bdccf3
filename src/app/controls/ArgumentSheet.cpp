#include "app/controls/ArgumentSheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/controls/ControlsParts.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/design/Tokens.h"
#include "app/kit/FormPalette.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/PushButton.h"
#include "app/kit/SheetLayer.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
constexpr int kSheetWidth = 420;
constexpr int kPad = 20;
constexpr int kNumberFieldWidth = 120;
}  // namespace

ArgumentSheet::ArgumentSheet(CommandSpec spec, ArgumentValues start, bool fahrenheit, QWidget* parent)
    : design::SheetSurface(parent), spec_(std::move(spec)), values_(std::move(start)), fahrenheit_(fahrenheit) {
    setObjectName(QStringLiteral("qv.argumentSheet"));
    setMinimumWidth(kSheetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPad, kPad, kPad, kPad);
    column->setSpacing(design::spacing::kMedium);
    column->addWidget(textLabel(
        QString::fromStdString(commandLabel(spec_)), type::kHeadline, QFont::DemiBold,
        [] { return design::titleInk(); }, this));

    fields_ = argumentFields(spec_, fahrenheit_);
    for (const ArgumentField& field : fields_) {
        const QString label = QString::fromStdString(field.label);
        if (field.kind == ArgKind::select) {
            auto* row = new QHBoxLayout;
            row->addWidget(textLabel(
                               label, type::kBody, QFont::Normal, [] { return design::titleInk(); }, this),
                           1);
            auto* picker = new design::PopUpButton(this);
            std::vector<design::PopUpItem> items;
            int current = 0;
            for (std::size_t i = 0; i < field.options.size(); ++i) {
                items.push_back({QString::fromStdString(field.options[i].label),
                                 QString::fromStdString(field.options[i].value), false});
                if (values_.text[field.name] == field.options[i].value) current = int(i);
            }
            picker->setItems(std::move(items));
            picker->setCurrentIndex(current);
            picker->setAccessibleName(label);
            connect(picker, &design::PopUpButton::activated, this, [this, picker, name = field.name](int index) {
                values_.text[name] = picker->itemData(index).toString().toStdString();
            });
            row->addWidget(picker);
            column->addLayout(row);
        } else if (field.kind == ArgKind::boolean) {
            auto* toggle = new design::QuorvelToggle(label, true, this);
            toggle->setCheckable(true);
            const auto flag = values_.flags.find(field.name);
            toggle->setChecked(flag == values_.flags.end() || flag->second);
            connect(toggle, &QAbstractButton::toggled, this,
                    [this, name = field.name](bool on) { values_.flags[name] = on; });
            column->addWidget(toggle);
        } else {
            const bool numeric = field.kind == ArgKind::number || field.kind == ArgKind::temp;
            auto* edit = new QLineEdit(QString::fromStdString(values_.text[field.name]), this);
            design::followKitFormPalette(edit);
            edit->setAccessibleName(label);
            if (field.kind == ArgKind::password) edit->setEchoMode(QLineEdit::Password);
            edits_[field.name] = edit;
            connect(edit, &QLineEdit::textChanged, this, [this, name = field.name](const QString& text) {
                values_.text[name] = text.toStdString();
                refreshChecks();
            });
            auto* row = new QHBoxLayout;
            row->addWidget(textLabel(
                               label, type::kBody, QFont::Normal, [] { return design::titleInk(); }, this),
                           1);
            if (numeric) {
                edit->setAlignment(Qt::AlignRight);
                edit->setMaximumWidth(kNumberFieldWidth);
                row->addWidget(edit);
                column->addLayout(row);
                auto* hint = textLabel(
                    QStringLiteral("Enter a value"), type::kCaption, QFont::Normal, [] { return design::warningInk(); },
                    this);
                hints_[field.name] = hint;
                column->addWidget(hint);
            } else {
                row->addWidget(edit, 2);
                column->addLayout(row);
            }
        }
    }
    column->addWidget(textLabel(
        QStringLiteral("Sent straight to the car."), type::kCaption, QFont::Normal, [] { return design::idleGrey(); },
        this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new design::QVBtn(
        QStringLiteral("Cancel"), design::QVBtnKind::plain, [this] { emit cancelled(); }, this);
    send_ = new design::QVBtn(
        QStringLiteral("Send"), design::QVBtnKind::primary, [this] { pressSend(); }, this);
    send_->setObjectName(QStringLiteral("qv.argumentSend"));
    buttons->addWidget(cancel);
    buttons->addWidget(send_);
    column->addLayout(buttons);
    refreshChecks();
}

bool ArgumentSheet::sendEnabled() const { return !hasInvalidInput(spec_, values_, fahrenheit_); }

void ArgumentSheet::refreshChecks() {
    for (const ArgumentField& field : fields_)
        if (const auto hint = hints_.find(field.name); hint != hints_.end())
            hint->second->setVisible(isInvalid(field, values_, spec_.name));
    if (send_) send_->setActionEnabled(sendEnabled());
}

void ArgumentSheet::setText(const std::string& name, const QString& text) {
    if (const auto edit = edits_.find(name); edit != edits_.end())
        edit->second->setText(text);
    else
        values_.text[name] = text.toStdString();
    refreshChecks();
}

void ArgumentSheet::setFlag(const std::string& name, bool on) { values_.flags[name] = on; }

QLineEdit* ArgumentSheet::lineEdit(const std::string& name) const {
    const auto edit = edits_.find(name);
    return edit == edits_.end() ? nullptr : edit->second;
}

void ArgumentSheet::pressSend() {
    if (!sendEnabled()) return;
    emit sendRequested(values_);
}

ArgumentSheet* presentArgumentSheet(QWidget* host, const CommandSpec& spec, ArgumentValues start, bool fahrenheit,
                                    std::function<void(const ArgumentValues&)> send) {
    auto* sheet = new ArgumentSheet(spec, std::move(start), fahrenheit);
    auto* layer = new design::SheetLayer(host, sheet);
    QObject::connect(sheet, &ArgumentSheet::cancelled, layer, &design::SheetLayer::close);
    QObject::connect(layer, &design::SheetLayer::dismissRequested, layer, &design::SheetLayer::close);
    QObject::connect(sheet, &ArgumentSheet::sendRequested, host,
                     [layer, send = std::move(send)](const ArgumentValues& values) {
                         layer->close();
                         send(values);
                     });
    layer->present();
    return sheet;
}

}  // namespace qv::app::pages
