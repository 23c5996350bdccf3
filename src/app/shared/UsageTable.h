#pragma once
// The usage tables' widgets: a grid of figures, the rows of accounts, and
// the assistant's whole table, which
// the usage page and the administrator's assistant card both show.
//
//   1,234          41
//   questions…     questions this month
//   tokens caption (grey)
//   ▸ Per user · questions submitted
//   note, footer (grey)

#include <QString>
#include <vector>

#include "app/shared/UsageFigures.h"

class QWidget;

namespace qv::design {
class StyledLabel;
}

namespace qv::app::usage {

// Figures two to a row, value over title.
QWidget* factGrid(const std::vector<UsageFact>& facts);
// One account after the other: name, detail, its three figures, its share.
QWidget* accountList(const std::vector<UsageAccount>& accounts);
// A grey caption that wraps.
design::StyledLabel* greyCaption(const QString& text);
// The assistant's usage: its figures, tokens, accounts, note and footer.
QWidget* aiUsageTable(const AIUsage& usage);

}  // namespace qv::app::usage
