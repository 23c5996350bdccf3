// The search palette as the member uses it: the keyboard, the selection when
// rows arrive, closing, the confirmation before a command, and the server
// search with its pause and cache, against the local server.

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>
#include <utility>

#include "app/kit/KitTestEvents.h"
#include "app/model/ModelFixture.h"
#include "app/shell/PaletteList.h"
#include "app/shell/SearchPalette.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::test {
namespace {

using shell::Dest;
using shell::Router;
using shell::SearchPalette;
namespace events = design::test;

std::vector<QString> ids(const std::vector<shell::Hit>& hits) {
    std::vector<QString> out;
    for (const auto& hit : hits) out.push_back(hit.id);
    return out;
}

CommandSpec command(const std::string& name, const std::string& label) {
    CommandSpec spec;
    spec.name = name;
    spec.label = label;
    spec.group = "Security";
    spec.scope = "vehicle_cmds";
    return spec;
}

class PaletteTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        palette_ = std::make_unique<SearchPalette>(*model_, router_);
        palette_->setCatalogForTesting(&noCatalog_);
        palette_->resize(560, 560);
        palette_->setAttribute(Qt::WA_DontShowOnScreen);
    }
    void TearDown() override {
        palette_.reset();
        ModelFixture::TearDown();
    }
    void open() {
        router_.setShowSearch(true);
        palette_->show();
    }
    QLineEdit* field() const { return palette_->queryField(); }
    void press(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) events::key(field(), key);
    }
    QString selectedId() const { return palette_->hits()[std::size_t(palette_->selection())].id; }
    int searchRequests() const {
        int count = 0;
        for (const auto& path : paths()) count += path.starts_with("GET /api/app/search");
        return count;
    }
    std::vector<std::string> commandPosts() const {
        std::vector<std::string> out;
        for (const auto& path : paths())
            if (path.starts_with("POST /api/app/command/")) out.push_back(path);
        return out;
    }
    void signInWithCars() {
        signIn();
        refreshAndWait();
        ASSERT_EQ(model_->vehicles().size(), 2u);
    }

    Router router_;
    std::vector<SearchFeature> noCatalog_;
    std::unique_ptr<SearchPalette> palette_;
};

TEST_F(PaletteTest, ArrowsMoveWithinTheRowsAndReturnOpensTheSelectedOne) {
    open();
    ASSERT_EQ(palette_->hits().size(), 11u);  // every page, nothing typed
    EXPECT_EQ(palette_->selection(), 0);
    press(Qt::Key_Up);
    EXPECT_EQ(palette_->selection(), 0);
    press(Qt::Key_Down, 20);
    EXPECT_EQ(palette_->selection(), 10);
    press(Qt::Key_Up, 2);
    EXPECT_EQ(selectedId(), "page.alerts");

    events::type(field(), QStringLiteral("d"));  // a new text starts at the first row again
    EXPECT_EQ(palette_->selection(), 0);
    EXPECT_EQ(palette_->list()->emptyText(), "Start typing.");
    events::type(field(), QStringLiteral("rives"));
    ASSERT_EQ(ids(palette_->hits()), std::vector<QString>{"page.drives"});
    press(Qt::Key_Return);
    EXPECT_EQ(router_.dest(), Dest::drives);
    EXPECT_FALSE(router_.showSearch());
}

TEST_F(PaletteTest, NothingToChooseMeansNothingHappens) {
    open();
    palette_->setQuery(QStringLiteral("qqq"));
    EXPECT_TRUE(palette_->hits().empty());
    EXPECT_EQ(palette_->list()->emptyText(), "Nothing matched.");
    press(Qt::Key_Down);
    EXPECT_EQ(palette_->selection(), 0);
    press(Qt::Key_Return);
    EXPECT_TRUE(router_.showSearch());
    EXPECT_EQ(router_.dest(), Dest::dashboard);
}

