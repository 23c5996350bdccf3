// The cards as widgets: each sample car's answers give every card of the
// table a drawn card, outside texts stay plain text, and "Install now" asks
// before anything reaches the car.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <set>

#include "../../../core/model/Fixtures.h"
#include "CardTestSupport.h"
#include "app/dashboard/DashCards.h"
#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/dashboard/cards/MediaCard.h"
#include "app/dashboard/cards/SoftwareCard.h"
#include "app/dashboard/cards/WeatherCard.h"
#include "app/model/AppModel.h"

namespace qv::app::pages {
namespace {

using Sent = std::vector<std::pair<std::string, Json>>;

struct CarSample {
    AppModel model;
    SideData side;
    Sent sent;

    explicit CarSample(const std::string& vin) {
        model.setSummary(fromJson<Summary>(qv::test::fixture("summary.json")));
        model.setSelectedVIN(vin);
        model.setLatest(fromJson<Latest>(qv::test::fixture("latest-" + vin + ".json")));
        model.setBattery(fromJson<BatteryHealth>(qv::test::fixture("battery-" + vin + ".json")));
        model.setExtras(fromJson<Extras>(qv::test::fixture("extras-" + vin + ".json")));
        side.vin = vin;
        const Json drives = qv::test::fixture("drives.json");
        for (const auto& drive : drives["drives"])
            if (drive.value("vin", "") == vin) side.drives.push_back(fromJson<Drive>(drive));
        const Json charges = qv::test::fixture("charging.json");
        for (const auto& charge : charges["sessions"])
            if (charge.value("vin", "") == vin) side.charges.push_back(fromJson<ChargeSession>(charge));
    }

    // The page's hub, sending into `sent`.
    DashCardHub& hub() {
        if (!hub_) {
            DashCardHub::Hooks hooks;
            hooks.canSendCommands = [] { return true; };
            hooks.send = [this](const std::string& command, std::map<std::string, JSONValue> arguments,
                                std::optional<std::string>) {
                Json body = Json::object();
                for (const auto& [key, value] : arguments) body[key] = value.toJson();
                sent.emplace_back(command, body);
            };
            hub_ = std::make_unique<DashCardHub>(model, nullptr, std::move(hooks));
            hub_->setSide(side);
        }
        return *hub_;
    }

private:
    std::unique_ptr<DashCardHub> hub_;
};

const char* const kBuiltCards[] = {"pack",  "weather",         "software", "media", "efficiency",
                                   "trips", "charging_recent", "vehicle",  "usage"};

TEST(CardWidgets, EverySampleCarDrawsItsCards) {
    // The first car charges with media playing; the second sleeps with weather
    // and an update waiting. Between them, every built card has data.
    std::set<std::string> drawn;
    for (const char* vin : {"5YJ3E7EB2NF000001", "7SAYGDEE9PF000002"}) {
        CarSample car(vin);
        CardInputs inputs;
        inputs.latest = &*car.model.latest();
        inputs.battery = &*car.model.battery();
        inputs.summary = &*car.model.summary();
        inputs.isAdmin = car.model.isAdmin();
        inputs.hasRecentDrives = !car.side.drives.empty();
        inputs.hasRecentCharges = !car.side.charges.empty();
        for (const char* id : kBuiltCards) {
            std::unique_ptr<QWidget> card(makeDashCard(id, car.hub(), nullptr));
            ASSERT_TRUE(card) << id;
            EXPECT_EQ(card->objectName().toStdString(), id);
            card->resize(420, card->heightForWidth(420) > 0 ? card->heightForWidth(420) : card->sizeHint().height());
            EXPECT_FALSE(card->grab().isNull()) << id;
            if (cardShown(id, inputs)) drawn.insert(id);
        }
    }
    EXPECT_EQ(drawn, std::set<std::string>(std::begin(kBuiltCards), std::end(kBuiltCards)));
    EXPECT_EQ(makeDashCard("no-such-card", CarSample("5YJ3E7EB2NF000001").hub(), nullptr), nullptr);
}

TEST(CardWidgets, OutsideTextsArePlainText) {
    SoftwareCard software;
    SoftwareCardView view;
    view.releaseNote = "<b>bold</b> <img src=x>";
    software.setView(view);
    WeatherCard weather;
    WeatherCardView weatherView;
    weatherView.rain = "<a href=x>Rain</a>";
    weatherView.footnote = "<i>Sunrise</i>";
    weather.setView(weatherView);
    for (QWidget* card : std::initializer_list<QWidget*>{&software, &weather}) {
        const auto labels = card->findChildren<QLabel*>();
        ASSERT_FALSE(labels.isEmpty());
        for (const QLabel* label : labels) EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
}

TEST(CardWidgets, InstallNowAsksFirstNamingTheCar) {
    CarSample car("7SAYGDEE9PF000002");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* card = static_cast<SoftwareCard*>(makeDashCard("software", car.hub(), &window));
    layout->addWidget(card);
    window.resize(500, 600);
    window.show();

    auto* install = card->findChild<QAbstractButton*>(QStringLiteral("installNow"));
    ASSERT_TRUE(install);
    install->click();
    EXPECT_TRUE(car.sent.empty()) << "nothing is sent before the member agrees";
    auto* question = card->installQuestionSheet();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title().toStdString(), "Install the update on Comet now?");
    EXPECT_TRUE(question->message().contains(QStringLiteral("2026.44.25")));
    question->choose(question->dismissIndex());
    EXPECT_TRUE(car.sent.empty());

    install->click();
    question = card->installQuestionSheet();
    ASSERT_TRUE(question);
    question->choose(1);
    ASSERT_EQ(car.sent.size(), 1u);
    EXPECT_EQ(car.sent[0].first, "schedule_software_update");
    EXPECT_EQ(car.sent[0].second, Json::parse(R"({"offset_sec": 0})"));
}

TEST(CardWidgets, MediaButtonsSendTheirCommands) {
    CarSample car("5YJ3E7EB2NF000001");
    std::unique_ptr<QWidget> card(makeDashCard("media", car.hub(), nullptr));
    for (const char* command : {"media_toggle_playback", "media_next_fav", "media_volume_up"}) {
        auto* button = card->findChild<QAbstractButton*>(QString::fromUtf8(command));
        ASSERT_TRUE(button) << command;
        button->click();
    }
    ASSERT_EQ(car.sent.size(), 3u);
    EXPECT_EQ(car.sent[0].first, "media_toggle_playback");
    EXPECT_EQ(car.sent[0].second, Json::object());
    // Playing: the prominent button offers to pause.
    EXPECT_EQ(card->findChild<QAbstractButton*>(QStringLiteral("media_toggle_playback"))->accessibleName(),
              QStringLiteral("Pause"));
}

}  // namespace
}  // namespace qv::app::pages
