#include "app/shared/UsageTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Disclosure.h"

namespace qv::app::usage {
namespace {

constexpr int kFactGap = 8;
constexpr int kAccountFactGap = 12;
constexpr int kTableGap = 10;

QString words(const std::string& text) { return QString::fromStdString(text); }

design::StyledLabel* wrapped(const QString& text, qreal size, QFont::Weight weight,
                             design::StyledLabel::ColorSource ink) {
    auto* label = design::plainTextLabel(text, size, weight, std::move(ink));
    label->setWordWrap(true);
    return label;
}

QWidget* factCell(const UsageFact& fact) {
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("qv.usage.fact"));
    cell->setProperty("title", words(fact.title));
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(4);
    column->addWidget(
        wrapped(words(fact.value), design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }));
    column->addWidget(greyCaption(words(fact.title)));
    return cell;
}

QWidget* accountRow(const UsageAccount& account) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("qv.usage.account"));
    row->setProperty("name", words(account.name));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    column->addWidget(
        wrapped(words(account.name), design::type::kBody, QFont::DemiBold, [] { return design::titleInk(); }));
    column->addWidget(greyCaption(words(account.detail)));
    auto* facts = new QHBoxLayout;
    facts->setSpacing(kAccountFactGap);
    for (const auto& fact : accountFacts(account)) facts->addWidget(factCell(fact), 1, Qt::AlignTop);
    column->addLayout(facts);
    if (const auto share = shareText(account)) {
        auto* line = greyCaption(words(*share));
        line->setObjectName(QStringLiteral("qv.usage.share"));
        column->addWidget(line);
    }
    return row;
}

}  // namespace

design::StyledLabel* greyCaption(const QString& text) {
    return wrapped(text, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); });
}

QWidget* factGrid(const std::vector<UsageFact>& facts) {
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kFactGap);
    for (std::size_t i = 0; i < facts.size(); ++i) layout->addWidget(factCell(facts[i]), int(i / 2), int(i % 2));
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

QWidget* accountList(const std::vector<UsageAccount>& accounts) {
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    for (const auto& account : accounts) column->addWidget(accountRow(account));
    return list;
}

QWidget* aiUsageTable(const AIUsage& usage) {
    const AIUsageRows rows = AIUsageRows::of(usage);
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("qv.usage.ai"));
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kTableGap);
    column->addWidget(factGrid(rows.facts));
    column->addWidget(greyCaption(words(rows.tokens)));
    column->addWidget(design::disclosure(QString::fromUtf8(kAIPerUserLabel), accountList(rows.accounts),
                                         QStringLiteral("qv.ops.disclosure")));
    column->addWidget(greyCaption(words(rows.note)));
    column->addWidget(greyCaption(QString::fromUtf8(kAIFooter)));
    return table;
}

}  // namespace qv::app::usage