TEST_F(PaletteTest, TheSelectionStaysOnItsRowWhenRowsArriveAroundIt) {
    model_->setSummary(decode<Summary>(R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001"}],
        "tesla":{"connected":true,"scopes":["vehicle_cmds"]}})"));
    open();
    palette_->setQuery(QStringLiteral("lo"));
    palette_->takeRemoteAnswer(decode<SearchResponse>(
        R"({"groups":[{"kind":"event","items":[{"name":"Door locked"},{"name":"Window lowered"}]}]})"));
    ASSERT_EQ(ids(palette_->hits()), (std::vector<QString>{"event.Door locked.0", "event.Window lowered.1"}));
    press(Qt::Key_Down);
    EXPECT_EQ(selectedId(), "event.Window lowered.1");

    // The command list lands: its rows come first, and the selection follows its row.
    palette_->takeCommands({command("door_lock", "Lock"), command("window_close", "Close windows")});
    ASSERT_EQ(ids(palette_->hits()), (std::vector<QString>{"cmd.door_lock", "cmd.window_close", "event.Door locked.0",
                                                           "event.Window lowered.1"}));
    EXPECT_EQ(palette_->selection(), 3);
    EXPECT_EQ(palette_->list()->selection(), 3);

    // A newer answer without that row: the place stays, within the list.
    palette_->takeRemoteAnswer(decode<SearchResponse>(R"({"groups":[]})"));
    EXPECT_EQ(palette_->selection(), 1);
    press(Qt::Key_Return);
    ASSERT_TRUE(palette_->confirming().has_value());  // a command waits for a yes
    EXPECT_EQ(palette_->confirming()->name, "window_close");
}

TEST_F(PaletteTest, EscapeAndDoneClose) {
    int closed = 0;
    QObject::connect(palette_.get(), &SearchPalette::closeRequested, [&] { ++closed; });
    open();
    press(Qt::Key_Escape);
    EXPECT_FALSE(router_.showSearch());
    open();
    palette_->doneButton()->click();
    EXPECT_FALSE(router_.showSearch());
    EXPECT_EQ(closed, 2);
}

TEST_F(PaletteTest, EachShowingStartsAfresh) {
    open();
    palette_->setQuery(QStringLiteral("charges"));
    palette_->takeCommands({command("door_lock", "Lock")});
    EXPECT_TRUE(palette_->clearButton()->isVisibleTo(palette_.get()));
    palette_->hide();
    palette_->show();
    EXPECT_EQ(palette_->query(), "");
    EXPECT_EQ(field()->text(), "");
    EXPECT_FALSE(palette_->clearButton()->isVisibleTo(palette_.get()));
    EXPECT_FALSE(palette_->remote().has_value());
    EXPECT_EQ(palette_->hits().size(), 11u);
}

TEST_F(PaletteTest, ACommandIsSentOnlyAfterTheMemberSaysYes) {
    signInWithCars();
    open();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !std::as_const(*palette_).commands().empty(); }));
    palette_->setQuery(QStringLiteral("lock"));
    const auto lock = shell::indexOfHit(palette_->hits(), QStringLiteral("cmd.door_lock"));
    ASSERT_TRUE(lock.has_value());
    while (palette_->selection() < *lock) press(Qt::Key_Down);
    press(Qt::Key_Return);  // "Lock" does not ask by itself; the palette still does
    ASSERT_TRUE(palette_->confirming().has_value());
    ASSERT_TRUE(palette_->confirmation());
    EXPECT_TRUE(palette_->confirmation()->isOpen());
    EXPECT_EQ(palette_->confirmation()->title(), "Lock");
    EXPECT_EQ(palette_->confirmation()->message(), "Send this to the car now?");

    palette_->confirmation()->button(0)->click();  // "Cancel"
    EXPECT_FALSE(palette_->confirming().has_value());
    EXPECT_TRUE(router_.showSearch());
    EXPECT_EQ(palette_->query(), "lock");
    qv::test::settle(100);
    EXPECT_TRUE(commandPosts().empty());

    press(Qt::Key_Return);
    ASSERT_TRUE(palette_->confirming().has_value());
    palette_->confirmation()->button(1)->click();  // "Send to the car"
    EXPECT_FALSE(router_.showSearch());
    palette_->hide();  // the window takes it away; the send goes on
    ASSERT_TRUE(qv::test::waitUntil([&] { return !commandPosts().empty(); }));
    EXPECT_EQ(commandPosts(), std::vector<std::string>{"POST /api/app/command/5YJ3E7EB2NF000001/door_lock"});
    qv::test::settle(100);
    EXPECT_FALSE(model_->lastError().has_value());
}

TEST_F(PaletteTest, ServerSearchWaitsForAPauseAndReusesItsAnswer) {
    signInWithCars();
    open();
    server_.clearRequests();
    events::type(field(), QStringLiteral("b"));  // one character never asks
    qv::test::settle(SearchPalette::kSearchPauseMs + 100);
    EXPECT_EQ(searchRequests(), 0);

    events::type(field(), QStringLiteral("atte"));  // typed faster than the pause: one request
    ASSERT_TRUE(qv::test::waitUntil([&] { return palette_->remote().has_value(); }));
    EXPECT_EQ(searchRequests(), 1);
    std::string target;
    for (const auto& request : server_.requests())
        if (request["path"] == "/api/app/search") target = request["target"].get<std::string>();
    EXPECT_NE(target.find("q=batte"), std::string::npos) << target;
    EXPECT_NE(target.find("vin=5YJ3E7EB2NF000001"), std::string::npos) << target;
    const auto found = ids(palette_->hits());
    EXPECT_NE(std::find(found.begin(), found.end(), QStringLiteral("field.BatteryLevel.0")), found.end());

    // Back to one character: the server's rows go; the same text again comes from the cache.
    press(Qt::Key_Backspace, 4);
    EXPECT_FALSE(palette_->remote().has_value());
    events::type(field(), QStringLiteral("atte"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return palette_->remote().has_value(); }));
    qv::test::settle(50);
    EXPECT_EQ(searchRequests(), 1);
}

// The list tells while the server searches, and why its search found nothing.
TEST_F(PaletteTest, TheServerSearchSaysThatItRunsAndWhyItFailed) {
    struct Case {
        const char* query;
        Json fault;  // null: none
        std::optional<shell::PaletteNote> settled;
    };
    const Case cases[] = {
        {"batte", nullptr, std::nullopt},
        {"nova",
         Json{{"path", "/api/app/search"},
              {"mode", "status"},
              {"status", 500},
              {"body", R"({"ok":false,"error":"down","message":"Search is down"})"}},
         shell::PaletteNote{shell::PaletteNote::Kind::failure,
                            QString::fromUtf8("Couldn\u2019t search the server. Search is down"), "HTTP 500"}},
        {"comet", Json{{"path", "/api/app/search"}, {"mode", "drop"}},
         shell::PaletteNote{shell::PaletteNote::Kind::failure,
                            QString::fromUtf8("Couldn\u2019t search the server. The connection to the server broke."),
                            "Empty reply from server"}},
    };
    signInWithCars();
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        server_.clearFaults();
        if (!c.fault.is_null()) server_.fault(c.fault);
        palette_->setQuery(QString::fromUtf8(c.query));
        ASSERT_TRUE(palette_->list()->note());
        EXPECT_EQ(palette_->list()->note()->text, QString::fromUtf8("Searching\u2026"));
        ASSERT_TRUE(qv::test::waitUntil([&] { return !palette_->state().remotePending; }, 5000));
        EXPECT_EQ(palette_->list()->note(), c.settled);
    }
    // Typing again forgets the failure and asks once more.
    server_.clearFaults();
    palette_->setQuery(QStringLiteral("comets"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !palette_->state().remotePending; }, 5000));
    EXPECT_FALSE(palette_->list()->note());
}

}  // namespace
}  // namespace qv::app::test
